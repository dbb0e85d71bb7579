#pragma once
// Raster pictures of primitive lists, painted with QPainter; the view paints
// a frame the same way.
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <filesystem>

#include "kit/graphics/primitives.h"

namespace kit::qt {

// Paints the primitives onto a painter whose surface is height pixels high
// (device y grows upward, the surface's downward).
void paint_primitives(QPainter& painter, const kit::graphics::PrimitiveList& primitives, int height);

QImage render_primitives(const kit::graphics::PrimitiveList& primitives, int width, int height);
// False when the image could not be written.
bool write_png(const std::filesystem::path& file, const kit::graphics::PrimitiveList& primitives, int width,
               int height);
// A frame's primitives at the frame's size.
bool write_frame_png(const std::filesystem::path& file, std::int32_t frame);

}  // namespace kit::qt
