#include "kit/qt/wmf_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/graphics/wmf_reader.h"
#include "kit/qt/picture_image.h"

namespace kit::qt {
namespace {

constexpr int largest_side = 8192;
constexpr std::int64_t largest_area = std::int64_t{1} << 24;

}  // namespace

PlayedWmf play_wmf(std::string_view bytes, QSize size) {
  if (size.width() < 1 || size.height() < 1 || size.width() > largest_side || size.height() > largest_side ||
      std::int64_t{size.width()} * size.height() > largest_area)
    return {QImage(), "image of " + std::to_string(size.width()) + " by " + std::to_string(size.height()) + " pixels"};
  const kit::graphics::WmfPicture picture = kit::graphics::read_wmf(bytes);
  const kit::graphics::WmfPoint origin = picture.window_origin, extent = picture.window_extent;
  if (extent.x == 0 || extent.y == 0) {
    std::string error = "window extent " + std::to_string(extent.x) + " by " + std::to_string(extent.y);
    return {QImage(), picture.sound() ? error : picture.error};
  }
  // wmf_primitives gives the window's units with y upward from the window's
  // bottom edge; the image's pixels with y upward from its bottom edge are
  // then these scaled, the x axis shifted by the window's origin.
  const double sx = static_cast<double>(size.width()) / extent.x;
  const double sy = static_cast<double>(size.height()) / extent.y;
  // A text or pen far larger than the image shows nothing but slows the
  // painting down: both are kept within twice the image.
  const double largest = 2.0 * std::max(size.width(), size.height());
  kit::graphics::PrimitiveList primitives = kit::graphics::wmf_primitives(picture);
  for (kit::graphics::Primitive& p : primitives) {
    for (kit::graphics::Point& q : p.points)
      q = {static_cast<float>((q.x - origin.x) * sx), static_cast<float>(q.y * sy)};
    p.line_width = static_cast<float>(std::min(p.line_width * std::abs(sx), largest));
    p.char_height = static_cast<float>(std::min(p.char_height * std::abs(sy), largest));
  }
  return {render_primitives(primitives, size.width(), size.height()), picture.error};
}

}  // namespace kit::qt
