#include "input/pages/soil_improvement_dialogs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>

#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/table_cell_states.h"
#include "input/pages/improvement_widget_states.h"
#include "input/transfer/area_tables.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "numerics/column_field.h"
#include "numerics/ground_model.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t rect_kind = 1;
constexpr int32_t circ_kind = 2;
constexpr int32_t plastic_columns = 2;
constexpr int32_t yes_no = 1;
constexpr int32_t table_columns = 7;
// A column head at or above the area's base lies this far below it.
constexpr float head_below_base = 0.002f;
constexpr std::size_t boundary_count = 26;
using Levels = Table<float, boundary_count>;

// The area each dialog was filled for (positive numbers), and the one filled
// last (rectangle n, circle -m).
struct FilledDialogs {
  int32_t rect = 0;
  int32_t circ = 0;
  int32_t last = 0;
};
FilledDialogs filled;

int32_t kind_of(int32_t area) { return area > 0 ? rect_kind : circ_kind; }
int32_t number_of(int32_t area) { return std::abs(area); }
int32_t layer_rows_used() { return std::clamp(task_model.layer_count, 0, max_layers); }

int32_t dialog_window(int32_t kind) {
  return kind == rect_kind ? rect_improvement_dialog_widgets.improvement_dialog
                           : circ_improvement_dialog_widgets.improvement_dialog;
}

int32_t& filled_number(int32_t kind) { return kind == rect_kind ? filled.rect : filled.circ; }

// The undo kind of an item of the area: the rectangles' kind, or its twin
// among the circles' kinds (which have one widening where rectangles have
// four).
int32_t item_kind(int32_t rect_item, int32_t area) {
  if (area > 0) return rect_item;
  if (rect_item <= undo_kind_rect_col_poisson) return rect_item + (undo_kind_circ_col_d - undo_kind_rect_col_d);
  if (rect_item <= undo_kind_rect_widening_12) return rect_item + (undo_kind_circ_improved - undo_kind_rect_improved);
  return rect_item + (undo_kind_circ_edge_share - undo_kind_rect_edge_share);
}

// The seven columns of the column table in their order, with their items.
struct ColumnItem {
  Table<float, layer_rows>& values;
  int32_t rect_item;
};

std::array<ColumnItem, table_columns> column_items(const AreaImprovement& m) {
  return {{{m.col_d, undo_kind_rect_col_d},
           {m.col_modulus_load, undo_kind_rect_col_modulus_load},
           {m.col_modulus_unload, undo_kind_rect_col_modulus_unload},
           {m.col_poisson, undo_kind_rect_col_poisson},
           {m.col_unit_weight, undo_kind_rect_col_unit_weight},
           {m.col_buoyant_weight, undo_kind_rect_col_buoyant_weight},
           {m.col_friction, undo_kind_rect_col_friction}}};
}

// A tracked reader run so that it records nothing itself: whether it found
// a change the widget shows (it marks the input modified for one).
template <class Read>
bool reader_finds_change(Read read) {
  const int32_t modified = program_state.input_modified;
  const int32_t suppressed = undo_buffer.undo_suppressed;
  program_state.input_modified = 0;
  undo_buffer.undo_suppressed = 1;
  read();
  const bool change = program_state.input_modified == 1;
  undo_buffer.undo_suppressed = suppressed;
  program_state.input_modified = change ? 1 : modified;
  return change;
}

// Reads the dialog's widgets into the items of one area. A change is
// recorded as the item's old value, not as the widget's, so that an undo
// restores this area whatever area the dialog shows by then.
class AreaItemReader {
 public:
  explicit AreaItemReader(int32_t area) : area_(area) {}

  template <class T, class Read>
  void operator()(T& stored, int32_t rect_item, Read read, int32_t layer_row = 0) {
    T value = stored;
    if (reader_finds_change([&] { read(value); })) record(rect_item, static_cast<float>(stored), layer_row);
    stored = value;
  }

  void record(int32_t rect_item, float old_value, int32_t layer_row = 0) {
    push_undo_entry(0, item_kind(rect_item, area_), layer_row, number_of(area_), old_value, {});
    recorded_ = true;
  }

  bool recorded() const { return recorded_; }

 private:
  int32_t area_;
  bool recorded_ = false;
};

auto value_of(int32_t entry) {
  return [entry](float& v) { read_value_field_tracked(entry, v, record_changes); };
}

