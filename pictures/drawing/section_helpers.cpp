#include "pictures/drawing/section_helpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/report_filters.h"
#include "common/text_utils.h"
#include "numerics/ground_model.h"
#include "pictures/drawing/column_grid.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/plan_helpers.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/text_room.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/task_model.h"

namespace {

WorldMapping& wm = world_mapping;
const TaskModel& task = task_model;

constexpr std::int32_t colour_selected = 4;
constexpr std::int32_t colour_column = 7;
constexpr std::int32_t colour_block = 8;  // also the excavations a section cuts
constexpr std::int32_t colour_excavation = 16;  // excavations among a result section's load blocks
// Column slots of one cut: a few thousand are more than any section shows
// apart, and far more than an area of a plan holds.
constexpr std::int32_t max_cut_column_slots = 5000;

bool cut_quadrilateral(std::int32_t kind, float c, std::int32_t a, const AreaCornerTable& corner_x,
                       const AreaCornerTable& corner_y, float& s1, float& s2) {
  const AreaCornerTable& across = kind == 1 ? corner_y : corner_x;
  const AreaCornerTable& along = kind == 1 ? corner_x : corner_y;
  bool first = false;
  bool second = false;
  const auto take = [&](float s) {
    if (!first) {
      s1 = s;
      first = true;
    } else if (s != s1) {
      // A corner on the line is met again on its other edge; taken twice it
      // would shrink a cut across the area to that corner.
      s2 = s;
      second = true;
    }
  };
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::int32_t l = k == 4 ? 1 : k + 1;
    const float ua = across[k][a];
    const float ub = across[l][a];
    if (ua == c && ub == c) {
      s1 = along[k][a];
      s2 = along[l][a];
      return true;
    }
    if (ua == c) {
      take(along[k][a]);
    } else if (ub == c) {
      take(along[l][a]);
    } else if ((ua < c && ub > c) || (ua > c && ub < c)) {
      take(interpolate_linear(along[k][a], along[l][a], ua, ub, c));
    }
  }
  if (first && !second) s2 = s1;
  return first;
}

bool cut_circle(std::int32_t kind, float c, std::int32_t k, float r, float& s1, float& s2) {
  const float centre_across = kind == 1 ? task.circ_center_y[k] : task.circ_center_x[k];
  const float centre_along = kind == 1 ? task.circ_center_x[k] : task.circ_center_y[k];
  if (!(centre_across - r < c && c < centre_across + r)) return false;
  const float d = centre_across - c;
  const float h = std::sqrt(r * r - d * d);
  s1 = centre_along - h;
  s2 = centre_along + h;
  return true;
}

// Height of the ground line at abscissa s: on the last segment holding s,
// else at the nearer end of the line; z0 without a line.
float ground_height_at(float s, std::int32_t n, const float* x, const float* y, float z0) {
  if (n < 1) return z0;
  if (s < x[1]) return y[1];
  if (s > x[n]) return y[n];
  float g = y[n];
  for (std::int32_t i = 1; i < n; ++i) {
    if (!(x[i] <= s && s <= x[i + 1])) continue;
    // a segment of no length has only its end to give
    g = x[i + 1] == x[i] ? y[i + 1] : interpolate_linear(y[i], y[i + 1], x[i], x[i + 1], s);
  }
  return g;
}

// The polygon (s1, top1), (s1, bottom), (s2, bottom), (s2, top2).
void draw_cut_block(float s1, float top1, float s2, float top2, float bottom, std::int32_t outline,
                    std::int32_t fill_colour, std::int32_t fill) {
  const float xs[] = {s1, s1, s2, s2};
  const float ys[] = {top1, bottom, bottom, top2};
  for (std::int32_t i = 1; i <= 4; ++i) {
    wm.poly_x[i] = xs[i - 1];
    wm.poly_y[i] = ys[i - 1];
  }
  const std::int32_t four = 4;
  draw_polygon_world(four, outline, fill_colour, fill);
  note_picture_room(world_box_on_device(s1, std::max(top1, top2), s2, bottom));
}

void draw_excavation(float s1, float s2, float bottom, std::int32_t n, const float* x, const float* y, float z0,
                     std::int32_t outline, std::int32_t fill_colour) {
  draw_cut_block(s1, ground_height_at(s1, n, x, y, z0), s2, ground_height_at(s2, n, x, y, z0), bottom, outline,
                 fill_colour, 1);
}

void draw_small_text(float x, float y, std::string_view text, std::int32_t colour, std::int32_t size) {
  draw_text(0, 0, x, y, 2, text, colour, size, 1);
}

std::string padded(std::string text) {
  text.resize(name_length, ' ');
  return text;
}

