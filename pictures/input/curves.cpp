#include "pictures/input/curves.h"

#include "common/program_state/program_state.h"

void draw_compression_curves() { program_state.picture_id = 1; }
void draw_profile_elevation() { program_state.picture_id = 3; }
