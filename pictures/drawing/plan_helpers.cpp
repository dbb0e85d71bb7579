/*
 * Draws the parts of a plan: its window, axes and caption, the profile markers, calculation
 * points, triangle mesh and load areas. The window has to be set first, because sizes and offsets
 * are fractions of its world extent. Items whose coordinates do not pass the plan test are skipped
 * before anything of them is drawn. Numbers look for room among the boxes noted by earlier texts
 * and markers, so the order of drawing decides which number gives way. Polygons pass through one
 * shared corner buffer in the world mapping, which is filled right before each use.
 */
#include "pictures/drawing/plan_helpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "kit/graphics/graphics.h"
#include "numerics/column_field.h"
#include "pictures/drawing/column_grid.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/swap_values.h"
#include "task/input_check_run.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;
// Picture colour of the selected profile, point, triangle or load area.
constexpr std::int32_t highlight = 12;
constexpr std::int32_t selected_field = 4;
constexpr std::int32_t area_fill = 7;
constexpr std::int32_t column_colour = 8;

// A number right-aligned in two characters, or as many as its digits need
// (a third for point 100 and triangles 100 to 150); the leading blank of a
// one-digit number dropped unless kept.
std::string number_label(std::int32_t n, bool keep_blank) {
  // 7 becomes " 7", or "7" without the blank; 100 needs one more place and is formatted in three.
  std::int32_t width = 2;
  for (std::int32_t limit = 100; width < 10 && n >= limit; limit *= 10) ++width;
  std::string text = format_integer(n, width);
  if (!keep_blank) text.erase(0, text.find_first_not_of(' '));
  return text;
}

// Places the text at a world point (mode 2) in normal size; draw_text notes its room.
void draw_world_text(float x, float y, const std::string& text, std::int32_t colour, std::int32_t direction) {
  draw_text(0, 0, x, y, 2, text, colour, 1, direction);
}

void draw_segment(float xa, float ya, float xb, float yb, std::int32_t colour) {
  set_current_point(xa, ya);
  draw_line_world(xb, yb, colour);
}

// Where a number of a plan (of a profile, a point, a triangle, an area)
// goes: at its own place (x, y) where its printed box lies clear of the
// texts printed before and passes `fits`, else (centred on its anchor first when
// `centred`) beside its anchor in one of the four corners around it, a
// letter apart (or as far as its own place lies to the right), the first
// that has such room; then the first clear of the texts alone. Where
// none has room it stays at its own place: the number names what it stands
// by and is never left out.
TextSpot number_spot(float x, float y, float anchor_x, float anchor_y, std::string_view text,
                     const BoxTest& fits = {}, bool centred = false) {
  const std::int32_t size = 1;
  // The box at the text's own place supplies the size and the offset from the drawing point that
  // the other candidates share.
  const DeviceBox own = text_box_on_device(0, 0, x, y, 2, text, size, 1);
  if (own.empty()) return {x, y};
  const float width = own.xmax - own.xmin, height = own.ymax - own.ymin;
  const float to_left = own.xmin - map_x(x), to_foot = own.ymin - map_y(y);
  const float ax = map_x(anchor_x), ay = map_y(anchor_y);
  const float letter = 0.6f * printed_letter_height_on_device(size);
  // The horizontal gap is at least 0.6 of a letter's height but keeps a larger distance the caller
  // chose: with the anchor at 100, the letter gap 6 and the own box from 110, the box goes 10 to
  // the right or ends 10 to the left.
  const float gx = std::max(letter, own.xmin - ax), gy = letter;
  // Candidates in order of preference. The text's own place has to stay first, because the loop
  // below recognises it by its position in this list.
  std::vector<DeviceBox> boxes{own};
  if (centred) boxes.push_back({ax - width / 2.0f, ax + width / 2.0f, ay - height / 2.0f, ay + height / 2.0f});
  // Right of the anchor first, above it before below it.
  for (const float left : {ax + gx, ax - gx - width})
    for (const float foot : {ay + gy, ay - gy - height}) boxes.push_back({left, left + width, foot, foot + height});
  // From a box back to the point to draw at, by taking off the same offsets in device units.
  auto spot = [&](const DeviceBox& b) { return TextSpot{unmap_x(b.xmin - to_left), unmap_y(b.ymin - to_foot)}; };
  // Half a letter clear of the texts beside it, so that two numbers do not
  // read as one.
  auto free = [&](const DeviceBox& b) {
    return picture_room_free({b.xmin - letter / 2.0f, b.xmax + letter / 2.0f, b.ymin, b.ymax});
  };
  // The first round demands free room and the caller's test, the second just free room. Without a
  // test both rounds would be the same, so the second is left out. The own place is returned as
  // the given x and y, without a detour through device units and its rounding.
  for (const bool with_fits : {true, false}) {
    if (!with_fits && !fits) break;
    for (const DeviceBox& b : boxes)
      if (free(b) && (!with_fits || !fits || fits(b))) return &b == &boxes.front() ? TextSpot{x, y} : spot(b);
  }
  return {x, y};
}

