#pragma once
// The shape of the frame a plan is drawn into, for fitting a box of the
// task into it.
#include <cstdint>

// Height per width, in world units, of a window that fills the current
// frame: the frame's shape corrected by how the device relates to the main
// window.
float frame_shape_ratio();
// Width wx and height wy of a window of the frame's shape that holds a box
// ex wide and ey high, with a tenth more room in height.
void fit_box_to_frame_shape(const float& ex, const float& ey, float& wx, float& wy);
// The box widened to the frame's shape as the plans are framed: a tenth of
// the width either side, a tenth of the height below and two above.
void frame_box_as_plan(float& xmin, float& xmax, float& ymin, float& ymax);
