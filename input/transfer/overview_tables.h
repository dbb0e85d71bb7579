#pragma once
// The layer and profile overview tables of page "Listen", kept in step with
// the layer and profile pages.
#include <cstdint>
#include <string>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

// Mode 1 the layer tables (their rows after the layers emptied), 2 the
// profile level overview; -1 and -2 clear them first; any other mode only
// takes the profile pages in.
void fill_overview_tables(std::int32_t& mode);
// Takes the names and values of the layer tables and profile columns
// first_profile..last_profile of the level overview into the task data and
// their pages.
void read_overview_tables(std::int32_t first_profile, std::int32_t last_profile);
// The same with the profile column of the last table action (active_col).
void read_overview_tables();
