#include "pictures/current_picture.h"

// The numbered pictures are not drawn yet.
void redraw_current_picture() {}
void reset_zoom_and_redraw(std::int32_t&) { redraw_current_picture(); }
void draw_picked_point_markers() {}
