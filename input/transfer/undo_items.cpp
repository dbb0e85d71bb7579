/*
 * Puts one recorded undo value back into the task data and brings the widgets that show it up to
 * date. An entry's kind first selects a direct action (picture, dialog reread, division refresh),
 * then a count, then an item of a load area. The kind lookups return pointers into task_model, so
 * writing through them changes the task itself, and a null pointer means there is nothing to
 * restore. Restoring the layer count also sets a flag, which stays set until
 * take_restored_layer_count collects it.
 */
#include "input/transfer/undo_items.h"

#include <cstddef>
#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/input_transfer.h"
#include "input/transfer/level_labels.h"
#include "input/transfer/undo_kinds.h"
#include "kit/gui/gui_kit.h"
#include "pictures/current_picture.h"
#include "task/task_data/limits.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// An entry names its item by indices that were valid when it was pushed;
// one that lies outside the item's table restores nothing.
struct IndexRange {
  int32_t first;
  int32_t last;
};
// Area, layer and step numbers start at 1, while the layer rows of a column table start at 0, so
// index 0 is valid for column_rows and refused for the others. Rectangle items are accepted up to
// max_rect_slots, whereas the restored rectangle count is limited by max_rect_input; the two
// limits are not interchangeable.
constexpr IndexRange rect_areas{1, max_rect_slots};
constexpr IndexRange circ_areas{1, max_circles};
constexpr IndexRange layers{1, max_layers};
constexpr IndexRange column_rows{0, max_layers};
constexpr IndexRange steps{1, max_load_steps};

// Checks the index against both the item's own range and the table's real size N, so a limit
// larger than the table still cannot lead past its end. Negative indices fail the first
// comparison, since every range here starts at 0 or 1, before the cast to unsigned could turn them
// into huge ones.
template <class T, std::size_t N>
T* at(Table<T, N>& table, IndexRange range, int32_t i) {
  if (i < range.first || i > range.last || static_cast<std::size_t>(i) >= N) return nullptr;
  return &table[static_cast<std::size_t>(i)];
}

// Resolves the first index to a row and the second within that row; if either lies outside its
// range the result is null, and the second is not looked at when the first fails.
template <class T, std::size_t N1, std::size_t N2>
T* at(Table2<T, N1, N2>& table, IndexRange first, int32_t i, IndexRange second, int32_t j) {
  Table<T, N2>* row = at(table, first, i);
  return row ? at(*row, second, j) : nullptr;
}

// The item an entry restores: a real or a whole number, none when its
// indices lie outside its table.
struct Item {
  float* real = nullptr;
  int32_t* whole = nullptr;
};
// The overloads let the pointer's type decide which member is filled, so the generic lambdas in
// area_item work for real and whole-number tables alike. A null pointer from at() gives an Item
// with both members null.
Item item(float* real) { return {real, nullptr}; }
Item item(int32_t* whole) { return {nullptr, whole}; }

constexpr int32_t no_refresh = -1;

// Where a count is stored, the largest value it may take, and the cell states to refresh
// afterwards. A null count tells apply_undo_item to go on and try the kind as an area item.
struct Count {
  int32_t* count = nullptr;
  int32_t capacity = 0;
  int32_t refresh_mode = no_refresh;  // the table states that follow the count
};

// Only the two curve point counts use row, as the layer; the other counts are single values. A
// curve count with a bad layer, say kind 12 with row 0, yields a null pointer just like an unknown
// kind; area_item does not know the kind either, so nothing is restored.
Count count_item(int32_t kind, int32_t row) {
  TaskModel& t = task_model;
  switch (kind) {
    case undo_kind_layer_load_curve_points:
      return {at(t.layer_load_curve_points, layers, row), max_curve_points};
    case undo_kind_layer_unload_curve_points:
      return {at(t.layer_unload_curve_points, layers, row), max_curve_points};
    // No refresh mode is given here because apply_undo_item calls show_layer_count for this kind,
    // which does its own refresh.
    case undo_kind_layer_count: return {&t.layer_count, max_layers};
    case undo_kind_profile_count: return {&t.profile_count, max_profiles};
    case undo_kind_triangle_count: return {&t.triangle_count, max_triangles, 8};
    case undo_kind_load_step_count: return {&t.load_step_count, max_load_steps, 11};
    case undo_kind_rect_area_count: return {&t.rect_area_count, max_rect_input, 9};
    case undo_kind_circ_area_count: return {&t.circ_area_count, max_circles, 10};
    case undo_kind_point_count: return {&t.point_count, max_points, 12};
    case undo_kind_section_x_count: return {&t.section_x_count, max_sections, 14};
    case undo_kind_section_y_count: return {&t.section_y_count, max_sections, 15};
    default: return {};
  }
}

