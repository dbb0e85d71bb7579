#pragma once
// Redrawing the picture on view.

// Redraws the picture numbered picture_id with its drawing routine (and,
// in the graphic editor's frame, the editor's points and markers), then
// flushes the drawing.
void redraw_current_picture();
