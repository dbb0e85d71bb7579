// The result contour plan on the calculation page and in the report: band
// choice, legends, rigid areas, faulty work files, and one calculated task
// drawn into a frame and both WMF copies.
#include "pictures/contours/result_contour_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "calculation/calculation_points.h"
#include "calculation/results_file.h"
#include "common/record_io.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/svg.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "pictures/contours/contour_bands.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/result_pictures.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/pictures/report_copies.h"
#include "tests/support/test_env.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

namespace {

TaskModel& tm = task_model;

// Settlement in cm at a plan point, for the setting's load step.
using Field = std::function<float(float x, float y)>;

// Records of the results work file, six values each.
using Records = std::vector<std::array<float, 6>>;

// The layout the calculation writes: per area its regular grid, then its
// isoline grid (flexible areas only), every point with one record per load
// step. Other steps than the setting's hold 1 m, the step settlement half
// the total, so that a picture taking the wrong value shows it.
Records results_records(const Field& cm) {
  Records out;
  const std::int32_t steps = tm.load_step_count;
  auto point = [&](float x, float y) {
    for (std::int32_t s = 1; s <= steps; ++s) {
      const float total = s == tm.isoline_load_step[1] ? cm(x, y) / 100.0f : 1.0f;
      out.push_back({x, y, 0.5f * total, total, 0.0f, 0.0f});
    }
  };
  const CalcPointSetup& g = calc_point_setup;
  for (std::int32_t a = 1; a <= tm.rect_area_count; ++a) {
    for (std::int64_t p = 0; p < rect_result_grid_points(a); ++p) point(-50.0f, -50.0f);
    if (g.isoline_grid_rect[a] != 1 || tm.load_area_stiffness != 1) continue;
    const float x1 = tm.rect_corner_x[1][a], y1 = tm.rect_corner_y[1][a];
    const float ux = (tm.rect_corner_x[2][a] - x1) / static_cast<float>(g.isoline_grid_rect_n12[a]);
    const float uy = (tm.rect_corner_y[2][a] - y1) / static_cast<float>(g.isoline_grid_rect_n12[a]);
    const float vx = (tm.rect_corner_x[4][a] - x1) / static_cast<float>(g.isoline_grid_rect_n14[a]);
    const float vy = (tm.rect_corner_y[4][a] - y1) / static_cast<float>(g.isoline_grid_rect_n14[a]);
    for (std::int32_t r = 0; r <= g.isoline_grid_rect_n12[a]; ++r)
      for (std::int32_t c = 0; c <= g.isoline_grid_rect_n14[a]; ++c)
        point(x1 + static_cast<float>(c) * vx + static_cast<float>(r) * ux,
              y1 + static_cast<float>(c) * vy + static_cast<float>(r) * uy);
  }
  for (std::int32_t k = 1; k <= tm.circ_area_count; ++k)
    for (std::int64_t p = 0; p < circ_result_grid_points(k); ++p) point(-50.0f, -50.0f);
  return out;
}

void write_results(const Records& records) {
  RecordWriter out(results_work_file_path);
  for (const auto& r : records) out.write_record(r[0], r[1], r[2], r[3], r[4], r[5]);
  ASSERT_TRUE(out.close());
}

// Rectangle 1 over [0, 10] x [0, 6] (side 1-2 along x) alone in the
// setting, of step 2 of two; its isoline grid 4 by 2.
void set_task(std::int32_t wanted) {
  calc_test::set_ground();
  calc_test::set_rect(1, 0.0f, 0.0f, 10.0f, 6.0f);
  tm.load_step_count = 2;
  calc_test::set_isoline_setting(2, wanted, false);
  calc_point_setup.isoline_grid_rect[1] = 1;
  calc_point_setup.isoline_grid_rect_n12[1] = 4;
  calc_point_setup.isoline_grid_rect_n14[1] = 2;
}

// Linear along x from `low` at x = 0 to `high` at x = 10.
Field along_x(float low, float high) {
  return [=](float x, float) { return low + (high - low) / 10.0f * x; };
}

std::int32_t times_reported(std::int32_t code) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i) n += reported_messages.reported_codes[i] == code;
  return n;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(std::string(" \0", 2));
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(std::string(" \0", 2)) - first + 1);
}

// What a picture drew, split at its last area outline: the bands before,
// the legend after.
struct Drawn {
  std::vector<std::int32_t> band_colours;    // kit colours of the band polygons
  std::vector<std::int32_t> legend_colours;  // of the legend boxes
  std::vector<float> legend_bottoms;         // device y of each box's lower edge
  std::vector<std::string> legend_texts;     // labels and notes, trimmed
  std::size_t outline_lines = 0;
  bool legend_ends_with_box = false;
  std::size_t legend_first = 0;              // index of the legend's first primitive
};