// Has to hold before p is used as an index. table_count limits the stored count to the table's
// size.
bool names_task_profile(std::int32_t p) {
  return p >= 1 && p <= table_count(task_model.profile_count, max_profiles);
}

// Reads the tables at p directly, so p must already be known to name a profile.
bool profile_on_plan(std::int32_t p) { return on_any_plan(task_model.profile_x[p], task_model.profile_y[p]); }

}  // namespace

// Both coordinates have to pass; the callers use this to leave out an item as a whole.
bool on_any_plan(float x, float y) { return within_plan(x) && within_plan(y); }

bool plan_length(float d) { return within_plan(d); }

// Returns false and leaves the four arguments untouched when no profile has a position on the
// plan. Profiles off the plan do not stretch the box.
bool find_profile_box(float& xmin, float& xmax, float& ymin, float& ymax) {
  const TaskModel& m = task_model;
  PlanExtent e;
  bool any = false;
  for (std::int32_t p = 1; p <= table_count(m.profile_count, max_profiles); ++p) {
    if (!profile_on_plan(p)) continue;
    any = true;
    e.x_min = std::min(e.x_min, m.profile_x[p]);
    e.x_max = std::max(e.x_max, m.profile_x[p]);
    e.y_min = std::min(e.y_min, m.profile_y[p]);
    e.y_max = std::max(e.y_max, m.profile_y[p]);
  }
  if (!any) return false;
  xmin = e.x_min;
  xmax = e.x_max;
  ymin = e.y_min;
  ymax = e.y_max;
  // A single profile, or profiles on one line, would frame a window of no size.
  for (auto [low, high] : {std::pair<float*, float*>{&xmin, &xmax}, {&ymin, &ymax}}) {
    // The pairs hold pointers, so the widening reaches the caller's variables: profiles all at x =
    // 5 give 4 to 6. A side that already has an extent is left alone.
    if (*low != *high) continue;
    *low -= 1.0f;
    *high += 1.0f;
  }
  return true;
}

// One direction above three quarters is enough. The casts come before the division, which in
// integers would drop the fraction.
bool device_fills_main_window() {
  const ProgramState& ps = program_state;
  return static_cast<float>(ps.device_width) / static_cast<float>(ps.main_window_width) > 0.75f ||
         static_cast<float>(ps.device_height) / static_cast<float>(ps.main_window_height) > 0.75f;
}

void widen_lower_limits(float& xmin, const float& xmax, float& ymin, const float& ymax, const float& mx,
                        const float& my) {
  // A device filling most of the main window gets half the margin. For 0 to 80 and mx 8 the lower
  // limit becomes -5 there and -10 otherwise. The upper limits stay, so the room is gained at the
  // left and below.
  const float half = device_fills_main_window() ? 2.0f : 1.0f;
  xmin = xmin - (xmax - xmin) / (mx * half);
  ymin = ymin - (ymax - ymin) / (my * half);
}

void setup_plan_frame(float& xmin, float& xmax, float& ymin, float& ymax, const std::int32_t& caption,
                      const std::int32_t& colour) {
  // The swap comes before the widening, since a negative height would move ymin the wrong way. The
  // window is set before the axes, which take their limits from it. The caller's limits keep the
  // changed values.
  if (ymin > ymax) swap_values(ymin, ymax);
  widen_lower_limits(xmin, xmax, ymin, ymax, 8.0f, 4.0f);
  set_world_window(xmin, xmax, ymin, ymax);
  draw_plan_axes(caption, colour);
}

void draw_window_axes(const float& dx, float& dy, const float& top_share, const std::int32_t& colour) {
  // Copies, because the axis routine may widen the limits it is given. They are set anew for the
  // second axis so that nothing carries over from the first.
  float xmin = wm.world_xmin, xmax = wm.world_xmax, ymin = wm.world_ymin, ymax = wm.world_ymax;
  draw_axis_with_labels(2, xmin, xmax, ymin, ymax, dx, dy, colour);
  xmin = wm.world_xmin;
  xmax = wm.world_xmax;
  ymin = wm.world_ymin;
  // Ends the range from which the vertical ticks are chosen below the top: with top_share 6 a
  // window from 0 to 60 offers 0 to 50.
  ymax = wm.world_ymax - (wm.world_ymax - wm.world_ymin) / top_share;
  draw_axis_with_labels(3, xmin, xmax, ymin, ymax, dx, dy, colour);
}

