// Picture 11 and the batch summary line: the largest mean settlements read
// from the results work file, shown with decimal commas and appended to
// vaxoerge.dat in the current directory; faulty work files and an
// unwritable summary; a calculated task in a batch run.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calculation_points.h"
#include "calculation/results_file.h"
#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/fortran_format.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "pictures/current_picture.h"
#include "pictures/drawing/primitives.h"
#include "pictures/result_pictures.h"
#include "task/task_data/task_model.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/calculation/page_run_fixture.h"
#include "tests/support/test_env.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;

namespace {

namespace fs = std::filesystem;
TaskModel& tm = task_model;

// Mean settlements (m) with and without improvement, per area and load step.
struct AreaMeans {
  std::vector<std::array<float, 2>> improved;
  std::vector<std::array<float, 2>> unimproved;
};

// The four characteristic points about each mean, so that only their
// average gives it; the step settlements hold 9 m, so that reading the
// wrong field shows.
constexpr std::array<float, 4> point_offsets = {0.125f, -0.125f, 0.0625f, -0.0625f};

void write_area_points(RecordWriter& out, const AreaMeans& means) {
  for (std::size_t a = 0; a < means.improved.size(); ++a)
    for (const float d : point_offsets)
      for (std::size_t s = 0; s < 2; ++s)
        out.write_record(1.0f, 2.0f, 9.0f, means.improved[a][s] + d, 9.0f, means.unimproved[a][s] + d);
}

// A task of two load steps with these rectangles and circles, and the
// results work file the calculation would leave for it: the regular grids
// of sections 1 and 2 (far off), then the characteristic points.
void prepare(const AreaMeans& rects, const AreaMeans& circles) {
  calc_test::set_ground();
  tm.soil_improvement = 2;  // both sets of settlements calculated
  program_state.output_device = 0;
  tm.load_step_count = 2;
  for (std::size_t a = 1; a <= rects.improved.size(); ++a) {
    const auto i = static_cast<std::int32_t>(a);
    calc_test::set_rect(i, 2.0f * static_cast<float>(a), 1.0f, 2.0f * static_cast<float>(a) + 1.5f, 4.0f, 2, 1);
    calc_point_setup.isoline_grid_rect[a] = 0;
  }
  for (std::size_t k = 1; k <= circles.improved.size(); ++k) {
    calc_test::set_circle(static_cast<std::int32_t>(k), 5.0f * static_cast<float>(k), 12.0f, 2.0f);
    calc_point_setup.isoline_grid_circ[k] = 0;
  }
  ASSERT_TRUE(open_results_file_for_writing());
  RecordWriter& out = calc_work_files.results;
  std::int64_t grid = 0;
  for (std::int32_t a = 1; a <= tm.rect_area_count; ++a) grid += rect_result_grid_points(a);
  for (std::int32_t k = 1; k <= tm.circ_area_count; ++k) grid += circ_result_grid_points(k);
  ASSERT_GT(grid, 0);
  for (std::int64_t r = 0; r < 2 * grid; ++r) out.write_record(-50.0f, -50.0f, 7.0f, 7.0f, 7.0f, 7.0f);
  write_area_points(out, rects);
  write_area_points(out, circles);
  ASSERT_TRUE(out.close());
}

std::string summary_file() {
  std::ifstream in("vaxoerge.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The line the summary file should get for these four fields.
std::string summary_line(const std::string& r4, const std::string& r6, const std::string& c4, const std::string& c6) {
  std::string line = r4 + "   " + r6 + "   " + c4 + "   " + c6;
  line.resize(100, ' ');
  return line + "\n";
}

std::int32_t times_reported(std::int32_t code) {
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i) n += reported_messages.reported_codes[i] == code;
  return n;
}

std::vector<std::string> texts_of(const kit::graphics::PrimitiveList& list) {
  std::vector<std::string> texts;
  for (const Primitive& p : list)
    if (p.kind == PrimitiveKind::text) texts.push_back(p.text);
  return texts;
}

class MaxSettlements : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = page_run::open_main_window(800, 600);
    cwd_ = fs::current_path();
    fs::current_path(test_env::fresh_folder("summary_run"));
  }
  void TearDown() override {
    fs::current_path(cwd_);
    program_state.batch_mode = 0;
  }