Drawn split(const PrimitiveList& list, std::int32_t outline_colour) {
  std::size_t last_outline = 0;
  bool any_outline = false;
  Drawn d;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].kind == PrimitiveKind::polyline && list[i].colour_index == outline_colour) {
      last_outline = i;
      any_outline = true;
      ++d.outline_lines;
    }
  d.legend_first = any_outline ? last_outline + 1 : list.size();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Primitive& p = list[i];
    const bool legend = any_outline && i > last_outline;
    if (p.kind == PrimitiveKind::polygon && !legend) d.band_colours.push_back(p.colour_index);
    if (p.kind == PrimitiveKind::polygon && legend) {
      d.legend_colours.push_back(p.colour_index);
      float bottom = p.points[0].y;
      for (const auto& q : p.points) bottom = std::min(bottom, q.y);
      d.legend_bottoms.push_back(bottom);
      d.legend_ends_with_box = true;
    }
    if (p.kind == PrimitiveKind::text && legend) {
      d.legend_texts.push_back(trimmed(p.text));
      d.legend_ends_with_box = false;
    }
  }
  return d;
}

// Each box's lower bound, but the first's, of band 1: its colour also
// paints band 0, so that it reads "unter" its upper bound; with a legend of
// every fifth band the first box is not band 1's.
std::vector<std::string> labels(float first, float step, std::int32_t count, bool from_band_1 = true) {
  auto shown = [](float value) {
    std::string t = std::to_string(value);
    t = t.substr(0, t.find('.') + 3);
    t[t.find('.')] = ',';
    return t;
  };
  std::vector<std::string> out;
  for (std::int32_t i = 0; i < count; ++i) {
    const float value = first + step * static_cast<float>(i);
    out.push_back(i == 0 && from_band_1 ? "unter " + shown(value + step) : "ab " + shown(value));
  }
  return out;
}

// A PNG beside the SVG, where a converter is installed.
void write_png(const std::filesystem::path& svg) {
  std::filesystem::path png = svg;
  png.replace_extension(".png");
  const std::string command = "command -v rsvg-convert >/dev/null 2>&1 && rsvg-convert -b white -o '" +
                              png.string() + "' '" + svg.string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0)
    std::system(("convert '" + svg.string() + "' '" + png.string() + "' >/dev/null 2>&1").c_str());
}

class ResultContourPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    master_ = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Kolvane");
    program_state.calc_picture_frame = GMCREATEGRAPHICSFRAME(master_, 0, 0, 600, 400, 0, 1, 0, 1);
    GOPENGINO();
    program_state.main_window_width = 800;
    program_state.main_window_height = 600;
    program_state.colour_title = 15;
    program_state.colour_axes = 14;
    program_state.colour_load_areas = 13;
    std::filesystem::remove(kit::host_path(results_work_file_path));
  }

  // The screen picture into the calculation frame.
  const PrimitiveList& draw_screen() {
    kit::graphics::select_device(nullptr);  // back from a report's device
    program_state.output_device = 0;
    program_state.colour_mode = 1;
    draw_result_contour_plan();
    return kit::graphics::frame_primitives(program_state.calc_picture_frame);
  }
  // The report's copy of setting 1 onto a recording device of its size.
  const PrimitiveList& draw_report() {
    rec_ = drawing_test::use_device(1600, 1104, 2);
    draw_report_result_contours(1);
    return rec_->primitives();
  }
  const PrimitiveList& draw(bool screen) { return screen ? draw_screen() : draw_report(); }
  // Drawn, then split at the area outlines in their colour on that device.
  Drawn draw_split(bool screen) {
    const PrimitiveList& list = draw(screen);
    return split(list, kit_colour(13));
  }

  std::int32_t master_ = 0;
  std::shared_ptr<kit::graphics::RecordingDevice> rec_;
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(ResultContourPlan, TheWantedBandCountChoosesTheStepAndIsReplacedByTheCountDrawn) {
  // 0.3 to 7.6 cm: 10 wanted bands give step 1 and the levels 1, 2, ... 8.
  for (const bool screen : {true, false}) {
    SCOPED_TRACE(screen ? "screen" : "report");
    set_task(10);
    write_results(results_records(along_x(0.3f, 7.6f)));
    program_state.input_modified = 0;
    const std::int32_t undo_entries = undo_buffer.undo_count;
    program_state.picture_id = 4;
    const Drawn d = draw_split(screen);

    EXPECT_EQ(tm.isoline_line_count[1], 8);
    EXPECT_EQ(program_state.input_modified, 0);
    EXPECT_EQ(undo_buffer.undo_count, undo_entries);
    EXPECT_EQ(program_state.picture_id, screen ? 9 : 4);
    EXPECT_EQ(reported_messages.reported_count, 0);
    // bands 0 (below 1 cm) to 7 (7 to 8 cm), drawn band by band; band 8
    // counts but holds nothing
    ASSERT_FALSE(d.band_colours.empty());
    EXPECT_EQ(d.band_colours.front(), 61);
    EXPECT_EQ(d.band_colours.back(), 68);
    EXPECT_TRUE(std::is_sorted(d.band_colours.begin(), d.band_colours.end()));
    EXPECT_EQ(d.outline_lines, 4u);
    EXPECT_EQ(d.legend_colours, (std::vector<std::int32_t>{62, 63, 64, 65, 66, 67, 68, 69}));
    EXPECT_EQ(d.legend_texts, labels(1.0f, 1.0f, 8));
  }
}

