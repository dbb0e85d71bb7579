/*
 * Stores 8 as picture_id in the shared program state.
 */
#include "pictures/overview_plan.h"

#include "common/program_state/program_state.h"

void draw_overview_plan(std::int32_t&) { program_state.picture_id = 8; }
