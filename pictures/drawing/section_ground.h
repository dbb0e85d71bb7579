#pragma once
// The ground of a vertical section parallel to the x axis: the layers
// sampled through the triangle mesh along the line, their colours, bands,
// boundary lines and names, and the load areas and their improvement cut
// by the line.
#include <cstdint>

#include "task/task_data/limits.h"

inline constexpr std::int32_t max_section_samples = 21;
inline constexpr std::size_t section_sample_slots = max_section_samples + 1;

// The samples of the section drawn last, kept for the section helpers and
// the graphic editor; heights are y = -depth.
struct SectionSamples {
  std::int32_t sample_count;                     // 0..21
  Table<float, section_sample_slots> sample_x;   // abscissas, samples 1..n
  // [boundary 0..20][sample]: row 0 is the ground line
  Table2<float, layer_rows, section_sample_slots> sample_height;
  Table<float, section_sample_slots> sample_gw_before;  // groundwater, heights
  Table<float, section_sample_slots> sample_gw_after;
};

inline SectionSamples section_samples;

// The box of the profiles: plan x and the depths of all their boundaries.
struct SectionDataBox {
  float xmin;
  float xmax;
  float zmin;
  float zmax;
};

// Colours of layers 1..layer_count by their unloading modulus in percent
// of the largest modulus (all 0 when no layer has a modulus).
void set_layer_colour_values();

// The data box of the task's profiles on a plan (a point at 0, 0 without
// such profiles); levels off every plan are left out.
SectionDataBox find_section_data_box();

// The data box (returned, for the sampling) as heights y = -depth, widened
// where it has no size.
SectionDataBox find_section_height_box(float& xmin, float& xmax, float& ymin, float& ymax);

// A box that is a point is widened by 1 on every side; then a range of no
// size by 1 on each side.
void widen_empty_box(float& xmin, float& xmax, float& ymin, float& ymax);

// Samples the ground along y = yc at 22 abscissas from xmin - s in steps of
// s = (xmax - xmin)/20; abscissas outside the mesh give no sample.
void sample_section_ground(const float& yc, const float& xmin, const float& xmax);

// Bands of layers 1..layer_count, filled solid in colour fill_base + k and
// outlined in outline_colour, or in the band's own colour for
// band_own_colour.
inline constexpr std::int32_t band_own_colour = -1;
void draw_section_layer_bands(const std::int32_t& fill_base, const std::int32_t& outline_colour);

// The boundaries 0..layer_count through the samples in the title colour.
void draw_section_boundary_lines();

// The column fields of every area, then the improvement zones, the cut load
// areas and the depth label being edited, all along y = yc over the ground
// line of the samples.
void draw_section_load_areas(const std::int32_t& label_area, const float& yc, const float& z0);

// Each layer's name in the middle of its band where it is thickest or,
// where the name has no room there, at the next thickest sample that gives
// it room (inside the picture, between the band's boundaries, over no text
// or area drawn before it); a layer without thickness anywhere, or without
// room for its name, is not named.
void draw_section_layer_names();