// A level entry shows the depth in the task's level convention; an
// unchanged entry keeps the depth as stored.
auto level_of(int32_t entry) {
  return [entry](float& depth) {
    const float shown = convert_z_to_display(depth);
    float read = shown;
    read_value_field_tracked(entry, read, record_changes);
    if (read != shown) depth = convert_z_to_internal(read);
  };
}

auto toggle_of(int32_t toggle) {
  return [toggle](int32_t& state) { read_toggle_tracked(toggle, state, yes_no, record_changes); };
}

auto cell_of(int32_t table, int32_t column, int32_t row) {
  return [=](float& v) { read_real_cell_tracked(table, column, row, v, record_changes); };
}

float area_base_level(int32_t area) {
  return area > 0 ? task_model.rect_level[number_of(area)] : task_model.circ_level[number_of(area)];
}

// The suggested share of edge columns, offered in the entry; the reader
// takes it from there.
void refresh_edge_share(int32_t area, const ImprovementDialogView& v) {
  float share = 0.0f;
  compute_edge_column_share(kind_of(area), number_of(area), share);
  GMSETVALUESETTING_REAL(v.edge_share_entry, static_cast<double>(share));
}

void set_states(int32_t area) { set_improvement_widget_states(area); }

// The plan points at which the layers crossed by the columns are looked
// up: the corners and their mean, or four points of the circle and its
// centre.
std::array<std::array<float, 2>, 5> search_points(int32_t area) {
  const TaskModel& t = task_model;
  const auto n = static_cast<std::size_t>(number_of(area));
  std::array<std::array<float, 2>, 5> p{};
  if (area > 0) {
    for (std::size_t c = 1; c <= 4; ++c) p[c - 1] = {t.rect_corner_x[c][n], t.rect_corner_y[c][n]};
  } else {
    const float xc = t.circ_center_x[n];
    const float yc = t.circ_center_y[n];
    const float r = t.circ_radius[n];
    p = {{{xc, yc - r}, {xc, yc + r}, {xc - r, yc}, {xc + r, yc}, {}}};
  }
  p[4] = {(p[0][0] + p[1][0] + p[2][0] + p[3][0]) / 4.0f, (p[0][1] + p[1][1] + p[2][1] + p[3][1]) / 4.0f};
  return p;
}

// The boundary levels at the last search point at which the columns' head
// or foot moved the range of layers they cross; all 0 when none did. A
// point outside the mesh has no levels and is passed over.
Levels chosen_levels(int32_t area) {
  const AreaImprovement m = area_improvement(area);
  const int32_t layers = layer_rows_used();
  Levels chosen{};
  int32_t top_index = 100;
  int32_t bottom_index = 0;
  for (const auto& point : search_points(area)) {
    int32_t triangle = 0;
    find_mesh_triangle(point[0], point[1], triangle);
    if (triangle < 1) continue;
    Levels z{};
    Levels a{};
    Levels b{};
    Levels c{};
    compute_triangle_plane_coeffs(triangle, a, b, c);
    interpolate_layer_levels(z, point[0], point[1], triangle, a, b, c);
    for (int32_t k = 0; k <= layers; ++k) {
      const float level = z[static_cast<std::size_t>(k)];
      if (level > m.column_top && k < top_index) {
        chosen = z;
        top_index = k;
      }
      if (level < m.column_bottom && k > bottom_index) {
        chosen = z;
        bottom_index = k;
      }
    }
  }
  return chosen;
}

void mark_column_rows(int32_t area, const ImprovementDialogView& v) {
  Levels levels = chosen_levels(area);
  int32_t table = v.column_value_table;
  mark_improved_layers(table, area, levels);
  GMDRAWWIDGET(table, 0);
}

