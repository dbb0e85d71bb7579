/*
 * Puts strings, tick axes and dimension lines onto the current output device. A text's world or
 * raster position becomes a device point, then pen, size, angle and colour are set, the string is
 * printed and the box it took is noted as occupied. Searches for a free place measure that same
 * box beforehand and test it against the noted ones, so a text that others must avoid has to be
 * drawn before them. The axes pick rounded ticks for a range and draw them as a line carried from
 * tick to tick by the pen position in the shared world mapping.
 */
#include "pictures/drawing/picture_texts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/report_filters.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/wmf.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;
PictureState& ps = program_state;

bool on_wmf() { return ps.output_device == 2; }

kit::graphics::Point text_position(std::int32_t ix, std::int32_t iy, float x, float y, std::int32_t position_mode) {
  // Raster positions count on a grid 320 wide and 250 high with y downwards: (160, 125) is the
  // middle of the view. On the metafile device they go through world coordinates instead, so that
  // they land in the plot's own mapping.
  if (position_mode == 2) return {map_x(x), map_y(y)};
  if (!on_wmf())
    return {wm.view_x1 * static_cast<float>(ix) / 320.0f, wm.view_y1 - wm.view_y1 * static_cast<float>(iy) / 250.0f};
  const float wx = pixel_to_world_x(ix);
  const float wy = pixel_to_world_y(iy);
  return {plot_map_x(wx), plot_map_y(wy)};
}

// The character width and height of text size `size` on the current device.
struct CharacterSize {
  float width, height;
};
CharacterSize character_size(std::int32_t size) {
  // A device 300 high gives 300 / 40 * 1.5 = 11.25; above 400 the height stays at 15. Values
  // between 1 and 4 are raised to 6, and a device without height gets 6 too.
  float h = static_cast<float>(ps.device_height) / 40.0f * 1.5f;
  if (ps.device_height > 400) h = 15.0f;
  if (h > 1.0f) {
    if (h > 20.0f) h = 20.0f;
    if (h < 4.0f) h = 6.0f;
  }
  if (h <= 0.0f) h = 6.0f;
  if (size == 2) h = h * 1.3f;
  if (size == 0) h = h / 1.3f;
  // From a base of 15, size 1 is 18 high on the metafile, or 9 in a report picture, and 12.5 on
  // other devices. The width follows from the final height, so the height has to be settled first.
  if (on_wmf()) {
    h = h * 1.2f;
    if (ps.report_picture == 1) h = h * 0.5f;
    return {0.8f * h, h};
  }
  h = h / 1.2f;
  return {0.6f * h, h};
}

void set_text_size(std::int32_t size) {
  const CharacterSize c = character_size(size);
  GSETCHARSIZE(c.width, c.height);
}

void set_text_angle(std::int32_t direction) {
  float angle = direction == 2 ? 90.0f : direction == 3 ? 180.0f : direction == 4 ? 270.0f : 0.0f;
  // The picture to scale is turned on its page.
  if (ps.print_to_scale > 0) angle += 90.0f;
  GSETSTRANGLE(angle);
}

// Sets everything the print call takes from the device's state. Call it directly before printing,
// since any drawing in between may move the pen or change the colour.
void begin_text(kit::graphics::Point at, std::int32_t colour, std::int32_t size, std::int32_t direction) {
  GMOVETO2D(at.x, at.y);
  set_text_size(size);
  set_text_angle(direction);
  set_colour_index(colour, 1);
  set_colour_index(colour, 2);
}

// Measures with the letter height of the same character_size that set_text_size uses, so the box
// tested for room matches the text printed later.
DeviceBox box_at(kit::graphics::Point at, std::string_view text, std::int32_t size, std::int32_t direction) {
  return printed_text_box(at.x, at.y, text, kit::graphics::printed_letter_height(character_size(size).height),
                          direction);
}

}  // namespace

