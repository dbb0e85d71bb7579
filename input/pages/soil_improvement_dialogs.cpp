#include "input/pages/soil_improvement_dialogs.h"

// The dialogs are not filled or read yet.
void fill_rect_improvement_dialog(std::int32_t&) {}
void fill_circ_improvement_dialog(std::int32_t&) {}
void read_rect_improvement_dialog(std::int32_t&) {}
void read_circ_improvement_dialog(std::int32_t&) {}

std::int32_t improvement_dialog_area() { return 0; }
void follow_area_insert_in_improvement_dialog(std::int32_t, std::int32_t) {}
void follow_area_delete_in_improvement_dialog(std::int32_t, std::int32_t) {}
void refill_open_improvement_dialog() {}
