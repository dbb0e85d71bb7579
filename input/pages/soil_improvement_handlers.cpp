/*
 * Handles the widget events of the two soil-improvement dialogs. An event is dropped unless its
 * dialog has a valid open area; otherwise the whole dialog is read back into the task data first,
 * so that help, pictures and drawings follow the values just entered. The widget is then looked up
 * in the table for rectangles or circles, and its row decides what is shown. Selection, active
 * widget and drawing variant pass to the drawing code through the shared program_state.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/program_state/program_state.h"
#include "input/pages/improvement_widget_states.h"
#include "input/pages/page_frame.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "kit/gui/gui_kit.h"
#include "pictures/input/input_plans.h"
#include "pictures/input/vertical_section.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t rect_kind = 1;
constexpr int32_t circ_kind = 2;

enum class Redraw { none, section, plan };

// What an event of one widget shows: help section, help picture and group
// (picture 0: by the column kind or the table column), the picture's
// drawing variant and the picture redrawn.
struct EventLook {
  int32_t widget;
  std::string_view help;
  int32_t picture;
  int32_t group;
  int32_t dialog_state;
  Redraw redraw;
};

// Negative marks in the picture field, apart from the real picture numbers in the tables: by_kind
// takes the picture from the area's column kind, by_column takes the group from the active table
// column.
constexpr int32_t by_kind = -1;
constexpr int32_t by_column = -2;

// Built at each call from the widget numbers the shared structure holds at that moment. A widget
// without a row still has its dialog read back but changes no help or picture.
std::vector<EventLook> rect_looks() {
  const RectImprovementDialogWidgets& w = rect_improvement_dialog_widgets;
  using R = Redraw;
  return {
      {w.fill_toggle, "[HELP VerbRe0]", 32, 3, 1, R::section},
      {w.fill_top_entry, "[HELP VerbRe0]", 32, 5, 1, R::section},
      {w.fill_bottom_entry, "[HELP VerbRe0]", 32, 6, 2, R::section},
      {w.fill_unit_weight_entry, "[HELP VerbRe0]", 32, 7, 0, R::section},
      {w.fill_buoyant_weight_entry, "[HELP VerbRe0]", 32, 8, 0, R::section},
      {w.fill_modulus_load_entry, "[HELP VerbRe1]", 32, 1, 0, R::section},
      {w.fill_modulus_unload_entry, "[HELP VerbRe1]", 32, 2, 0, R::section},
      {w.fill_poisson_entry, "[HELP VerbRe1]", 32, 9, 0, R::section},
      {w.column_count_entry, "[HELP VerbRe2]", 34, 1, 1, R::plan},
      {w.column_kind_combo, "[HELP VerbRe2a]", by_kind, 1, 1, R::plan},
      {w.column_top_entry, "[HELP VerbRe3]", 34, 7, 3, R::section},
      {w.column_bottom_entry, "[HELP VerbRe3]", 34, 8, 4, R::section},
      {w.widening_12_entry, "[HELP VerbRe3]", 34, 2, 2, R::plan},
      {w.widening_23_entry, "[HELP VerbRe3]", 34, 3, 3, R::plan},
      {w.widening_34_entry, "[HELP VerbRe3]", 34, 4, 4, R::plan},
      {w.widening_41_entry, "[HELP VerbRe3]", 34, 5, 5, R::plan},
      {w.edge_share_entry, "[HELP VerbRe5]", 44, 0, 5, R::plan},
      {w.overburden_toggle, "[HELP VerbRe6]", 34, 15, 5, R::plan},
      {w.column_value_table, "[HELP VerbRe4]", by_column, 0, 0, R::section},
  };
}

// Circles have one widening where rectangles have four. The rows for edge share and overburden use
// the same pictures, 44 and 34, as the rectangle table.
std::vector<EventLook> circ_looks() {
  const CircImprovementDialogWidgets& w = circ_improvement_dialog_widgets;
  using R = Redraw;
  return {
      {w.fill_toggle, "[HELP VerbKr0]", 37, 3, 1, R::section},
      {w.fill_top_entry, "[HELP VerbKr0]", 37, 5, 1, R::section},
      {w.fill_bottom_entry, "[HELP VerbKr0]", 37, 6, 2, R::section},
      {w.fill_unit_weight_entry, "[HELP VerbKr0]", 37, 1, 0, R::section},
      {w.fill_buoyant_weight_entry, "[HELP VerbKr0]", 37, 1, 0, R::section},
      {w.fill_modulus_load_entry, "[HELP VerbKr1]", 37, 1, 1, R::none},
      {w.fill_modulus_unload_entry, "[HELP VerbKr1]", 37, 2, 1, R::none},
      {w.fill_poisson_entry, "[HELP VerbKr1]", 37, 9, 1, R::none},
      {w.column_count_entry, "[HELP VerbKr2]", 38, 1, 1, R::plan},
      {w.column_kind_combo, "[HELP VerbKr2a]", by_kind, 1, 1, R::plan},
      {w.column_top_entry, "[HELP VerbKr3]", 38, 2, 3, R::section},
      {w.column_bottom_entry, "[HELP VerbKr3]", 38, 3, 4, R::section},
      {w.widening_entry, "[HELP VerbKr3]", 38, 4, 4, R::plan},
      {w.edge_share_entry, "[HELP VerbKr5]", 44, 0, 5, R::plan},
      {w.overburden_toggle, "[HELP VerbKr6]", 34, 15, 5, R::plan},
      {w.column_value_table, "[HELP VerbKr4]", by_column, 0, 0, R::section},
  };
}

// Help pictures of the column kinds 1 to 3, and groups of picture 34 for
// the columns of the column table.
constexpr std::array<int32_t, 4> kind_pictures = {0, 43, 42, 41};
// Indexed by table column, with element 0 unused. The groups do not rise with the columns: column
// 4 shows group 13, column 5 group 11.
constexpr std::array<int32_t, 8> column_groups = {0, 6, 9, 10, 13, 11, 12, 14};
constexpr int32_t column_table_picture = 34;
// Columns from this one on (unit weights, friction) have their own help.
constexpr int32_t first_weight_column = 5;

// Expects the dialog to be read back already. The sign of `area` chooses between the rectangle and
// circle help for the weight columns.
void show_look(const EventLook& look, int32_t area) {
  const int32_t column = program_state.active_col;
  if (look.picture == by_column) {
    show_input_help(column < first_weight_column ? look.help
                                                 : (area > 0 ? "[HELP VerbRe41]" : "[HELP VerbKr41]"));
    // Outside columns 1 to 7 the help still changes, but the picture stays, as column_groups has
    // no entry to offer.
    if (column >= 1 && column <= 7) show_input_picture(column_table_picture, column_groups[static_cast<std::size_t>(column)]);
  } else if (look.picture == by_kind) {
    show_input_help(look.help);
    // The kind comes from the stored area, so a kind just picked in the combo box already selects
    // its picture: kind 1 gives 43, kind 3 gives 41. Any other value leaves the picture unchanged.
    const int32_t kind = area_improvement(area).column_kind;
    if (kind >= 1 && kind <= 3) show_input_picture(kind_pictures[static_cast<std::size_t>(kind)], look.group);
  } else {
    show_input_help(look.help);
    show_input_picture(look.picture, look.group);
  }
  // Set before the redraw so that the drawing finds the variant of this widget, and set even when
  // nothing is redrawn.
  program_state.dialog_state = look.dialog_state;
  if (look.redraw == Redraw::none) return;
  if (look.redraw == Redraw::section)
    draw_vertical_section();
  else
    draw_load_area_plan();
  finish_page_picture(false);
}

// Common path of both dialogs; `kind` decides which open area, reader and look table are used.
void handle_event(int32_t kind, int32_t widget) {
  const int32_t area = open_improvement_area(kind);
  if (area == 0) return;
  const ImprovementDialogView v = improvement_dialog_view(area);
  // Keeps the signed number, so circle 3 is selected as -3 and cannot be mistaken for rectangle 3.
  program_state.selected_item = area;
  if (widget == v.column_value_table)
    take_table_action(widget);
  else
    program_state.active_widget = widget;
  // The readers take the plain area number by reference, hence a positive copy: circle -3 is read
  // as 3.
  int32_t n = std::abs(area);
  if (kind == rect_kind)
    read_rect_improvement_dialog(n);
  else
    read_circ_improvement_dialog(n);
  // Must follow the read-back, so that the row copied to all layers holds what the user has just
  // typed. The button has no look of its own.
  if (widget == v.same_values_button) {
    copy_improvement_column_row(area);
    return;
  }
  for (const EventLook& look : kind == rect_kind ? rect_looks() : circ_looks())
    if (look.widget == widget) {
      show_look(look, area);
      return;
    }
}

}  // namespace

// The reason of the event is ignored: every reason leads to the same read-back and display.
void handle_rect_soil_improvement(std::int32_t& widget, std::int32_t&) { handle_event(rect_kind, widget); }
void handle_circ_soil_improvement(std::int32_t& widget, std::int32_t&) { handle_event(circ_kind, widget); }
