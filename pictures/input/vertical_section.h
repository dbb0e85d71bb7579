#pragma once
// Picture 10: the vertical section through the selected load area, into
// the frame of kind 5; the caller flushes.
void draw_vertical_section();