void draw_plan_axes(const std::int32_t& caption, const std::int32_t& colour) {
  // Tick lengths and label distances as shares of the window, so they look alike whatever the
  // plan's extent.
  const float dx = (wm.world_xmax - wm.world_xmin) / 50.0f;
  float dy = (wm.world_ymax - wm.world_ymin) / 40.0f;
  draw_window_axes(dx, dy, 6.0f, colour);
  const ProgramState& ps = program_state;
  TextRecord text;
  // A plan printed to scale names its scale in place of the caption record; denominator 500 gives
  // "M 1:500". A denominator of 0 falls back to the record.
  if (ps.print_to_scale == 1 && ps.scale_denominator != 0) {
    std::string scale = format_integer(ps.scale_denominator, 10);
    scale.erase(0, scale.find_first_not_of(' '));
    text.assign("M 1:" + scale);
  } else {
    std::int32_t n = 0;
    read_text_record(caption, text, n);
  }
  // dy has been through the axes by now, so in print to scale this line sits lower than the value
  // computed above would put it.
  draw_world_text(wm.world_xmin + dx / 2.0f, wm.world_ymin + dy, std::string(text.view()), colour, 1);
}

void draw_profile_markers(const std::int32_t& marker_colour, const std::int32_t& label_colour,
                          const std::int32_t& label_mode) {
  const TaskModel& m = task_model;
  // Marker size and label distance both follow from a ninetieth of the window's width; h is half
  // the marker's side.
  const float a = (wm.world_xmax - wm.world_xmin) / 90.0f;
  const float h = a / 2.0f;
  const std::int32_t count = table_count(m.profile_count, max_profiles);
  for (std::int32_t p = 1; p <= count; ++p) {
    const float x = m.profile_x[p];
    const float y = m.profile_y[p];
    // A profile at exactly the position of the one before it gets neither marker nor label. Just
    // direct neighbours in the table are compared, so equal positions further apart are both
    // drawn.
    if (!profile_on_plan(p) || (p > 1 && x == m.profile_x[p - 1] && y == m.profile_y[p - 1])) continue;
    const std::int32_t colour = p == program_state.selected_item ? highlight : marker_colour;
    set_current_point(x - h, y - h);
    // One stroke without lifting the pen, starting at the lower left: the four sides, a diagonal,
    // the upper side once more to reach the other corner, and the second diagonal.
    const float corners[][2] = {{x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h},
                                {x + h, y + h}, {x - h, y + h}, {x + h, y - h}};
    for (const auto& c : corners) draw_line_world(c[0], c[1], colour);

    std::string label = label_mode == 1 ? m.profile_name[p].str() : number_label(p, false);
    // A long name near the right edge loses characters from its end, so
    // that what is left ends inside the window.
    const float character = std::max(a, character_width_in_world(1));
    // With x + a at 91, a character width of 1 and the window ending at 100, the label is cut to 9
    // characters. Blanks bared by a cut go with it, and the cutting ends at two characters even if
    // they do not fit.
    while (label.size() > 2 && x + a + character * static_cast<float>(label.size()) > wm.world_xmax) {
      label.pop_back();
      label.erase(label.find_last_not_of(' ') + 1);
    }
    // What is printed later keeps off the marker.
    note_picture_room(world_box_on_device(x - h, y - h, x + h, y + h));
    if (label_colour <= 0) continue;
    // Names stay at their fixed place to the right; numbers may move to another corner of the
    // marker. Both are printed as typed text, so a point in a name is not turned into a comma.
    const TextSpot at = label_mode == 1 ? TextSpot{x + a, y} : number_spot(x + a, y, x, y, label);
    draw_typed_text(at.x, at.y, label, label_colour, 1);
  }
}

