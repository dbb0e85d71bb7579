#pragma once
// A reader of the metafiles that the WMF device writes: it walks the record
// chain, checks the header against what it finds and decodes the drawing
// back, in the metafile's own coordinates (y growing downward).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics/primitives.h"

namespace kit::graphics {

struct WmfPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const WmfPoint&) const = default;
};

enum class WmfShapeKind { polyline, polygon, text };

struct WmfShape {
  WmfShapeKind kind = WmfShapeKind::polyline;
  std::vector<WmfPoint> points;  // a text: its reference point
  // 0x00BBGGRR: of the pen (polyline), the brush (polygon), the text.
  std::uint32_t colour = 0;
  bool null_pen = false;         // polygon: filled without an outline
  std::int32_t pen_width = 0;
  std::uint32_t pen_colour = 0;  // polygon: of its outline
  std::string text;              // the bytes as written (Windows-1252)
  std::int32_t font_height = 0;  // as in the font, negative for a character height
  std::int32_t escapement = 0;   // tenths of a degree
};

struct WmfRecordInfo {
  std::uint16_t function = 0;
  std::uint32_t words = 0;
};

struct WmfPicture {
  // Empty when the whole file is sound; else what was wrong first. Reading
  // stops at a damaged record, what was decoded before stays; a file longer
  // or shorter than its header says is still read up to its first damage.
  std::string error;
  std::uint16_t type = 0;
  std::uint16_t version = 0;
  std::uint32_t size_words = 0;      // as the header says
  std::uint16_t objects = 0;         // as the header says
  std::uint32_t largest_record = 0;  // as the header says
  std::uint16_t peak_objects = 0;    // slots the records use at most
  std::int32_t map_mode = 0;
  WmfPoint window_origin;
  WmfPoint window_extent;  // x, y
  std::int32_t background_mode = 0;
  std::int32_t text_align = 0;
  std::vector<WmfRecordInfo> records;  // after the header, the end record last
  std::vector<WmfShape> shapes;
  bool sound() const { return error.empty(); }
};

WmfPicture read_wmf(std::string_view bytes);

// The shapes as primitives of a device of the window's extent (y growing
// upward again, texts in UTF-8), so that a view paints a picture as it
// paints a frame.
PrimitiveList wmf_primitives(const WmfPicture& picture);

}  // namespace kit::graphics