// 0.3 to 7.6 cm in bands of 1 cm: band 0 paints 0.3 to 1 cm, in the colour
// of band 1, and the legend's row of that colour says so, on the screen
// and in the report, in colour and in grey.
TEST_F(ResultContourPlan, EachPaintedColoursLegendRowHoldsTheValuesPaintedInIt) {
  const auto range = [](std::int32_t band) {
    return band == 0 ? std::pair{0.3f, 1.0f}
                     : std::pair{static_cast<float>(band), std::min(static_cast<float>(band) + 1.0f, 7.6f)};
  };
  for (const auto& [screen, mode] : {std::pair{true, 1}, std::pair{false, 1}, std::pair{false, 2}}) {
    SCOPED_TRACE(testing::Message() << (screen ? "screen" : "report") << ", colour mode " << mode);
    set_task(10);
    write_results(results_records(along_x(0.3f, 7.6f)));
    program_state.colour_mode = mode;
    const PrimitiveList& list = draw(screen);
    drawing_test::expect_legend_tells_band_ranges(list, split(list, kit_colour(13)).legend_first, range);
  }
  program_state.colour_mode = 1;
}

TEST_F(ResultContourPlan, AWantedCountBeyondEveryCandidateStillTakesTheNearestStep) {
  // No step comes within 10000 of 20000 bands over 0.4 cm; the nearest,
  // 0.001, is taken, and the report finds it too narrow.
  set_task(20000);
  write_results(results_records(along_x(0.3f, 0.7f)));
  const Drawn d = draw_split(false);
  EXPECT_NEAR(tm.isoline_line_count[1], 400, 2);
  EXPECT_EQ(times_reported(5002), 1);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_TRUE(d.band_colours.empty());
  EXPECT_EQ(d.outline_lines, 0u);
}

TEST_F(ResultContourPlan, AFlatResultShowsOutlinesOnTheScreenAndBandZeroInTheReport) {
  set_task(10);
  write_results(results_records([](float, float) { return 3.0f; }));
  const Drawn screen = draw_split(true);
  EXPECT_EQ(times_reported(5002), 1);
  EXPECT_EQ(tm.isoline_line_count[1], 10);  // the range test skips the choice
  EXPECT_TRUE(screen.band_colours.empty());
  EXPECT_TRUE(screen.legend_colours.empty());
  EXPECT_EQ(screen.outline_lines, 4u);

  // Every step gives no band, so 10000 stays: 3 cm lie in band 0 below the
  // first level 10000, and no legend box follows.
  clear_reported_messages(1);
  program_state.error_state = 0;
  const Drawn report = draw_split(false);
  EXPECT_EQ(reported_messages.reported_count, 0);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(tm.isoline_line_count[1], 0);
  EXPECT_EQ(report.band_colours, std::vector<std::int32_t>(16, 61));  // 8 cells of two triangles
  EXPECT_TRUE(report.legend_colours.empty());
  EXPECT_EQ(report.outline_lines, 4u);
}

