#include "pictures/graphics_frames.h"

// The frames follow with the pictures.
void select_graphics_frame(std::int32_t /*kind*/, std::int32_t /*flag*/) {}
