// The formula tests set the program-wide blocks field by field, as a
// calculation leaves them for the routine under test; each test starts from
// the blocks as the program started, not from what the test before it set.
#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "task/task_data/task_model.h"
#include "tests/support/test_env.h"

namespace {
[[maybe_unused]] const bool blocks_start_fresh =
    test_env::start_each_test_with_initial(task_model) && test_env::start_each_test_with_initial(calc_work) &&
    test_env::start_each_test_with_initial(point_context) && test_env::start_each_test_with_initial(program_state) &&
    test_env::start_each_test_with_initial(error_list) && test_env::start_each_test_with_initial(reported_messages);
}  // namespace
