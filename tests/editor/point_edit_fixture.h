#pragma once
// The editor opened on one picture, with the item the input pages would
// have selected for it; the grid step set per test and put back after.
#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/frames.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"

namespace point_edit_fixture {

class PointEditUser : public editor_fixture::EditorUser {
 protected:
  float kept_grid_step = world_mapping.grid_step;

  void TearDown() override {
    world_mapping.grid_step = kept_grid_step;
    editor_fixture::EditorUser::TearDown();
  }

  // The task data written into the widgets, as a task read leaves them.
  static void show_task_data() {
    std::int32_t mode = 1;
    fill_input_widgets(mode);
    empty_undo_buffer();
    program_state.input_modified = 0;
  }

  // Layer 1 with compression curves: loading (0, 0), (100, 1), (300, 2),
  // unloading (250, 1.9), (50, 1.5); picture 1 draws it in separate scales.
  static void give_layer_curves() {
    TaskModel& t = task_model;
    t.layer_stiffness_kind[1] = 2;
    t.layer_load_curve_points[1] = 3;
    t.layer_unload_curve_points[1] = 2;
    const float load[3][2] = {{0.0f, 0.0f}, {100.0f, 1.0f}, {300.0f, 2.0f}};
    const float unload[2][2] = {{250.0f, 1.9f}, {50.0f, 1.5f}};
    for (std::int32_t i = 1; i <= 3; ++i) {
      t.layer_load_sigma[1][i] = load[i - 1][0];
      t.layer_load_strain[1][i] = load[i - 1][1];
    }
    for (std::int32_t i = 1; i <= 2; ++i) {
      t.layer_unload_sigma[1][i] = unload[i - 1][0];
      t.layer_unload_strain[1][i] = unload[i - 1][1];
    }
    show_task_data();
  }

  void open_on(std::int32_t picture, std::int32_t item) {
    program_state.picture_id = picture;
    program_state.selected_item = item;
    open_editor();
  }

  static float point_x(std::int32_t i) { return edit_points.edit_point_x[i]; }
  static float point_y(std::int32_t i) { return edit_points.edit_point_y[i]; }
  // A drag of the edit point i to a world position.
  void drag_point(std::int32_t i, float to_x, float to_y) { drag(point_x(i), point_y(i), to_x, to_y); }

  void undo_by_icon() { click(ge.edit_undo_icon); }
  std::uint64_t frame_revision() const { return kit::graphics::frame_revision(ge.edit_frame); }
  static std::int32_t status_of(std::int32_t handle) { return kit::gui::find_widget(handle)->status; }
};

}  // namespace point_edit_fixture