// Items of a load area, indexed by the entry's row part (the area) and for
// the column tables and the loads by its column part (layer row or step).
// A soil-improvement item names its area as the improvement dialogs do
// (rectangles above 0, circles below 0), so that a dialog showing that area
// can show it again.
struct AreaItem {
  // dialog_area stays 0 for items that must not cause a refill of the improvement dialog, such as
  // loads; areas are numbered from 1, so 0 is never a real one.
  Item item;
  int32_t dialog_area = 0;
};

// The area is the first table index and the entry's column part the second. For example, kind 27
// with column 0 and row 2 gives rect_col_d[2][0] and dialog_area 2; kind 34 with the same indices
// gives circ_col_d[2][0] and dialog_area -2. dialog_area is set even when the indices are out of
// range, so callers must test the item's pointers as well.
AreaItem area_item(int32_t kind, int32_t column, int32_t row) {
  TaskModel& t = task_model;
  const auto rect_row = [&](auto& table) {
    return AreaItem{item(at(table, rect_areas, row, column_rows, column)), row};
  };
  const auto circ_row = [&](auto& table) {
    return AreaItem{item(at(table, circ_areas, row, column_rows, column)), -row};
  };
  const auto rect = [&](auto& table) { return AreaItem{item(at(table, rect_areas, row)), row}; };
  const auto circ = [&](auto& table) { return AreaItem{item(at(table, circ_areas, row)), -row}; };
  const auto rect_step = [&](auto& table) { return AreaItem{item(at(table, rect_areas, row, steps, column))}; };
  const auto circ_step = [&](auto& table) { return AreaItem{item(at(table, circ_areas, row, steps, column))}; };
  switch (kind) {
    case undo_kind_rect_col_d: return rect_row(t.rect_col_d);
    case undo_kind_rect_col_unit_weight: return rect_row(t.rect_col_unit_weight);
    case undo_kind_rect_col_buoyant_weight: return rect_row(t.rect_col_buoyant_weight);
    case undo_kind_rect_col_friction: return rect_row(t.rect_col_friction);
    case undo_kind_rect_col_modulus_load: return rect_row(t.rect_col_modulus_load);
    case undo_kind_rect_col_modulus_unload: return rect_row(t.rect_col_modulus_unload);
    case undo_kind_rect_col_poisson: return rect_row(t.rect_col_poisson);
    case undo_kind_circ_col_d: return circ_row(t.circ_col_d);
    case undo_kind_circ_col_unit_weight: return circ_row(t.circ_col_unit_weight);
    case undo_kind_circ_col_buoyant_weight: return circ_row(t.circ_col_buoyant_weight);
    case undo_kind_circ_col_friction: return circ_row(t.circ_col_friction);
    case undo_kind_circ_col_modulus_load: return circ_row(t.circ_col_modulus_load);
    case undo_kind_circ_col_modulus_unload: return circ_row(t.circ_col_modulus_unload);
    case undo_kind_circ_col_poisson: return circ_row(t.circ_col_poisson);
    // The nesting flag is derived, not part of the improvement.
    case undo_kind_rect_encloses_unloaded: return {item(at(t.rect_encloses_unloaded, rect_areas, row))};
    case undo_kind_rect_improved: return rect(t.rect_improved);
    case undo_kind_rect_fill_present: return rect(t.rect_fill_present);
    case undo_kind_rect_fill_top: return rect(t.rect_fill_top);
    case undo_kind_rect_fill_bottom: return rect(t.rect_fill_bottom);
    case undo_kind_rect_fill_unit_weight: return rect(t.rect_fill_unit_weight);
    case undo_kind_rect_fill_buoyant_weight: return rect(t.rect_fill_buoyant_weight);
    case undo_kind_rect_fill_modulus_load: return rect(t.rect_fill_modulus_load);
    case undo_kind_rect_fill_modulus_unload: return rect(t.rect_fill_modulus_unload);
    case undo_kind_rect_fill_poisson: return rect(t.rect_fill_poisson);
    case undo_kind_rect_column_count: return rect(t.rect_column_count);
    case undo_kind_rect_column_kind: return rect(t.rect_column_kind);
    case undo_kind_rect_column_top: return rect(t.rect_column_top);
    case undo_kind_rect_column_bottom: return rect(t.rect_column_bottom);
    case undo_kind_rect_widening_12: return rect(t.rect_widening_12);
    case undo_kind_rect_widening_23: return rect(t.rect_widening_23);
    case undo_kind_rect_widening_34: return rect(t.rect_widening_34);
    case undo_kind_rect_widening_41: return rect(t.rect_widening_41);
    case undo_kind_rect_edge_share: return rect(t.rect_edge_share);
    case undo_kind_rect_overburden: return rect(t.rect_overburden);
    case undo_kind_rect_load_from_corner: return rect_step(t.rect_load_from_corner);
    case undo_kind_rect_load_to_corner: return rect_step(t.rect_load_to_corner);
    case undo_kind_rect_unload_flag: return rect_step(t.rect_unload_flag);
    case undo_kind_rect_load_v: return rect_step(t.rect_load_v);
    case undo_kind_rect_load_h: return rect_step(t.rect_load_h);
    case undo_kind_rect_tri_load_v: return rect_step(t.rect_tri_load_v);
    case undo_kind_rect_tri_from_corner: return rect_step(t.rect_tri_from_corner);
    case undo_kind_rect_tri_to_corner: return rect_step(t.rect_tri_to_corner);
    case undo_kind_circ_encloses_unloaded: return {item(at(t.circ_encloses_unloaded, circ_areas, row))};
    case undo_kind_circ_improved: return circ(t.circ_improved);
    case undo_kind_circ_fill_present: return circ(t.circ_fill_present);
    case undo_kind_circ_fill_top: return circ(t.circ_fill_top);
    case undo_kind_circ_fill_bottom: return circ(t.circ_fill_bottom);
    case undo_kind_circ_fill_unit_weight: return circ(t.circ_fill_unit_weight);
    case undo_kind_circ_fill_buoyant_weight: return circ(t.circ_fill_buoyant_weight);
    case undo_kind_circ_fill_modulus_load: return circ(t.circ_fill_modulus_load);
    case undo_kind_circ_fill_modulus_unload: return circ(t.circ_fill_modulus_unload);
    case undo_kind_circ_fill_poisson: return circ(t.circ_fill_poisson);
    case undo_kind_circ_column_count: return circ(t.circ_column_count);
    case undo_kind_circ_column_kind: return circ(t.circ_column_kind);
    case undo_kind_circ_column_top: return circ(t.circ_column_top);
    case undo_kind_circ_column_bottom: return circ(t.circ_column_bottom);
    case undo_kind_circ_widening: return circ(t.circ_widening);
    case undo_kind_circ_edge_share: return circ(t.circ_edge_share);
    case undo_kind_circ_overburden: return circ(t.circ_overburden);
    case undo_kind_circ_unload_flag: return circ_step(t.circ_unload_flag);
    case undo_kind_circ_load_v: return circ_step(t.circ_load_v);
    default: return {};
  }
}

