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

// Fills the task, reads every widget back and expects the task as the fill
// left it, nothing recorded and the input unmodified; twice.
void expect_round_trip() {
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
  std::int32_t mode = 1;
  fill_input_widgets(mode);
  const Snapshot filled;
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
