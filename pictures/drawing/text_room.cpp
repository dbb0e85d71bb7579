#include "pictures/drawing/text_room.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/program_state/program_state.h"
#include "pictures/drawing/world_mapping.h"

namespace {

struct NotedLine {
  float x0, y0, x1, y1;
};

struct PictureRoom {
  bool kept = false;
  std::vector<DeviceBox> boxes;
  std::vector<NotedLine> lines;
};
PictureRoom room;

// More than a picture with room kept draws; beyond it nothing is noted.
constexpr std::size_t max_noted_boxes = 20000;
constexpr std::size_t max_noted_lines = 20000;
// The picture's frame lies this far inside the device.
constexpr float frame_inset = 2.0f;
// A box may reach this far past the end of a line and still lie over it:
// what mapping to the device and back leaves of an edge placed on its end.
constexpr float line_end_slack = 0.01f;

// The lowest and the highest point of the line over the width x0..x1; false
// when the line does not run under all of it.
bool line_under_width(const std::vector<DevicePoint>& line, float x0, float x1, float& low, float& high) {
  if (line.empty() || !(line.front().x <= x0 + line_end_slack) || !(line.back().x >= x1 - line_end_slack)) return false;
  low = 1e30f;
  high = -1e30f;
  auto take = [&](float y) {
    low = std::min(low, y);
    high = std::max(high, y);
  };
  if (line.size() == 1) take(line.front().y);
  for (std::size_t k = 1; k < line.size(); ++k) {
    const DevicePoint a = line[k - 1], b = line[k];
    const float u0 = std::max(a.x, x0), u1 = std::min(b.x, x1);
    if (u0 > u1) continue;
    if (a.x == b.x) {
      take(a.y);
      take(b.y);
      continue;
    }
    for (const float u : {u0, u1}) take(a.y + (b.y - a.y) * (u - a.x) / (b.x - a.x));
  }
  return low <= high;
}

}  // namespace

DeviceBox printed_text_box(float x, float y, std::string_view text, float letter_height, std::int32_t direction) {
  const std::size_t end = std::min(text.find('\0'), text.size());
  const std::string_view shown = text.substr(0, end);
  const std::size_t last = shown.find_last_not_of(' ');
  if (last == std::string_view::npos || !(letter_height > 0.0f)) return {};
  const std::size_t first = shown.find_first_not_of(' ');
  const float w = 0.6f * letter_height;
  const float u0 = static_cast<float>(first) * w;
  const float u1 = static_cast<float>(last + 1) * w;
  const float v0 = -letter_height / 4.0f;
  const float v1 = letter_height;
  // Along the base line u, across it v, turned about (x, y).
  const float turn = direction == 2 ? 1.0f : direction == 3 ? 2.0f : direction == 4 ? 3.0f : 0.0f;
  const float c = std::round(std::cos(turn * 1.5707964f));
  const float s = std::round(std::sin(turn * 1.5707964f));
  DeviceBox b{1e30f, -1e30f, 1e30f, -1e30f};
  for (const float u : {u0, u1})
    for (const float v : {v0, v1}) {
      const float px = x + u * c - v * s;
      const float py = y + u * s + v * c;
      b.xmin = std::min(b.xmin, px);
      b.xmax = std::max(b.xmax, px);
      b.ymin = std::min(b.ymin, py);
      b.ymax = std::max(b.ymax, py);
    }
  return b;
}

DeviceBox world_box_on_device(float x0, float y0, float x1, float y1) {
  const float a = map_x(x0), b = map_x(x1), c = map_y(y0), d = map_y(y1);
  return {std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d)};
}

bool segment_meets_box(const DeviceBox& box, float x0, float y0, float x1, float y1) {
  // The part of the segment inside the box's slabs, as parameters t0..t1.
  float t0 = 0.0f, t1 = 1.0f;
  const float dx = x1 - x0, dy = y1 - y0;
  const float p[] = {-dx, dx, -dy, dy};
  const float q[] = {x0 - box.xmin, box.xmax - x0, y0 - box.ymin, box.ymax - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0f) {
      if (!(q[k] > 0.0f)) return false;  // along an edge or outside it
      continue;
    }
    const float t = q[k] / p[k];
    if (p[k] < 0.0f)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  return t0 < t1;
}