void draw_text_by_number(const std::int32_t& ix, const std::int32_t& iy, const float& x, const float& y,
                         const std::int32_t& position_mode, const std::int32_t& text_no,
                         const std::int32_t& colour, const std::int32_t& size, const std::int32_t& direction) {
  const kit::graphics::Point at = text_position(ix, iy, x, y, position_mode);
  begin_text(at, colour, size, direction);
  TextRecord text;
  std::int32_t n = 0;
  read_text_record(text_no, text, n);
  // The range test keeps this write inside the record whatever length was read.
  if (n >= 0 && n < static_cast<std::int32_t>(TextRecord::size)) text[static_cast<std::size_t>(n)] = ' ';
  decimal_comma(text);
  if (text.empty()) text.clear();
  GDISPLAYSTR(text.data(), static_cast<std::int32_t>(TextRecord::size));
  // Noted after printing and with the commas already in place, so the box belongs to the string as
  // it appears.
  note_picture_room(box_at(at, text.view(), size, direction));
}

namespace {

// A number's point becomes a comma; what the user typed keeps its points.
enum class Points { as_numbers, as_typed };

void display_text(std::int32_t ix, std::int32_t iy, float x, float y, std::int32_t position_mode,
                  std::string_view text, std::int32_t colour, std::int32_t size, std::int32_t direction,
                  Points points) {
  const kit::graphics::Point at = text_position(ix, iy, x, y, position_mode);
  begin_text(at, colour, size, direction);
  // A copy, because blanking the tail and changing points to commas both write into the buffer,
  // while the caller's text must stay as it is.
  std::string copy(text);
  const std::int32_t length = static_cast<std::int32_t>(copy.size());
  const std::int32_t n = trimmed_length_wrapper(copy.data(), length);
  std::fill(copy.begin() + n, copy.end(), ' ');
  if (points == Points::as_numbers) decimal_comma(copy.data(), length);
  GDISPLAYSTR(copy.data(), length);
  note_picture_room(box_at(at, copy, size, direction));
}

}  // namespace

void draw_text(const std::int32_t& ix, const std::int32_t& iy, const float& x, const float& y,
               const std::int32_t& position_mode, std::string_view text, const std::int32_t& colour,
               const std::int32_t& size, const std::int32_t& direction) {
  display_text(ix, iy, x, y, position_mode, text, colour, size, direction, Points::as_numbers);
}

void draw_typed_text(const float& x, const float& y, std::string_view text, const std::int32_t& colour,
                     const std::int32_t& size) {
  display_text(0, 0, x, y, 2, text, colour, size, 1, Points::as_typed);
}

DeviceBox text_box_on_device(const std::int32_t& ix, const std::int32_t& iy, const float& x, const float& y,
                             const std::int32_t& position_mode, std::string_view text, const std::int32_t& size,
                             const std::int32_t& direction) {
  return box_at(text_position(ix, iy, x, y, position_mode), text, size, direction);
}

bool draw_text_where_free(const std::vector<TextSpot>& spots, std::string_view text, const std::int32_t& colour,
                          const std::int32_t& size, const float& slide_to, const BoxTest& fits) {
  // First pass: each spot is tried exactly where it is, in the caller's order of preference.
  // Sliding starts after all of them have failed, so a later spot in place wins over an earlier
  // one moved aside.
  for (const TextSpot& at : spots) {
    const DeviceBox box = text_box_on_device(0, 0, at.x, at.y, 2, text, size, 1);
    // A blank text takes no room.
    if (!box.empty() && (!picture_room_free(box) || (fits && !fits(box)))) continue;
    draw_typed_text(at.x, at.y, text, colour, size);
    return true;
  }
  for (const TextSpot& at : spots) {
    const DeviceBox box = text_box_on_device(0, 0, at.x, at.y, 2, text, size, 1);
    if (box.empty()) break;
    // A letter's height apart, so that it does not read as one with what it passed.
    const float moved = free_room_to_the_right(box, map_x(slide_to), printed_letter_height_on_device(size), fits);
    // No finite position means that there is no room before slide_to; the next spot is tried.
    if (!std::isfinite(moved)) continue;
    // The search returns the box's new left edge, not the drawing point, so the distance between
    // the two is kept. With the point at 100, the box at 102 and room from 150, the text is drawn
    // from 148.
    const float x = unmap_x(map_x(at.x) + moved - box.xmin);
    draw_typed_text(x, at.y, text, colour, size);
    return true;
  }
  return false;
}