void fill_dialog(int32_t area) {
  const ImprovementDialogView v = improvement_dialog_view(area);
  const ImprovementDialogHead& h = v.head;
  const AreaImprovement m = area_improvement(area);
  const auto set = [](int32_t entry, float value) { GMSETVALUESETTING_REAL(entry, static_cast<double>(value)); };
  // Any value but 1 shows off, as the reader takes it back.
  GMSETTOGGLESWITCH(h.fill_toggle, m.fill_present == 1 ? 1 : 0);
  set(h.fill_top_entry, convert_z_to_display(m.fill_top));
  set(h.fill_bottom_entry, convert_z_to_display(m.fill_bottom));
  set(h.fill_unit_weight_entry, m.fill_unit_weight);
  set(h.fill_buoyant_weight_entry, m.fill_buoyant_weight);
  set(h.fill_modulus_load_entry, m.fill_modulus_load);
  set(h.fill_modulus_unload_entry, m.fill_modulus_unload);
  set(h.fill_poisson_entry, m.fill_poisson);
  set(v.column_count_entry, static_cast<float>(m.column_count));
  GMSETLISTENTRY(v.column_kind_combo, list_choose, m.column_kind);
  set(v.column_top_entry, convert_z_to_display(m.column_top));
  set(v.column_bottom_entry, convert_z_to_display(m.column_bottom));
  for (int32_t i = 0; i < v.widening_count; ++i)
    set(v.widening_entries[static_cast<std::size_t>(i)], *m.widening[static_cast<std::size_t>(i)]);
  set(v.edge_share_entry, m.edge_share);
  GMSETTOGGLESWITCH(v.overburden_toggle, m.overburden == 1 ? 1 : 0);
  const auto columns = column_items(m);
  for (int32_t k = 0; k <= layer_rows_used(); ++k)
    for (int32_t c = 1; c <= table_columns; ++c)
      GMSETCELLSETTING(v.column_value_table, c, k + 1,
                       static_cast<double>(columns[static_cast<std::size_t>(c - 1)].values[static_cast<std::size_t>(k)]));
  set_states(area);
}

void read_dialog(int32_t area) {
  const ImprovementDialogView v = improvement_dialog_view(area);
  const ImprovementDialogHead& h = v.head;
  const AreaImprovement m = area_improvement(area);
  const int32_t improved_before = m.improved;
  AreaItemReader read(area);
  begin_undo_group();

  const int32_t fill_before = m.fill_present;
  read(m.fill_present, undo_kind_rect_fill_present, toggle_of(h.fill_toggle));
  if (m.fill_present != fill_before) {
    m.improved = 2;
    set_states(area);
  }
  read(m.fill_top, undo_kind_rect_fill_top, level_of(h.fill_top_entry));
  read(m.fill_bottom, undo_kind_rect_fill_bottom, level_of(h.fill_bottom_entry));
  read(m.fill_unit_weight, undo_kind_rect_fill_unit_weight, value_of(h.fill_unit_weight_entry));
  read(m.fill_buoyant_weight, undo_kind_rect_fill_buoyant_weight, value_of(h.fill_buoyant_weight_entry));
  read(m.fill_modulus_load, undo_kind_rect_fill_modulus_load, value_of(h.fill_modulus_load_entry));
  read(m.fill_modulus_unload, undo_kind_rect_fill_modulus_unload, value_of(h.fill_modulus_unload_entry));
  read(m.fill_poisson, undo_kind_rect_fill_poisson, value_of(h.fill_poisson_entry));

  // The count is read truncated toward zero; the entry keeps what was typed.
  const int32_t count_before = m.column_count;
  read(m.column_count, undo_kind_rect_column_count,
       [&](int32_t& n) { read_int_value_field_tracked(v.column_count_entry, n, record_changes); });
  if (m.column_count != count_before) {
    m.improved = 2;
    set_states(area);
    refresh_edge_share(area, v);
  }

  const int32_t kind_before = m.column_kind;
  read(m.column_kind, undo_kind_rect_column_kind,
       [&](int32_t& k) { read_list_choice_tracked(v.column_kind_combo, 0, 0, k, record_changes); });
  if (m.column_kind != kind_before) {
    set_states(area);
    if (m.column_kind == plastic_columns) refresh_edge_share(area, v);
  }

  // A head entered at or above the area's base goes 0.002 m down. A head
  // the read leaves as it was (from a file, dragged in the editor, given
  // back by an undo) goes down only when it lies at the base, within those
  // 0.002 m: a head above the base would otherwise sink at every read.
  // The entry shows where it now lies, so that the next read finds it
  // unchanged.
  const float head_before = m.column_top;
  read(m.column_top, undo_kind_rect_column_top, level_of(v.column_top_entry));
  const float base = area_base_level(area);
  const bool entered = m.column_top != head_before;
  if (m.column_top <= base && (entered || m.column_top > base - head_below_base)) {
    m.column_top += head_below_base;
    GMSETVALUESETTING_REAL(v.column_top_entry, static_cast<double>(convert_z_to_display(m.column_top)));
  }
  read(m.column_bottom, undo_kind_rect_column_bottom, level_of(v.column_bottom_entry));

  for (int32_t i = 0; i < v.widening_count; ++i) {
    float& widening = *m.widening[static_cast<std::size_t>(i)];
    const float before = widening;
    read(widening, undo_kind_rect_widening_12 + i, value_of(v.widening_entries[static_cast<std::size_t>(i)]));
    if (widening != before && m.column_kind == plastic_columns) refresh_edge_share(area, v);
  }

  // A share of exactly 0 asks for the suggested one.
  float share = m.edge_share;
  bool share_changed = reader_finds_change([&] { value_of(v.edge_share_entry)(share); });
  if (share == 0.0f) {
    refresh_edge_share(area, v);
    double refreshed = 0.0;
    GMENQVALUESETTING(v.edge_share_entry, refreshed);
    share = static_cast<float>(refreshed);
    share_changed = share != m.edge_share;
  }
  if (share_changed) read.record(undo_kind_rect_edge_share, m.edge_share);
  m.edge_share = share;

  read(m.overburden, undo_kind_rect_overburden, toggle_of(v.overburden_toggle));

  build_column_field_outline(area);
  mark_column_rows(area, v);

  const auto columns = column_items(m);
  for (int32_t k = 0; k <= layer_rows_used(); ++k)
    for (int32_t c = 1; c <= table_columns; ++c) {
      const ColumnItem& item = columns[static_cast<std::size_t>(c - 1)];
      read(item.values[static_cast<std::size_t>(k)], item.rect_item, cell_of(v.column_value_table, c, k + 1), k);
    }

  // The improved flag follows the fill and the columns. It goes with the
  // group when the read changed anything, so that an undo finds the area
  // as it was.
  m.improved = (m.fill_present != 1 && m.column_count < 1) ? 1 : 2;
  if (read.recorded() && m.improved != improved_before)
    read.record(undo_kind_rect_improved, static_cast<float>(improved_before));
  end_undo_group();
  report_refused_input();
}

