#pragma once
// The example task with soil improvement on, two rectangles and a circle
// inside its mesh, shown in the widgets; a soil-improvement dialog opened
// as the load-area pages open it.
#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/improvement_dialog_widgets.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace improvement_fixture {

// Area 1 of the example (10..40 m), area 2 (20..30 m), a circle of radius
// 5 m about (25, 25); area 1 with a fill and three plastic columns, the
// others untouched.
inline void improve_example_task() {
  TaskModel& t = task_model;
  t.soil_improvement = 2;
  t.rect_area_count = 2;
  const float x[] = {20.0f, 30.0f, 30.0f, 20.0f};
  const float y[] = {20.0f, 20.0f, 30.0f, 30.0f};
  for (std::size_t c = 1; c <= 4; ++c) {
    t.rect_corner_x[c][2] = x[c - 1];
    t.rect_corner_y[c][2] = y[c - 1];
  }
  t.rect_level[2] = 1.5f;
  t.circ_area_count = 1;
  t.circ_center_x[1] = 25.0f;
  t.circ_center_y[1] = 25.0f;
  t.circ_radius[1] = 5.0f;
  t.circ_level[1] = 1.0f;
  t.rect_improved[1] = 2;
  t.rect_fill_present[1] = 1;
  t.rect_fill_top[1] = 1.0f;
  t.rect_fill_bottom[1] = 2.0f;
  t.rect_fill_unit_weight[1] = 19.0f;
  t.rect_column_count[1] = 3;
  t.rect_column_kind[1] = 2;
  t.rect_column_top[1] = 2.5f;
  t.rect_column_bottom[1] = 8.0f;
  t.rect_widening_12[1] = 0.5f;
  t.rect_edge_share[1] = 0.4f;
  t.rect_overburden[1] = 1;
  t.rect_col_d[1][1] = 0.6f;
  t.rect_col_modulus_load[1][1] = 80000.0f;
  int32_t mode = 1;
  fill_input_widgets(mode);
  empty_undo_buffer();
  program_state.input_modified = 0;
}

// What the load-area pages do: select the area, fill, show and read back
// its dialog at once without marking the input modified.
inline void open_dialog(int32_t area) {
  program_state.selected_item = area;
  show_improvement_dialog(area);
}

inline const ImprovementDialogHead& dialog_of(int32_t area) {
  if (area > 0) return rect_improvement_dialog_widgets;
  return circ_improvement_dialog_widgets;
}

// Column c (1 d ... 7 phi) of layer row k of an area's column values.
inline float& column_value(int32_t area, int32_t column, int32_t k) {
  const AreaImprovement m = area_improvement(area);
  Table<float, layer_rows>* const values[] = {&m.col_d,       &m.col_modulus_load,   &m.col_modulus_unload,
                                              &m.col_poisson, &m.col_unit_weight,    &m.col_buoyant_weight,
                                              &m.col_friction};
  return (*values[column - 1])[static_cast<std::size_t>(k)];
}

}  // namespace improvement_fixture