void refresh_cells(int32_t mode) { refresh_table_cell_states(mode); }

// Set by apply_undo_item and cleared by take_restored_layer_count. Several layer counts restored
// before it is collected count as one.
bool layer_count_restored = false;

// The layer pages, the profile level tables and the level table on view
// follow a restored layer count.
void show_layer_count() {
  const TaskModel& t = task_model;
  const LayerPageWidgets& l = layer_page_widgets;
  const ProfilePageWidgets& p = profile_page_widgets;
  if (t.layer_count < max_layers) {
    // The page after the last layer and the one after that get different property strings. With 5
    // layers, page 6 gets the underscores and page 7 the blank; when the first of them is already
    // page max_layers, the second step is skipped because there is no further page.
    GMSETWIDGETPROP(l.layer_page_panel[static_cast<std::size_t>(t.layer_count + 1)], "__");
    if (t.layer_count + 2 <= max_layers)
      GMSETWIDGETPROP(l.layer_page_panel[static_cast<std::size_t>(t.layer_count + 2)], " ");
    GMDRAWWIDGET(p.profile_tab_box, 0);
    GMDRAWWIDGET(l.layer_tab_box, 0);
  }
  refresh_cells(2);
  bool profile_on_view = false;
  for (int32_t q = 1; q <= max_profiles; ++q)
    profile_on_view = profile_on_view ||
                      p.profile_page_panel[static_cast<std::size_t>(q)] == program_state.current_profile_page;
  // The selected item serves as a profile number only when a profile page is on view, and it must
  // lie within profile_count before it may index level_table.
  const int32_t selected = program_state.selected_item;
  if (profile_on_view && selected >= 1 && selected <= t.profile_count) {
    const int32_t table = p.level_table[static_cast<std::size_t>(selected)];
    GMSETWIDGETPROP(table, level_row_labels(true).trimmed());
    GMDRAWWIDGET(table, 0);
  }
}