// The report's one band of a field of one value, or of a range too small
// for any step (step 10000): its row names the lowest value, not a level a
// step away.
TEST_F(ResultContourPlan, AReportsSingleBandTellsTheFieldsValue) {
  struct Case {
    const char* name;
    float low, high;  // along x
    const char* label;
  };
  const Case cases[] = {
      {"all zero", 0.0f, 0.0f, "ab 0,00"},
      {"all -3", -3.0f, -3.0f, "ab -3,00"},
      {"0 to 0.0004", 0.0f, 0.0004f, "ab 0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_task(10);
    write_results(results_records(along_x(c.low, c.high)));
    clear_reported_messages(1);
    program_state.error_state = 0;
    const PrimitiveList& list = draw(false);
    const Drawn d = split(list, kit_colour(13));
    EXPECT_EQ(reported_messages.reported_count, 0);
    EXPECT_EQ(d.legend_texts, std::vector<std::string>{c.label});
    drawing_test::expect_legend_tells_band_ranges(list, d.legend_first,
                                                  [&](std::int32_t) { return std::pair{c.low, c.high}; });
  }
}

TEST_F(ResultContourPlan, RigidRectanglesInterpolateAlikeWhicheverWayTheirCornersRun) {
  calc_test::set_ground();
  CalcWork& w = calc_work;
  const float totals[5] = {0, 0.01f, 0.02f, 0.03f, 0.04f};
  const float steps[5] = {0, 0.005f, 0.007f, 0.002f, 0.009f};
  for (std::int32_t p = 1; p <= 4; ++p) {
    w.char_total_settlement_rect[1][p][3] = totals[p];
    w.char_step_settlement_rect[1][p][3] = steps[p];
  }
  struct Orientation {
    const char* name;
    float x[5], y[5];
  };
  const Orientation orientations[] = {
      {"usual", {0, 0, 10, 10, 0}, {0, 0, 0, 6, 6}},
      {"side 1-2 towards smaller x", {0, 10, 0, 0, 10}, {0, 0, 0, 6, 6}},
      {"corners clockwise", {0, 0, 0, 10, 10}, {0, 0, 6, 6, 0}},
      {"turned by 30 degrees", {0, 2, 10.660254f, 7.660254f, -1}, {0, 1, 6, 11.196152f, 6.196152f}},
  };
  // Fractions along sides 1-2 and 1-4: the four characteristic points, the
  // middle, and two points beyond them.
  const float fractions[][2] = {{0.13f, 0.13f}, {0.13f, 0.87f}, {0.87f, 0.13f}, {0.87f, 0.87f},
                                {0.5f, 0.5f},   {0.0f, 0.0f},   {1.0f, 0.3f}};
  for (const Orientation& o : orientations)
    for (const auto& f : fractions) {
      SCOPED_TRACE(testing::Message() << o.name << " at " << f[0] << ", " << f[1]);
      for (std::int32_t c = 1; c <= 4; ++c) {
        tm.rect_corner_x[c][1] = o.x[c];
        tm.rect_corner_y[c][1] = o.y[c];
      }
      const float x = o.x[1] + f[0] * (o.x[2] - o.x[1]) + f[1] * (o.x[4] - o.x[1]);
      const float y = o.y[1] + f[0] * (o.y[2] - o.y[1]) + f[1] * (o.y[4] - o.y[1]);
      const float t = (f[0] - 0.13f) / 0.74f;  // from point 1 towards point 3
      const float r = (f[1] - 0.13f) / 0.74f;  // from point 1 towards point 2
      auto bilinear = [&](const float* s) {
        const float a = s[1] + (s[2] - s[1]) * r;
        const float b = s[3] + (s[4] - s[3]) * r;
        return a + (b - a) * t;
      };
      float s_step = 0, s_total = 0;
      interpolate_at_characteristic_points(1, 3, x, y, s_step, s_total);
      EXPECT_NEAR(s_total, bilinear(totals), 2e-6f);
      EXPECT_NEAR(s_step, bilinear(steps), 2e-6f);
    }

  // A circle: point 1 at the lower left, 2 lower right, 3 upper right, 4
  // upper left of the square of side 2 * 0.845 R / sqrt 2.
  tm.circ_center_x[2] = 5;
  tm.circ_center_y[2] = 5;
  tm.circ_radius[2] = 4;
  for (std::int32_t p = 1; p <= 4; ++p) {
    w.char_total_settlement_circ[2][p][3] = totals[p];
    w.char_step_settlement_circ[2][p][3] = steps[p];
  }
  const float d = 0.845f * 4.0f * 0.7071068f;
  const float points[][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}, {2, -1}};
  for (const auto& q : points) {
    SCOPED_TRACE(testing::Message() << "circle at " << q[0] << ", " << q[1]);
    const float t = (q[0] + 1) / 2, r = (q[1] + 1) / 2;
    auto bilinear = [&](const float* s) {
      const float a = s[1] + (s[4] - s[1]) * r;
      const float b = s[2] + (s[3] - s[2]) * r;
      return a + (b - a) * t;
    };
    float s_step = 0, s_total = 0;
    interpolate_at_characteristic_points(-2, 3, 5 + q[0] * d, 5 + q[1] * d, s_step, s_total);
    EXPECT_NEAR(s_total, bilinear(totals), 2e-6f);
    EXPECT_NEAR(s_step, bilinear(steps), 2e-6f);
  }

  float s_step = 7, s_total = 8;
  interpolate_at_characteristic_points(0, 3, 1, 1, s_step, s_total);
  EXPECT_EQ(s_step, 7);
  EXPECT_EQ(s_total, 8);
}

