#pragma once
// Room in the picture being drawn: the boxes its texts are printed in, the
// areas its routines hold for their drawing and the lines they note, so
// that a name goes where it covers nothing of them and stays inside the
// picture. Boxes and lines are in device units, y growing upward.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct DeviceBox {
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  bool overlaps(const DeviceBox& o) const { return xmin < o.xmax && o.xmin < xmax && ymin < o.ymax && o.ymin < ymax; }
  bool empty() const { return !(xmax > xmin) || !(ymax > ymin); }
};

// The box of a text as it is printed at the device point (x, y) of its base
// line: each character 0.6 of the printed letter height wide, from the first
// character to the last that is not a blank, and from a quarter of that
// height below the base line to the full height above it, turned by the direction's
// quarter turns (1 none, 2 by 90 degrees, 3 by 180, 4 by 270).
DeviceBox printed_text_box(float x, float y, std::string_view text, float letter_height, std::int32_t direction);

// The device box of the world rectangle spanned by (x0, y0) and (x1, y1).
DeviceBox world_box_on_device(float x0, float y0, float x1, float y1);

// Whether the segment from (x0, y0) to (x1, y1), in device units, passes
// through the inside of the box.
bool segment_meets_box(const DeviceBox& box, float x0, float y0, float x1, float y1);

// A point on the device.
struct DevicePoint {
  float x = 0.0f, y = 0.0f;
};

// Whether the box lies above the line through the points `lower` and below
// the line through `upper` (x increasing), both running under its whole
// width: a name inside its layer, crossed by neither of its boundaries.
bool box_between_lines(const DeviceBox& box, const std::vector<DevicePoint>& lower,
                       const std::vector<DevicePoint>& upper);

// What a box must pass besides lying in free room; an empty one lets any pass.
using BoxTest = std::function<bool(const DeviceBox&)>;

// Keeps room for one picture while it lives: the boxes noted before it are
// forgotten, and none is noted once it ends.
class KeptPictureRoom {
 public:
  KeptPictureRoom();
  ~KeptPictureRoom();
  KeptPictureRoom(const KeptPictureRoom&) = delete;
  KeptPictureRoom& operator=(const KeptPictureRoom&) = delete;
};

// Notes a box the picture has filled (every text drawn notes its own);
// nothing while no room is kept.
void note_picture_room(const DeviceBox& box);

// Notes a line from (x0, y0) to (x1, y1) that the picture has drawn or is
// going to draw; nothing while no room is kept.
void note_picture_line(float x0, float y0, float x1, float y1);

// Whether the box lies inside the device, over no noted box and meets no
// noted line.
bool picture_room_free(const DeviceBox& box);

// Whether the segment from (x0, y0) to (x1, y1), in device units, passes
// through a noted box.
bool picture_room_crossed(float x0, float y0, float x1, float y1);

// Where the box, moved to the right past the noted boxes and lines in its
// way (and `gap` further), first has room ending before x_end: its new left
// edge, or NaN when it has none or the box does not pass `fits` there.
float free_room_to_the_right(DeviceBox box, float x_end, float gap, const BoxTest& fits = {});
