#include "pictures/profile_plan.h"

// The plan is not drawn yet.
void draw_profile_plan() {}
