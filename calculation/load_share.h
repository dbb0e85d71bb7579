#pragma once
// Load share between columns and soil of the improved areas.
#include <cstdint>

// The stiffness shares and the starting column shares.
void init_column_load_share();
// The load shares of every area with columns in every load step.
void iterate_column_load_share();