TEST_F(ResultContourPlan, ARigidTaskReadsOnlyTheRegularGridsAndInterpolatesItsOwn) {
  set_task(10);
  tm.load_area_stiffness = 2;
  calc_point_setup.isoline_grid_rect_n12[1] = 15;
  calc_point_setup.isoline_grid_rect_n14[1] = 15;
  calc_test::set_circle(1, 20, 3, 2);
  calc_test::set_isoline_setting(2, 10, true);
  calc_point_setup.isoline_grid_circ[1] = 1;
  calc_point_setup.isoline_grid_circ_rings[1] = 8;
  calc_point_setup.isoline_grid_circ_rays[1] = 30;
  for (std::int32_t p = 1; p <= 4; ++p) {
    calc_work.char_total_settlement_rect[1][p][2] = 0.01f * static_cast<float>(p);
    calc_work.char_total_settlement_circ[1][p][2] = 0.022f;
  }
  const Records records = results_records(along_x(0, 0));
  ASSERT_EQ(records.size(), (4u + 5u) * 2u);  // two regular grids, two steps
  write_results(records);
  const Drawn d = draw_split(false);
  EXPECT_EQ(reported_messages.reported_count, 0);
  // 1 to 4 cm at the characteristic points reach 0.47 to 4.53 cm at the
  // corners: step 0.5 from 0.5 on, 9 bands.
  EXPECT_EQ(tm.isoline_line_count[1], 9);
  EXPECT_EQ(d.legend_texts, labels(0.5f, 0.5f, 9));
  // The circle, drawn last, lies evenly in band 4 (2 to 2.5 cm): a fan of 30
  // and 7 rings of 60 triangles, all within its radius.
  const ContourPolygonStore& s = contour_polygon_store;
  ASSERT_EQ(s.poly_count, 30 + 7 * 60);
  for (std::int32_t p = 1; p <= s.poly_count; ++p) {
    EXPECT_EQ(s.poly_level[p], 4);
    for (std::int32_t c = 0; c < s.poly_nvert[p]; ++c)
      EXPECT_LE(std::hypot(s.poly_vx[p][c] - 20.0f, s.poly_vy[p][c] - 3.0f), 2.0f + 1e-5f);
  }
}

TEST_F(ResultContourPlan, AMissingShortOrDamagedWorkFileGivesAMessageAndNoBands) {
  struct Case {
    const char* name;
    bool written, last_record_dropped, last_marker_spoilt;
  };
  const Case cases[] = {
      {"missing", false, false, false},
      {"short", true, true, false},
      {"damaged", true, false, true},
  };
  for (const Case& c : cases)
    for (const bool screen : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (screen ? " on the screen" : " in the report"));
      set_task(10);
      std::filesystem::remove(kit::host_path(results_work_file_path));
      if (c.written) {
        Records records = results_records(along_x(0.3f, 7.6f));
        if (c.last_record_dropped) records.pop_back();
        write_results(records);
      }
      if (c.last_marker_spoilt) {
        const std::filesystem::path file = kit::host_path(results_work_file_path);
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) - 1));
        f.put('\x7f');
      }
      const Drawn d = draw_split(screen);
      EXPECT_EQ(times_reported(5965), 1);
      EXPECT_TRUE(d.band_colours.empty());
      EXPECT_TRUE(d.legend_colours.empty());
      EXPECT_EQ(d.outline_lines, 4u);
      EXPECT_EQ(tm.isoline_line_count[1], 10);
      EXPECT_FALSE(screen && calc_work_files.results_reader.is_open());
    }
}

TEST_F(ResultContourPlan, ASettingOfALoadStepWithoutValuesIsRefusedWithoutBands) {
  // Two load steps: the file holds values of steps 1 and 2 only, so a
  // setting of any other step has none to draw.
  for (const std::int32_t step : {0, -1, 3})
    for (const bool screen : {true, false}) {
      SCOPED_TRACE(testing::Message() << "step " << step << (screen ? " on the screen" : " in the report"));
      set_task(10);
      write_results(results_records(along_x(0.3f, 7.6f)));
      tm.isoline_load_step[1] = step;
      clear_reported_messages(1);
      program_state.error_state = 0;
      const Drawn d = draw_split(screen);
      ASSERT_EQ(times_reported(5272), 1);
      EXPECT_EQ(reported_messages.reported_values[1], 1);  // the setting
      EXPECT_EQ(reported_messages.reported_count, 1);
      EXPECT_TRUE(d.band_colours.empty());
      EXPECT_TRUE(d.legend_colours.empty());
      EXPECT_EQ(d.outline_lines, screen ? 4u : 0u);
      // a warning on the screen, which lets the report be written after it
      EXPECT_EQ(program_state.error_state, screen ? -1 : 1);
      EXPECT_EQ(tm.isoline_line_count[1], 10);
      EXPECT_FALSE(calc_work_files.results_reader.is_open() && screen);
    }
}