bool draw_name_inside_layer(const std::vector<LayerAt>& layer, std::string_view name, const std::int32_t& colour) {
  // Measured at world (0, 0) merely to learn the box's size and its offset from the drawing point;
  // nothing is drawn there.
  const DeviceBox box = text_box_on_device(0, 0, 0.0f, 0.0f, 2, name, 0, 1);
  if (box.empty() || layer.empty()) return false;
  std::vector<DevicePoint> upper, lower;
  for (const LayerAt& at : layer) {
    upper.push_back({map_x(at.x), map_y(at.upper)});
    lower.push_back({map_x(at.x), map_y(at.lower)});
  }
  // Indexes are sorted, not the points themselves, because the boundary lines need x in increasing
  // order. Thicknesses 2, 5, 5 give the order 1, 2, 0. Points where the layer has no thickness
  // offer no spot but stay in the lines.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < layer.size(); ++i)
    if (layer[i].upper > layer[i].lower) order.push_back(i);
  auto thickness = [&](std::size_t i) { return layer[i].upper - layer[i].lower; };
  // The first of equal thicknesses first.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return thickness(a) > thickness(b); });
  // Where the text's box lies from the point it is drawn at.
  const float to_left = box.xmin - map_x(0.0f), to_middle = (box.ymin + box.ymax) / 2.0f - map_y(0.0f);
  const float width = box.xmax - box.xmin;
  std::vector<TextSpot> spots;
  for (const std::size_t i : order) {
    // The middle is taken in device units and corrected by the box's offset, so that the middle of
    // the letters, not their foot, lies halfway between the boundaries.
    const float y = unmap_y((upper[i].y + lower[i].y) / 2.0f - to_middle);
    // Beginning at the point, about it, ending at it: the last two for a
    // point near the section's right end.
    for (const float shift : {0.0f, width / 2.0f, width})
      spots.push_back({unmap_x(upper[i].x - shift - to_left), y});
  }
  // The slide limit lies far to the left, so the name is not pushed sideways away from the chosen
  // thickness; it fits at one of the spots or is not drawn.
  return draw_text_where_free(spots, name, colour, 0, -1e30f,
                              [&](const DeviceBox& b) { return box_between_lines(b, lower, upper); });
}

float printed_letter_height_on_device(const std::int32_t& size) {
  return kit::graphics::printed_letter_height(character_size(size).height);
}

float character_width_in_world(const std::int32_t& size) {
  // Device units per world unit, taken from the scale that applies to the current device and
  // mapping mode.
  const float device_per_world = on_wmf() ? static_cast<float>(ps.device_width) / (wm.world_xmax - wm.world_xmin)
                                 : ps.mapping_mode == 1 ? wm.map_scale_x
                                                        : wm.map_scale;
  // Written as a negated comparison so that a NaN scale also returns 0, as do zero and negative
  // ones.
  if (!(device_per_world > 0.0f) || !std::isfinite(device_per_world)) return 0.0f;
  return character_size(size).width / device_per_world;
}

float character_height_on_device(const std::int32_t& size) { return character_size(size).height; }

std::string picture_caption(const std::int32_t& plain, const std::int32_t& to_scale) {
  const bool scale = to_scale != 0 && ps.print_to_scale == 1 && ps.scale_denominator != 0;
  TextRecord record;
  std::int32_t length = 0;
  read_text_record(scale ? to_scale : plain, record, length);
  std::string caption(record.view());
  if (!scale) return caption;
  std::string m = format_integer(ps.scale_denominator, 10);
  m.erase(0, m.find_first_not_of(' '));
  // The record is cut at its read length before the digits are appended, since its padding would
  // otherwise separate them. With length 4 and denominator 500 the digits take characters 5 to 7,
  // and the rest is blank again.
  caption = caption.substr(0, static_cast<std::size_t>(length)) + m;
  caption.resize(TextRecord::size, ' ');
  return caption;
}

