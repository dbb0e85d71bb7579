/*
 * Decides from an area's stored improvement data what its dialog shows and which cells of its
 * column table are grey. improvement_dialog_view puts the widgets of the rectangle or circle
 * dialog under common names, so that set_improvement_widget_states needs no second version for
 * circles. mark_improved_layers works apart from it, on the table cells alone, and compares the
 * boundary levels with the extent of fill and columns. Both leave everything untouched when
 * is_improvement_area rejects the area.
 */
#include "input/pages/improvement_widget_states.h"

#include <algorithm>
#include <cstddef>

#include "common/grid_rows.h"
#include "kit/gui/gui_kit.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t improvement_off = 1;
constexpr int32_t fill_absent = 2;
constexpr int32_t area_not_improved = 1;
constexpr int32_t elastic_columns = 3;
constexpr int32_t improved_soil_modulus = 1;
constexpr int32_t integration_of_strains = 1;
constexpr int32_t table_columns = 7;
constexpr int32_t poisson_column = 4;
constexpr int32_t friction_column = 7;

void set_status(const std::vector<int32_t>& widgets, int32_t status) {
  for (const int32_t w : widgets) GMSETWIDGETSTATUS(w, status);
}

// Kept apart from the entries because a label that does not apply is greyed and stays readable,
// while its entry is hidden.
std::vector<int32_t> fill_labels(const ImprovementDialogHead& h) {
  return {h.fill_top_label,         h.fill_bottom_label,        h.fill_unit_weight_label,
          h.fill_buoyant_weight_label, h.fill_modulus_load_label, h.fill_modulus_unload_label,
          h.fill_poisson_label};
}

std::vector<int32_t> fill_entries(const ImprovementDialogHead& h) {
  return {h.fill_top_entry,         h.fill_bottom_entry,        h.fill_unit_weight_entry,
          h.fill_buoyant_weight_entry, h.fill_modulus_load_entry, h.fill_modulus_unload_entry,
          h.fill_poisson_entry};
}

// Everything of the column group the user types into or acts on.
std::vector<int32_t> column_inputs(const ImprovementDialogView& v) {
  std::vector<int32_t> inputs = {v.column_kind_combo, v.column_top_entry, v.column_bottom_entry};
  // Only the first widening_count slots hold widgets; the circle view fills the other three with
  // 0.
  for (int32_t i = 0; i < v.widening_count; ++i) inputs.push_back(v.widening_entries[static_cast<std::size_t>(i)]);
  for (const int32_t w : {v.edge_share_entry, v.overburden_toggle, v.column_value_table, v.same_values_button})
    inputs.push_back(w);
  return inputs;
}

std::vector<int32_t> frames_and_captions(const ImprovementDialogView& v) {
  const ImprovementDialogHead& h = v.head;
  return {h.fill_group_panel, h.column_group_panel, v.column_values_group_panel,
          h.fill_caption,     h.column_caption,     v.column_values_caption};
}

}  // namespace

bool is_improvement_area(std::int32_t area) {
  // Area 0 lies in neither range, so it is rejected.
  return (area >= 1 && area <= max_rect_input) || (area <= -1 && area >= -max_circles);
}

ImprovementDialogView improvement_dialog_view(std::int32_t area) {
  // Area 0 would get the circle view, so callers test is_improvement_area first. The view copies
  // the widget numbers but refers to the head.
  if (area > 0) {
    const RectImprovementDialogWidgets& r = rect_improvement_dialog_widgets;
    return {r,
            r.column_count_entry,
            r.column_kind_combo,
            r.column_top_entry,
            r.column_bottom_entry,
            {r.widening_12_entry, r.widening_23_entry, r.widening_34_entry, r.widening_41_entry},
            4,
            r.edge_share_label,
            r.edge_share_entry,
            r.overburden_toggle,
            r.column_values_group_panel,
            r.column_values_caption,
            r.column_value_table,
            r.same_values_button,
            {r.column_levels_label, r.column_kind_label, r.column_top_label, r.column_bottom_label,
             r.widening_label, r.side_12_label, r.side_23_label, r.side_34_label, r.side_41_label}};
  }
  const CircImprovementDialogWidgets& c = circ_improvement_dialog_widgets;
  return {c,
          c.column_count_entry,
          c.column_kind_combo,
          c.column_top_entry,
          c.column_bottom_entry,
          {c.widening_entry, 0, 0, 0},
          1,
          c.edge_share_label,
          c.edge_share_entry,
          c.overburden_toggle,
          c.column_values_group_panel,
          c.column_values_caption,
          c.column_value_table,
          c.same_values_button,
          {c.column_levels_label, c.column_kind_label, c.column_top_label, c.column_bottom_label,
           c.radius_label, c.widening_label}};
}

