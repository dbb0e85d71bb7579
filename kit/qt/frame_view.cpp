#include "kit/qt/frame_view.h"

namespace kit::qt {

FrameView::FrameView(std::int32_t handle, QWidget* parent) : QWidget(parent), handle_(handle) {}

void FrameView::sync() { update(); }

}  // namespace kit::qt