TEST_F(ResultContourPlan, ValuesNeedingMoreBandsThanThePictureShowsGiveAMessageAndNoBands) {
  struct Case {
    const char* name;
    float low, high;
    std::int32_t wanted;
  };
  const Case cases[] = {
      {"settlements up to 1e30 cm", 0.3f, 1e30f, 10},
      {"1000 bands asked for over 100 cm", 0.0f, 100.0f, 1000},
  };
  for (const Case& c : cases)
    for (const bool screen : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (screen ? " on the screen" : " in the report"));
      set_task(c.wanted);
      write_results(results_records(along_x(c.low, c.high)));
      clear_reported_messages(1);
      program_state.error_state = 0;
      const Drawn d = draw_split(screen);
      EXPECT_EQ(times_reported(too_many_bands_message), 1);
      EXPECT_TRUE(d.band_colours.empty());
      EXPECT_TRUE(d.legend_colours.empty());
      EXPECT_EQ(d.outline_lines, screen ? 4u : 0u);
      EXPECT_EQ(program_state.error_state, screen ? -1 : 1);
      EXPECT_EQ(tm.isoline_line_count[1], c.wanted);
    }
}

TEST_F(ResultContourPlan, APointWhoseValueIsNoNumberIsLeftOutWithItsTriangles) {
  set_task(10);
  Records records = results_records(along_x(0.3f, 7.6f));
  // The setting's value of the first isoline point (x = 0, y = 0) is no
  // number, as in a damaged file; its neighbours at x = 0 keep 0.3 cm.
  const std::size_t regular = static_cast<std::size_t>(rect_result_grid_points(1) * tm.load_step_count);
  records[regular + 1][3] = std::numeric_limits<float>::quiet_NaN();
  write_results(records);
  clear_reported_messages(1);
  const Drawn d = draw_split(false);
  EXPECT_EQ(reported_messages.reported_count, 0);
  EXPECT_EQ(d.legend_texts, labels(1.0f, 1.0f, 8));
  // The triangle at that point is left out; nothing drawn holds a
  // coordinate that is no number.
  EXPECT_FALSE(d.band_colours.empty());
  for (const auto& p : rec_->primitives())
    for (const auto& q : p.points) {
      EXPECT_TRUE(std::isfinite(q.x));
      EXPECT_TRUE(std::isfinite(q.y));
    }
}

TEST_F(ResultContourPlan, WithoutAnAreaTheScreenShowsItsFrameAndTheReportWarns) {
  set_task(10);
  tm.isoline_rect_areas[1][1] = 0;
  EXPECT_EQ(draw_screen().size(), 1u);  // the cleared frame
  EXPECT_EQ(reported_messages.reported_count, 0);
  EXPECT_TRUE(draw_report().empty());
  EXPECT_EQ(times_reported(5003), 1);

  // No setting at all: not even the frame.
  const std::uint64_t revision = kit::graphics::frame_revision(program_state.calc_picture_frame);
  tm.isoline_count = 0;
  draw_screen();
  EXPECT_EQ(kit::graphics::frame_revision(program_state.calc_picture_frame), revision);
  EXPECT_EQ(program_state.picture_id, 9);
}

TEST_F(ResultContourPlan, AnAreaOfNoSizeGetsAWindowOfSize) {
  // A rectangle shrunk to a point, without an isoline grid: no value, 5002.
  for (const bool screen : {true, false}) {
    SCOPED_TRACE(screen ? "screen" : "report");
    set_task(10);
    for (std::int32_t c = 1; c <= 4; ++c) {
      tm.rect_corner_x[c][1] = 4.0f;
      tm.rect_corner_y[c][1] = 2.0f;
    }
    calc_point_setup.isoline_grid_rect[1] = 0;
    write_results(results_records(along_x(0, 0)));
    const PrimitiveList& drawn = draw(screen);
    const WorldMapping& wm = world_mapping;
    EXPECT_TRUE(wm.world_xmax - wm.world_xmin > 1.0f && std::isfinite(wm.world_xmax - wm.world_xmin));
    EXPECT_TRUE(wm.world_ymax - wm.world_ymin > 1.0f && std::isfinite(wm.world_ymax - wm.world_ymin));
    EXPECT_EQ(times_reported(5002), 1);
    EXPECT_EQ(program_state.error_state, screen ? -1 : 1);
    EXPECT_EQ(tm.isoline_line_count[1], 10);
    for (const Primitive& p : drawn)
      for (const auto& q : p.points) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  }
}

TEST_F(ResultContourPlan, BeyondTwentyFiveBandsTheLegendShowsEveryFifth) {
  // 0.6 to 30.4 cm in 30 bands of 1 cm from 1 cm on.
  for (const bool screen : {true, false}) {
    SCOPED_TRACE(screen ? "screen" : "report");
    set_task(30);
    write_results(results_records(along_x(0.6f, 30.4f)));
    const Drawn d = draw_split(screen);
    EXPECT_EQ(tm.isoline_line_count[1], 30);
    EXPECT_EQ(d.legend_colours, (std::vector<std::int32_t>{66, 71, 76, 81, 86, 91}));
    EXPECT_EQ(d.legend_texts, labels(5.0f, 5.0f, 6, false));
  }
}

