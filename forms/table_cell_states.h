#pragma once
// The look of the input tables' cells (white where the user is meant to
// type, grey where a value does not apply), their decimals and the choice
// widgets in their cells, kept in line with the task data.
#include <cstdint>

// Mode 0 the number formats of every table (once, at start-up, after every
// table exists); modes 1 to 18 and 20 one table or group of tables each; 19
// and any other mode do nothing. Reads no widget and changes no task data.
void refresh_table_cell_states(std::int32_t& mode);
