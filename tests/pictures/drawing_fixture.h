#pragma once
// A recording device standing for a frame or a WMF picture of fixed size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "kit/graphics/device.h"
#include "kit/graphics/primitives.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/records.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"

namespace drawing_test {

// Device bounds 0..width by 0..height on output device 0 (screen) or 2 (WMF),
// as a prepared frame or a begun WMF picture leaves them.
inline std::shared_ptr<kit::graphics::RecordingDevice> use_device(std::int32_t width, std::int32_t height,
                                                                  std::int32_t output_device) {
  GOPENGINO();
  auto rec = std::make_shared<kit::graphics::RecordingDevice>();
  kit::graphics::select_device(rec);
  program_state.output_device = output_device;
  program_state.colour_mode = 1;
  program_state.device_x0 = 0;
  program_state.device_y0 = 0;
  program_state.device_width = width;
  program_state.device_height = height;
  world_mapping.view_x0 = 0.0f;
  world_mapping.view_x1 = static_cast<float>(width);
  world_mapping.view_y0 = 0.0f;
  world_mapping.view_y1 = static_cast<float>(height);
  world_mapping.frame_extent_x = static_cast<float>(width);
  world_mapping.frame_extent_y = static_cast<float>(height);
  world_mapping.zoom_factor = 1.0f;
  return rec;
}

// The picture frame beside the input pages, of frame_width x frame_height
// pixels (the window's size when 0) in a main window of the given size.
inline std::int32_t make_picture_frame(std::int32_t width = 400, std::int32_t height = 300,
                                       std::int32_t frame_width = 0, std::int32_t frame_height = 0) {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, width, height, "Kolvane");
  const std::int32_t panel = GMCREATEPANEL(master, 0, 0, width, height, panel_plain);
  program_state.picture_frame = GMCREATEGRAPHICSFRAME(panel, 0, 0, frame_width > 0 ? frame_width : width,
                                                      frame_height > 0 ? frame_height : height, 0, 1, 0, 1);
  GMMANAGE();
  GOPENGINO();
  program_state.main_window_width = width;
  program_state.main_window_height = height;
  program_state.view_mode = 0;
  world_mapping.zoom_factor = 1.0f;
  return program_state.picture_frame;
}

