#include "pictures/input/input_plans.h"

#include "common/program_state/program_state.h"

void draw_load_area_plan() { program_state.picture_id = 5; }
void draw_calc_point_plan() { program_state.picture_id = 6; }
void draw_section_line_plan() { program_state.picture_id = 7; }