void set_improvement_widget_states(std::int32_t& area) {
  if (!is_improvement_area(area)) return;
  const ImprovementDialogView v = improvement_dialog_view(area);
  const ImprovementDialogHead& h = v.head;
  const AreaImprovement m = area_improvement(area);

  if (task_model.soil_improvement == improvement_off) {
    set_status(frames_and_captions(v), status_greyed);
    set_status(fill_labels(h), status_greyed);
    set_status(v.column_labels, status_greyed);
    set_status({h.column_count_label, v.edge_share_label}, status_greyed);
    set_status(fill_entries(h), status_hidden);
    set_status(column_inputs(v), status_hidden);
    set_status({h.fill_toggle, v.column_count_entry}, status_hidden);
    return;
  }

  // From here on the order matters: whole groups are set first, and the exceptions for certain
  // column kinds overwrite single widgets at the end.
  set_status(frames_and_captions(v), status_active);
  GMSETWIDGETSTATUS(h.column_count_label, status_active);
  set_toggle_status(h.fill_toggle, 1);

  // Only the value 2 means no fill and only 1 means not improved, so a flag still at 0 leaves the
  // fill shown.
  const bool fill_shown = m.fill_present != fill_absent && m.improved != area_not_improved;
  set_status(fill_labels(h), fill_shown ? status_active : status_greyed);
  set_status(fill_entries(h), fill_shown ? status_active : status_hidden);

  // Active whatever the count is: with 0 columns the other column inputs are hidden, and this
  // entry is the way to bring them back.
  GMSETWIDGETSTATUS(v.column_count_entry, status_active);

  const bool columns_shown = m.column_count != 0 && m.improved != area_not_improved;
  set_status(v.column_labels, columns_shown ? status_active : status_greyed);
  GMSETWIDGETSTATUS(v.edge_share_label, columns_shown ? status_active : status_greyed);
  set_status(column_inputs(v), columns_shown ? status_active : status_hidden);
  if (columns_shown) {
    // Any value but 1 shows off, as the reader takes it back.
    GMSETTOGGLESWITCH(v.overburden_toggle, m.overburden == 1 ? 1 : 0);
    set_toggle_status(v.overburden_toggle, 1);
  }

  // The edge share and the overburden pressure apply to plastic columns only.
  if (m.improved > area_not_improved && m.column_count > 0 &&
      (m.column_kind == improved_soil_modulus || m.column_kind == elastic_columns)) {
    // Has to follow the group settings above, which have just made these three active. With 2
    // columns of kind 3 in an improved area, the label goes from active to greyed and the entry
    // from active to hidden.
    GMSETWIDGETSTATUS(v.edge_share_label, status_greyed);
    GMSETWIDGETSTATUS(v.edge_share_entry, status_hidden);
    GMSETWIDGETSTATUS(v.overburden_toggle, status_greyed);
  }
}

void mark_improved_layers(std::int32_t& table, std::int32_t& area, Table<float, 26>& levels) {
  if (!is_improvement_area(area)) return;
  const TaskModel& t = task_model;
  const AreaImprovement m = area_improvement(area);
  // Bounds the row and level indexes below by max_layers, whatever count is stored. Without layers
  // only row 1 is written.
  const int32_t layers = std::clamp(t.layer_count, 0, max_layers);
  const auto level = [&](int32_t k) { return levels[static_cast<std::size_t>(k)]; };

  // Each row's look is decided first, so that a cell is written once.
  Table<bool, layer_rows + 1> grey_row{};
  if (m.fill_present == fill_absent) grey_row[1] = true;
  // Row 1 is the fill and row k + 1 is layer k. A layer is grey when it ends at or above the
  // column top or the fill bottom. Example: layer bottoms 2, 5 and 9, fill bottom 2, columns from
  // 1 to 5. Layer 1 ends at 2, within the fill, so row 2 is grey; layer 3 begins at 5, the foot,
  // so the next loop greys row 4. Rows 1 and 3 stay white if there is a fill.
  for (int32_t k = 1; k <= layers; ++k)
    if (level(k) <= m.column_top || level(k) <= m.fill_bottom) grey_row[static_cast<std::size_t>(k + 1)] = true;
  // Layer k + 1 begins at or below the foot.
  for (int32_t k = 1; k <= layers - 1; ++k)
    if (level(k) >= m.column_bottom) grey_row[static_cast<std::size_t>(k + 2)] = true;
  // The columns do not reach into the fill.
  if (m.fill_bottom <= m.column_top) grey_row[1] = true;

  // These two apply to a whole table column in every row written, also in layers the columns
  // reach. Poisson's ratio is greyed only for kind 1 together with method 1.
  const bool grey_friction = m.column_kind == improved_soil_modulus || m.column_kind == elastic_columns;
  const bool grey_poisson = m.column_kind == improved_soil_modulus && t.method == integration_of_strains;
  for (int32_t row = 1; row <= layers + 1; ++row) {
    for (int32_t column = 1; column <= table_columns; ++column) {
      const bool grey = grey_row[static_cast<std::size_t>(row)] ||
                        (column == friction_column && grey_friction) ||
                        (column == poisson_column && grey_poisson);
      // White is written as well as grey, so that a cell greyed for earlier data recovers. Rows
      // beyond the last layer are not touched.
      if (grey)
        grey_grid_cell(table, column, row);
      else
        white_grid_cell(table, column, row);
    }
  }
}
