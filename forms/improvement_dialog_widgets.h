#pragma once
// Handles of the two soil-improvement dialogs, built hidden at start-up, in
// the order the widgets are created.
#include <cstdint>

// The fields both dialogs begin with: the window, the fill group and the
// column group up to the labels in which they part.
struct ImprovementDialogHead {
  std::int32_t improvement_dialog;
  std::int32_t improvement_panel;
  std::int32_t fill_group_panel;
  std::int32_t fill_caption;
  std::int32_t fill_toggle;
  std::int32_t fill_top_label;
  std::int32_t fill_top_entry;
  std::int32_t fill_bottom_label;
  std::int32_t fill_bottom_entry;
  std::int32_t fill_unit_weight_label;
  std::int32_t fill_unit_weight_entry;
  std::int32_t fill_buoyant_weight_label;
  std::int32_t fill_buoyant_weight_entry;
  std::int32_t fill_modulus_load_label;
  std::int32_t fill_modulus_load_entry;
  std::int32_t fill_modulus_unload_label;
  std::int32_t fill_modulus_unload_entry;
  std::int32_t fill_poisson_label;
  std::int32_t fill_poisson_entry;
  std::int32_t column_group_panel;
  std::int32_t column_caption;
  std::int32_t column_count_label;
  std::int32_t column_levels_label;
};

// "Bodenverbesserung rechteckige Lastfläche": a widening for each side of
// the area.
struct RectImprovementDialogWidgets : ImprovementDialogHead {
  std::int32_t column_bottom_label;
  std::int32_t column_kind_label;
  std::int32_t side_12_label;
  std::int32_t side_23_label;
  std::int32_t side_34_label;
  std::int32_t side_41_label;
  std::int32_t column_top_label;
  std::int32_t widening_label;
  std::int32_t column_count_entry;
  std::int32_t column_kind_combo;
  std::int32_t column_top_entry;
  std::int32_t column_bottom_entry;
  std::int32_t widening_12_entry;
  std::int32_t widening_23_entry;
  std::int32_t widening_34_entry;
  std::int32_t widening_41_entry;
  std::int32_t edge_share_label;
  std::int32_t edge_share_entry;
  std::int32_t overburden_toggle;
  std::int32_t column_values_group_panel;
  std::int32_t column_values_caption;
  // Row 1 the fill, rows 2 to 21 layers 1 to 20.
  std::int32_t column_value_table;
  std::int32_t same_values_button;
};

// "Bodenverbesserung kreisförmige Lastfläche": one radial widening.
struct CircImprovementDialogWidgets : ImprovementDialogHead {
  std::int32_t column_top_label;
  std::int32_t column_bottom_label;
  std::int32_t column_kind_label;
  std::int32_t radius_label;
  std::int32_t widening_label;
  std::int32_t column_count_entry;
  std::int32_t column_kind_combo;
  std::int32_t column_top_entry;
  std::int32_t column_bottom_entry;
  std::int32_t widening_entry;
  std::int32_t edge_share_label;
  std::int32_t edge_share_entry;
  std::int32_t overburden_toggle;
  std::int32_t column_values_group_panel;
  std::int32_t column_values_caption;
  std::int32_t column_value_table;
  std::int32_t same_values_button;
};

inline RectImprovementDialogWidgets rect_improvement_dialog_widgets;
inline CircImprovementDialogWidgets circ_improvement_dialog_widgets;
