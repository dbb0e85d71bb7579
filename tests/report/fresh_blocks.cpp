// The report tests set the task, the results and the messages field by
// field, as the program leaves them for the chapter under test; each test
// starts from the blocks as the program started, not from what the test
// before it set.
#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"
#include "tests/support/test_env.h"

namespace {
[[maybe_unused]] const bool blocks_start_fresh =
    test_env::start_each_test_with_initial(task_model) && test_env::start_each_test_with_initial(calc_work) &&
    test_env::start_each_test_with_initial(program_state) &&
    test_env::start_each_test_with_initial(program_settings) &&
    test_env::start_each_test_with_initial(world_mapping) && test_env::start_each_test_with_initial(error_list) &&
    test_env::start_each_test_with_initial(reported_messages);
}  // namespace
