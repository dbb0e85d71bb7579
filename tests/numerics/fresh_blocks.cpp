// The formula tests also set the soil column of the point under calculation.
#include "tests/support/fresh_blocks.h"

#include "calculation/calc_work/point_context.h"

namespace {
[[maybe_unused]] const bool blocks_start_fresh = test_env::start_each_test_with_initial_blocks(point_context);
}  // namespace
