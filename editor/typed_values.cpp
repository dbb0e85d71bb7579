#include "editor/editor_steps.h"

void take_typed_coordinate(std::int32_t) {}
void take_typed_values(std::int32_t) {}
void show_selected_edit_point() {}
