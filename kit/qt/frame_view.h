#pragma once
// The on-screen graphics frame: paints the primitives the model recorded for
// it and turns the pointer into the model's press, move and release.
#include <QWidget>

#include <cstdint>

class QMouseEvent;
class QPaintEvent;

namespace kit::qt {

class FrameView : public QWidget {
 public:
  FrameView(std::int32_t handle, QWidget* parent);
  std::int32_t handle() const { return handle_; }
  // Repaints when the frame's primitives or size changed since the last
  // paint; takes the cursor and whether the pointer is followed.
  void sync();
  // How much more than the screen's own scale the picture grows, the same
  // across and down (its window's fit for pictures).
  void set_fit(double factor);
  // Screen pixels per model pixel of the frame's picture.
  double scale() const;

 private:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Model pixels, y growing upward from the frame's lower edge.
  float model_x(const QMouseEvent* event) const;
  float model_y(const QMouseEvent* event) const;

  std::int32_t handle_;
  // frame_revision at the last paint (0 before the first).
  std::uint64_t painted_revision_ = 0;
  double fit_ = 1.0;
};

}  // namespace kit::qt
