#include "kit/qt/frame_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "kit/graphics/frames.h"
#include "kit/gui/model.h"
#include "kit/qt/picture_image.h"
#include "kit/qt/view_scale.h"

namespace kit::qt {

FrameView::FrameView(std::int32_t handle, QWidget* parent) : QWidget(parent), handle_(handle) {
  // paintEvent covers every pixel: Qt need not clear first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  sync();
}

double FrameView::scale() const { return view_scale() * fit_; }

void FrameView::set_fit(double factor) {
  if (factor == fit_ || factor <= 0.0) return;
  fit_ = factor;
  update();
}

void FrameView::sync() {
  const auto size = kit::graphics::frame_size(handle_);
  const QSize shown(to_screen(size.width, fit_), to_screen(size.height, fit_));
  if (this->size() != shown) resize(shown);
  if (kit::graphics::frame_revision(handle_) != painted_revision_) update();
  const kit::gui::Widget* w = kit::gui::find_widget(handle_);
  setCursor(w && w->cursor == cursor_drag ? Qt::ClosedHandCursor : Qt::ArrowCursor);
  // Without a move callback the model needs the pointer only while pressed,
  // and Qt reports moves then anyway.
  setMouseTracking(w && w->hover_id != 0);
}

void FrameView::paintEvent(QPaintEvent*) {
  painted_revision_ = kit::graphics::frame_revision(handle_);
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.scale(scale(), scale());
  paint_primitives(painter, kit::graphics::frame_primitives(handle_), kit::graphics::frame_size(handle_).height);
}

float FrameView::model_x(const QMouseEvent* event) const {
  return static_cast<float>(event->position().x() / scale());
}

float FrameView::model_y(const QMouseEvent* event) const {
  // The exact inverse of the painting: y 0 at the frame's lower edge.
  const std::int32_t frame_height = kit::graphics::frame_size(handle_).height;
  const double surface = frame_height > 0 ? frame_height * scale() : height();
  return static_cast<float>((surface - event->position().y()) / scale());
}

void FrameView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  kit::gui::pointer_press(handle_, model_x(event), model_y(event));
}

void FrameView::mouseMoveEvent(QMouseEvent* event) {
  if (!hasMouseTracking() && !(event->buttons() & Qt::LeftButton)) return;
  // The program takes a move at a time; while it has not taken the last
  // one, a newer one would only pile up behind it.
  const kit::gui::Widget* w = kit::gui::find_widget(handle_);
  if (w && w->hover_id != 0) {
    const auto pending = kit::gui::pending_callbacks();
    if (std::find(pending.begin(), pending.end(), w->hover_id) != pending.end()) return;
  }
  kit::gui::pointer_move(handle_, model_x(event), model_y(event));
}

void FrameView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  kit::gui::pointer_release(handle_, model_x(event), model_y(event));
}

}  // namespace kit::qt
