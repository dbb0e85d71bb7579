#include "input/transfer/point_tables.h"

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>
#include <vector>

#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/cell_choice_widgets.h"
#include "forms/table_cell_states.h"
#include "input/transfer/area_lists.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/output_options.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

using CellText = FixedText<grid_text_length>;
using IsolineAreas = Table2<int32_t, rect_input_slots, isoline_slots>;
static_assert(std::is_same_v<IsolineAreas, decltype(TaskIntegers::isoline_circ_areas)>);

void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }

// ---- Rows as the row commands and the step deletion move them ----

constexpr int32_t most_row_columns = 5;

enum class Column { number, whole_number, text, choice };

struct ColumnShape {
  Column kind = Column::number;
  std::span<const int32_t> combos{};  // choice columns: the combo of each row
};

struct RowContent {
  Table<NumberCell, most_row_columns + 1> numbers{};
  Table<int32_t, most_row_columns + 1> codes{};
  Table<CellText, most_row_columns + 1> texts{};  // text cells; the texts of choice cells
};

using RowCopies = std::vector<RowContent>;

struct RowTable {
  int32_t handle = 0;
  int32_t row_limit = 0;
  int32_t columns = 0;
  std::array<ColumnShape, most_row_columns + 1> shape{};
  // A row a deletion leaves behind shows 0 in its number cells (else empty).
  bool vacated_shows_zero = false;
  // The undo kind that gives the list its length back (0: the next read does).
  int32_t count_undo_kind = 0;

  bool is_number(int32_t c) const {
    return shape[c].kind == Column::number || shape[c].kind == Column::whole_number;
  }
  int32_t combo(int32_t c, int32_t row) const { return shape[c].combos[static_cast<std::size_t>(row)]; }

  RowContent read(int32_t row) const {
    RowContent r;
    for (int32_t c = 1; c <= columns; ++c) {
      if (is_number(c)) {
        r.numbers[c] = read_number_cell(handle, c, row);
        continue;
      }
      float unused = 0.0f;
      GMENQCELLSETTING_REAL(handle, c, row, r.texts[c], unused);
      if (shape[c].kind == Column::choice) GMENQLISTSTATUS(combo(c, row), r.codes[c]);
    }
    return r;
  }

  RowContent vacated() const {
    RowContent r;
    for (int32_t c = 1; c <= columns; ++c) r.numbers[c].filled = vacated_shows_zero && is_number(c);
    return r;
  }

  void write(int32_t row, const RowContent& r) const {
    for (int32_t c = 1; c <= columns; ++c) {
      if (shape[c].kind == Column::choice)
        show_cell_choice(handle, c, row, combo(c, row), r.codes[c], r.texts[c].trimmed());
      else if (!is_number(c))
        GMSETCELLSETTING(handle, c, row, r.texts[c].trimmed());
      else
        show_number_cell(handle, c, row, r.numbers[c]);
    }
  }

  // Reads the row through the recording readers against what it held, so
  // that every changed cell gets its undo entry.
  void record(int32_t row, const RowContent& old) const {
    for (int32_t c = 1; c <= columns; ++c) {
      if (is_number(c)) {
        record_number_cell(handle, c, row, old.numbers[c], shape[c].kind == Column::whole_number);
        continue;
      }
      if (shape[c].kind == Column::choice) {
        int32_t code = old.codes[c];
        read_list_choice_tracked(combo(c, row), c, row, code, record_changes);
      }
      CellText text = old.texts[c];
      read_text_cell_tracked(handle, c, row, text, record_changes);
    }
  }

  RowCopies read_rows(int32_t first, int32_t last) const {
    RowCopies rows(static_cast<std::size_t>(row_limit) + 2);
    for (int32_t r = first; r <= last; ++r) rows[static_cast<std::size_t>(r)] = read(r);
    return rows;
  }

  // Writes rows first..last and records them, in one undo group, against
  // what they held, with the list's length before.
  void write_recorded(int32_t first, int32_t last, const RowCopies& rows, const RowCopies& old,
                      int32_t old_count) const {
    for (int32_t r = first; r <= last; ++r) write(r, rows[static_cast<std::size_t>(r)]);
    begin_undo_group();
    for (int32_t r = first; r <= last; ++r) record(r, old[static_cast<std::size_t>(r)]);
    if (count_undo_kind != 0) push_undo_entry(0, count_undo_kind, 0, 0, static_cast<float>(old_count), {});
    end_undo_group();
  }
};

