#pragma once
// Titles and captions of the pictures of the soil layers, profiles and the
// section through a load area.
#include <cstdint>

// Text record `record` as the title at the top left, large.
void draw_picture_title(const std::int32_t& record);
// Text record `record` at the world point (x, y), normal size.
void draw_caption(const std::int32_t& record, const float& x, const float& y, const std::int32_t& colour);
