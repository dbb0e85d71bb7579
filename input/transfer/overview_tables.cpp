#include "input/transfer/overview_tables.h"

void fill_overview_tables(std::int32_t&) {}
void read_overview_tables() {}