template <std::size_t N>
std::span<const int32_t> per_row(const Table<int32_t, N>& combos) {
  return {combos.data(), combos.size()};
}

RowTable point_rows() {
  const CellChoiceWidgets& c = cell_choice_widgets;
  RowTable t{evaluation_page_widgets.point_table, max_points, 5, {}};
  t.shape[1] = {Column::number};
  t.shape[2] = {Column::number};
  t.shape[3] = {Column::choice, per_row(c.point_result_combos)};
  t.shape[4] = {Column::choice, per_row(c.point_graphic_combos)};
  t.shape[5] = {Column::whole_number};
  t.count_undo_kind = undo_kind_point_count;
  return t;
}

RowTable isoline_rows() {
  RowTable t{evaluation_page_widgets.isoline_table, max_isolines, 5, {}};
  t.shape[1] = {Column::text};
  t.shape[2] = {Column::text};
  t.shape[3] = {Column::whole_number};
  t.shape[4] = {Column::choice, per_row(cell_choice_widgets.isoline_kind_combos)};
  t.shape[5] = {Column::whole_number};
  t.vacated_shows_zero = true;
  return t;
}

RowTable section_rows(int32_t table, const Table<int32_t, section_slots>& combos) {
  RowTable t{table, max_sections, 3, {}};
  t.shape[1] = {Column::number};
  t.shape[2] = {Column::whole_number};
  t.shape[3] = {Column::choice, per_row(combos)};
  return t;
}

// ---- Row commands ----

void finish_row_command(const RowTable& rt, int32_t column, int32_t row) {
  GMDRAWWIDGET(rt.handle, 0);
  GMSETACTIVECELL(rt.handle, column, row);
  program_state.input_modified = 1;
}

// The current row is doubled: the rows from it on move one down.
void insert_row(const RowTable& rt, int32_t& count) {
  const auto [column, active] = current_table_cell(rt.handle);
  if (count >= rt.row_limit) {
    GMDISPLAYERRORBOX("Eingabefehler", "Die Zeile" + format_integer(rt.row_limit, 3) +
                                           cp1252(" wird verwendet, daher kann keine weitere eingefügt werden"));
    return;
  }
  // A row after the list has nothing to double.
  if (active > count) return;
  const RowCopies old = rt.read_rows(active, count + 1);
  RowCopies rows = old;
  for (int32_t r = count; r >= active; --r) rows[static_cast<std::size_t>(r) + 1] = rows[static_cast<std::size_t>(r)];
  count += 1;
  rt.write_recorded(active + 1, count, rows, old, count - 1);
  finish_row_command(rt, column, active);
}

// The current row leaves the list: the rows after it move one up.
void delete_row(const RowTable& rt, int32_t& count) {
  const auto [column, active] = current_table_cell(rt.handle);
  if (active > count) return;
  GMSETACTIVECELL(rt.handle, column, rt.row_limit);
  const int32_t old_count = count;
  const RowCopies old = rt.read_rows(active, old_count);
  RowCopies rows = old;
  for (int32_t r = active; r < old_count; ++r) rows[static_cast<std::size_t>(r)] = rows[static_cast<std::size_t>(r) + 1];
  rows[static_cast<std::size_t>(old_count)] = rt.vacated();
  count -= 1;
  rt.write_recorded(active, old_count, rows, old, old_count);
  finish_row_command(rt, column, active);
}

// ---- Readers ----

// The row after a list whose length changed becomes the selected one.
void select_row_after(int32_t count, int32_t row_limit) {
  program_state.selected_item = std::min(count + 1, row_limit);
}