TEST_F(ResultContourPlan, ALegendLongerThanTheScreenIsCutShortAndTheReportsRowsCloseUp) {
  // 25 bands: the screen's boxes run below the window; the report's rows
  // close up so that all of them stand above the caption.
  set_task(25);
  write_results(results_records(along_x(0.6f, 25.4f)));
  const Drawn screen = draw_split(true);
  EXPECT_EQ(tm.isoline_line_count[1], 25);
  ASSERT_GE(screen.legend_texts.size(), 2u);
  EXPECT_EQ(screen.legend_texts.back(), "weitere Stufen nicht dargestellt");
  const std::size_t shown = screen.legend_texts.size() - 1;
  EXPECT_EQ(screen.legend_colours.size(), shown + 1);  // the last box has no label
  EXPECT_LT(shown, 25u);
  // the last box reaches below the window, the ones before lie within it
  const float bottom = map_y(world_mapping.world_ymin);
  EXPECT_LT(screen.legend_bottoms.back(), bottom);
  EXPECT_GT(screen.legend_bottoms[shown - 1], bottom);
  EXPECT_EQ(std::vector<std::string>(screen.legend_texts.begin(), screen.legend_texts.end() - 1),
            labels(1.0f, 1.0f, static_cast<std::int32_t>(shown)));

  const Drawn report = draw_split(false);
  EXPECT_EQ(report.legend_colours.size(), 25u);
  EXPECT_EQ(report.legend_texts, labels(1.0f, 1.0f, 25));
}

TEST_F(ResultContourPlan, TheReportsLegendStaysInsideThePictureAndAboveTheCaption) {
  for (const std::int32_t bands : {8, 20, 25}) {
    SCOPED_TRACE(bands);
    set_task(bands);
    write_results(results_records(along_x(0.6f, static_cast<float>(bands) + 0.4f)));
    const Drawn d = draw_split(false);
    ASSERT_EQ(tm.isoline_line_count[1], bands);
    EXPECT_EQ(d.legend_colours.size(), static_cast<std::size_t>(bands));
    EXPECT_EQ(d.legend_texts, labels(1.0f, 1.0f, bands));
    EXPECT_EQ(drawing_test::primitives_over_edge_or_caption(rec_->primitives(), d.legend_first, 1600.0f, 1104.0f,
                                                            "Koordinaten in m"),
              std::vector<std::size_t>{});
  }
}

// Areas from x = 0 or just right of it put the axis's first tick near the
// left edge, where the caption stands: the axis leaves out what would cross
// it, in both report copies.
TEST_F(ResultContourPlan, TheReportsAxisKeepsClearOfItsCaption) {
  for (const float start : {0.0f, 5.0f}) {
    SCOPED_TRACE(start);
    set_task(10);
    calc_test::set_rect(1, start, 0.0f, start + 10.0f, 6.0f);
    write_results(results_records([&](float x, float) { return 0.3f + 0.7f * (x - start); }));
    for (const auto& copy :
         report_copies::draw_both_copies("contours", "axis_caption", [] { draw_report_result_contours(1); }))
      EXPECT_EQ(report_copies::lines_through_text(copy, "Koordinaten in m"), 0u);
  }
}

