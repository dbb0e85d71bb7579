#pragma once
// The per-frame primitive store. The GUI model attaches a store to each
// graphics frame it creates and removes it with the frame; the graphics
// routines draw into the store of the active frame. The view paints a
// frame's primitives; tests read them.
#include <cstdint>

#include "kit/graphics/primitives.h"

namespace kit::graphics {

// Creates (or resizes) the store of a frame. Sizes in pixels.
void attach_frame(std::int32_t frame, std::int32_t width_px, std::int32_t height_px);
// Forgets the frame; when it was active, drawing goes nowhere until the next
// activation.
void detach_frame(std::int32_t frame);
// Makes the frame the current device for the G* routines. An unknown frame
// is attached with size 0 x 0 first.
void activate_frame(std::int32_t frame);
// Empties the frame's list and records one clear in the background colour
// (kit colour 0).
void clear_frame(std::int32_t frame);
// The primitives drawn into the frame since its last clear; an empty list
// for an unknown frame.
const PrimitiveList& frame_primitives(std::int32_t frame);

// Grows whenever the frame's list or size changes, so that a view repaints
// only what changed; 0 for an unknown frame.
std::uint64_t frame_revision(std::int32_t frame);
// Called when the program flushes the screen device (GFLUSHGRAPHICS with a
// frame active): the view shows the frames at once. nullptr: nobody.
void set_screen_flush_hook(void (*hook)());

struct FrameSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
// As attached; 0 x 0 for an unknown frame.
FrameSize frame_size(std::int32_t frame);

}  // namespace kit::graphics
