#pragma once
// The states and looks of the widgets of a soil-improvement dialog.
#include <array>
#include <cstdint>
#include <vector>

#include "forms/improvement_dialog_widgets.h"
#include "task/task_data/limits.h"

// Shows, greys or hides the widgets of the dialog of `area` (rectangle n,
// circle -m) by the area's improvement, fill, column count and kind.
void set_improvement_widget_states(std::int32_t& area);
// Gives the cells of the column table the look of the layer rows the
// columns reach at the boundary levels `levels` (0 ground surface, k the
// bottom of layer k; depths).
void mark_improved_layers(std::int32_t& table, std::int32_t& area, Table<float, 26>& levels);

// The widgets of either dialog under the names both share; the rectangle
// has four widenings, the circle one.
struct ImprovementDialogView {
  const ImprovementDialogHead& head;
  std::int32_t column_count_entry;
  std::int32_t column_kind_combo;
  std::int32_t column_top_entry;
  std::int32_t column_bottom_entry;
  std::array<std::int32_t, 4> widening_entries;
  std::int32_t widening_count;
  std::int32_t edge_share_label;
  std::int32_t edge_share_entry;
  std::int32_t overburden_toggle;
  std::int32_t column_values_group_panel;
  std::int32_t column_values_caption;
  std::int32_t column_value_table;
  std::int32_t same_values_button;
  // The labels of the column kind, levels and widenings.
  std::vector<std::int32_t> column_labels;
};

// The dialog of rectangles for area > 0, of circles otherwise.
ImprovementDialogView improvement_dialog_view(std::int32_t area);

// Whether `area` (rectangle n, circle -m) names an input area slot of its
// kind, one a dialog can show.
bool is_improvement_area(std::int32_t area);
