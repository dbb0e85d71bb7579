#include "input/transfer/point_tables.h"

void read_point_tables(std::int32_t&) {}
void insert_point_row() {}
void delete_point_row() {}
void insert_isoline_row() {}
void delete_isoline_row() {}