// An area of either kind as the section routines see it: a > 0 the
// rectangular area a, a < 0 the circle -a.
struct AreaView {
  std::int32_t a;
  bool rect() const { return a > 0; }
  std::int32_t k() const { return a > 0 ? a : -a; }
  bool selected() const { return program_state.selected_item == a; }
  float level() const { return rect() ? task.rect_level[k()] : task.circ_level[k()]; }
  bool excavation() const {
    return (rect() ? task.rect_encloses_unloaded[k()] : task.circ_encloses_unloaded[k()]) == 1;
  }
  bool improved() const { return (rect() ? task.rect_improved[k()] : task.circ_improved[k()]) == 2; }
  bool fill_present() const { return (rect() ? task.rect_fill_present[k()] : task.circ_fill_present[k()]) == 1; }
  float fill_top() const { return rect() ? task.rect_fill_top[k()] : task.circ_fill_top[k()]; }
  float fill_bottom() const { return rect() ? task.rect_fill_bottom[k()] : task.circ_fill_bottom[k()]; }
  float column_top() const { return rect() ? task.rect_column_top[k()] : task.circ_column_top[k()]; }
  float column_bottom() const { return rect() ? task.rect_column_bottom[k()] : task.circ_column_bottom[k()]; }
  bool has_columns() const {
    return rect() ? task.rect_improved[k()] == 2 && task.rect_column_count[k()] > 0 : task.circ_column_count[k()] > 0;
  }
  bool fill_zone() const { return fill_bottom() > 0.0f && fill_present(); }
};

// Calls f for every rectangular area, then every circle, that the section
// line cuts, with its cut; a cut reaching off every plan is passed over.
template <class F>
void for_each_cut_area(std::int32_t kind, float c, const AreaCornerTable& corner_x, const AreaCornerTable& corner_y,
                       const AreaRadiusTable& radius, F f) {
  const auto visit = [&](std::int32_t a) {
    float s1 = 0.0f;
    float s2 = 0.0f;
    if (cut_area_with_section(kind, c, a, corner_x, corner_y, radius, s1, s2) && plan_length(s1) &&
        plan_length(s2))
      f(AreaView{a}, s1, s2);
  };
  for (std::int32_t i = 1; i <= task.rect_area_count; ++i) visit(i);
  for (std::int32_t i = 1; i <= task.circ_area_count; ++i) visit(-i);
}

// A load block's value, placed once every block is drawn, so that it finds
// their room taken.
struct LoadLabel {
  std::string text;
  float smin, smax, foot, top;  // the block
};

// The value above its block or, where that has no room, beside the block's
// foot, right then left; over nothing drawn, right of x_start (a result
// section's legend, drawn later, lies left of its ground line). Left out
// where none of these has room.
void draw_load_label(const LoadLabel& label, std::int32_t colour, float x_start) {
  std::string text = label.text;
  decimal_comma(text.data(), static_cast<std::int32_t>(text.size()));
  const DeviceBox box = text_box_on_device(0, 0, 0.0f, 0.0f, 2, text, 0, 1);
  if (box.empty()) return;
  const float gap = printed_letter_height_on_device(0) / 4.0f;
  // Where the text's box lies from the point it is drawn at.
  const float to_left = box.xmin - map_x(0.0f), to_foot = box.ymin - map_y(0.0f), width = box.xmax - box.xmin;
  const float left = map_x(label.smin), right = map_x(label.smax);
  const float above = unmap_y(map_y(label.top) + gap - to_foot);
  const float beside = unmap_y(map_y(label.foot) + gap - to_foot);
  auto from = [&](float box_left) { return unmap_x(box_left - to_left); };
  const std::vector<TextSpot> spots = {
      {from(left), above}, {from(right - width), above}, {from(right + gap), beside}, {from(left - gap - width), beside}};
  const float device_start = map_x(x_start);
  draw_text_where_free(spots, text, colour, 0, -1e30f, [&](const DeviceBox& b) { return b.xmin >= device_start; });
}

// The loads of the section's steps on each area, summed (positive parts,
// half of a linearly varying load).
float area_load(const AreaView& v, std::int32_t first, std::int32_t last) {
  float q = 0.0f;
  for (std::int32_t s = first; s <= last; ++s) {
    if (v.rect()) {
      if (task.rect_load_v[v.k()][s] > 0.0f) q += task.rect_load_v[v.k()][s];
      if (task.rect_tri_load_v[v.k()][s] > 0.0f) q += 0.5f * task.rect_tri_load_v[v.k()][s];
    } else if (task.circ_load_v[v.k()][s] > 0.0f) {
      q += task.circ_load_v[v.k()][s];
    }
  }
  return q;
}

