#include "input/pages/load_area_pages.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/improvement_widget_states.h"
#include "input/pages/load_area_rows.h"
#include "input/pages/page_frame.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/area_tables.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "pictures/input/input_plans.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t area_rows = max_rect_input;

// Help section and help picture group of a table column.
struct ColumnHelp {
  std::string_view key;
  int32_t group;
};

constexpr ColumnHelp rect_columns[] = {
    {"[HELP Recht]", 1},  {"[HELP Recht]", 3},  {"[HELP Recht]", 2},  {"[HELP Recht]", 3},  {"[HELP Recht1]", 1},
    {"[HELP Recht1]", 4}, {"[HELP Recht1]", 5}, {"[HELP Recht2]", 6}, {"[HELP Recht2]", 7},
};
constexpr ColumnHelp circ_columns[] = {
    {"[HELP Kreis]", 5}, {"[HELP Kreis]", 4},  {"[HELP Kreis]", 6},
    {"[HELP Kreis]", 1}, {"[HELP Kreis1]", 2}, {"[HELP Kreis1]", 3},
};

// The table's picture, and the picture and help of an action beside its
// columns.
struct BeyondColumns {
  int32_t table_picture;
  std::string_view key;
  int32_t picture;
};
constexpr int32_t beyond_group = 10;
constexpr int32_t improvement_picture = 32;

// Everything that tells the two sub-pages apart.
struct AreaPage {
  int32_t kind;  // 1 rectangles, 2 circles; selected_item takes the circles negative
  int32_t table;
  int32_t insert_button;
  int32_t delete_button;
  int32_t improvement_button;
  std::span<const ColumnHelp> columns;
  BeyondColumns beyond;
  const int32_t& count;
  void (*read_table)();
  int32_t dialog;
  void (*fill_dialog)(int32_t&);
  void (*read_dialog)(int32_t&);
  std::string_view dialog_help;
};

AreaPage area_page(int32_t kind) {
  const LoadAreasPageWidgets& w = load_areas_page_widgets;
  if (kind == 1)
    return {1, w.rect_area_table, w.insert_rect_area_button, w.delete_rect_area_button, w.rect_improvement_button,
            rect_columns, {3, "[HELP Recht3]", 30}, task_model.rect_area_count, read_rect_area_table,
            rect_improvement_dialog_widgets.improvement_dialog,
            fill_rect_improvement_dialog, read_rect_improvement_dialog, "[HELP VerbRe1]"};
  return {2, w.circ_area_table, w.insert_circ_area_button, w.delete_circ_area_button, w.circ_improvement_button,
          circ_columns, {4, "[HELP Kreis2]", 36}, task_model.circ_area_count, read_circ_area_table,
          circ_improvement_dialog_widgets.improvement_dialog,
          fill_circ_improvement_dialog, read_circ_improvement_dialog, "[HELP VerbKr1]"};
}

int32_t improved_state(const AreaPage& page, int32_t area) {
  return page.kind == 1 ? task_model.rect_improved[static_cast<std::size_t>(area)]
                        : task_model.circ_improved[static_cast<std::size_t>(area)];
}

bool is_area(const AreaPage& page, int32_t row) { return row >= 1 && row <= std::min(page.count, area_rows); }

// The area as selected_item names it.
int32_t selected_area(const AreaPage& page, int32_t row) { return page.kind == 1 ? row : -row; }

// The buttons act on the row of their own table: the cell last acted on
// may lie in another table. The row buttons take row 1 when none is
// chosen; the improvement button asks for a chosen area.
int32_t current_row(int32_t table) { return std::min(current_table_cell(table).row, area_rows); }
int32_t chosen_row(int32_t table) { return std::clamp(chosen_table_cell(table).row, 0, area_rows); }

// The area number right-aligned in two characters in place of "##".
std::string button_label(int32_t area) {
  FixedText<80> label(cp1252("Bodenverbess. Lastfl. ## bearbeiten"));
  const std::string number = format_integer(area, 2);
  label[22] = number[0];
  label[23] = number[1];
  return std::string(label.view());
}

