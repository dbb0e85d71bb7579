#pragma once
// The overview plan of the task beside the input pages.
#include <cstdint>

// Sets picture_id to 8 and draws the profiles, load areas and calculation
// points of the task; the argument is not read.
void draw_overview_plan(std::int32_t& unused);
