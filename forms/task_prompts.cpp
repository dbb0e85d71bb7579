#include "forms/task_prompts.h"

#include <cstdint>
#include <string_view>

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/task_prompt_widgets.h"
#include "kit/gui/gui_kit.h"

namespace {

using std::int32_t;

// The warning's colour in the kit's palette.
constexpr int32_t warning_colour = 16;

// Where the two windows differ.
struct PromptLook {
  std::string_view title;
  int32_t x, y;
  int32_t warning_x, warning_width, warning_height;
  bool warning_font;  // "MS Sans Serif" at 12 points, else the kit's default
  int32_t buttons_x;  // of the first button; the second stands 100 to its right
};

void build_task_prompt(TaskPromptFields& w, const PromptLook& look) {
  create_dialog_frame(w.prompt_dialog, w.prompt_panel, look.x, look.y, 380, 120, frame_fixed,
                      look.title, "MSML1069");
  w.prompt_icon = GMCREATEICON(w.prompt_panel, 10, 10, 50, 50, "MBIG1069", {}, named_image_kind,
                               icon_display_only);
  w.warning_text = GMCREATETEXTENTRY(w.prompt_panel, look.warning_x, 30, look.warning_width,
                                     look.warning_height,
                                     "Achtung: Vorhandenen Daten wurden modifiziert ! ", 255,
                                     text_display_only, {}, warning_colour);
  if (look.warning_font) {
    FontAttribs font;
    GMENQFONTATTRIBS(w.warning_text, font);
    font.face = "MS Sans Serif";
    font.size = 12;
    GMSETFONTATTRIBS(w.warning_text, font);
  }
  w.discard_button = GMCREATEPUSHBUTTON(w.prompt_panel, look.buttons_x, 70, 75, 25, "OK", 0,
                                        "Modifikationen verwerfen");
  w.save_first_button = GMCREATEPUSHBUTTON(w.prompt_panel, look.buttons_x + 100, 70, 130, 25,
                                           "zuvor speichern", 0, "Modifikationen abspeichern");
}

}  // namespace

void build_new_task_prompt() {
  build_task_prompt(new_task_prompt_widgets, {"Neue Aufgabe", 41, 155, 70, 310, 20, true, 120});
}

void build_modify_task_prompt() {
  // The warning reaches 30 beyond the window's right edge.
  build_task_prompt(modify_task_prompt_widgets,
                    {"Aufgabe modifizieren", 66, 195, 60, 350, 25, false, 110});
}