namespace {

// Ticks stand at first + i * step up to last. choose_ticks fills all three, and they mean nothing
// when it returns false.
struct Ticks {
  float first = 0.0f;
  float step = 0.0f;
  float last = 0.0f;
};

float decade(float range) {
  std::int32_t k = range > 0.0f ? static_cast<std::int32_t>(std::trunc(std::log10(range))) : 1;
  if (range / std::pow(10.0f, static_cast<float>(k)) < 3.0f) --k;
  return std::pow(10.0f, static_cast<float>(k));
}

// The tick step of a range on a window of the given extent.
float tick_step(float range, float unit, float window_extent) {
  // Doubling and halving bring range / step into 4 up to 10; the window's extent can then only
  // coarsen the step. A range of 20 with unit 1 goes 1, 2, 4; in a window of 100 it goes on to 8
  // and 16.
  float s = unit;
  while (range / s >= 10.0f) s *= 2.0f;
  while (range / s < 4.0f) s *= 0.5f;
  while (window_extent / s >= 10.0f) s *= 2.0f;
  return s;
}

// Moves the first tick up to within half a step of the lower limit; stops
// where adding the step no longer changes it.
void raise_first_tick(float& first, float step, float low) {
  // With low 7, step 4 and first 0 the limit is 5, so first moves to 4 and then to 8. The first
  // tick may therefore lie slightly above or below low.
  while (low - step / 2.0f > first) {
    const float next = first + step;
    if (next == first) return;
    first = next;
  }
}

// Ticks of low..high; false when there are none to choose (a reversed or
// not finite range, or a window whose extent is not finite).
bool choose_ticks(float low, float high, float window_extent, bool horizontal, Ticks& t) {
  const float range = high - low;
  if (!std::isfinite(range) || !(range > 0.0f) || !std::isfinite(window_extent)) return false;
  const float unit = decade(range);
  if (!(unit > 0.0f) || !std::isfinite(unit)) return false;
  t.first = std::trunc(low / unit) * unit + 0.0f;  // no label "-0.0"
  t.step = tick_step(range, unit, window_extent);
  if (!(t.step > 0.0f) || !std::isfinite(t.step)) return false;
  t.last = std::trunc(high / t.step) * t.step;
  // A horizontal axis does not start below 0. A vertical one keeps its negative start when it
  // reaches at least as far down as up, as for -10 to 2.
  if (horizontal) {
    if (t.first < 0.0f) t.first = 0.0f;
  } else if (std::fabs(t.first) < std::fabs(t.last) && t.first < 0.0f) {
    t.first = 0.0f;
  }
  // Adds a tick past the limit when the last one falls well short: with step 4, high 23.5 extends
  // 20 to 24, high 23 does not. The drawing loops test against the window themselves.
  if (std::fabs(t.last - high) > 0.75f * t.step) t.last += t.step;
  raise_first_tick(t.first, t.step, low);
  return true;
}

std::int32_t tick_count(const Ticks& t) {
  // Both ends count: 0 to 20 in steps of 4 gives 24 / 4 = 6 ticks.
  const float n = std::trunc((t.last - t.first + t.step) / t.step);
  // A window far larger than the range still gets a bounded row of ticks.
  return n > 0.0f ? static_cast<std::int32_t>(std::min(n, 10000.0f)) : 0;
}

void draw_axis_label(float x, float y, float value, std::int32_t colour, std::int32_t direction) {
  std::string label = format_fixed(value, 12, 1);
  // Leading blanks go so that the digits begin at the given point. The minimum covers an all-blank
  // string, where the search returns npos.
  label.erase(0, std::min(label.find_first_not_of(' '), label.size()));
  label.resize(15, ' ');
  draw_text(0, 0, x, y, 2, label, colour, 0, direction);
}

}  // namespace

float axis_dy(float dy) { return ps.print_to_scale > 0 ? dy * 0.5f : dy; }

