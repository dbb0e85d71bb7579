#include "input/pages/soil_improvement_dialogs.h"

// The dialogs answer their widgets when they are filled and read.
void handle_rect_soil_improvement(std::int32_t&, std::int32_t&) {}
void handle_circ_soil_improvement(std::int32_t&, std::int32_t&) {}
