#pragma once
// A task changed in its data for a test, then put into the widgets and read
// back as a task opened is: the widgets and the data agree, nothing to undo.
#include <cstdint>
#include <utility>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "input/transfer/input_transfer.h"
#include "task/task_commands.h"
#include "task/task_data/task_model.h"

namespace editor_task {

inline void take_task_as_read() {
  std::int32_t mode = 0;
  fill_input_widgets(mode);
  enable_task_widgets();
  // The read derives what the widgets do not hold (corner 3, the nesting).
  const std::int32_t suppressed = std::exchange(undo_buffer.undo_suppressed, 1);
  read_input_widgets();
  undo_buffer.undo_suppressed = suppressed;
  empty_undo_buffer();
  program_state.input_modified = 0;
}

// Rectangle 1 with P1 (0, 0), P2 (5, 0), P4 (0, 4) and circle 1 at (20, 10)
// with radius 3 and level 1.5.
inline void give_rectangle_and_circle() {
  TaskModel& t = task_model;
  t.rect_corner_x[1][1] = 0.0f;
  t.rect_corner_y[1][1] = 0.0f;
  t.rect_corner_x[2][1] = 5.0f;
  t.rect_corner_y[2][1] = 0.0f;
  t.rect_corner_x[4][1] = 0.0f;
  t.rect_corner_y[4][1] = 4.0f;
  t.rect_corner_x[3][1] = 5.0f;
  t.rect_corner_y[3][1] = 4.0f;
  t.circ_area_count = 1;
  t.circ_center_x[1] = 20.0f;
  t.circ_center_y[1] = 10.0f;
  t.circ_radius[1] = 3.0f;
  t.circ_level[1] = 1.5f;
  t.circ_divisions_radial[1] = 2;
  t.circ_divisions_around[1] = 4;
  take_task_as_read();
}

}  // namespace editor_task
