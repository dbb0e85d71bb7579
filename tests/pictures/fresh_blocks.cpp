// The picture tests also set the settings and the drawing state: the world
// mapping and the ground samples of a section.
#include "tests/support/fresh_blocks.h"

#include "common/program_state/program_settings.h"
#include "pictures/drawing/section_ground.h"
#include "pictures/drawing/world_mapping.h"

namespace {
[[maybe_unused]] const bool blocks_start_fresh =
    test_env::start_each_test_with_initial_blocks(program_settings, world_mapping, section_samples);
}  // namespace
