#pragma once
// Redrawing the picture on view.
#include <cstdint>

// Redraws the picture numbered picture_id with its drawing routine (and,
// in the graphic editor's frame, the editor's points and markers), then
// flushes the drawing.
void redraw_current_picture();
// Resets the graphic editor's zoom and redraws the current picture; the
// argument is not read.
void reset_zoom_and_redraw(std::int32_t& unused);
// Marks the graphic editor's edit points over the current picture.
void draw_picked_point_markers();
