#pragma once
// The layer and profile overview tables of page "Listen", kept in step with
// the layer and profile pages.
#include <cstdint>

// Mode 1 the layer tables, 2 the profile level overview; -1 and -2 clear
// them first; any other mode only takes the profile pages in.
void fill_overview_tables(std::int32_t& mode);
void read_overview_tables();