  const kit::graphics::PrimitiveList& picture() const {
    return kit::graphics::frame_primitives(program_state.calc_picture_frame);
  }

  std::int32_t master_ = 0;
  fs::path cwd_;
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(MaxSettlements, TheLineHoldsTheFourValuesInTheirColumnsAndThePictureShowsThemWithCommas) {
  struct Case {
    const char* name;
    AreaMeans circles;
    std::string c4, c6;
  };
  const Case cases[] = {
      {"no circle", {}, "   0.00", "   0.00"},
      {"a circle", {{{-0.125f, 0.0f}}, {{0.0f, 0.5f}}}, " -12.50", "  50.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("vaxoerge.dat");
    prepare({{{0.025f, 0.0f}}, {{0.0f, -0.05f}}}, c.circles);
    program_state.picture_id = 0;
    show_max_settlements();
    EXPECT_EQ(program_state.picture_id, 11);
    EXPECT_EQ(program_state.error_state, 0);
    const std::string file = summary_file();
    EXPECT_EQ(file, summary_line("   2.50", "  -5.00", c.c4, c.c6));
    EXPECT_EQ(file.size(), 101u);
    EXPECT_EQ(file.substr(20, 7), c.c4);
    EXPECT_EQ(file.substr(30, 7), c.c6);

    auto comma = [](std::string s) {
      for (char& ch : s)
        if (ch == '.') ch = ',';
      return s;
    };
    const std::vector<std::string> texts = texts_of(picture());
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_NE(texts[0].find("Größte mittlere Setzungen"), std::string::npos);
    const std::vector<std::string> rows = {"Re.Lastfl.verbess.", "   2,50",          "Re.Lastfl.unverbess.",
                                           "  -5,00",            "Kr.Lastfl.verbess.", comma(c.c4),
                                           "Kr.Lastfl.unverbess.", comma(c.c6)};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(texts[i + 1].substr(0, rows[i].size()), rows[i]) << i;
    for (const Primitive& p : picture()) {
      if (p.kind != PrimitiveKind::text) continue;
      const auto& rgb = basic_colour_table.rows[static_cast<std::size_t>(kit_colour(p.text == texts[0] ? 15 : 14))];
      EXPECT_EQ(p.colour, (kit::graphics::Rgb{rgb[0], rgb[1], rgb[2]})) << p.text;
    }
  }
}

TEST_F(MaxSettlements, TheMeanOfLargestMagnitudeWinsWithItsSignAndTheFirstAmongEquals) {
  struct Case {
    const char* name;
    std::vector<std::array<float, 2>> means;  // two rectangles, two steps
    std::string r4, r6;                        // r6 is twice r4
  };
  const Case cases[] = {
      {"the largest settlement", {{0.125f, 0.25f}, {0.0625f, 0.1875f}}, "  25.00", "  50.00"},
      {"a larger heave", {{0.125f, -0.375f}, {0.25f, 0.0f}}, " -37.50", " -75.00"},
      {"equal in one area: the earlier step", {{0.25f, -0.25f}, {0.0f, 0.0f}}, "  25.00", "  50.00"},
      {"equal in one area: the heave first", {{-0.25f, 0.25f}, {0.0f, 0.0f}}, " -25.00", " -50.00"},
      {"equal in two areas: the first area", {{0.0f, -0.25f}, {0.25f, 0.0f}}, " -25.00", " -50.00"},

  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("vaxoerge.dat");
    AreaMeans rects{c.means, c.means};
    for (auto& steps : rects.unimproved)
      for (float& v : steps) v *= 2.0f;
    prepare(rects, {});
    show_max_settlements();
    EXPECT_EQ(summary_file(), summary_line(c.r4, c.r6, "   0.00", "   0.00"));
  }
}

TEST_F(MaxSettlements, WithoutImprovementTheUnimprovedValuesAreTheSettlementsThemselves) {
  // Without improvement the calculation leaves field 6 at 0: the ground
  // without improvement settles as calculated, not by nothing.
  prepare({{{0.025f, 0.0f}}, {{0.0f, 0.0f}}}, {{{-0.125f, 0.0f}}, {{0.0f, 0.0f}}});
  tm.soil_improvement = 1;
  show_max_settlements();
  EXPECT_EQ(summary_file(), summary_line("   2.50", "   2.50", " -12.50", " -12.50"));
}

TEST_F(MaxSettlements, EveryRedrawOfPicture11AppendsTheSameLineOnceMore) {
  prepare({{{0.025f, 0.0f}}, {{0.0f, 0.05f}}}, {});
  show_max_settlements();
  const std::string line = summary_file();
  ASSERT_EQ(line.size(), 101u);
  redraw_current_picture();
  EXPECT_EQ(summary_file(), line + line);
  redraw_current_picture();
  EXPECT_EQ(summary_file(), line + line + line);
  EXPECT_EQ(program_state.picture_id, 11);
}

TEST_F(MaxSettlements, AFaultyResultsFileGives5965AndNoLineNorNumbers) {
  enum class Fault { missing, short_by_a_record, damaged };
  for (const Fault fault : {Fault::missing, Fault::short_by_a_record, Fault::damaged}) {
    SCOPED_TRACE(static_cast<int>(fault));
    prepare({{{0.025f, 0.0f}}, {{0.0f, 0.05f}}}, {{{0.5f, 0.0f}}, {{0.0f, 0.5f}}});
    const fs::path file = kit::host_path(results_work_file_path);
    if (fault == Fault::missing) fs::remove(file);
    if (fault == Fault::short_by_a_record) fs::resize_file(file, fs::file_size(file) - 32);
    if (fault == Fault::damaged) {
      std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(static_cast<std::streamoff>(fs::file_size(file) - 1));
      f.put('\x7f');
    }
    {
      std::ofstream earlier("vaxoerge.dat", std::ios::binary);
      earlier << "earlier line\n";
    }
    show_max_settlements();
    EXPECT_EQ(times_reported(5965), 1);
    EXPECT_EQ(program_state.error_state, 1);
    EXPECT_EQ(program_state.picture_id, 11);
    EXPECT_EQ(summary_file(), "earlier line\n");
    EXPECT_EQ(texts_of(picture()).size(), 1u);  // the title alone
    EXPECT_FALSE(calc_work_files.results_reader.is_open());
  }
}

// A value that its field cannot hold (above 9999.99 cm, below -999.99 cm)
// is named by 5322 and leaves no line, only the earlier ones; the picture
// still shows the table; just inside the field the line is written.
TEST_F(MaxSettlements, AValueTheFieldCannotHoldIsNamedAndWritesNoLine) {
  const struct {
    const char* name;
    AreaMeans rects, circles;
    bool fits;
  } cases[] = {
      {"9999.99 cm", {{{99.9999f, 0.0f}}, {{99.9999f, 0.0f}}}, {}, true},
      {"-999.99 cm", {{{-9.9999f, 0.0f}}, {{-9.9999f, 0.0f}}}, {}, true},
      {"10000 cm", {{{100.0f, 0.0f}}, {{0.0f, 0.0f}}}, {}, false},
      {"a heave of 1000 cm", {{{-10.0f, 0.0f}}, {{-10.0f, 0.0f}}}, {}, false},
      {"a circle of 1e7 m", {{{0.01f, 0.0f}}, {{0.01f, 0.0f}}}, {{{1e7f, 0.0f}}, {{1e7f, 0.0f}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_reported_messages(1);
    error_list.error_count = 0;
    program_state.error_state = 0;
    prepare(c.rects, c.circles);
    {
      std::ofstream earlier("vaxoerge.dat", std::ios::binary);
      earlier << "earlier line\n";
    }
    show_max_settlements();
    EXPECT_EQ(times_reported(5322), c.fits ? 0 : 1);
    EXPECT_EQ(program_state.error_state, c.fits ? 0 : 1);
    const std::string file = summary_file();
    EXPECT_EQ(file.find('*'), std::string::npos) << file;
    EXPECT_EQ(file.size(), c.fits ? 13u + 101u : 13u);
    EXPECT_EQ(texts_of(picture()).size(), 9u);
  }
}

TEST_F(MaxSettlements, ASummaryFileThatCannotBeOpenedGivesItsErrorButThePictureStays) {
  prepare({{{0.025f, 0.0f}}, {{0.0f, 0.05f}}}, {});
  fs::create_directory("vaxoerge.dat");
  show_max_settlements();
  EXPECT_EQ(times_reported(5966), 1);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(texts_of(picture()).size(), 9u);
  EXPECT_TRUE(fs::is_directory("vaxoerge.dat"));
}

// A calculated task in a batch run: the line holds the means of the
// characteristic points the run computed, in the current directory and not
// beside the task; an unwritable summary fails the batch run's exit status.
TEST_F(MaxSettlements, ABatchRunOfACalculatedTaskWritesItsLineAndReportsAnUnwritableSummary) {
  page_run::PageRun page(master_, "summary_task");
  calc_test::set_ground();
  calc_test::set_rect(1, 4.0f, 4.0f, 12.0f, 10.0f, 2, 2, 150.0f);
  calc_test::set_circle(1, 15.0f, 14.0f, 3.0f, 2, 8, 100.0f);
  tm.load_step_count = 2;
  tm.load_step_kind[2] = 2;
  tm.rect_load_v[1][2] = 60.0f;
  tm.circ_load_v[1][2] = 250.0f;
  program_state.batch_mode = 2;
  page.run();
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(calc_run_exit_status(), 0);
  EXPECT_EQ(program_state.picture_id, 11);

  // the largest of the steps' means, as the run kept the points
  auto largest = [&](auto total) {
    float best = 0.0f;
    for (std::int32_t s = 1; s <= 2; ++s) {
      float sum = 0.0f;
      for (std::int32_t c = 1; c <= 4; ++c) sum += total(c, s);
      if (std::fabs(0.25f * sum) > std::fabs(best)) best = 0.25f * sum;
    }
    return format_fixed(100.0f * best, 7, 2);
  };
  const CalcWork& w = calc_work;
  const std::string r4 = largest([&](std::int32_t c, std::int32_t s) { return w.char_total_settlement_rect[1][c][s]; });
  const std::string c4 = largest([&](std::int32_t c, std::int32_t s) { return w.char_total_settlement_circ[1][c][s]; });
  EXPECT_NE(r4, "   0.00");
  EXPECT_NE(c4, "   0.00");
  const std::string file = summary_file();
  ASSERT_EQ(file.size(), 101u);
  EXPECT_EQ(file.substr(0, 7), r4);
  EXPECT_EQ(file.substr(20, 7), c4);
  // without soil improvement the settlements without it are the same
  EXPECT_EQ(file.substr(10, 7), r4);
  EXPECT_EQ(file.substr(30, 7), c4);
  EXPECT_EQ(file.substr(37), std::string(63, ' ') + "\n");
  EXPECT_FALSE(fs::exists(page.folder() / "vaxoerge.dat"));

  fs::remove("vaxoerge.dat");
  fs::create_directory("vaxoerge.dat");
  page.run();
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::summary_failed);
  EXPECT_NE(calc_run_exit_status(), 0);
  EXPECT_EQ(times_reported(5966), 1);
}

}  // namespace
