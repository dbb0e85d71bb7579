#pragma once
// SVG pictures of primitive lists, so that a test or a person can look at
// what was drawn. Device y grows upward; the picture's y grows downward.
#include <cstdint>
#include <filesystem>
#include <string>

#include "kit/graphics/primitives.h"

namespace kit::graphics {

std::string svg_document(const PrimitiveList& primitives, float width, float height);
// False when the file could not be written.
bool write_svg(const std::filesystem::path& file, const PrimitiveList& primitives, float width, float height);
// A frame's primitives at the frame's size.
bool write_frame_svg(const std::filesystem::path& file, std::int32_t frame);

}  // namespace kit::graphics
