#pragma once
// The on-screen graphics frame: paints the primitives the model recorded for
// it and turns the pointer into the model's press, move and release.
#include <QWidget>

#include <cstdint>

namespace kit::qt {

class FrameView : public QWidget {
 public:
  FrameView(std::int32_t handle, QWidget* parent);
  std::int32_t handle() const { return handle_; }
  // Repaints when the frame's primitives or size changed since the last
  // paint; takes the cursor and whether the pointer is followed.
  void sync();

 private:
  std::int32_t handle_;
};

}  // namespace kit::qt