// The area of the kind's dialog while it is on the screen and its area
// exists.
int32_t open_area(int32_t kind) {
  const int32_t n = filled_number(kind);
  if (n < 1 || !kit::window_shown(dialog_window(kind))) return 0;
  const int32_t count = kind == rect_kind ? task_model.rect_area_count : task_model.circ_area_count;
  if (n > count) return 0;
  return kind == rect_kind ? n : -n;
}

void fill_for(int32_t area) {
  if (!is_improvement_area(area)) return;
  filled_number(kind_of(area)) = number_of(area);
  filled.last = area;
  fill_dialog(area);
}

void read_area(int32_t area) {
  if (is_improvement_area(area)) read_dialog(area);
}

// The dialog of a kind shows area n now; its title says so.
void renumber(int32_t kind, int32_t n) {
  filled_number(kind) = n;
  const int32_t area = kind == rect_kind ? n : -n;
  GMSETWIDGETPROP(dialog_window(kind), improvement_dialog_title(area));
}

}  // namespace

void fill_rect_improvement_dialog(std::int32_t& area) { fill_for(area); }
void fill_circ_improvement_dialog(std::int32_t& area) { fill_for(-area); }
void read_rect_improvement_dialog(std::int32_t& area) { read_area(area); }
void read_circ_improvement_dialog(std::int32_t& area) { read_area(-area); }

void show_improvement_dialog(std::int32_t area) {
  int32_t n = number_of(area);
  const int32_t dialog = improvement_dialog_view(area).head.improvement_dialog;
  if (area > 0)
    fill_rect_improvement_dialog(n);
  else
    fill_circ_improvement_dialog(n);
  GMSETWIDGETPROP(dialog, improvement_dialog_title(area));
  int32_t states_area = area;
  set_improvement_widget_states(states_area);
  int32_t column_tables = 20;
  refresh_table_cell_states(column_tables);
  set_improvement_row_labels();
  GMDRAWWINDOW(dialog);
  // Read back at once: what the reading repairs (a head at the base, the
  // suggested edge share) is a change of the task like any other, marked
  // and undoable, so that the file and the task never differ unmarked.
  const int32_t modified = program_state.input_modified;
  program_state.input_modified = 0;
  if (area > 0)
    read_rect_improvement_dialog(n);
  else
    read_circ_improvement_dialog(n);
  if (modified != 0 || program_state.input_modified == 0) program_state.input_modified = modified;
}

