#pragma once
// A drawing device: what the G* routines draw on. A graphics frame, a test's
// recording device and the WMF file device each implement it; the kit hands
// every primitive, already transformed and with its colour resolved, to the
// current device.
#include <memory>
#include <string>
#include <string_view>

#include "kit/graphics/primitives.h"

namespace kit::graphics {

class Device {
 public:
  virtual ~Device() = default;
  virtual void draw(const Primitive& primitive) = 0;
  // The same for a primitive the kit is done with: a device that keeps what
  // it is given may take it over instead of copying it.
  virtual void take(Primitive&& primitive) { draw(primitive); }
  // GFLUSHGRAPHICS: show, or write out, what is pending.
  virtual void flush() {}
  // The device stops being the current one (another selection, GGUIWIN,
  // GCLOSEDEVICE, GCLOSEGINO, GOPENGINO): a file device completes its file.
  virtual void leave() {}
  // GSETDEVICEFILENAME; the path as the program wrote it (Windows-1252).
  virtual void set_file_name(std::string_view /*program_path*/) {}
  // GDEFINEPICTUREUNITS.
  virtual void set_picture_units(float /*units*/) {}
  // GSETDRAWINGLIMITS and GENQDRAWINGLIMITS: the x and y extent.
  virtual void set_drawing_limits(float x, float y) { limits_ = {x, y}; }
  virtual Point drawing_limits() const { return limits_; }

 private:
  Point limits_;
};

// Makes a device the current one instead of the screen (the active frame);
// nullptr returns to the screen. The kit keeps the device until the next
// selection, GGUIWIN or GCLOSEDEVICE; the transformation of GROTATE2D and
// GSHIFT2D starts afresh with every selection.
void select_device(std::shared_ptr<Device> device);
// The device that is drawn on now; nullptr when there is none (no frame
// active, or the screen suspended and no other device selected).
Device* current_device();

// Keeps every primitive, for tests and for writing pictures.
class RecordingDevice : public Device {
 public:
  void draw(const Primitive& primitive) override { primitives_.push_back(primitive); }
  void flush() override { ++flushes_; }
  void set_file_name(std::string_view program_path) override { file_name_ = program_path; }
  const PrimitiveList& primitives() const { return primitives_; }
  int flushes() const { return flushes_; }
  const std::string& file_name() const { return file_name_; }
  void clear() { primitives_.clear(); }

 private:
  PrimitiveList primitives_;
  int flushes_ = 0;
  std::string file_name_;
};

}  // namespace kit::graphics
