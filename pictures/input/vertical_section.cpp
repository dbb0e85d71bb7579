#include "pictures/input/vertical_section.h"

#include "common/program_state/program_state.h"

void draw_vertical_section() { program_state.picture_id = 10; }
