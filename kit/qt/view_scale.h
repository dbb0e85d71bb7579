#pragma once
// The model's pixels are those of a Windows screen at 96 dots per inch; the
// view multiplies them by the screen's logical DPI over 96, so that windows
// keep their proportions on a larger or high-DPI screen.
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

}  // namespace kit::qt