// Reads the improvement dialog back into the area and shows the area in it
// again; nothing of the read is recorded.
void reread_improvement_dialog(void (*read)(int32_t&), void (*fill)(int32_t&), int32_t area) {
  // The former setting is saved and put back instead of being cleared, so that a suppression
  // already in force when this runs remains in force. It is lifted before the fill, which is not
  // covered by it.
  const int32_t suppressed = undo_buffer.undo_suppressed;
  undo_buffer.undo_suppressed = 1;
  read(area);
  undo_buffer.undo_suppressed = suppressed;
  fill(area);
}

}  // namespace

bool take_restored_layer_count() {
  const bool restored = layer_count_restored;
  // Clearing the flag as it is read makes a second call return false until another layer count is
  // restored.
  layer_count_restored = false;
  return restored;
}

// The refill itself takes no area, so the check must come first: without it, a dialog open for
// another area would be refilled.
void refill_improvement_dialog_on_view(int32_t area) {
  if (improvement_dialog_shows(area)) refill_open_improvement_dialog();
}

// Uses the same lookup as the restore, so a recorder reading the old value and the undo writing it
// back reach the same element. Nothing is written or redrawn here.
AreaElement area_element(std::int32_t kind, std::int32_t column, std::int32_t row) {
  const AreaItem a = area_item(kind, column, row);
  return {a.item.real, a.item.whole};
}

void apply_undo_item(std::int32_t&, std::int32_t& kind, std::int32_t& column, std::int32_t& row,
                     float& value) {
  // Truncated once for all kinds: it serves as picture number, area number, count or whole-number
  // item, while real items take the untruncated value.
  const int32_t v = truncate_to_int32(value);
  switch (kind) {
    case undo_kind_picture:
      program_state.picture_id = v;
      redraw_current_picture();
      return;
    // The dialog holds that area's restored values only while it shows it.
    case undo_kind_reread_rect_improvement:
      if (v >= rect_areas.first && v <= rect_areas.last && improvement_dialog_shows(v))
        reread_improvement_dialog(read_rect_improvement_dialog, fill_rect_improvement_dialog, v);
      return;
    case undo_kind_reread_circ_improvement:
      // The entry gives the circle as a positive number, which the read and fill routines take as
      // it is; only the question to the dialog needs the negative form, so circle 3 is asked for
      // as -3.
      if (v >= circ_areas.first && v <= circ_areas.last && improvement_dialog_shows(-v))
        reread_improvement_dialog(read_circ_improvement_dialog, fill_circ_improvement_dialog, v);
      return;
    case undo_kind_refresh_rect_divisions: refresh_cells(17); return;
    case undo_kind_refresh_circ_divisions: refresh_cells(18); return;
    default: break;
  }

  if (const Count c = count_item(kind, row); c.count != nullptr) {
    // A count beyond its table would lead every reader out of it.
    if (v < 0 || v > c.capacity) return;
    *c.count = v;
    // The new count must already be stored here, since show_layer_count reads it from task_model
    // to choose the pages and labels.
    if (kind == undo_kind_layer_count) {
      show_layer_count();
      layer_count_restored = true;
    }
    if (c.refresh_mode != no_refresh) refresh_cells(c.refresh_mode);
    return;
  }

  const AreaItem a = area_item(kind, column, row);
  // At most one of the two pointers is set, so a single value is written, or none for an unknown
  // kind or bad indices.
  if (a.item.real != nullptr) *a.item.real = value;
  if (a.item.whole != nullptr) *a.item.whole = v;
  // The refill follows the write because the dialog is filled from the task data; done earlier, it
  // would show the value just undone.
  if (a.dialog_area != 0 && (a.item.real != nullptr || a.item.whole != nullptr))
    refill_improvement_dialog_on_view(a.dialog_area);
}
