// Contour bands: the two clippers, the band levels, the band colours, the
// drawing order and a full store, on a recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/messages.h"
#include "drawing_fixture.h"
#include "kit/graphics/graphics.h"
#include "pictures/contours/contour_bands.h"

namespace {

struct Corner {
  float x, y;
};
// One expected store entry. The corners are listed in the order in which the clipper stores them,
// since the comparison depends on both the starting corner and the direction.
struct Polygon {
  std::int32_t band;
  std::vector<Corner> corners;
};

// Triangle (0,0), (1,0), (0,1); grid node numbers 1 to 3.
const float grid_x[4] = {0, 0, 1, 0};
// Entry 0 of both tables is a filler, because nodes are numbered from 1.
const float grid_y[4] = {0, 0, 0, 1};
const std::vector<Corner> whole = {{0, 0}, {1, 0}, {0, 1}};

// Gives both clippers the same triangle. The section clipper takes the three corners directly, the
// plan clipper through a list of node numbers: entry 0 is unused, and node 1 is repeated at the
// end to close the outline.
void clip(bool section, const float (&values)[3], float vmin, float vmax, float step) {
  const float v[4] = {0, values[0], values[1], values[2]};
  if (section) {
    clip_section_triangle_bands(grid_x, grid_y, v, vmin, vmax, step);
  } else {
    const std::int32_t tri[5] = {0, 1, 2, 3, 1};
    clip_triangle_contour_bands(10, grid_x, grid_y, v, tri, vmin, vmax, step);
  }
}

void expect_store(const std::vector<Polygon>& want) {
  const ContourPolygonStore& s = contour_polygon_store;
  // Stops here when the number differs, so that the loop does not compare slots that were never
  // filled. Slots count from 1, but the corners within a slot from 0.
  ASSERT_EQ(s.poly_count, static_cast<std::int32_t>(want.size()));
  for (std::size_t p = 0; p < want.size(); ++p) {
    const std::int32_t slot = static_cast<std::int32_t>(p) + 1;
    SCOPED_TRACE(slot);
    EXPECT_EQ(s.poly_level[slot], want[p].band);
    ASSERT_EQ(s.poly_nvert[slot], static_cast<std::int32_t>(want[p].corners.size()));
    for (std::size_t i = 0; i < want[p].corners.size(); ++i) {
      EXPECT_NEAR(s.poly_vx[slot][i], want[p].corners[i].x, 1e-6f) << "corner " << i + 1;
      EXPECT_NEAR(s.poly_vy[slot][i], want[p].corners[i].y, 1e-6f) << "corner " << i + 1;
    }
  }
}

class ContourBands : public ::testing::Test {
 protected:
  // The store and the message list are global. Both are emptied so that slots and warnings can be
  // counted from the start.
  void SetUp() override {
    rec_ = drawing_test::use_device(100, 100, 0);
    contour_polygon_store.poly_count = 0;
    contour_polygon_store.slot_limit = contour_store_capacity;
    clear_reported_messages(0);
  }
  // Runs after a failed test too, so that the small limit set by the full-store test does not
  // reach the others.
  void TearDown() override { contour_polygon_store.slot_limit = contour_store_capacity; }
  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
};

TEST_F(ContourBands, ClippersStoreTheWholeTriangleAndThePartAboveEachLevel) {
  // vmin is 0 and the step 1 in all cases, which puts the levels at -0.5, 0.5, 1.5 and so on. Plan
  // band k starts at k - 0.5: the values 2.6 to 3.0 all lie in band 3. The section numbers its
  // bands one higher.
  struct Case {
    const char* name;
    bool section;
    float values[3];
    float vmax;
    std::vector<Polygon> want;
  };
  // For the corner values 1.5, 1.5 and 0 the level 0.5 is met at 0.5 / 1.5 of the way from the
  // zero corner (0, 1) to (1, 0), which is the point (1/3, 2/3).
  const float third = 1.0f / 3.0f;
  const Case cases[] = {
      {"one band", false, {2.6f, 2.8f, 3.0f}, 10, {{3, whole}}},
      {"all zero", false, {0, 0, 0}, 10, {{0, whole}}},
      {"one corner above: corner twice", false, {0, 0, 1}, 1,
       {{0, whole}, {1, {{0, 1}, {0.5f, 0.5f}, {0, 0.5f}, {0, 1}}}}},
      {"two corners above", false, {1.5f, 1.5f, 0}, 1,
       {{0, whole}, {1, {{1, 0}, {third, 2 * third}, {0, 2 * third}, {0, 0}}}, {2, {{0, 0}, {1, 0}}}}},
      {"edge on the level, corner above", false, {0.5f, 0.5f, 1}, 1,
       {{0, whole}, {1, {{0, 1}, {0, 0}, {1, 0}}}, {1, whole}}},
      {"section, one corner above", true, {0, 0, 1}, 1, {{1, whole}, {2, {{0, 1}, {0, 0.5f}, {0.5f, 0.5f}}}}},
      {"section, two corners above", true, {1, 1, 0}, 1,
       {{1, whole}, {2, {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0}}}}},
      {"section, first band is 1", true, {0.1f, 0.2f, 0.3f}, 1, {{1, whole}}},
      {"below the first level", false, {-0.6f, -0.7f, -0.8f}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clippers append to the store, so each case has to start from an empty one.
    contour_polygon_store.poly_count = 0;
    clip(c.section, c.values, 0.0f, c.vmax, 1.0f);
    expect_store(c.want);
  }
}

TEST_F(ContourBands, LevelsAreAccumulatedAndStopWhenTheyStopGrowing) {
  // 0.75000006 is the eighth level summed in 4-byte floats from -0.05 by 0.1;
  // computed as 0.05 + 7 * 0.1 the level would lie below the value.
  clip(false, {0.75000006f, 0.75000006f, 0.75000006f}, 0.0f, 10.0f, 0.1f);
  expect_store({{7, whole}});
  // A step lost in the values: the level sum does not grow, nothing is cut.
  contour_polygon_store.poly_count = 0;
  // Floats near 1e8 lie 8 apart, so adding a step of 1 gives the same number again. A walk that
  // only waited for the level to pass vmax would never end.
  clip(false, {2e8f, 2e8f, 3e8f}, 1e8f, 4e8f, 1.0f);
  clip(true, {2e8f, 2e8f, 3e8f}, 1e8f, 4e8f, 1.0f);
  EXPECT_EQ(contour_polygon_store.poly_count, 0);
}

TEST_F(ContourBands, LevelColoursRunFromBlueOverGreenToRedOrLightToDarkGrey) {
  // With n = 4 blue is band 1, green band 3 and red band 4. Band 2 lies halfway between blue and
  // green and gets 127.5 of each.
  struct Case {
    std::int32_t mode, n, band;
    float r, g, b;  // component values before division by 256
  };
  const Case cases[] = {
      {1, 4, 4, 255, 0, 0},   {1, 4, 1, 0, 0, 255},      {1, 4, 2, 0, 127.5f, 127.5f},  {1, 4, 3, 0, 255, 0},
      {1, 2, 2, 255, 0, 0},   {1, 2, 1, 0, 0, 255},      {1, 0, 0, 0, 255, 0},
      {2, 4, 4, 40, 40, 40},  {2, 4, 1, 220, 220, 220},  {2, 1, 1, 40, 40, 40},  {2, 0, 0, 130, 130, 130},
      // bands 0 and n + 1 in the colours of bands 1 and n
      {1, 4, 0, 0, 0, 255},   {1, 2, 3, 255, 0, 0},      {1, 1, 2, 0, 0, 255},
      {2, 2, 0, 220, 220, 220},                          {2, 4, 5, 40, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " n " << c.n << " band " << c.band);
    program_state.colour_mode = c.mode;
    set_level_colour(c.n, c.band);
    // Band b is defined as colour 61 + b, so band 0 has colour 61. The drawing test below
    // recognises the bands by these numbers.
    const kit::graphics::Rgb got = kit::graphics::colour_definition(61 + c.band);
    EXPECT_NEAR(got.r * 256.0f, c.r, 1e-3f);
    EXPECT_NEAR(got.g * 256.0f, c.g, 1e-3f);
    EXPECT_NEAR(got.b * 256.0f, c.b, 1e-3f);
  }
}

TEST_F(ContourBands, PlanDrawsBandByBandAndSectionEachPolygonOnce) {
  // Slots of bands 2, 0, 1, 5 (5 lies above n + 1 = 4).
  const std::int32_t bands[] = {2, 0, 1, 5};
  ContourPolygonStore& s = contour_polygon_store;
  for (const std::int32_t b : bands) {
    // Slot 0 is not used, so the count is raised first and then serves as the slot number.
    const std::int32_t p = ++s.poly_count;
    // Only the first three entries are corners, as poly_nvert says; the fourth is a filler.
    s.poly_vx[p] = {10, 15, 10, 0};
    s.poly_vy[p] = {10, 10, 20, 0};
    s.poly_nvert[p] = 3;
    s.poly_level[p] = b;
  }
  // Polygons are looked at alone, so other primitives on the device do not disturb the order. The
  // order matters because the part above a level is stored besides the whole triangle and has to
  // be painted over it.
  auto drawn = [&] {
    std::vector<std::int32_t> out;  // kit colours in drawing order
    for (const auto& pr : rec_->primitives())
      if (pr.kind == kit::graphics::PrimitiveKind::polygon) out.push_back(pr.colour_index);
    return out;
  };
  const std::vector<std::int32_t> in_band_order = {61, 62, 63};  // slots 2, 3, 1
  draw_plan_contour_bands(2);
  EXPECT_EQ(drawn(), in_band_order);
  EXPECT_EQ(s.poly_nvert[1], 3);  // the plan leaves the store as it is

  // Without this the polygons of the plan would be listed again with those of the section.
  rec_->clear();
  // The flushes are compared as a difference, so the count need not start at 0. One flush is
  // expected for each of the three polygons drawn.
  const int flushes = rec_->flushes();
  draw_section_contour_bands(2);
  EXPECT_EQ(drawn(), in_band_order);
  EXPECT_EQ(rec_->flushes() - flushes, 3);
  // The section sets the corner count of a polygon to 0 once it is drawn, which is why the plan
  // has to be drawn first here. The slot of band 5 is not drawn and keeps its 3 corners.
  EXPECT_EQ(s.poly_nvert[1], 0);
  EXPECT_EQ(s.poly_nvert[4], 3);
}

TEST_F(ContourBands, AFullStoreKeepsWhatItHoldsAndWarnsOnce) {
  // Each call below yields two polygons, of bands 0 and 1. The second call gets its band 0 into
  // slot 3 and loses its band 1, and the third loses both: three polygons refused, but a single
  // warning.
  contour_polygon_store.slot_limit = 3;
  clip(false, {0, 0, 1}, 0.0f, 1.0f, 1.0f);  // two polygons
  clip(false, {0, 0, 1}, 0.0f, 1.0f, 1.0f);  // one more fits
  clip(false, {0, 0, 1}, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(contour_polygon_store.poly_count, 3);
  EXPECT_EQ(contour_polygon_store.poly_level[3], 0);
  std::int32_t warnings = 0;
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
    if (reported_messages.reported_codes[i] == 5270) ++warnings;
  EXPECT_EQ(warnings, 1);
  // The polygons already held can still be drawn after the store has run full.
  draw_plan_contour_bands(10);
  std::size_t polygons = 0;
  for (const auto& pr : rec_->primitives()) polygons += pr.kind == kit::graphics::PrimitiveKind::polygon ? 1u : 0u;
  EXPECT_EQ(polygons, 3u);
}

TEST_F(ContourBands, ARangeNeedingMoreBandsThanAPictureShowsIsNotPlaced) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float vmin, vmax, step;
    bool placed;
    std::int32_t n;
  };
  // Bands change halfway between whole steps: 511.4 still lies in band 511, which ends at 511.5,
  // while 511.6 needs band 512. The step of one ulp is 2^-23 and would divide the range from 1 to
  // 2 into 8388608 bands. Near 1e8 a step of 1 is lost in the spacing of 8 between floats.
  const Case cases[] = {
      {"the most bands", 0.0f, 511.4f, 1.0f, true, most_contour_bands},
      {"one band more", 0.0f, 511.6f, 1.0f, false, 0},
      {"far more", 0.0f, 600.0f, 1.0f, false, 0},
      {"no number", 0.0f, nan, 1.0f, false, 0},
      {"lowest no number", nan, 5.0f, 1.0f, false, 0},
      {"infinite", 0.0f, inf, 1.0f, false, 0},
      {"from minus infinity", -inf, 5.0f, 1.0f, false, 0},
      {"1e30", -5000.0f, 1e30f, 10000.0f, false, 0},
      {"step 0", 0.0f, 5.0f, 0.0f, false, 0},
      {"negative step", 0.0f, 5.0f, -1.0f, false, 0},
      {"step no number", 0.0f, 5.0f, nan, false, 0},
      {"step of one ulp", 1.0f, 2.0f, std::nextafter(1.0f, 2.0f) - 1.0f, false, 0},
      {"10^9 steps", 0.0f, 1e9f, 1.0f, false, 0},
      {"values beyond what steps can count", 1e8f, 1e8f + 16.0f, 1.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading :: selects the band type of the global namespace; without it the name would mean
    // the fixture class.
    const ::ContourBands b = place_band_levels(c.vmin, c.vmax, c.step);
    EXPECT_EQ(b.placed, c.placed);
    EXPECT_EQ(b.n, c.n);
  }
}

TEST_F(ContourBands, AClipperWalksNoLevelAboveTheHighestBandAPictureDraws) {
  // Levels a step apart over 10^9: the walk ends after the highest band
  // drawn instead of running through every level.
  for (const bool section : {false, true}) {
    SCOPED_TRACE(section ? "section" : "plan");
    contour_polygon_store.poly_count = 0;
    // A float sum growing by 1 stalls only at 2^24, so without an upper band the walk would pass
    // through some 16.8 million levels.
    clip(section, {0.0f, 1e9f, 1e9f}, 0.0f, 1e9f, 1.0f);
    // The lower limit shows that the walk does reach the highest bands. The upper one leaves a
    // small margin, since plan and section start at different band numbers.
    EXPECT_GT(contour_polygon_store.poly_count, most_contour_bands);
    EXPECT_LE(contour_polygon_store.poly_count, most_contour_bands + 4);
  }
}

}  // namespace
