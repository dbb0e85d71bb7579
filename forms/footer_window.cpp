#include "forms/footer_window.h"

#include <cstdint>
#include <string_view>

#include "forms/dialog_frames.h"
#include "forms/footer_window_widgets.h"
#include "kit/gui/gui_kit.h"

namespace {

constexpr std::int32_t footer_text_limit = 32767;

// An empty document until a task's footer lines replace it.
constexpr std::string_view empty_footer_document =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans "
    "Serif;}}|\\viewkind4\\uc1\\pard\\f0\\fs14\\par|}| ";

}  // namespace

void build_footer_window() {
  FooterWindowWidgets& w = footer_window_widgets;
  create_dialog_frame(w.footer_window, w.footer_panel, 191, 178, 560, 470, frame_fixed, "Fußzeilen", "Gee");
  w.footer_text = GMCREATETEXTENTRY(w.footer_panel, 10, 10, 540, 440, empty_footer_document,
                                    footer_text_limit, text_editable, {}, 1, 1);
  // Nothing reads the text back, so the program wants no callback of it.
  GMDEFINECALLBACK(w.footer_text, 0);
}