// Where a primitive reaches on the device: the points of a line or area;
// for a text the box of its characters at the kit's character size, turned
// by its angle about the start of its base line (descenders the given part
// of the height below).
struct Extent {
  float xmin = 1e30f, xmax = -1e30f, ymin = 1e30f, ymax = -1e30f;
  bool overlaps(const Extent& o) const { return xmin < o.xmax && o.xmin < xmax && ymin < o.ymax && o.ymin < ymax; }
  void take(float x, float y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
};
inline Extent extent_of(const kit::graphics::Primitive& p, float descent = 1.0f / 3.0f) {
  Extent e;
  if (p.kind != kit::graphics::PrimitiveKind::text) {
    for (const auto& q : p.points) e.take(q.x, q.y);
    return e;
  }
  if (p.points.empty()) return e;
  std::string t = p.text;
  t.erase(t.find_last_not_of(' ') + 1);
  const float chars = static_cast<float>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  const float length = chars * p.char_width, h = p.char_height;
  const float a = p.angle * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  for (const auto& [u, v] : {std::pair{0.0f, -h * descent}, {length, -h * descent}, {0.0f, h}, {length, h}})
    e.take(p.points[0].x + u * c - v * s, p.points[0].y + u * s + v * c);
  return e;
}

// The primitives from `first` on that reach beyond a device of the given
// size or into the text starting with `caption`, whose letters count twice
// as tall as drawn (a report prints them larger than the kit draws them).
inline std::vector<std::size_t> primitives_over_edge_or_caption(const kit::graphics::PrimitiveList& list,
                                                                std::size_t first, float width, float height,
                                                                const std::string& caption) {
  Extent caption_box;
  for (const auto& p : list)
    if (p.kind == kit::graphics::PrimitiveKind::text && p.text.starts_with(caption)) {
      kit::graphics::Primitive tall = p;
      tall.char_height *= 2.0f;
      tall.char_width *= 2.0f;
      caption_box = extent_of(tall);
    }
  std::vector<std::size_t> over;
  for (std::size_t i = first; i < list.size(); ++i) {
    const Extent e = extent_of(list[i]);
    if (e.xmin < 0.0f || e.ymin < 0.0f || e.xmax > width || e.ymax > height || e.overlaps(caption_box)) over.push_back(i);
  }
  return over;
}

// A colour as a device shows it, 8 bits a component.
inline std::array<int, 3> shown_colour(const kit::graphics::Rgb& c) {
  auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

// Every band polygon of a contour picture before the legend (from `first`
// on: boxes, each followed by its label) is shown in the colour of a legend
// row, and every row of that colour states a range ("ab", "bis", "unter",
// "über" and a value) holding the values that the band paints there:
// `range`(band) gives them, band = kit colour - 61.
inline void expect_legend_tells_band_ranges(const kit::graphics::PrimitiveList& list, std::size_t first,
                                            const std::function<std::pair<float, float>(std::int32_t)>& range) {
  struct Row {
    std::array<int, 3> colour;
    std::string label;
    float low, high;
  };
  std::vector<Row> rows;
  const float open = std::numeric_limits<float>::infinity();
  for (std::size_t i = first; i < list.size(); ++i) {
    if (list[i].kind == kit::graphics::PrimitiveKind::polygon) rows.push_back({shown_colour(list[i].colour), "", -open, open});
    if (list[i].kind != kit::graphics::PrimitiveKind::text || rows.empty() || !rows.back().label.empty()) continue;
    Row& r = rows.back();
    r.label = list[i].text.substr(0, list[i].text.find('\0'));
    const std::size_t blank = r.label.find(' ');
    std::string number = r.label.substr(blank + 1);
    std::replace(number.begin(), number.end(), ',', '.');
    const std::string word = r.label.substr(0, blank);
    const float value = std::stof(number);
    if (word == "ab" || word == "über") r.low = value;
    if (word == "bis" || word == "unter") r.high = value;
  }
  ASSERT_FALSE(rows.empty());
  std::size_t bands = 0;
  for (std::size_t i = 0; i < first; ++i) {
    const kit::graphics::Primitive& p = list[i];
    if (p.kind != kit::graphics::PrimitiveKind::polygon || p.colour_index < 61) continue;
    ++bands;
    const std::int32_t band = p.colour_index - 61;
    const auto [low, high] = range(band);
    bool named = false;
    for (const Row& r : rows) {
      if (r.colour != shown_colour(p.colour)) continue;
      named = true;
      EXPECT_TRUE(r.low <= low + 1e-4f && high <= r.high + 1e-4f)
          << "band " << band << " paints " << low << " to " << high << " in the colour of \"" << r.label << "\"";
    }
    EXPECT_TRUE(named) << "band " << band << " in a colour of no legend row";
  }
  EXPECT_GT(bands, 0u);
}

// The box a text is printed in: as the report's word processor sets Arial,
// each character at most 0.6 of the letter height wide, descenders a
// quarter of it below the base line; blanks at its start print nothing.
// Taken from a primitive whose height is the printed one.
inline Extent printed_extent(const kit::graphics::Primitive& p) {
  kit::graphics::Primitive q = p;
  q.char_width = 0.6f * q.char_height;
  const std::size_t blanks = std::min(q.text.find_first_not_of(' '), q.text.size());
  q.text.erase(0, blanks);
  if (!q.points.empty()) {
    const float a = q.angle * 3.14159265f / 180.0f, along = static_cast<float>(blanks) * q.char_width;
    q.points[0].x += along * std::cos(a);
    q.points[0].y += along * std::sin(a);
  }
  return extent_of(q, 0.25f);
}

// Whether the segment passes through the inside of the box.
inline bool segment_meets(const Extent& b, kit::graphics::Point a, kit::graphics::Point c) {
  return segment_meets_box(DeviceBox{b.xmin, b.xmax, b.ymin, b.ymax}, a.x, a.y, c.x, c.y);
}

// Whether the lines through the points (closed for a polygon) pass through
// the box.
inline bool lines_meet(const std::vector<kit::graphics::Point>& pts, const Extent& b, bool closed) {
  for (std::size_t k = 1; k < pts.size(); ++k)
    if (segment_meets(b, pts[k - 1], pts[k])) return true;
  return closed && pts.size() > 2 && segment_meets(b, pts.back(), pts.front());
}

// Whether a filled polygon covers part of the box: an edge passes through
// it, or the box lies inside the polygon.
inline bool fill_covers(const kit::graphics::Primitive& polygon, const Extent& b) {
  const auto& pts = polygon.points;
  if (lines_meet(pts, b, true)) return true;
  const float cx = (b.xmin + b.xmax) / 2.0f, cy = (b.ymin + b.ymax) / 2.0f;
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    if ((pts[i].y > cy) != (pts[j].y > cy) &&
        cx < (pts[j].x - pts[i].x) * (cy - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  return inside;
}

// What the printed box of text `t` of the list meets: a line (a polyline
// for which `counts` holds), a polygon (its outline or its fill) when
// polygons count, or the printed box of another text; empty when nothing.
inline std::string what_text_meets(const kit::graphics::PrimitiveList& list, std::size_t t, bool polygons,
                                   const std::function<bool(const kit::graphics::Primitive&)>& counts = {}) {
  const Extent box = printed_extent(list[t]);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const kit::graphics::Primitive& p = list[i];
    if (i == t) continue;
    if (p.kind == kit::graphics::PrimitiveKind::polyline && (!counts || counts(p)) && lines_meet(p.points, box, false))
      return "the line drawn as primitive " + std::to_string(i);
    if (polygons && p.kind == kit::graphics::PrimitiveKind::polygon && fill_covers(p, box))
      return "the polygon drawn as primitive " + std::to_string(i);
    const Extent other = p.kind == kit::graphics::PrimitiveKind::text ? printed_extent(p) : Extent{};
    if (other.xmax > other.xmin && other.overlaps(box))
      return "the text \"" + p.text.substr(0, p.text.find_last_not_of(std::string(" \0", 2)) + 1) + "\"";
  }
  return {};
}

// The texts of a picture (primitives with their printed letter height) that
// a solid fill of its drawing (the primitives before `drawing_end`) drawn
// after them covers, each with the fill's index.
inline std::vector<std::pair<std::string, std::size_t>> texts_under_later_fills(
    const kit::graphics::PrimitiveList& list, std::size_t drawing_end) {
  std::vector<std::pair<std::string, std::size_t>> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind != kit::graphics::PrimitiveKind::text) continue;
    const Extent box = printed_extent(list[i]);
    if (!(box.xmax > box.xmin)) continue;  // blank
    for (std::size_t j = i + 1; j < std::min(list.size(), drawing_end); ++j)
      if (list[j].kind == kit::graphics::PrimitiveKind::polygon && !list[j].hatched && fill_covers(list[j], box)) {
        out.emplace_back(list[i].text, j);
        break;
      }
  }
  return out;
}

}  // namespace drawing_test
