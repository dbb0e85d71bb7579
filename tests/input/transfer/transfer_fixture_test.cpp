// The program the transfer tests start from.
#include "tests/input/transfer/transfer_fixture.h"

#include "task/task_data/task_model.h"

namespace {

TEST(TransferFixture, TheExampleTaskIsInTheProgramWithNothingToUndo) {
  transfer_fixture::Program program;
  transfer_fixture::load_example_task();
  EXPECT_GT(task_model.layer_count, 0);
  EXPECT_EQ(transfer_fixture::undo_entries(), 0);
  EXPECT_EQ(program_state.input_modified, 0);
}

}  // namespace