// The fill zone and the columns of a cut column field, and the fill's name
// for the label area or the selected circle.
void draw_improvement_zones(const AreaView& v, float s1, float s2, std::int32_t label_area, float z0) {
  const PictureColours& pc = program_state;
  const float w = std::fabs(s2 - s1);
  const float smin = std::min(s1, s2);
  const bool fill_zone = v.fill_zone();
  if (fill_zone) {
    const float top = z0 - v.fill_top();
    const float bottom = z0 - v.fill_bottom();
    const std::int32_t selected_outline = v.rect() ? pc.colour_title : colour_selected;
    draw_cut_block(s1, top, s2, top, bottom, v.selected() ? selected_outline : pc.colour_load_areas,
                   v.rect() ? pc.colour_title : colour_block, 2);
  }
  if (v.has_columns()) {
    // Slots of about 1.8 m, each column filling its middle third.
    const std::int32_t count = std::max(whole_part_at_most(w / 1.8f + 0.5f, max_cut_column_slots), 1);
    const float slot = w / static_cast<float>(count);
    const float top = z0 - v.column_top();
    const float bottom = z0 - v.column_bottom();
    const std::int32_t outline = v.selected() ? colour_selected : pc.colour_load_areas;
    for (std::int32_t j = 1; j <= count; ++j) {
      const float left = smin + slot / 3.0f + static_cast<float>(j - 1) * slot;
      draw_cut_block(left, top, left + slot / 3.0f, top, bottom, outline, colour_column, 1);
    }
  }
  if (!fill_zone) return;
  const std::string name = cp1252("Schüttung");
  if (v.rect() && v.a == label_area) {
    const float beside = (wm.world_ymax - wm.world_ymin) / 40.0f * 0.25f;
    draw_small_text(std::max(s1, s2) + beside, z0 - v.fill_bottom(), name, pc.colour_title, 0);
  } else if (!v.rect() && v.selected()) {
    draw_small_text(smin, z0 - v.fill_bottom(), name, colour_selected, 1);
  }
}

// The improvement depth that the dialog edits, dimensioned beside the
// selected field.
void draw_edited_depth(const AreaView& v, float s1, float s2) {
  if (!v.selected()) return;
  const std::int32_t state = program_state.dialog_state;
  float value = 0.0f;
  if (state == 1 && v.fill_zone()) {
    value = v.fill_top();
  } else if (state == 2 && v.fill_zone()) {
    value = v.fill_bottom();
  } else if (state == 3 && v.has_columns()) {
    value = v.column_top();
  } else if (state == 4 && v.has_columns()) {
    value = v.column_bottom();
  } else {
    return;
  }
  const float smin = std::min(s1, s2);
  draw_dimension_line(3, smin, 0.0f, smin, -value, smin - std::fabs(s2 - s1) / 2.0f, program_state.colour_axes,
                      padded(format_fixed(value, 7, 2)));
}

}  // namespace

bool cut_area_with_section(const std::int32_t& kind, const float& c, const std::int32_t& a,
                           const AreaCornerTable& corner_x, const AreaCornerTable& corner_y,
                           const AreaRadiusTable& radius, float& s1, float& s2) {
  if (a > 0) return cut_quadrilateral(kind, c, a, corner_x, corner_y, s1, s2);
  if (a < 0) return cut_circle(kind, c, -a, radius[-a], s1, s2);
  return false;
}

void cut_load_areas_with_section(const std::int32_t& kind, const std::int32_t& /*area*/, const float& yc,
                                 const float& xc, const float& z0, const std::int32_t& n, const float* x,
                                 const float* y) {
  const float c = kind == 1 ? yc : xc;
  for_each_cut_area(kind, c, task.rect_corner_x, task.rect_corner_y, task.circ_radius,
                    [&](const AreaView& v, float s1, float s2) {
                      const std::int32_t outline = v.selected() ? colour_selected : program_state.colour_load_areas;
                      const float bottom = z0 - v.level();
                      if (v.excavation()) {
                        draw_excavation(s1, s2, bottom, n, x, y, z0, outline, colour_block);
                        return;
                      }
                      // A foundation lies in the ground, from its surface down to the area's level.
                      const std::int32_t fill = v.rect() && program_state.colour_mode != 1 ? 3 : 1;
                      draw_cut_block(s1, ground_height_at(s1, n, x, y, z0), s2, ground_height_at(s2, n, x, y, z0),
                                     bottom, outline, colour_block, fill);
                    });
}

void draw_section_improvement(const std::int32_t& kind, const std::int32_t& pass, const std::int32_t& label_area,
                              const float& yc, const float& xc, const float& z0, const std::int32_t& /*n*/,
                              const float* /*x*/, const float* /*y*/) {
  const float c = kind == 1 ? yc : xc;
  for_each_cut_area(kind, c, calc_work.column_field_x, calc_work.column_field_y, calc_work.column_field_radius,
                    [&](const AreaView& v, float s1, float s2) {
                      if (pass == 1) draw_improvement_zones(v, s1, s2, label_area, z0);
                      if (pass == 2) draw_edited_depth(v, s1, s2);
                    });
}