void read_points() {
  TaskModel& t = task_model;
  const CellChoiceWidgets& c = cell_choice_widgets;
  const int32_t table = evaluation_page_widgets.point_table;
  const int32_t old_count = t.point_count;
  t.point_count = 0;
  begin_undo_group();
  std::vector<int32_t> emptied_origins;
  for (int32_t i = 1; i <= max_points; ++i) {
    const bool was_origin = i <= old_count && t.point_x[i] == 0.0f && t.point_y[i] == 0.0f;
    read_real_cell_tracked(table, 1, i, t.point_x[i], record_changes);
    read_real_cell_tracked(table, 2, i, t.point_y[i], record_changes);
    // A point of the list stays one at the origin, a building's corner as
    // often as not; emptying both its cells takes it out. An undo gives the
    // list its length back first, so that a row it refills is read as the
    // list held it.
    const bool shown = read_number_cell(table, 1, i).filled || read_number_cell(table, 2, i).filled;
    const bool listed_origin = i <= old_count && shown;
    if (was_origin && !shown) emptied_origins.push_back(i);
    const bool holds_point = t.point_x[i] != 0.0f || t.point_y[i] != 0.0f || listed_origin;
    // Row 1 may hold a point at the origin: the row after it tells.
    const bool in_list = holds_point || i == 1;
    const int32_t old_result = t.point_result_kind[i];
    read_cell_choice_tracked(table, 3, i, c.point_result_combos[i], t.point_result_kind[i], in_list);
    // Settlements at the ground surface alone have no course to draw. A
    // point that had that result with another graphic in the task (a task
    // built or written elsewhere) gets it without an undo entry: the user
    // changed nothing.
    if (in_list && t.point_result_kind[i] == 1) {
      if (old_result == 1 && t.point_graphic_kind[i] != 1)
        show_cell_choice(table, 4, i, c.point_graphic_combos[i], 1,
                         choice_text(c.point_graphic_combos[i], 1).trimmed());
      else
        write_cell_choice_recorded(table, 4, i, c.point_graphic_combos[i], 1);
      t.point_graphic_kind[i] = 1;
    }
    read_cell_choice_tracked(table, 4, i, c.point_graphic_combos[i], t.point_graphic_kind[i], in_list);
    read_int_cell_tracked(table, 5, i, t.point_load_step[i], record_changes);
    if (holds_point)
      t.point_count = i;
    else if (i > 1)
      break;
  }
  // Emptied, a point at the origin changes no number; its cells are
  // recorded all the same, so that an undo shows the point again.
  for (const int32_t row : emptied_origins)
    if (row > t.point_count)
      for (const int32_t column : {1, 2}) push_undo_entry(table, undo_kind_real_cell, column, row, 0.0f, {});
  if (t.point_count != old_count) push_undo_entry(0, undo_kind_point_count, 0, 0, static_cast<float>(old_count), {});
  end_undo_group();
  if (t.point_count == old_count) return;
  select_row_after(t.point_count, max_points);
  // No choice text is left in the row after the list.
  if (t.point_count + 1 < max_points)
    for (const int32_t column : {3, 4}) clear_grid_cell(table, column, t.point_count + 1);
  refresh_cells(12);
}

// The area list of isoline setting i for the kind (1 rectangular areas in
// column 1, 2 circular areas in column 2). A text that only writes the
// same list otherwise (1,2,3 for 1-3) leaves the input unmodified.
void read_isoline_areas(int32_t kind, int32_t i, int32_t& count, IsolineAreas& areas) {
  int32_t k = kind;
  int32_t stored_count = 0;
  const AreaNumberList stored = isoline_area_list(kind, i, stored_count);
  CellText text = isoline_list_text(kind, i);
  int32_t length = static_cast<int32_t>(grid_text_length);
  const int32_t kept_modified = program_state.input_modified;
  read_text_cell_tracked(evaluation_page_widgets.isoline_table, kind, i, text, record_changes);
  program_state.input_modified = kept_modified;

  AreaNumberList numbers{};
  int32_t n = 0;
  parse_area_list(k, text.data(), n, numbers, length);
  n = std::clamp(n, 0, max_rect_input);
  bool changed = n != stored_count;
  for (int32_t p = 1; p <= n; ++p) changed = changed || numbers[p] != stored[p];
  if (changed) program_state.input_modified = 1;
  count = n;
  for (int32_t p = 1; p <= max_rect_input; ++p) areas[p][i] = p <= n ? numbers[p] : 0;
}

