#pragma once
// Filled bands of equal value: triangles cut at equally spaced levels into
// the polygons above each level, kept in one program-wide store with their
// band index, and drawn band by band so that higher bands cover lower ones.
#include <array>
#include <cstdint>
#include <string>

#include "task/task_data/limits.h"

inline constexpr std::int32_t contour_store_capacity = 528000;

struct ContourPolygonStore {
  std::int32_t poly_count;  // slots in use; pictures reset it before filling
  Table<std::array<float, 4>, contour_store_capacity + 1> poly_vx;  // corners 1..4 at [0..3]
  Table<std::array<float, 4>, contour_store_capacity + 1> poly_vy;
  Table<std::int32_t, contour_store_capacity + 1> poly_nvert;  // 2 to 4; 0 once drawn
  Table<std::int32_t, contour_store_capacity + 1> poly_level;  // band index, 0 and up
  // Slots usable; lower only to try a full store.
  std::int32_t slot_limit = contour_store_capacity;
};

inline ContourPolygonStore contour_polygon_store;

// Plan clipper: the triangle of grid nodes tri[1..3] (tri[4] = tri[1], tri[0]
// unused) of the grid x, y, v indexed by node number. Defines the colour of
// every band it stores.
void clip_triangle_contour_bands(const std::int32_t& n, const float* x, const float* y, const float* v,
                                 const std::int32_t* tri, const float& vmin, const float& vmax, const float& step);
// Section clipper: corners x[1..3], y[1..3] with values v[1..3]; its levels
// lie one step lower than the plan clipper's.
void clip_section_triangle_bands(const float* x, const float* y, const float* v, const float& vmin, const float& vmax,
                                 const float& step);
// The most bands a picture draws. Beyond it neighbouring bands share one
// colour on the devices' 8-bit components, so the picture could not show
// them apart, while every triangle would still be walked over every level.
inline constexpr std::int32_t most_contour_bands = 512;
// Shown instead of the bands of a range that needs more of them, or whose
// levels 4-byte floats cannot count (values infinite or not a number, a
// step of 0 or too small for the values).
inline constexpr std::int32_t too_many_bands_message = 5271;

// Bands of one step width: n levels from vmin (the first level less half
// a step) up to vmax. A range that would need more than the most bands, or
// whose levels cannot be counted, is not placed: n is 0 then, and nothing
// is to be drawn. lowest and highest are the values the bands were placed
// over.
struct ContourBands {
  std::int32_t n = 0;
  float vmin = 0.0f;
  float vmax = 0.0f;
  float step = 0.0f;
  bool placed = true;
  float lowest = 0.0f;
  float highest = 0.0f;
};

// Adds step to v; false, leaving v alone, once the sum no longer grows.
bool advance_band_level(float& v, const float& step);
// Of the candidate steps largest, then largest/2, /5, /10 and so on per
// decade while the decade's start stays above 0.001, the one whose band
// count over vmin..vmax lies nearest to wanted, the first among equals.
float choose_band_step(const float& vmin, const float& vmax, const float& largest, const double& wanted);
// The levels of bands of width step over vmin..vmax, the first on a
// multiple of step at or above vmin.
ContourBands place_band_levels(const float& vmin, const float& vmax, const float& step);

// Whether a legend's values are the lower or the upper bounds of their
// bands; the label says so ("ab", "bis").
enum class LegendBound { lower, upper };

// The label of the legend row of band `band` of b, whose bound is u: the
// bound's word and u with format F9.2, leading blanks dropped, in 17
// characters or more, a NUL after the text (at the 14th at the earliest).
// Band 0 shares band 1's colour and band n + 1 band n's: a plan's row of
// band 1 reads "unter" its upper bound, a section's row of band n "über"
// its lower bound. With one band its colour paints every value: its row
// reads "ab" the lowest (a plan) or "bis" the highest value (a section).
std::string band_legend_label(const ContourBands& b, const std::int32_t& band, const float& u, LegendBound bound);
// The report's legend on the raster, a box every `every` bands from row 60
// down in steps of 15, each labelled at its right. A legend that would
// reach the caption draws its rows closer, down to 10.5 apart; rows that
// still do not fit above the caption are left out, and text record
// cut_short_record takes the last row that fits unless it is 0.
void draw_raster_band_legend(const ContourBands& b, const std::int32_t& every, const std::int32_t& cut_short_record,
                             LegendBound bound);

// A contour picture's drawing: from x0 to x1 and from its foot y0 up to
// y1, and, with blocks (a section cutting load areas), the load blocks
// standing on z0, as high as a tenth of the window and up to 4 m or a
// twentieth of the window more, with the load's value above them.
struct DrawingExtent {
  float x0, x1, y0, y1, z0;
  bool blocks;
};

// The texts a contour picture's drawing keeps clear of besides its legend:
// the second title at raster row 45, and the caption at the world point
// caption_x of the window's width right of its left edge, a tick's length
// above its foot.
struct DrawingTexts {
  std::string second_title;
  std::string caption;
  float caption_x = 0.0f;
};

// Keeps the window when the drawing lies clear of the legend, the titles,
// the caption and the axis labels; else makes it smaller (never on a
// picture to scale) and moves it as little as puts it between them. The
// legend is the raster legend of b whose labels name the given bound.
void keep_drawing_clear_of_texts(const DrawingExtent& d, const DrawingTexts& texts, const ContourBands& b,
                                 LegendBound bound);

// Defines kit colour 61 + i for band i of n (blue to red, or light to dark
// grey); bands 0 and n + 1 take the colours of bands 1 and n.
void set_level_colour(const std::int32_t& n, const std::int32_t& i);
// Draws the stored polygons of bands 0 to n + 1, each band over the lower.
void draw_plan_contour_bands(const std::int32_t& n);
// Draws every stored polygon once in its band, flushing after each, and
// marks it drawn.
void draw_section_contour_bands(const std::int32_t& n);
