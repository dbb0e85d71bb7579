#include "input/pages/soil_improvement_dialogs.h"

// The dialogs are not filled or read yet.
void fill_rect_improvement_dialog(std::int32_t&) {}
void fill_circ_improvement_dialog(std::int32_t&) {}
void read_rect_improvement_dialog(std::int32_t&) {}
void read_circ_improvement_dialog(std::int32_t&) {}
