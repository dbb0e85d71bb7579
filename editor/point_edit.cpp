#include "editor/point_edit.h"

void apply_point_edit(std::int32_t&) {}