void read_isolines() {
  TaskModel& t = task_model;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const int32_t old_count = t.isoline_count;
  t.isoline_count = 0;
  begin_undo_group();
  read_list_choice_tracked(e.stiffness_combo, 0, 0, t.load_area_stiffness, record_changes);
  for (int32_t i = 1; i <= max_isolines; ++i) {
    if (t.rect_area_count > 0) read_isoline_areas(1, i, t.isoline_rect_count[i], t.isoline_rect_areas);
    if (t.circ_area_count > 0) read_isoline_areas(2, i, t.isoline_circ_count[i], t.isoline_circ_areas);
    read_int_cell_tracked(e.isoline_table, 3, i, t.isoline_load_step[i], record_changes);
    const bool in_list = t.isoline_rect_count[i] > 0 || t.isoline_circ_count[i] > 0;
    read_cell_choice_tracked(e.isoline_table, 4, i, cell_choice_widgets.isoline_kind_combos[i],
                             t.isoline_settlement_kind[i], in_list);
    read_int_cell_tracked(e.isoline_table, 5, i, t.isoline_line_count[i], record_changes);
    if (!in_list) break;
    t.isoline_count = i;
  }
  switch_pictures_off_without_content();
  end_undo_group();
  if (t.isoline_count == old_count) return;
  select_row_after(t.isoline_count, max_isolines);
  refresh_cells(13);
}

// One direction of the vertical sections.
struct SectionList {
  int32_t& count;
  Table<float, section_slots>& coord;
  Table<int32_t, section_slots>& load_step;
  Table<int32_t, section_slots>& value_kind;
  const Table<int32_t, section_slots>& combos;
  int32_t table;
  int32_t cell_mode;  // of refresh_table_cell_states
};

SectionList sections_x() {
  TaskModel& t = task_model;
  return {t.section_x_count, t.section_x_coord, t.section_x_load_step, t.section_x_value_kind,
          cell_choice_widgets.section_x_kind_combos, evaluation_page_widgets.section_x_table, 14};
}

SectionList sections_y() {
  TaskModel& t = task_model;
  return {t.section_y_count, t.section_y_coord, t.section_y_load_step, t.section_y_value_kind,
          cell_choice_widgets.section_y_kind_combos, evaluation_page_widgets.section_y_table, 15};
}

// A section counts with a load step above 0; load step 0 ends the list.
void read_sections(const SectionList& s) {
  const int32_t old_count = s.count;
  s.count = 0;
  begin_undo_group();
  for (int32_t i = 1; i <= max_sections; ++i) {
    read_real_cell_tracked(s.table, 1, i, s.coord[i], record_changes);
    read_int_cell_tracked(s.table, 2, i, s.load_step[i], record_changes);
    read_cell_choice_tracked(s.table, 3, i, s.combos[i], s.value_kind[i], s.load_step[i] > 0);
    if (s.load_step[i] == 0) break;
    if (s.load_step[i] > 0) s.count = i;
  }
  switch_pictures_off_without_content();
  end_undo_group();
  if (s.count == old_count) return;
  select_row_after(s.count, max_sections);
  if (s.count + 1 <= max_sections) clear_grid_cell(s.table, 3, s.count + 1);
  refresh_cells(s.cell_mode);
}

// ---- Load steps named by the isoline settings and the sections ----

// A list of page "Auswertung" whose items name a load step in one column.
struct StepList {
  int32_t& count;
  Table<int32_t, isoline_slots>& load_step;
  RowTable rows;
  int32_t step_column;
};
static_assert(isoline_slots == section_slots);

StepList isoline_steps() {
  TaskModel& t = task_model;
  return {t.isoline_count, t.isoline_load_step, isoline_rows(), 3};
}

StepList section_steps(const SectionList& s) {
  return {s.count, s.load_step, section_rows(s.table, s.combos), 2};
}

void follow_inserted_step(const StepList& l, int32_t n) {
  for (int32_t i = 1; i <= l.count; ++i) {
    int32_t& step = l.load_step[i];
    if (step < n) continue;
    step += 1;
    write_cell_recorded(l.rows.handle, l.step_column, i, static_cast<float>(step));
  }
}