void draw_calc_point_crosses(const std::int32_t& n, const Table<float, point_slots>& x,
                             const Table<float, point_slots>& y, const float& s, const std::int32_t& cross_colour,
                             const std::int32_t& number_colour) {
  const std::int32_t count = table_count(n, max_points);
  for (std::int32_t i = 1; i <= count; ++i) {
    // A point at exactly (0, 0) counts as not set and is skipped, but it keeps its number: the
    // others are labelled with their index in the table.
    if ((x[i] == 0.0f && y[i] == 0.0f) || !on_any_plan(x[i], y[i])) continue;
    draw_segment(x[i] - s, y[i] - s, x[i] + s, y[i] + s, cross_colour);
    draw_segment(x[i] + s, y[i] - s, x[i] - s, y[i] + s, cross_colour);
    const std::int32_t colour = i == program_state.selected_item ? highlight : number_colour;
    const std::string label = number_label(i, false);
    // The number prefers the lower right of the cross, just beyond its arm of length s; the point
    // itself is the anchor for the other corners.
    const TextSpot at = number_spot(x[i] + 1.3f * s, y[i] - s, x[i], y[i], label);
    draw_text(0, 0, at.x, at.y, 2, label, colour, 1, 0);
  }
}

namespace {

// One corner off the plan drops the whole area, since its outline could not be drawn complete.
bool rect_on_plan(std::int32_t a) {
  const TaskModel& m = task_model;
  for (std::int32_t c = 1; c <= 4; ++c)
    if (!on_any_plan(m.rect_corner_x[c][a], m.rect_corner_y[c][a])) return false;
  return true;
}

// The radius is tested as a length of its own, as a centre on the plan says nothing about the
// circle's size.
bool circle_on_plan(float x, float y, float r) { return on_any_plan(x, y) && plan_length(r); }

bool circ_on_plan(std::int32_t c) {
  const TaskModel& m = task_model;
  return circle_on_plan(m.circ_center_x[c], m.circ_center_y[c], m.circ_radius[c]);
}

}  // namespace

void draw_load_area_outlines(const std::int32_t& colour) {
  const TaskModel& m = task_model;
  for (std::int32_t a = 1; a <= table_count(m.rect_area_count, max_rect_input); ++a) {
    if (!rect_on_plan(a)) continue;
    set_current_point(m.rect_corner_x[1][a], m.rect_corner_y[1][a]);
    // Ends with corner 1 again to close the outline, which began there with the pen move above.
    for (const std::int32_t c : {2, 3, 4, 1}) draw_line_world(m.rect_corner_x[c][a], m.rect_corner_y[c][a], colour);
  }
  for (std::int32_t c = 1; c <= table_count(m.circ_area_count, max_circles); ++c)
    if (circ_on_plan(c)) draw_circle(m.circ_center_x[c], m.circ_center_y[c], m.circ_radius[c], colour, 0, 0);
}

namespace {

// Triangle t into the polygon buffer; false when a corner names no profile
// of the task (a row typed into the mesh table), which has no position.
bool load_triangle(std::int32_t t) {
  const TaskModel& m = task_model;
  // Corners are checked one at a time while the shared buffer is filled, so after false it may
  // hold parts of two triangles. Draw from it only after true.
  const std::int32_t corners[] = {m.triangle_profile_1[t], m.triangle_profile_2[t], m.triangle_profile_3[t]};
  for (std::int32_t i = 1; i <= 3; ++i) {
    const std::int32_t p = corners[i - 1];
    // The order matters: the profile number is checked before it serves as an index into the
    // coordinates.
    if (!names_task_profile(p) || !profile_on_plan(p)) return false;
    wm.poly_x[i] = m.profile_x[p];
    wm.poly_y[i] = m.profile_y[p];
  }
  return true;
}

// Whether the box lies inside the triangle of the three profiles and meets
// no side of the mesh (of a mesh whose triangles overlap, too).
bool inside_triangle_clear_of_mesh(const DeviceBox& box, const std::int32_t (&corner)[3]) {
  // Works in device units, like the box it is compared with.
  float px[3], py[3];
  for (std::int32_t i = 0; i < 3; ++i) {
    px[i] = map_x(task_model.profile_x[corner[i]]);
    py[i] = map_y(task_model.profile_y[corner[i]]);
  }
  // Each corner of the box on the inner side of every side, whichever way
  // round the triangle runs.
  const float turn = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
  // turn has the sign of the triangle's sense of rotation, so a product below 0 means outside in
  // either sense. For (0,0), (4,0), (0,4) turn is 16: the point (1,1) gives 4 * 16 at the first
  // side and passes, (1,-1) gives -4 * 16 and fails.
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::int32_t j = (i + 1) % 3;
    for (const float cx : {box.xmin, box.xmax})
      for (const float cy : {box.ymin, box.ymax})
        if (((px[j] - px[i]) * (cy - py[i]) - (py[j] - py[i]) * (cx - px[i])) * turn < 0.0f) return false;
  }
  const std::int32_t count = table_count(task_model.triangle_count, max_triangles);
  // Goes through all triangles, the number's own included, and loads each into the shared polygon
  // buffer. Whatever the caller had there is gone afterwards, so a polygon has to be drawn before
  // its number is placed.
  for (std::int32_t u = 1; u <= count; ++u) {
    if (!load_triangle(u)) continue;
    for (std::int32_t i = 1; i <= 3; ++i) {
      const std::int32_t j = i % 3 + 1;
      if (segment_meets_box(box, map_x(wm.poly_x[i]), map_y(wm.poly_y[i]), map_x(wm.poly_x[j]), map_y(wm.poly_y[j])))
        return false;
    }
  }
  return true;
}

