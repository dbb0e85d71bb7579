// Every task goes into every widget and comes back unchanged: the fill and
// the full read agree, record nothing and leave the input unmodified.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/undo_buffer.h"
#include "input/transfer/input_transfer.h"
#include "task/task_data/project_texts.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/input/transfer/task_generator.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;

struct Snapshot {
  std::unique_ptr<TaskModel> task = std::make_unique<TaskModel>(task_model);
  std::unique_ptr<ProjectTexts> texts = std::make_unique<ProjectTexts>(project_texts);
};

std::string undo_entries_text() {
  std::string s;
  for (int32_t i = 1; i <= std::min(undo_buffer.undo_count, 12); ++i) {
    const UndoEntry& e = undo_buffer.undo_entries[static_cast<std::size_t>(i)];
    s += "(widget " + std::to_string(e.undo_widget) + " kind " + std::to_string(e.undo_kind) + " cell " +
         std::to_string(e.undo_cell) + " old " + std::to_string(e.undo_value) + ") ";
  }
  return s;
}

// The task as the full read gives it back: a point that reports settlements
// at the surface alone has no graphic (kind 1), whatever the task held; the
// example task holds 0.
void as_read(TaskModel& t) {
  for (int32_t p = 1; p <= t.point_count; ++p)
    if (t.point_result_kind[p] == 1) t.point_graphic_kind[p] = 1;
}

// Fills the task, reads every widget back and expects the task as the fill
// left it, nothing recorded and the input unmodified; twice.
void expect_round_trip() {
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
  std::int32_t mode = 1;
  fill_input_widgets(mode);
  const Snapshot filled;
  as_read(*filled.task);
  EXPECT_EQ(undo_buffer.undo_count, 0) << "the fill records nothing";
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    collect_input_texts();
    EXPECT_EQ(task_difference::fields_that_differ(task_model, *filled.task), "");
    EXPECT_EQ(std::memcmp(&project_texts, filled.texts.get(), sizeof(ProjectTexts)), 0);
    EXPECT_EQ(undo_buffer.undo_count, 0) << undo_entries_text();
    EXPECT_EQ(program_state.input_modified, 0);
    fill_input_widgets(mode);
  }
}

TEST(RoundTrip, TheExampleTask) {
  transfer_fixture::Program program;
  transfer_fixture::load_example_task();
  expect_round_trip();
}

// The example task after a task of 20 layers keeps their Poisson ratios as
// a new task does, yet reading its pages back finds nothing changed.
TEST(RoundTrip, TheExampleTaskAfterATaskOfMoreLayers) {
  transfer_fixture::Program program;
  task_generator::put_generated_task({.full = true});
  transfer_fixture::load_example_task();
  expect_round_trip();
}

// Unloading and groundwater steps that hold loads (a task written with
// other kinds before) keep every one of them.
TEST(RoundTrip, StepsOfEveryKindThatHoldLoads) {
  transfer_fixture::Program program;
  task_generator::put_generated_task({.full = true});
  TaskModel& t = task_model;
  for (int32_t s = 1; s <= t.load_step_count; ++s) {
    if (t.load_step_kind[s] <= 2) continue;
    for (int32_t a = 1; a <= t.rect_area_count; ++a) {
      t.rect_load_v[a][s] = t.rect_load_v[a][1] + 0.5f;
      t.rect_load_h[a][s] = t.rect_load_h[a][1];
      t.rect_load_from_corner[a][s] = t.rect_load_from_corner[a][1];
      t.rect_load_to_corner[a][s] = t.rect_load_to_corner[a][1];
      t.rect_tri_load_v[a][s] = t.rect_tri_load_v[a][1];
      t.rect_tri_from_corner[a][s] = t.rect_tri_from_corner[a][1];
      t.rect_tri_to_corner[a][s] = t.rect_tri_to_corner[a][1];
    }
    for (int32_t a = 1; a <= t.circ_area_count; ++a) t.circ_load_v[a][s] = t.circ_load_v[a][1] + 0.25f;
  }
  expect_round_trip();
}

// A layer without a name is named by its number and the mark of code 0,
// which every later read keeps, so that the task saves it.
TEST(RoundTrip, ALayerNamedByTheFillKeepsItsMark) {
  transfer_fixture::Program program;
  task_generator::put_generated_task({.full = false});
  task_model.layer_name[2].clear();
  expect_round_trip();
  EXPECT_EQ(task_model.layer_name[2].view().substr(0, 4), std::string(" 2\0 ", 4));
}

// A calculation point at the origin in row 1 is a point of the task when
// further points follow it.
TEST(RoundTrip, APointAtTheOriginInRowOne) {
  transfer_fixture::Program program;
  task_generator::put_generated_task({.full = false});
  TaskModel& t = task_model;
  t.point_count = 3;
  t.point_x[1] = t.point_y[1] = 0.0f;
  for (int32_t p = 2; p <= 3; ++p) {
    t.point_x[p] = 4.0f * static_cast<float>(p);
    t.point_y[p] = 1.5f;
    t.point_result_kind[p] = 2;
    t.point_graphic_kind[p] = 2;
    t.point_load_step[p] = 1;
  }
  expect_round_trip();
  EXPECT_EQ(t.point_count, 3);
}

TEST(RoundTrip, GeneratedTasksAtEveryCapacityInBothConventionsWithAndWithoutImprovement) {
  struct Case {
    int32_t z_mode;
    bool improvement;
    int32_t method;
    bool full;
  };
  const Case cases[] = {{1, false, 1, true}, {2, false, 1, true}, {1, true, 1, true},
                        {2, true, 1, true},  {1, false, 2, true}, {2, true, 1, false}};
  transfer_fixture::Program program;
  for (const Case& c : cases) {
    SCOPED_TRACE("z_mode " + std::to_string(c.z_mode) + (c.improvement ? " improved" : "") + " method " +
                 std::to_string(c.method) + (c.full ? " full" : " small"));
    task_generator::put_generated_task({.z_mode = c.z_mode, .improvement = c.improvement, .method = c.method, .full = c.full});
    expect_round_trip();
  }
}

}  // namespace