void draw_section_load_blocks(const std::int32_t& kind, const std::int32_t& section, const std::int32_t& mode,
                              const AreaCornerTable& corner_x, const AreaCornerTable& corner_y,
                              const AreaRadiusTable& radius, const std::int32_t& n, const float* x, const float* y,
                              const float& z0, const std::int32_t& text_colour, const std::int32_t& outline_colour) {
  const PictureState& ps = program_state;
  const float c = kind == 1 ? task.section_x_coord[section] : task.section_y_coord[section];
  const std::int32_t step = kind == 1 ? task.section_x_load_step[section] : task.section_y_load_step[section];
  const std::int32_t value_kind = kind == 1 ? task.section_x_value_kind[section] : task.section_y_value_kind[section];
  // Values of the step show its loads; totals, and their changes with
  // depth, the loads of all steps up to it.
  const std::int32_t last = std::clamp(step, 0, max_load_steps);
  const std::int32_t first = value_kind == 1 || value_kind == 3 ? std::max(last, 1) : 1;

  float qmax = 0.0f;
  for (std::int32_t i = 1; i <= task.rect_area_count; ++i) qmax = std::max(qmax, area_load(AreaView{i}, first, last));
  for (std::int32_t i = 1; i <= task.circ_area_count; ++i) qmax = std::max(qmax, area_load(AreaView{-i}, first, last));
  const float window_height = wm.world_ymax - wm.world_ymin;
  // Without any load the blocks stay flat.
  const float hs = qmax > 0.0f ? window_height / 10.0f / qmax : 0.0f;

  const float wide_enough = (wm.world_xmax - wm.world_xmin) * 0.125f;
  std::vector<LoadLabel> labels;
  float widest = -1.0f;
  LoadLabel widest_label;
  const std::string fill_name = cp1252("Schüttung");
  const std::string column_name = cp1252("Säulen");

  for_each_cut_area(kind, c, corner_x, corner_y, radius, [&](const AreaView& v, float s1, float s2) {
    if (mode == 2 && !v.improved()) return;
    const float smin = std::min(s1, s2);
    const float ht = mode == 1 ? std::min(z0 + 4.0f, z0 + window_height / 20.0f) : z0 - v.column_top();
    if (v.excavation()) {
      if (ps.colour_mode == 1)
        draw_excavation(s1, s2, mode == 1 ? z0 - v.level() : z0 - v.column_top(), n, x, y, z0, outline_colour,
                        colour_excavation);
    } else {
      const float hb = mode == 1 ? z0 - v.level() : z0 - v.column_bottom();
      const std::int32_t fill = mode == 1 ? 1 : ps.colour_mode != 1 ? 0 : ps.report_picture == 1 ? 5 : 10;
      draw_cut_block(s1, ht, s2, ht, hb, outline_colour, colour_block, fill);
    }
    if (mode == 1) {
      const float q = area_load(v, first, last);
      const float top = ht + q * hs;
      set_current_point(s1, ht);
      draw_line_world(s1, top, outline_colour);
      draw_line_world(s2, top, outline_colour);
      draw_line_world(s2, ht, outline_colour);
      note_picture_room(world_box_on_device(s1, ht, s2, top));
      const LoadLabel label{padded(format_fixed(q, 5, 1) + " (kN/m2)"), smin, std::max(s1, s2), ht, top};
      const float width = std::fabs(s2 - s1);
      if (width > wide_enough) labels.push_back(label);
      if (width > widest) {
        widest = width;
        widest_label = label;
      }
      return;
    }
    draw_small_text(smin, z0 - (v.column_bottom() + v.column_top()) / 2.0f, column_name, text_colour, 0);
    if (v.fill_present()) {
      const float top = z0 - v.fill_top();
      draw_cut_block(s1, top, s2, top, z0 - v.fill_bottom(), outline_colour, 0, 0);
      draw_small_text(smin, z0 - v.fill_bottom(), fill_name, text_colour, 0);
    }
  });
  // At least one load value is shown.
  if (mode == 1 && labels.empty() && widest >= 0.0f) labels.push_back(widest_label);
  for (const LoadLabel& label : labels) draw_load_label(label, outline_colour, n >= 1 ? x[1] : -1e30f);
}

bool section_cuts_load_areas(const std::int32_t& kind, const std::int32_t& section) {
  const float c = kind == 1 ? task.section_x_coord[section] : task.section_y_coord[section];
  bool cut = false;
  for_each_cut_area(kind, c, task.rect_corner_x, task.rect_corner_y, task.circ_radius,
                    [&](const AreaView&, float, float) { cut = true; });
  return cut;
}