void draw_axis_with_labels(const std::int32_t& kind, float& xmin, float& xmax, float& ymin, float& ymax,
                           const float& dx, float& dy, const std::int32_t& colour) {
  // The halved value stays in the caller's variable, so another call with the same variable starts
  // from it.
  dy = axis_dy(dy);
  if (xmax == xmin) xmax = xmin + 1.0f;
  if (ymax == ymin) ymax = ymin + 1.0f;
  Ticks t;
  if (kind == 2) {
    if (!choose_ticks(xmin, xmax, wm.world_xmax - wm.world_xmin, true, t)) return;
    const float ya = ymin + 2.0f * dy;
    // The pen starts at the foot of the first tick. Each drawn tick is a line from the pen to the
    // axis at x and one down to the tick's foot; the pen then returns to the axis.
    wm.pen_x = t.first;
    wm.pen_y = ya - dy;
    const std::int32_t n = tick_count(t);
    for (std::int32_t i = 0; i < n; ++i) {
      float x = t.first + static_cast<float>(i) * t.step;
      const bool crosses_text = picture_room_crossed(map_x(wm.pen_x), map_y(wm.pen_y), map_x(x), map_y(ya)) ||
                                picture_room_crossed(map_x(x), map_y(ya), map_x(x), map_y(ya - dy));
      // Leaving out a tick also moves the pen to the foot of the next one, so the axis has a gap
      // here instead of a line through the text or the window's left end.
      if ((x < wm.world_xmin + 2.0f * t.step / 3.0f && wm.world_xmin >= 0.0f) || crosses_text) {
        wm.pen_x = x + t.step;
        wm.pen_y = ya - dy;
      } else if (x + dx <= wm.world_xmax) {
        float y = ya;
        draw_line_world(x, y, colour);
        y = ya - dy;
        draw_line_world(x, y, colour);
        draw_axis_label(x + dx, ya + dy, x, colour, 2);
        wm.pen_x = x;
        wm.pen_y = ya;
      }
    }
  } else if (kind == 3 || kind == -3) {
    if (!choose_ticks(ymin, ymax, wm.world_ymax - wm.world_ymin, false, t)) return;
    const float xa = xmin + 2.0f * dx;
    wm.pen_x = xa - dx;
    wm.pen_y = t.first;
    const std::int32_t n = tick_count(t);
    for (std::int32_t i = 0; i < n; ++i) {
      float y = t.first + static_cast<float>(i) * t.step;
      if (y < wm.world_ymin + t.step / 3.0f) {
        wm.pen_x = xa - dx;
        wm.pen_y = y + t.step;
      } else if (y <= wm.world_ymax && y + dy <= wm.world_ymax) {
        float x = xa;
        draw_line_world(x, y, colour);
        x = xa - dx;
        draw_line_world(x, y, colour);
        float value = -y;
        // Kind 3 labels the distance from zero, converted when z_mode is 2; kind -3 keeps the
        // sign, so y = -3 reads 3 and y = 3 reads -3.
        if (kind == 3) value = task_model.z_mode == 2 ? convert_z_to_display(std::fabs(y)) : std::fabs(y);
        draw_axis_label(wm.world_xmin + 3.0f * dx, kind == 3 ? y - dy : y, value, colour, 1);
        wm.pen_x = xa;
        wm.pen_y = y;
        GFLUSHGRAPHICS();
      }
    }
  }
}

namespace {
void draw_segment(float xa, float ya, float xb, float yb, std::int32_t colour) {
  set_current_point(xa, ya);
  draw_line_world(xb, yb, colour);
}
}  // namespace

void draw_dimension_line(const std::int32_t& /*mode*/, const float& x1, const float& y1, const float& x2,
                         const float& y2, const float& position, const std::int32_t& colour,
                         std::string_view text) {
  const std::size_t lead = std::min(text.find_first_not_of(' '), text.size());
  const std::string label(text.substr(lead));
  const std::int32_t n = trimmed_length_wrapper(label.data(), static_cast<std::int32_t>(label.size()));
  const float u = (wm.world_xmax - wm.world_xmin) / 80.0f;
  // The side of x1 on which the dimension line stands decides the way both extension lines
  // overshoot it by u.
  const float s = position < x1 ? -1.0f : 1.0f;
  const float ends[2][2] = {{x1, y1}, {x2, y2}};
  for (const auto& e : ends) {
    // An end that already lies on the dimension line has no extension line, so it gets a short bar
    // of u to either side.
    if (e[0] == position)
      draw_segment(position + u, e[1], position - u, e[1], colour);
    else
      draw_segment(e[0], e[1], position + s * u, e[1], colour);
  }
  // With y1 as the upper level the line passes both ends by u: levels 10 and 4 with u 0.5 run from
  // 10.5 to 3.5. The two slanted strokes then mark the levels themselves.
  draw_segment(position, y1 + u, position, y2 - u, colour);
  draw_segment(position - u / 2.0f, y1 - u / 2.0f, position + u / 2.0f, y1 + u / 2.0f, colour);
  draw_segment(position - u / 2.0f, y2 - u / 2.0f, position + u / 2.0f, y2 + u / 2.0f, colour);
  if (n > 0) draw_text(0, 0, position + u / 2.0f, (y1 + y2) / 2.0f - u / 2.0f, 2, label, colour, 0, 1);
}

void ignore_style_code(const std::int32_t& /*code*/) {}
