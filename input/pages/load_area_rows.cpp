#include "input/pages/load_area_rows.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/table_cell_states.h"
#include "input/pages/page_frame.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/area_lists.h"
#include "input/transfer/area_tables.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/load_steps.h"
#include "input/transfer/point_tables.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/undo_items.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "pictures/input/input_plans.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t area_rows = max_rect_input;
static_assert(max_circles == area_rows, "both area tables have the same rows");

using IsolineCounts = Table<int32_t, isoline_slots>;
using IsolineAreas = Table2<int32_t, rect_input_slots, isoline_slots>;
static_assert(std::is_same_v<decltype(TaskModel::isoline_circ_areas), IsolineAreas>);

// Undo kinds first..last of a group of area items.
struct ItemKinds {
  int32_t first;
  int32_t last;
};

// What tells the two kinds of areas apart here.
struct AreaRows {
  int32_t kind;  // 1 rectangles, 2 circles
  int32_t table;
  int32_t columns;  // the last two hold the divisions, whole numbers
  int32_t& count;
  void (*read_table)();
  int32_t rows_mode;
  int32_t steps_mode;
  // The items of an area in the order they move: those of the area, the
  // column values of each layer row, those of each step.
  ItemKinds per_area;
  ItemKinds per_layer_row;
  ItemKinds per_step;
  int32_t isoline_column;
  IsolineCounts& isoline_counts;
  IsolineAreas& isoline_areas;
};

AreaRows area_rows_of(int32_t kind) {
  TaskModel& t = task_model;
  const LoadAreasPageWidgets& w = load_areas_page_widgets;
  if (kind == 1)
    return {1,
            w.rect_area_table,
            9,
            t.rect_area_count,
            read_rect_area_table,
            9,
            3,
            {undo_kind_rect_encloses_unloaded, undo_kind_rect_overburden},
            {undo_kind_rect_col_d, undo_kind_rect_col_poisson},
            {undo_kind_rect_load_from_corner, undo_kind_rect_tri_to_corner},
            1,
            t.isoline_rect_count,
            t.isoline_rect_areas};
  return {2,
          w.circ_area_table,
          6,
          t.circ_area_count,
          read_circ_area_table,
          10,
          4,
          {undo_kind_circ_encloses_unloaded, undo_kind_circ_overburden},
          {undo_kind_circ_col_d, undo_kind_circ_col_poisson},
          {undo_kind_circ_unload_flag, undo_kind_circ_load_v},
          2,
          t.isoline_circ_count,
          t.isoline_circ_areas};
}

// The cells of rows p..area_rows as they were before the rows moved.
using KeptCells = std::vector<NumberCell>;

std::size_t cell_slot(const AreaRows& k, int32_t p, int32_t column, int32_t row) {
  return static_cast<std::size_t>((row - p) * k.columns + column - 1);
}

KeptCells keep_cells(const AreaRows& k, int32_t p) {
  KeptCells cells(static_cast<std::size_t>((area_rows - p + 1) * k.columns));
  for (int32_t r = p; r <= area_rows; ++r)
    for (int32_t c = 1; c <= k.columns; ++c) cells[cell_slot(k, p, c, r)] = read_number_cell(k.table, c, r);
  return cells;
}

// The table's row routine moves the cells without recording them: every
// cell of rows p..last that changed becomes an entry of the open group,
// with the number it held (an emptied one too).
void record_moved_cells(const AreaRows& k, const KeptCells& cells, int32_t p, int32_t last) {
  for (int32_t r = p; r <= last; ++r)
    for (int32_t c = 1; c <= k.columns; ++c)
      record_number_cell(k.table, c, r, cells[cell_slot(k, p, c, r)], c >= k.columns - 1);
}

// Every item of area `to` takes the value of area `from`; an element that
// changes is recorded first.
void move_area_items(const AreaRows& k, int32_t from, int32_t to) {
  const auto move_kinds = [&](ItemKinds kinds, int32_t index) {
    for (int32_t item = kinds.first; item <= kinds.last; ++item) {
      const AreaElement source = area_element(item, index, from);
      const AreaElement target = area_element(item, index, to);
      if (target.real != nullptr && source.real != nullptr && *target.real != *source.real) {
        push_undo_entry(0, item, index, to, *target.real, {});
        *target.real = *source.real;
      } else if (target.whole != nullptr && source.whole != nullptr && *target.whole != *source.whole) {
        push_undo_entry(0, item, index, to, static_cast<float>(*target.whole), {});
        *target.whole = *source.whole;
      }
    }
  };
  move_kinds(k.per_area, 0);
  for (int32_t row = 0; row <= std::clamp(task_model.layer_count, 0, max_layers); ++row)
    move_kinds(k.per_layer_row, row);
  for (int32_t s = 1; s <= max_load_steps; ++s) move_kinds(k.per_step, s);
}