bool box_between_lines(const DeviceBox& box, const std::vector<DevicePoint>& lower,
                       const std::vector<DevicePoint>& upper) {
  float lower_low = 0.0f, lower_high = 0.0f, upper_low = 0.0f, upper_high = 0.0f;
  return line_under_width(lower, box.xmin, box.xmax, lower_low, lower_high) &&
         line_under_width(upper, box.xmin, box.xmax, upper_low, upper_high) && lower_high <= box.ymin &&
         box.ymax <= upper_low;
}

KeptPictureRoom::KeptPictureRoom() {
  room.kept = true;
  room.boxes.clear();
  room.lines.clear();
}

KeptPictureRoom::~KeptPictureRoom() {
  room.kept = false;
  room.boxes.clear();
  room.lines.clear();
}

void note_picture_room(const DeviceBox& box) {
  if (!room.kept || box.empty() || room.boxes.size() >= max_noted_boxes) return;
  room.boxes.push_back(box);
}

void note_picture_line(float x0, float y0, float x1, float y1) {
  if (!room.kept || room.lines.size() >= max_noted_lines) return;
  room.lines.push_back({x0, y0, x1, y1});
}

namespace {

bool meets(const NotedLine& l, const DeviceBox& box) { return segment_meets_box(box, l.x0, l.y0, l.x1, l.y1); }

// The largest x of the line's part within the box's heights.
float rightmost_in_heights(const NotedLine& l, const DeviceBox& box) {
  if (l.y0 == l.y1) return std::max(l.x0, l.x1);
  float right = -std::numeric_limits<float>::infinity();
  const float lo = std::max(std::min(l.y0, l.y1), box.ymin), hi = std::min(std::max(l.y0, l.y1), box.ymax);
  for (const float y : {lo, hi}) right = std::max(right, l.x0 + (l.x1 - l.x0) * (y - l.y0) / (l.y1 - l.y0));
  return right;
}

}  // namespace

bool picture_room_free(const DeviceBox& box) {
  const PictureState& ps = program_state;
  const float x0 = static_cast<float>(ps.device_x0) + frame_inset;
  const float y0 = static_cast<float>(ps.device_y0) + frame_inset;
  const float x1 = static_cast<float>(ps.device_x0 + ps.device_width) - frame_inset;
  const float y1 = static_cast<float>(ps.device_y0 + ps.device_height) - frame_inset;
  if (!(box.xmin >= x0 && box.xmax <= x1 && box.ymin >= y0 && box.ymax <= y1)) return false;
  return std::none_of(room.boxes.begin(), room.boxes.end(), [&](const DeviceBox& b) { return b.overlaps(box); }) &&
         std::none_of(room.lines.begin(), room.lines.end(), [&](const NotedLine& l) { return meets(l, box); });
}

bool picture_room_crossed(float x0, float y0, float x1, float y1) {
  return std::any_of(room.boxes.begin(), room.boxes.end(),
                     [&](const DeviceBox& b) { return segment_meets_box(b, x0, y0, x1, y1); });
}

float free_room_to_the_right(DeviceBox box, float x_end, float gap, const BoxTest& fits) {
  const float width = box.xmax - box.xmin;
  // Each move passes at least one box or line, so there are no more moves
  // than those.
  const std::size_t noted = room.boxes.size() + room.lines.size();
  for (std::size_t moves = 0; moves <= noted && box.xmax <= x_end; ++moves) {
    if (picture_room_free(box)) return !fits || fits(box) ? box.xmin : std::numeric_limits<float>::quiet_NaN();
    float past = box.xmin;
    for (const DeviceBox& b : room.boxes)
      if (b.overlaps(box)) past = std::max(past, b.xmax);
    for (const NotedLine& l : room.lines)
      if (meets(l, box)) past = std::max(past, rightmost_in_heights(l, box));
    if (!(past > box.xmin)) break;  // in the way of the frame, not of what is noted
    box.xmin = past + gap;
    box.xmax = box.xmin + width;
  }
  return std::numeric_limits<float>::quiet_NaN();
}