std::string improvement_dialog_title(std::int32_t area) {
  const char* kind = area > 0 ? "rechteckige" : "kreisförmige";
  return cp1252(std::string("Bodenverbesserung ") + kind + " Lastfläche") + format_integer(number_of(area), 2);
}

void copy_improvement_column_row(std::int32_t area) {
  if (!is_improvement_area(area)) return;
  const ImprovementDialogView v = improvement_dialog_view(area);
  const int32_t layers = layer_rows_used();
  const int32_t row = chosen_table_cell(v.column_value_table).row;
  // Only a row of this table is a source; a row whose d is 0 is none.
  if (row < 1 || row > layers + 1) return;
  const AreaImprovement m = area_improvement(area);
  const auto items = column_items(m);
  const auto j = static_cast<std::size_t>(row - 1);
  AreaItemReader record(area);
  begin_undo_group();
  if (m.col_d[j] != 0.0f) {
    std::array<float, table_columns> source{};
    for (std::size_t c = 0; c < items.size(); ++c) source[c] = items[c].values[j];
    for (int32_t k = 0; k <= layers; ++k)
      for (std::size_t c = 0; c < items.size(); ++c) {
        float& target = items[c].values[static_cast<std::size_t>(k)];
        if (target != source[c]) record.record(items[c].rect_item, target, k);
        target = source[c];
        GMSETCELLSETTING(v.column_value_table, static_cast<int32_t>(c) + 1, k + 1, static_cast<double>(source[c]));
      }
    GMDRAWWIDGET(v.column_value_table, 0);
  }
  end_undo_group();
}

std::int32_t open_improvement_area(std::int32_t kind) {
  return kind == rect_kind || kind == circ_kind ? open_area(kind) : 0;
}

std::int32_t improvement_dialog_area() {
  const int32_t last = filled.last != 0 ? open_area(kind_of(filled.last)) : 0;
  if (last != 0) return last;
  const int32_t rect = open_area(rect_kind);
  return rect != 0 ? rect : open_area(circ_kind);
}

bool improvement_dialog_shows(std::int32_t area) {
  return area != 0 && open_area(kind_of(area)) == area;
}

void read_open_improvement_dialogs() {
  for (const int32_t kind : {rect_kind, circ_kind})
    if (const int32_t area = open_area(kind); area != 0) read_dialog(area);
}

void refill_open_improvement_dialog() {
  bool any = false;
  for (const int32_t kind : {rect_kind, circ_kind}) {
    const int32_t area = open_area(kind);
    if (area == 0) continue;
    fill_dialog(area);
    any = true;
  }
  if (!any) return;
  // The layer rows may have changed with the data.
  int32_t rows_mode = 20;
  refresh_table_cell_states(rows_mode);
  set_improvement_row_labels();
  for (const int32_t kind : {rect_kind, circ_kind})
    if (const int32_t area = open_area(kind); area != 0) mark_column_rows(area, improvement_dialog_view(area));
}

void close_improvement_dialogs() {
  for (const int32_t kind : {rect_kind, circ_kind}) {
    GMREMOVEWINDOW(dialog_window(kind));
    filled_number(kind) = 0;
  }
  filled.last = 0;
}

void follow_area_insert_in_improvement_dialog(std::int32_t kind, std::int32_t row) {
  if (kind != rect_kind && kind != circ_kind) return;
  const int32_t n = filled_number(kind);
  if (n < 1 || !kit::window_shown(dialog_window(kind))) return;
  if (row >= 1 && n >= row) renumber(kind, n + 1);
}

void follow_area_delete_in_improvement_dialog(std::int32_t kind, std::int32_t row) {
  if (kind != rect_kind && kind != circ_kind) return;
  const int32_t n = filled_number(kind);
  if (n < 1 || !kit::window_shown(dialog_window(kind))) return;
  if (n == row) {
    GMREMOVEWINDOW(dialog_window(kind));
    filled_number(kind) = 0;
  } else if (row >= 1 && n > row) {
    renumber(kind, n - 1);
  }
}