// Each number of every isoline list of the kind becomes renumber(number);
// a number that names no row of the table leaves the list. Each list's cell
// shows the new list, as a recorded write.
template <class Renumber>
void renumber_isoline_lists(const AreaRows& k, Renumber renumber) {
  const int32_t settings = std::clamp(task_model.isoline_count, 0, max_isolines);
  for (int32_t s = 1; s <= settings; ++s) {
    int32_t count = 0;
    const AreaNumberList old = isoline_area_list(k.kind, s, count);
    AreaNumberList numbers{};
    int32_t kept = 0;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t number = renumber(old[static_cast<std::size_t>(i)]);
      if (number < 1 || number > area_rows) continue;
      numbers[static_cast<std::size_t>(++kept)] = number;
      k.isoline_areas[static_cast<std::size_t>(kept)][static_cast<std::size_t>(s)] = number;
    }
    // The numbers after the list's end are 0, as a read of its cell leaves them.
    for (int32_t i = kept + 1; i <= count; ++i)
      k.isoline_areas[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)] = 0;
    k.isoline_counts[static_cast<std::size_t>(s)] = kept;
    FixedText<grid_text_length> text;
    int32_t kind = k.kind;
    int32_t length = static_cast<int32_t>(grid_text_length);
    format_area_list(kind, kept, numbers, text.data(), length);
    write_cell_text_recorded(evaluation_page_widgets.isoline_table, k.isoline_column, s, text.trimmed());
  }
}

// The step pages keep their rows when the areas move: rows first..last of
// every step show the moved data again, the row of no area (empty_row)
// empty, so that the next read of a step page gives each area its own loads.
void show_moved_step_rows(const AreaRows& k, int32_t first, int32_t last, int32_t empty_row) {
  for (int32_t s = 1; s <= max_load_steps; ++s)
    for (int32_t a = first; a <= last; ++a) show_area_step_row_recorded(k.kind, a, s, a != empty_row);
}

// The table's row routine takes the table's current cell: it is put on the
// row acted on.
void put_current_row(const AreaRows& k, int32_t row) {
  GMSETACTIVECELL(k.table, current_table_cell(k.table).column, row);
}

void read_back(const AreaRows& k) {
  reread_without_undo(k.read_table);
  program_state.selected_item = std::min(k.count + 1, area_rows);
  int32_t rows_mode = k.rows_mode;
  int32_t steps_mode = k.steps_mode;
  refresh_table_cell_states(rows_mode);
  refresh_table_cell_states(steps_mode);
}

bool is_area_kind(int32_t kind) { return kind == 1 || kind == 2; }

}  // namespace

void insert_load_area_row(int32_t kind, int32_t row) {
  if (!is_area_kind(kind)) return;
  const AreaRows k = area_rows_of(kind);
  if (k.count < 1) return;
  const int32_t p = std::clamp(row, 1, area_rows);
  put_current_row(k, p);
  begin_undo_group();
  const int32_t before = k.count;
  const KeptCells cells = keep_cells(k, p);
  insert_grid_row(-k.table, area_rows, k.count, k.columns, {}, 0);
  const bool grown = k.count > before;
  if (grown) {
    const int32_t n = k.count;
    // The row routine doubles row p; the new area starts empty.
    for (int32_t c = 1; c <= k.columns; ++c) clear_grid_cell(k.table, c, p);
    record_moved_cells(k, cells, p, n);
    // The new area starts with a copy of the items of the one after it.
    for (int32_t i = n; i > p; --i) move_area_items(k, i - 1, i);
    renumber_isoline_lists(k, [p](int32_t number) { return number >= p ? number + 1 : number; });
    show_moved_step_rows(k, p, n, p);
  }
  end_undo_group();
  read_back(k);
  if (grown) follow_area_insert_in_improvement_dialog(kind, p);
}

void delete_load_area_row(int32_t kind, int32_t row) {
  if (!is_area_kind(kind)) return;
  const AreaRows k = area_rows_of(kind);
  if (k.count < 1 || row < 1) return;
  const int32_t p = std::min(row, area_rows);
  put_current_row(k, p);
  begin_undo_group();
  const int32_t before = k.count;
  const KeptCells cells = keep_cells(k, p);
  delete_grid_row(-k.table, area_rows, k.count, k.columns, {}, 0);
  // The circles are read back at once. What the reading finds changed are
  // the moved cells, recorded below with the numbers they held: its own
  // entries would hold those numbers only as the cells showed them. The
  // reading ends the command's group, which is opened again.
  if (kind == 2) {
    reread_without_undo(k.read_table);
    begin_undo_group();
  }
  const bool dropped = k.count < before;
  if (dropped) {
    const int32_t n = k.count;
    record_moved_cells(k, cells, p, before);
    for (int32_t i = p; i <= n; ++i) move_area_items(k, i + 1, i);
    // The deleted area leaves every list wherever it stood in it.
    renumber_isoline_lists(k, [p](int32_t number) { return number == p ? 0 : number > p ? number - 1 : number; });
    // A setting that named only the deleted area has nothing left to draw.
    drop_isolines_without_areas();
    show_moved_step_rows(k, p, before, before);
  }
  end_undo_group();
  read_back(k);
  // The isoline settings as their own row buttons read them back: the slots
  // of rows the deletion vacated hold what those rows show.
  if (dropped)
    reread_without_undo([] {
      int32_t isolines = 2;
      read_point_tables(isolines);
    });
  if (dropped) follow_area_delete_in_improvement_dialog(kind, p);
  // Drawn once the items have moved, so that the plan shows the areas as
  // they now are.
  draw_load_area_plan();
  finish_page_picture(false);
}