void show_column_help(const AreaPage& page, int32_t column, int32_t reason) {
  const auto columns = static_cast<int32_t>(page.columns.size());
  if (column > columns) {
    if (reason == 0) show_input_help(page.beyond.key);
    show_input_picture(page.beyond.picture, beyond_group);
    return;
  }
  const ColumnHelp& help = page.columns[static_cast<std::size_t>(std::max(column, 1) - 1)];
  show_input_help(help.key);
  show_input_picture(page.beyond.table_picture, help.group);
}

// The improvement button offers the dialog of the area in the current row,
// and only in a task with soil improvement; an improved area's button is
// yellow on dark grey.
void show_improvement_button(const AreaPage& page, int32_t row) {
  const int32_t button = page.improvement_button;
  if (!is_area(page, row) || task_model.soil_improvement != 2) {
    grey_widget_look(button);
    GMSETWIDGETSTATUS(button, status_hidden);
    return;
  }
  GMSETWIDGETPROP(button, button_label(row));
  WidgetInfo info;
  GMENQWIDGETINFO(button, info);
  const bool improved = improved_state(page, row) == 2;
  info.background_colour = info.second_background_colour = improved ? 0xADADAD : 0xF0F0F0;
  info.foreground_colour = improved ? 0xFFFF00 : 0x000000;
  GMSETWIDGETINFO(button, info);
  GMSETWIDGETSTATUS(button, status_active);
}

void answer_table(const AreaPage& page, int32_t reason) {
  const int32_t row = std::clamp(program_state.active_row, 0, area_rows);
  show_column_help(page, program_state.active_col, reason);
  show_improvement_button(page, row);
  program_state.selected_item = selected_area(page, row);
  program_state.dialog_state = 1;
  draw_load_area_plan();
  finish_page_picture(false);
}

// Fills and shows the dialog of the area, then reads it back at once: the
// read may round stored values to the dialog's decimals, which is no edit
// of the user's.
void open_improvement_dialog(const AreaPage& page, int32_t row) {
  if (!is_area(page, row)) {
    GMDISPLAYMESSAGEBOX(
        cp1252("Lastfläche"),
        cp1252("Es muss zuerst eine Lastfläche mit Bodenverbesserung in der Tabelle ausgewählt werden."),
        icon_stop, buttons_ok);
    return;
  }
  const int32_t dialog_area = selected_area(page, row);
  program_state.selected_item = dialog_area;
  show_improvement_dialog(dialog_area);
  show_input_help(page.dialog_help);
  show_input_picture(improvement_picture, 0);
}

// The row after the last area is that of a new or a former area: its load
// cells on the step pages are blanked.
void blank_next_step_rows(const AreaPage& page) {
  const int32_t next = page.count + 1;
  if (next > area_rows) return;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    if (page.kind == 1) {
      for (int32_t c = 1; c <= 4; ++c) clear_grid_cell(w.rect_load_table[s], c, next);
      clear_grid_cell(w.rect_unload_table[s], 1, next);
    } else {
      clear_grid_cell(w.circ_load_table[s], 1, next);
      clear_grid_cell(w.circ_unload_table[s], 1, next);
    }
  }
}

void handle_area_page(const AreaPage& page, int32_t widget, int32_t reason) {
  program_state.active_widget = widget;
  if (widget == page.table) take_table_action(page.table);
  page.read_table();
  if (widget == page.table) {
    answer_table(page, reason);
  } else if (widget == page.insert_button) {
    insert_load_area_row(page.kind, current_row(page.table));
  } else if (widget == page.delete_button) {
    delete_load_area_row(page.kind, current_row(page.table));
  } else if (widget == page.improvement_button) {
    open_improvement_dialog(page, chosen_row(page.table));
  }
  blank_next_step_rows(page);
}

}  // namespace

void handle_rect_load_areas(std::int32_t& widget, std::int32_t& reason) { handle_area_page(area_page(1), widget, reason); }

void handle_circ_load_areas(std::int32_t& widget, std::int32_t& reason) { handle_area_page(area_page(2), widget, reason); }
