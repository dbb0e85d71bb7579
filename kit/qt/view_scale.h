#pragma once
// The model's pixels are those of a Windows screen at 96 dots per inch; the
// view multiplies them by the screen's logical DPI over 96, so that windows
// keep their proportions on a larger or high-DPI screen.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit::qt {

// The factor in use: set once when the view starts (1 until then).
double view_scale();
void set_view_scale(double scale);

// Model pixels to logical pixels of the screen, and back.
inline int to_screen(std::int32_t model_px) {
  return static_cast<int>(std::lround(model_px * view_scale()));
}
inline std::int32_t to_model(int screen_px) {
  return static_cast<std::int32_t>(std::lround(screen_px / view_scale()));
}

// How much more a window's model pixels grow so that its texts fit the
// real font, across and down (1: not at all).
struct Fit {
  double across = 1.0;
  double down = 1.0;
  // Pictures keep their proportions: they grow by the smaller factor.
  double picture() const { return std::min(across, down); }
  bool operator==(const Fit&) const = default;
};

// Model pixels of a window grown by factor, to logical pixels, and back.
inline int to_screen(std::int32_t model_px, double factor) {
  return static_cast<int>(std::lround(model_px * view_scale() * factor));
}
inline std::int32_t to_model(int screen_px, double factor) {
  return static_cast<std::int32_t>(std::lround(screen_px / (view_scale() * factor)));
}

}  // namespace kit::qt