// The triangle's number near its centroid where it meets no other text
// and, where it has room, inside its triangle clear of the mesh's lines;
// the place it went.
TextSpot place_triangle_number(std::int32_t number, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                               std::int32_t colour) {
  const TaskModel& m = task_model;
  // The centroid is the mean of the three corners. It serves both as the number's own place and as
  // its anchor, with a box centred on it as the second choice. The three numbers must name
  // profiles already, as they are used as indexes here.
  const float x = (m.profile_x[p1] + m.profile_x[p2] + m.profile_x[p3]) / 3.0f;
  const float y = (m.profile_y[p1] + m.profile_y[p2] + m.profile_y[p3]) / 3.0f;
  const std::string label = number_label(number, false);
  const std::int32_t corner[3] = {p1, p2, p3};
  const BoxTest inside = [&corner](const DeviceBox& b) { return inside_triangle_clear_of_mesh(b, corner); };
  const TextSpot at = number_spot(x, y, x, y, label, inside, true);
  draw_world_text(at.x, at.y, label, colour, 1);
  return at;
}

// The same test as in load_triangle but without touching the polygon buffer, for corners that need
// not come from the mesh table.
bool triangle_on_plan(std::int32_t p1, std::int32_t p2, std::int32_t p3) {
  for (const std::int32_t p : {p1, p2, p3})
    if (!names_task_profile(p) || !profile_on_plan(p)) return false;
  return true;
}

}  // namespace

void draw_triangle_mesh(const std::int32_t& line_colour, const std::int32_t& fill_colour,
                        const std::int32_t& selected) {
  const TaskModel& m = task_model;
  const std::int32_t count = table_count(m.triangle_count, max_triangles);
  const std::int32_t three = 3;
  TextSpot selected_at{0.0f, 0.0f};
  for (std::int32_t t = 1; t <= count; ++t) {
    if (!load_triangle(t)) continue;
    // Drawn before the number, because the search for its place reloads the buffer. Fill colour 0
    // leaves the triangles unfilled.
    draw_polygon_world(three, line_colour, fill_colour, fill_colour == 0 ? 0 : 1);
    const TextSpot at = place_triangle_number(t, m.triangle_profile_1[t], m.triangle_profile_2[t],
                                              m.triangle_profile_3[t], line_colour);
    // Kept for the highlighted copy below. A new search would find the number's first print in the
    // way and put the second one elsewhere.
    if (t == selected) selected_at = at;
  }
  // The selected triangle is drawn again after the loop so that its neighbours' outlines do not
  // cover it. The range is checked first, which keeps a selection of 0 from being used as an
  // index, and the buffer has to be loaded anew.
  if (selected < 1 || selected > count || !load_triangle(selected)) return;
  draw_polygon_world(three, highlight, fill_colour == 0 ? 0 : highlight, fill_colour == 0 ? 0 : 3);
  // Over its number as first printed.
  draw_world_text(selected_at.x, selected_at.y, number_label(selected, false), highlight, 1);
}

void label_triangle_number(const std::int32_t& number, const std::int32_t& p1, const std::int32_t& p2,
                           const std::int32_t& p3, const std::int32_t& colour) {
  // Corners that name no profile on the plan leave the number out, and the tables are not read at
  // them.
  if (triangle_on_plan(p1, p2, p3)) place_triangle_number(number, p1, p2, p3, colour);
}

void label_rect_area_number(const std::int32_t& number, const Table2<float, corner_slots, rect_slots>& corner_x,
                            const Table2<float, corner_slots, rect_slots>& corner_y, const std::int32_t& colour) {
  float x = 0.0f, y = 0.0f;
  for (std::int32_t c = 1; c <= 4; ++c) {
    x += corner_x[c][number];
    y += corner_y[c][number];
  }
  // The mean of the four corners is the middle of the area: corners at x = 0, 8, 8, 0 sum to 16
  // and give 4. From there on a rectangle's number is placed like a circle's.
  label_circ_area_number(number, x * 0.25f, y * 0.25f, colour);
}

