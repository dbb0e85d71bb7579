#pragma once
// Picture 2: the plan of the profile points with their names, the selected
// profile highlighted, into the main picture frame.
void draw_profile_plan();
