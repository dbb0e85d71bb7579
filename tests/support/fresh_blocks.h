#pragma once
// The computational tests (formulas, pictures, report chapters) set the
// task, the results and the messages field by field, as a run leaves them
// for the routine under test. Each of their tests starts from these blocks,
// and from the further ones a test folder names, as the program started, not
// from what the test before it set.
#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "task/task_data/task_model.h"
#include "tests/support/test_env.h"

namespace test_env {
template <class... Further>
bool start_each_test_with_initial_blocks(Further&... further) {
  return start_each_test_with_initial(task_model) && start_each_test_with_initial(calc_work) &&
         start_each_test_with_initial(program_state) && start_each_test_with_initial(error_list) &&
         start_each_test_with_initial(reported_messages) && (true && ... && start_each_test_with_initial(further));
}
}  // namespace test_env
