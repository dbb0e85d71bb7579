#include "input/pages/load_area_rows.h"

// Areas are inserted and deleted when the area pages answer their buttons.
void insert_load_area_row(std::int32_t) {}
void delete_load_area_row(std::int32_t) {}
