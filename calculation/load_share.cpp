#include "calculation/load_share.h"

// The load-share iteration follows with the column phases.
void init_column_load_share() {}
void iterate_column_load_share() {}