// A setting as tall as its window, or as wide: the report lays its areas
// below the titles and right of the legend, so that no band or outline
// covers a title, in both copies.
TEST_F(ResultContourPlan, TheReportsAreasLeaveItsTitlesClear) {
  struct Case {
    const char* name;
    float width, height;
  };
  const Case cases[] = {{"tall", 6.0f, 30.0f}, {"wide", 30.0f, 6.0f}, {"14 by 10", 14.0f, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_task(10);
    calc_test::set_rect(1, 0.0f, 0.0f, c.width, c.height);
    write_results(results_records([](float x, float y) { return 0.3f + 0.2f * (x + y); }));
    const auto copies = report_copies::draw_both_copies("contours", std::string("titles_clear_") + c.name,
                                                        [] { draw_report_result_contours(1); });
    for (const auto& copy : copies) {
      for (const auto& [text, fill] : drawing_test::texts_under_later_fills(copy.printed, copy.printed.size()))
        ADD_FAILURE() << "\"" << text << "\" lies under the fill drawn as primitive " << fill;
      for (const char* title : {"Setzungen der Lastfl", "Bänder gleicher Setzung in cm"})
        EXPECT_EQ(report_copies::lines_through_text(copy, title), 0u) << title;
    }
  }
}

// A calculated task: picture 9 as the calculation draws it, then the report
// picture into both WMF copies, the second to scale; each file read back and
// converted, the pictures left in pictures_out/ for a person to look at.
TEST_F(ResultContourPlan, ACalculatedTaskDrawnOnTheScreenAndIntoBothReportCopies) {
  CalculationPageWidgets& page = calculation_page_widgets;
  page.start_button = GMCREATEPUSHBUTTON(master_, 0, 420, 100, 20, "Start Berechnung");
  page.progress_bar = GMCREATEPROGRESSBAR(master_, 0, 450, 100, 20);
  page.point_number_entry = GMCREATEVALUEENTRY_REAL(master_, 0, 480, 100, 20, 0.0, 8, 0, 0.0, 0.0);
  page.point_total_entry = GMCREATEVALUEENTRY_REAL(master_, 0, 510, 100, 20, 0.0, 8, 0, 0.0, 0.0);
  std::int32_t results_window = GMCREATECOMPLEXDIALOGUEBOX(master_, 0, 0, 400, 400, "Angaben und Ergebnisse");
  std::int32_t viewer = GMCREATETEXTENTRY(results_window, 0, 0, 300, 300, "", 0, 19, {}, 1, 1);
  std::int32_t tree = GMCREATETREEVIEWBOX(results_window, 300, 0, 100, 300);

  calc_test::set_ground();
  calc_test::set_rect(1, 4.0f, 4.0f, 12.0f, 10.0f, 2, 2, 150.0f);
  calc_test::set_circle(1, 15.0f, 14.0f, 3.0f, 2, 8, 100.0f);
  calc_test::set_isoline_setting(1, 10, true);
  const auto folder = test_env::fresh_folder("task");
  task_paths.task_path.assign((folder / "probe.qvd").string());
  program_settings.data_root.assign(folder.string());
  for (std::int32_t f = 1; f <= output_flag_count; ++f) tm.output_flags[f] = 2;
  tm.output_flags[colour_pictures] = 1;
  std::int32_t cancel = page.start_button;
  run_calculation(cancel, results_window, viewer, tree);
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(program_state.picture_id, 9);
  EXPECT_EQ(reported_messages.reported_count, 0);
  const std::int32_t bands = tm.isoline_line_count[1];
  EXPECT_GT(bands, 3);

  const std::filesystem::path out = test_env::pictures_out_folder("contours");
  const std::int32_t frame = program_state.calc_picture_frame;
  const Drawn on_screen = split(kit::graphics::frame_primitives(frame), kit_colour(13));
  EXPECT_FALSE(on_screen.band_colours.empty());
  EXPECT_EQ(on_screen.legend_colours.size(), static_cast<std::size_t>(bands));
  ASSERT_TRUE(kit::graphics::write_frame_svg(out / "result_contour_plan_screen.svg", frame));
  write_png(out / "result_contour_plan_screen.svg");

  struct Copy {
    const char* name;
    std::int32_t kind, to_scale;
    const char* path;
  };
  const Copy copies[] = {
      {"preview", 1, 0, "c:\\ProgramData\\Kolvane\\VAXOb.wmf"},
      {"report_to_scale", 2, 1, "c:\\ProgramData\\Kolvane\\VAXO.wmf"},
  };
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name);
    program_state.output_device = 2;
    program_state.report_picture = c.kind == 1 ? 1 : 0;
    program_state.print_to_scale = c.to_scale;
    program_state.scale_denominator = c.to_scale == 1 ? 250 : 0;
    begin_wmf_picture(23, c.kind);
    draw_report_result_contours(1);
    finish_graphics_output(0, 0);
    EXPECT_EQ(tm.isoline_line_count[1], bands);  // asks for what it drew
    std::ifstream in(kit::host_path(c.path), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const kit::graphics::WmfPicture p = kit::graphics::read_wmf(bytes);
    ASSERT_TRUE(p.sound()) << p.error;
    std::size_t fills = 0;
    std::vector<std::string> texts;
    std::size_t seamed = 0;  // fills without an outline of their own colour
    for (const auto& s : p.shapes) {
      const bool fill = s.kind == kit::graphics::WmfShapeKind::polygon;
      fills += fill ? 1u : 0u;
      seamed += fill && (s.null_pen || s.pen_width < 1 || s.pen_colour != s.colour) ? 1u : 0u;
      if (s.kind == kit::graphics::WmfShapeKind::text) texts.push_back(trimmed(s.text));
    }
    EXPECT_EQ(seamed, 0u);
    EXPECT_GT(fills, static_cast<std::size_t>(bands));
    const std::string caption = c.to_scale == 1 ? cp1252("Maßstab 1:250") : "Koordinaten in m";
    EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end());

    // For a person: the file as the walker decodes it, and as wmf2svg does.
    const std::string name = std::string("result_contour_plan_") + c.name;
    std::filesystem::copy_file(kit::host_path(c.path), out / (name + ".wmf"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(kit::graphics::write_svg(out / (name + ".svg"), kit::graphics::wmf_primitives(p),
                                         static_cast<float>(p.window_extent.x),
                                         static_cast<float>(p.window_extent.y)));
    write_png(out / (name + ".svg"));
    if (test_env::have_wmf2svg()) {
      EXPECT_EQ(test_env::wmf_to_svg(out / (name + ".wmf"), out / (name + "_wmf2svg.svg")), 0);
    }
  }
  program_state.print_to_scale = 0;
  program_state.scale_denominator = 0;
}

}  // namespace