void label_circ_area_number(const std::int32_t& number, const float& x, const float& y, const std::int32_t& colour) {
  if (!on_any_plan(x, y)) return;
  // Keeps the leading blank, so a one-digit number begins one character further right; the box
  // searched for room does not count blanks.
  const std::string label = number_label(number, true);
  const TextSpot at = number_spot(x, y, x, y, label);
  draw_world_text(at.x, at.y, label, colour, 1);
}

namespace {

// What differs between the rectangular and the circular load areas; the
// steps they share are drawn once, in draw_load_areas.
struct LoadAreaKind {
  // Areas are numbered from 1 to count, and the functions below take such a number.
  std::int32_t count;
  bool (*on_plan)(std::int32_t a);
  std::int32_t selected;  // the area outlined and divided in colour 12, 0 none
  // The area selected_item names, also while it names an isoline setting:
  // its column field, hatch and corner numbers are marked.
  std::int32_t marked;
  bool (*improved_flag)(std::int32_t a);
  std::int32_t (*columns)(std::int32_t a);
  // Whether area a belongs to the given isoline setting.
  bool (*listed)(std::int32_t a, std::int32_t setting);
  // the column field, hatched, after its outline is built
  void (*draw_field)(std::int32_t a, std::int32_t outline_colour);
  // fill is 0 for an outline alone, 1 for a filled area and 2 for the hatch of areas with many
  // columns.
  void (*draw_area)(std::int32_t a, std::int32_t outline_colour, std::int32_t fill_colour, std::int32_t fill);
  void (*draw_corner_numbers)(std::int32_t a, std::int32_t colour);  // none for circles
  void (*draw_divisions)(std::int32_t a, std::int32_t colour);
  void (*label)(std::int32_t a, std::int32_t colour);
  bool flush_after_each;
};

const TaskModel& m = task_model;

// The first index is the entry, the second the isoline setting; both count from 1. The caller
// passes the number of areas as the number of entries to search.
template <class List>
bool is_listed(const List& list, std::int32_t entries, std::int32_t a, std::int32_t setting) {
  for (std::int32_t i = 1; i <= entries; ++i)
    if (list[i][setting] == a) return true;
  return false;
}

void set_buffer_corners(const Table2<float, corner_slots, rect_slots>& x,
                        const Table2<float, corner_slots, rect_slots>& y, std::int32_t a) {
  for (std::int32_t c = 1; c <= 4; ++c) {
    wm.poly_x[c] = x[c][a];
    wm.poly_y[c] = y[c][a];
  }
}

void draw_rect_field(std::int32_t a, std::int32_t outline_colour) {
  // Computes the field's corners into calc_work, so it has to run before they are read. They are
  // tested again because the field can be wider than its area, which passed the test already.
  build_column_field_outline(a);
  for (std::int32_t c = 1; c <= 4; ++c)
    if (!on_any_plan(calc_work.column_field_x[c][a], calc_work.column_field_y[c][a])) return;
  set_buffer_corners(calc_work.column_field_x, calc_work.column_field_y, a);
  const std::int32_t four = 4;
  draw_polygon_world(four, outline_colour, area_fill, 2);
}

void draw_rect_area(std::int32_t a, std::int32_t outline_colour, std::int32_t fill_colour, std::int32_t fill) {
  set_buffer_corners(m.rect_corner_x, m.rect_corner_y, a);
  const std::int32_t four = 4;
  draw_polygon_world(four, outline_colour, fill_colour, fill);
}

void draw_rect_corner_numbers(std::int32_t a, std::int32_t colour) {
  // An eightieth of the window's height serves as the offset in both directions. Numbers 1 and 2
  // go below their corners, 3 and 4 above.
  const float size = (wm.world_ymax - wm.world_ymin) / 80.0f;
  for (std::int32_t k = 1; k <= 4; ++k) {
    const float dy = k <= 2 ? -size : size;
    draw_world_text(m.rect_corner_x[k][a] - size, m.rect_corner_y[k][a] + dy, number_label(k, true), colour, 1);
  }
}

// n - 1 lines across the area parallel to the side from `from` to `to`,
// dividing the side from corner 1 to corner `step_corner` into n parts.
void draw_division_family(std::int32_t a, std::int32_t n, std::int32_t step_corner, std::int32_t to,
                          std::int32_t colour) {
  // Refuses counts that would divide by zero or exceed the permitted divisions. With n 4 and the
  // divided side from (0,0) to (8,0) the step is 2, and the lines start at x = 2, 4 and 6; the
  // area's own sides are not drawn again.
  if (n <= 0 || n > max_grid_divisions) return;
  const float sx = (m.rect_corner_x[step_corner][a] - m.rect_corner_x[1][a]) / static_cast<float>(n);
  const float sy = (m.rect_corner_y[step_corner][a] - m.rect_corner_y[1][a]) / static_cast<float>(n);
  for (std::int32_t k = 1; k <= n - 1; ++k) {
    const float kf = static_cast<float>(k);
    draw_segment(m.rect_corner_x[1][a] + kf * sx, m.rect_corner_y[1][a] + kf * sy, m.rect_corner_x[to][a] + kf * sx,
                 m.rect_corner_y[to][a] + kf * sy, colour);
  }
}

void draw_rect_divisions(std::int32_t a, std::int32_t colour) {
  // Dividing side 1-2 gives lines parallel to side 1-4, and the other way round, hence the swapped
  // corner numbers in the two calls.
  draw_division_family(a, m.rect_divisions_12[a], 2, 4, colour);
  draw_division_family(a, m.rect_divisions_14[a], 4, 2, colour);
}

void label_rect_area(std::int32_t a, std::int32_t colour) {
  label_rect_area_number(a, m.rect_corner_x, m.rect_corner_y, colour);
}

void draw_circ_field(std::int32_t c, std::int32_t outline_colour) {
  // Circular areas are passed as negative numbers, rectangular ones as positive. The radius read
  // below is the result of this call.
  build_column_field_outline(-c);
  if (!circle_on_plan(m.circ_center_x[c], m.circ_center_y[c], calc_work.column_field_radius[c])) return;
  draw_circle(m.circ_center_x[c], m.circ_center_y[c], calc_work.column_field_radius[c], outline_colour, area_fill, 2);
}

void draw_circ_area(std::int32_t c, std::int32_t outline_colour, std::int32_t fill_colour, std::int32_t fill) {
  draw_circle(m.circ_center_x[c], m.circ_center_y[c], m.circ_radius[c], outline_colour, fill_colour, fill);
}

void draw_circ_divisions(std::int32_t c, std::int32_t colour) {
  const float xc = m.circ_center_x[c], yc = m.circ_center_y[c], r = m.circ_radius[c];
  const std::int32_t rings = m.circ_divisions_radial[c];
  // Inner circles only, as the outermost one is the area's outline: radius 6 in 3 rings gives
  // circles of 2 and 4. With fewer than two rings the loop does not run and nothing is divided by.
  if (rings <= max_grid_divisions)
    for (std::int32_t k = 1; k <= rings - 1; ++k)
      draw_circle(xc, yc, r * static_cast<float>(k) / static_cast<float>(rings), colour, 0, 0);
  const std::int32_t rays = m.circ_divisions_around[c];
  if (rays <= 0 || rays > max_grid_divisions) return;
  // Rays start at angle 0 and are evenly spaced; 8 of them stand 45 degrees apart.
  const float step = 3.141593f * 2.0f / static_cast<float>(rays);
  for (std::int32_t k = 0; k < rays; ++k) {
    const float angle = static_cast<float>(k) * step;
    draw_segment(xc, yc, xc + r * std::cos(angle), yc + r * std::sin(angle), colour);
  }
}

void label_circ_area(std::int32_t c, std::int32_t colour) {
  label_circ_area_number(c, m.circ_center_x[c], m.circ_center_y[c], colour);
}

// The largest column count of any area, rectangular or circular.
std::int32_t largest_column_count() {
  // Taken over both kinds of area, so that rectangles and circles change to hatching together.
  std::int32_t most = 0;
  for (std::int32_t a = 1; a <= table_count(m.rect_area_count, max_rect_input); ++a)
    most = std::max(most, m.rect_column_count[a]);
  for (std::int32_t c = 1; c <= table_count(m.circ_area_count, max_circles); ++c)
    most = std::max(most, m.circ_column_count[c]);
  return most;
}

void draw_load_areas(const LoadAreaKind& kind, std::int32_t outline_colour, std::int32_t detail_colour,
                     std::int32_t isoline_flag) {
  if (kind.count < 1) return;
  const std::int32_t setting = program_state.selected_item;
  // selected_item doubles as the number of an isoline setting here, so its range is checked before
  // it indexes the area lists.
  const bool setting_chosen = isoline_flag == 1 && setting >= 1 && setting <= max_isolines;
  const std::int32_t maxcol = largest_column_count();
  for (std::int32_t a = 1; a <= kind.count; ++a) {
    if (!kind.on_plan(a)) continue;
    const bool selected = a == kind.selected;
    const bool marked = a == kind.marked;
    const std::int32_t c0 = selected ? highlight : outline_colour;
    const std::int32_t c1 = selected ? highlight : detail_colour;
    // Needs both the task's own switch and the flag of the area; a flag left set has no effect
    // while the task has no soil improvement.
    const bool improved = m.soil_improvement == 2 && kind.improved_flag(a);
    const bool has_columns = kind.columns(a) > 0;
    std::int32_t fill_colour = area_fill;
    std::int32_t f = improved || (setting_chosen && kind.listed(a, setting)) ? 1 : 0;
    if (improved) {
      // The column field goes first, so that the area is drawn over it and not hidden beneath.
      kind.draw_field(a, marked ? selected_field : outline_colour);
      f = 1;
    }
    // The largest count of all areas decides, not this one's: a single area of 60 columns makes an
    // area of 10 hatched as well. Hatching replaces the plain fill chosen above.
    if (maxcol > max_drawn_field_columns && has_columns) {
      f = 2;
      fill_colour = marked ? highlight : area_fill;
    }
    kind.draw_area(a, c0, fill_colour, f);
    if (kind.draw_corner_numbers != nullptr && program_state.dialog_state >= 10 && marked)
      kind.draw_corner_numbers(a, detail_colour);
    // Follows the area's fill, which would otherwise cover the circles. The call draws the fields
    // of all areas, not just this one, and is repeated after each improved area, so a later fill
    // does not leave the columns hidden.
    if (improved && has_columns && maxcol <= max_drawn_field_columns) {
      const std::int32_t selection = kind.selected, colour = column_colour;
      draw_column_grid(selection, colour);
    }
    // An improved area shows its columns or hatch in place of the division lines; detail colour 0
    // turns the lines off.
    if (!improved && c1 != 0) kind.draw_divisions(a, c1);
    // Printed last so that fill, columns and lines do not run over the number.
    kind.label(a, c0);
    if (kind.flush_after_each) GFLUSHGRAPHICS();
  }
}

}  // namespace

