// The report tests also set the settings and the world mapping of the
// pictures a chapter draws.
#include "tests/support/fresh_blocks.h"

#include "common/program_state/program_settings.h"
#include "pictures/drawing/world_mapping.h"

namespace {
[[maybe_unused]] const bool blocks_start_fresh =
    test_env::start_each_test_with_initial_blocks(program_settings, world_mapping);
}  // namespace
