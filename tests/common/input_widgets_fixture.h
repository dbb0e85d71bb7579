#pragma once
// A master window on the screen with the input widgets the common services
// work on, built through the GUI kit as the program builds its pages, with
// the program state and the undo buffer as at start-up: no page entered, no
// picture drawn, nothing changed, nothing to undo.
#include <cstdint>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"

namespace input_fixture {

struct Window {
  std::int32_t master = 0;
  std::int32_t panel = 0;
  std::int32_t undo_button = 0;
  Window() {
    GMINITIALIZEMENU();
    master = GMCREATEMASTERWINDOW(0, 0, 1000, 800, "Kolvane");
    panel = GMCREATEPANEL(master, 0, 0, 1000, 800, panel_plain);
    undo_button = GMCREATEPUSHBUTTON(panel, 0, 0, 20, 20, "undo");
    undo_buffer.undo_button = undo_button;
    empty_undo_buffer();
    undo_buffer.undo_group_open = 0;
    undo_buffer.undo_replaying = 0;
    undo_buffer.undo_suppressed = 0;
    program_state = ProgramState{};
    GMMANAGE();
  }
};

// A value table whose cells show the given decimals.
inline std::int32_t value_table(const Window& w, std::int32_t columns, std::int32_t rows,
                                std::int32_t decimals) {
  const std::int32_t t = GMCREATEVALUEARRAY(w.panel, 100, 100, 400, 300, columns, rows, 25, 25, "", "*");
  CellAttribs a;
  GMENQCELLATTRIBS(t, 1, 1, a);
  a.decimals = decimals;
  GMSETCELLATTRIBS(t, 0, 0, a);
  return t;
}

inline std::int32_t status_of(std::int32_t widget) {
  const auto* w = kit::gui::find_widget(widget);
  return w ? w->status : -99;
}

// Titles of the boxes shown.
inline std::vector<std::string> titles(const kit::gui::ScriptedResponder& r) {
  std::vector<std::string> out;
  for (const auto& b : r.boxes()) out.push_back(b.title);
  return out;
}

// Takes every queued callback, as one pass of the event loop would.
inline void take_callbacks() {
  std::int32_t current = 0;
  while (!kit::gui::pending_callbacks().empty()) GMACTION(current);
}

}  // namespace input_fixture