void draw_rect_load_areas(const std::int32_t& outline_colour, const std::int32_t& detail_colour,
                          const std::int32_t& /*third_colour*/, const std::int32_t& isoline_flag) {
  // With an isoline flag other than 0 selected_item is not taken as an area to highlight, so
  // selected is 0, which matches no area. marked still takes the number.
  const LoadAreaKind rect{
      table_count(m.rect_area_count, max_rect_input),
      rect_on_plan,
      isoline_flag == 0 ? program_state.selected_item : 0,
      program_state.selected_item,
      [](std::int32_t a) { return m.rect_improved[a] == 2; },
      [](std::int32_t a) { return m.rect_column_count[a]; },
      [](std::int32_t a, std::int32_t s) {
        return is_listed(m.isoline_rect_areas, table_count(m.rect_area_count, max_rect_input), a, s);
      },
      draw_rect_field,
      draw_rect_area,
      draw_rect_corner_numbers,
      draw_rect_divisions,
      label_rect_area,
      true,
  };
  draw_load_areas(rect, outline_colour, detail_colour, isoline_flag);
}

void draw_circ_load_areas(const std::int32_t& outline_colour, const std::int32_t& detail_colour,
                          const std::int32_t& /*third_colour*/, const std::int32_t& isoline_flag) {
  // A circle is selected by its negative number: selected_item -3 means circle 3. A positive
  // selection turns negative here and matches no circle, so the isoline flag needs no separate
  // test as it does for rectangles.
  const LoadAreaKind circ{
      table_count(m.circ_area_count, max_circles),
      circ_on_plan,
      -program_state.selected_item,
      -program_state.selected_item,
      [](std::int32_t c) { return m.circ_improved[c] == 2; },
      [](std::int32_t c) { return m.circ_column_count[c]; },
      [](std::int32_t c, std::int32_t s) {
        return is_listed(m.isoline_circ_areas, table_count(m.circ_area_count, max_circles), c, s);
      },
      draw_circ_field,
      draw_circ_area,
      nullptr,
      draw_circ_divisions,
      label_circ_area,
      false,
  };
  draw_load_areas(circ, outline_colour, detail_colour, isoline_flag);
}
