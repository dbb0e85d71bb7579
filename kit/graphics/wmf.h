#pragma once
// The WMF file device: a plain Windows metafile (no placeable header, as RTF
// embeds it) of what was drawn, in device units with the y axis turned once
// (the device's y grows upward, the metafile's downward). The kit has no
// dashed or hatched pens of its own there: broken lines and hatches are
// written as the explicit lines the screen draws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics/device.h"

namespace kit::graphics {

// The printed size of the lettering: a text up to the ordinary height is
// written at the least height, a taller one grows in proportion to it, so
// that the sizes keep their order. Heights in device units; zero writes
// every text at the height it was drawn.
struct WmfLettering {
  float ordinary = 0.0f;
  float least = 0.0f;
};

// The height letters drawn `height` high are written at.
float lettered_height(const WmfLettering& lettering, float height);

class WmfDevice : public Device {
 public:
  WmfDevice(float width, float height) { set_drawing_limits(width, height); }
  // A primitive with a coordinate, size or angle that is not finite is
  // left out, and so is every primitive past max_picture_primitives; a
  // clear starts the picture afresh.
  void draw(const Primitive& primitive) override;
  void take(Primitive&& primitive) override;
  void set_file_name(std::string_view program_path) override { file_name_ = program_path; }
  // Writes the file, whole or not at all, as a file of the program's own (a
  // link in its place is replaced); nothing without a file name. The
  // outcome is kept for take_wmf_file_error.
  void leave() override;
  // What the file will hold, in order (a copy).
  PrimitiveList primitives() const;
  void set_lettering(WmfLettering lettering) { lettering_ = lettering; }
  const WmfLettering& lettering() const { return lettering_; }

 private:
  // Kept in pieces of a fixed size: a picture of some hundred thousand
  // primitives is never moved as a whole while it grows.
  static constexpr std::size_t primitives_per_piece = 4096;
  std::string file_name_;
  std::vector<PrimitiveList> pieces_;
  std::size_t count_ = 0;
  WmfLettering lettering_;
};

// The errno value of the last WMF file a device could not write when it was
// left; 0 when that file was written whole, before any, and once taken: the
// call clears it, so that a failure is told to one reader only.
int take_wmf_file_error();

// The metafile of the primitives on a window of the given extent, its texts
// lettered as given; the records stop where the file would pass 256 MiB.
std::string wmf_bytes(const PrimitiveList& primitives, Point limits, WmfLettering lettering = {});

// Sets the lettering of the current device when it is a WMF device; the
// positions of the texts stay where they were drawn.
void set_wmf_lettering(WmfLettering lettering);
// The height the current device prints letters drawn `height` high at: as
// lettered on a WMF device, as drawn on any other.
float printed_letter_height(float height);

}  // namespace kit::graphics