// The items for which leaves(i) holds leave the list and its table
// (move_item(to, from) moves the fields of an item); with a step n above 0,
// later steps are named one lower.
template <class Leaves, class MoveItem>
void drop_list_items(const StepList& l, Leaves leaves, int32_t n, MoveItem move_item) {
  const int32_t old_count = l.count;
  const RowCopies old = l.rows.read_rows(1, old_count);
  RowCopies rows(old.size());
  int32_t first_changed = old_count + 1;
  int32_t kept = 0;
  for (int32_t i = 1; i <= old_count; ++i) {
    if (leaves(i)) {
      first_changed = std::min(first_changed, i);
      continue;
    }
    kept += 1;
    if (kept != i) move_item(kept, i);
    RowContent& row = rows[static_cast<std::size_t>(kept)] = old[static_cast<std::size_t>(i)];
    int32_t& step = l.load_step[kept];
    if (n > 0 && step > n) {
      step -= 1;
      row.numbers[l.step_column] = {static_cast<float>(step), true};
      first_changed = std::min(first_changed, kept);
    }
  }
  // Vacated rows look as the row deletion of their own page leaves them.
  for (int32_t i = kept + 1; i <= old_count; ++i) rows[static_cast<std::size_t>(i)] = l.rows.vacated();
  l.count = kept;
  // The caller's group takes the entries: no group of their own.
  for (int32_t r = first_changed; r <= old_count; ++r) l.rows.write(r, rows[static_cast<std::size_t>(r)]);
  for (int32_t r = first_changed; r <= old_count; ++r) l.rows.record(r, old[static_cast<std::size_t>(r)]);
}

// Items naming step n leave the list and its table; later steps are named
// one lower.
template <class MoveItem>
void follow_deleted_step(const StepList& l, int32_t n, MoveItem move_item) {
  drop_list_items(l, [&l, n](int32_t i) { return l.load_step[i] == n; }, n, move_item);
}

void move_isoline(int32_t to, int32_t from) {
  TaskModel& t = task_model;
  t.isoline_load_step[to] = t.isoline_load_step[from];
  t.isoline_settlement_kind[to] = t.isoline_settlement_kind[from];
  t.isoline_line_count[to] = t.isoline_line_count[from];
  t.isoline_rect_count[to] = t.isoline_rect_count[from];
  t.isoline_circ_count[to] = t.isoline_circ_count[from];
  for (int32_t p = 1; p <= max_rect_input; ++p) {
    t.isoline_rect_areas[p][to] = t.isoline_rect_areas[p][from];
    t.isoline_circ_areas[p][to] = t.isoline_circ_areas[p][from];
  }
}

}  // namespace

void read_point_tables(int32_t& mode) {
  if (mode == 0 || mode == 1) read_points();
  if (mode == 0 || mode == 2) read_isolines();
  if (mode == 0 || mode == 3) {
    read_sections(sections_x());
    read_sections(sections_y());
  }
  refresh_cells(16);
  report_refused_input();
}

void insert_point_row() { insert_row(point_rows(), task_model.point_count); }
void delete_point_row() { delete_row(point_rows(), task_model.point_count); }
void insert_isoline_row() { insert_row(isoline_rows(), task_model.isoline_count); }
void delete_isoline_row() {
  delete_row(isoline_rows(), task_model.isoline_count);
  switch_pictures_off_without_content();
}

void drop_isolines_without_areas() {
  const TaskModel& t = task_model;
  drop_list_items(
      isoline_steps(), [&t](int32_t i) { return t.isoline_rect_count[i] == 0 && t.isoline_circ_count[i] == 0; }, 0,
      move_isoline);
  switch_pictures_off_without_content();
}

void insert_section_row(int32_t axis) {
  const SectionList s = axis == 1 ? sections_x() : sections_y();
  insert_row(section_rows(s.table, s.combos), s.count);
}

void delete_section_row(int32_t axis) {
  const SectionList s = axis == 1 ? sections_x() : sections_y();
  delete_row(section_rows(s.table, s.combos), s.count);
  switch_pictures_off_without_content();
}

void follow_inserted_load_step(int32_t n) {
  follow_inserted_step(isoline_steps(), n);
  for (const SectionList& s : {sections_x(), sections_y()}) follow_inserted_step(section_steps(s), n);
}

void follow_deleted_load_step(int32_t n) {
  follow_deleted_step(isoline_steps(), n, move_isoline);
  for (const SectionList& s : {sections_x(), sections_y()})
    follow_deleted_step(section_steps(s), n, [&s](int32_t to, int32_t from) {
      s.coord[to] = s.coord[from];
      s.load_step[to] = s.load_step[from];
      s.value_kind[to] = s.value_kind[from];
    });
  switch_pictures_off_without_content();
}
