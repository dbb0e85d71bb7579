// One small calculated task through every numbered picture on the frames the
// start-up makes, the help picture of the installed library, and the
// report's section contours and depth diagrams in both WMF copies, their
// tables filled from the results work file the run wrote. Each picture is
// also left as PNG (and the copies as SVG) in pictures_out/task_pictures of
// the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calculation_points.h"
#include "calculation/results_file.h"
#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "forms/results_window_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/graphics/frames.h"
#include "kit/system/files.h"
#include "pictures/current_picture.h"
#include "pictures/library_pictures.h"
#include "pictures/report/point_diagram.h"
#include "pictures/report/report_section.h"
#include "pictures/report/section_contours.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/pictures/report_copies.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"
// last: Qt's keyword macros (slots) would break the fixtures' headers
#include "kit/qt/picture_image.h"

namespace {

namespace fs = std::filesystem;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;

TaskModel& tm = task_model;
ProgramState& ps = program_state;

struct Counts {
  std::size_t shapes = 0, texts = 0;
};

Counts count(const PrimitiveList& list) {
  Counts c;
  for (const auto& p : list) {
    if (p.kind == PrimitiveKind::text && !p.text.empty()) ++c.texts;
    if (p.kind == PrimitiveKind::polyline || p.kind == PrimitiveKind::polygon) ++c.shapes;
  }
  return c;
}

// The tables the report's chapters gather for its two section and depth
// pictures; large, so kept off the stack.
struct ReportTables {
  SectionAbscissas xs{};
  SectionGrid z{}, v{};
  DiagramIntegers area{}, field{}, point{}, kind{}, step{};
  DiagramValues values{};
  float m2 = 0.0f, m3 = 0.0f, m4 = 0.0f;
};

class TaskPicturesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_env::fresh_folder("task_pictures_run");
    out_ = test_env::pictures_out_folder("task_pictures");
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
    // a new task as the start-up makes it: its picture colours and paths
    std::int32_t clear = 0;
    init_task_defaults(clear);
    program_settings.picture_file_path.assign((kit::program_folder() / "vaxo.stg").string());
    build_task();
    // the frames as the start-up hands them over
    ps.picture_frame = main_window_widgets.geometry_frame;
    ps.calc_picture_frame = calculation_page_widgets.calc_graphics_frame;
    ps.view_mode = 0;
    // as the stored window geometry leaves them; the plans frame on its shape
    ps.main_window_width = 1000;
    ps.main_window_height = 700;
    // picture 11 appends its summary line to the current directory
    cwd_ = fs::current_path();
    fs::current_path(folder_);
    std::int32_t cancel = calculation_page_widgets.start_button;
    run_calculation(cancel, results_window_widgets.results_window, results_window_widgets.report_text,
                    results_window_widgets.section_tree);
    ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed) << error_list.error_count << " messages";
    ASSERT_EQ(ps.error_state, 0);
  }
  void TearDown() override { fs::current_path(cwd_); }

  // Four profiles, a rectangle improved by a column field, a circle, two
  // load steps, one isoline setting, a section each way and a point of
  // each graphic kind with its course over depth in step 2.
  static void build_task() {
    calc_test::set_ground();
    calc_test::set_column_area(2);
    add_curve_layer();
    tm.soil_improvement = 2;
    tm.rect_improved[1] = 2;
    calc_test::set_circle(1, 17.5f, 17.5f, 2.0f, 2, 8, 80.0f);
    tm.load_step_count = 2;
    tm.load_step_kind[2] = 2;
    tm.rect_load_v[1][2] = 150.0f;
    tm.circ_load_v[1][2] = 120.0f;
    calc_test::set_isoline_setting(2, 10, true);
    tm.section_x_count = 1;
    tm.section_x_coord[1] = 10.0f;
    tm.section_x_load_step[1] = 2;
    tm.section_x_value_kind[1] = 4;
    tm.section_y_count = 1;
    tm.section_y_coord[1] = 12.0f;
    tm.section_y_load_step[1] = 2;
    tm.section_y_value_kind[1] = 2;
    tm.point_count = 3;
    const float xs[] = {0.0f, 10.0f, 17.5f, 2.0f};
    const float ys[] = {0.0f, 10.0f, 17.5f, 3.0f};
    for (std::int32_t i = 1; i <= 3; ++i) {
      tm.point_x[i] = xs[i];
      tm.point_y[i] = ys[i];
      tm.point_result_kind[i] = 2;
      tm.point_graphic_kind[i] = i + 1;
      tm.point_load_step[i] = 2;
    }
    std::int32_t mode = 0;
    fill_input_widgets(mode);
  }

  // Below 4 m a second layer given by compression curves (picture 1 draws
  // only those), the columns through it as through the first.
  static void add_curve_layer() {
    tm.layer_count = 2;
    tm.layer_name[1].assign(cp1252("Auffüllung"));
    tm.layer_name[2].assign("Schluff");
    for (std::int32_t p = 1; p <= tm.profile_count; ++p) {
      tm.profile_name[p].assign("BS " + std::to_string(p));
      tm.profile_level[p][2] = tm.profile_level[p][1];
      tm.profile_level[p][1] = 4.0f;
    }
    tm.layer_stiffness_kind[2] = 2;
    tm.layer_unit_weight[2] = 19.0f;
    tm.layer_buoyant_weight[2] = 9.0f;
    tm.layer_poisson[2] = 0.35f;
    tm.layer_modulus_load[2] = 8000.0f;
    tm.layer_modulus_unload[2] = 24000.0f;
    set_two_point_curves(2, tm.layer_modulus_load[2], tm.layer_modulus_unload[2]);
    const float sigma[] = {0.0f, 0.0f, 50.0f, 200.0f, 800.0f};
    const float strain[] = {0.0f, 0.0f, 0.8f, 2.2f, 5.0f};
    tm.layer_load_curve_points[2] = 4;
    for (std::size_t i = 1; i <= 4; ++i) {
      tm.layer_load_sigma[2][i] = sigma[i];
      tm.layer_load_strain[2][i] = strain[i];
    }
    for (auto column : {&TaskReals::rect_col_d, &TaskReals::rect_col_modulus_load, &TaskReals::rect_col_modulus_unload,
                        &TaskReals::rect_col_poisson, &TaskReals::rect_col_unit_weight,
                        &TaskReals::rect_col_buoyant_weight, &TaskReals::rect_col_friction})
      (tm.*column)[1][2] = (tm.*column)[1][1];
  }

  // Section 6 of the results work file as the sections chapter reads it:
  // per section point and step a header (x, y, top level, area level,
  // strip count n, area k) and n strip records.
  static void read_section(std::int32_t kind, RecordReader& in, ReportTables& t) {
    const std::int32_t points = kind == 1 ? calc_point_setup.section_x_points[1] : calc_point_setup.section_y_points[1];
    const std::int32_t load_step = kind == 1 ? tm.section_x_load_step[1] : tm.section_y_load_step[1];
    const std::int32_t value_kind = kind == 1 ? tm.section_x_value_kind[1] : tm.section_y_value_kind[1];
    ASSERT_GE(points, 2);
    ASSERT_LE(points, section_grid_points);
    t.z = SectionGrid{};
    t.v = SectionGrid{};
    for (std::int32_t p = 1; p <= points; ++p) {
      for (std::int32_t s = 1; s <= tm.load_step_count; ++s) {
        in.next_record();
        const float x = in.get_float(), y = in.get_float(), top = in.get_float(), base = in.get_float();
        const std::int32_t n = in.get_int(), k = in.get_int();
        ASSERT_LE(n, section_grid_rows);
        t.xs[static_cast<std::size_t>(p)] = kind == 1 ? x : y;
        float previous_bottom = 0.0f;
        for (std::int32_t j = 1; j <= n; ++j) {
          in.next_record();
          float item[12];
          for (std::int32_t q = 1; q <= 11; ++q) item[q] = in.get_float();
          if (s != load_step) continue;
          const auto pi = static_cast<std::size_t>(p), ji = static_cast<std::size_t>(j);
          t.z[pi][ji] = j == 1 ? (k != 0 ? base : top) : 0.5f * (previous_bottom + item[1]);
          t.v[pi][ji] = value_kind == 4 ? item[6] * 100.0f : item[3];
          previous_bottom = item[1];
        }
      }
    }
  }

  // Section 5: the three points, each of its own graphic kind in step 2.
  static void read_point_diagrams(RecordReader& in, ReportTables& t) {
    t.values = DiagramValues{};
    t.m2 = t.m3 = t.m4 = 0.0f;
    for (std::int32_t i = 1; i <= tm.point_count; ++i) {
      const auto c = static_cast<std::size_t>(i);
      for (std::int32_t s = 1; s <= tm.load_step_count; ++s) {
        in.next_record();
        for (std::int32_t q = 1; q <= 3; ++q) in.get_float();
        const float base = in.get_float();
        const std::int32_t n = in.get_int(), k = in.get_int();
        const bool collected = s == tm.point_load_step[i];
        if (collected) {
          std::int32_t area = 0, field = 0;
          float level = -99999997952.0f;
          locate_point_in_load_area(tm.point_x[i], tm.point_y[i], area, field, level);
          t.area[c] = area;
          t.field[c] = field;
          t.point[c] = i;
          t.kind[c] = tm.point_graphic_kind[i];
          t.step[c] = s;
        }
        float previous_soil = 0.0f, previous_column = 0.0f;
        for (std::int32_t j = 1; j <= n; ++j) {
          in.next_record();
          float item[12];
          for (std::int32_t q = 1; q <= 11; ++q) item[q] = in.get_float();
          if (!collected || j > diagram_depth_points) continue;
          auto& row = t.values[c][static_cast<std::size_t>(j)];
          row[1] = j == 1 && k != 0 ? base : item[1];
          const std::int32_t g = t.kind[c];
          row[2] = g == 2 ? item[6] * 100.0f : g == 3 ? (previous_soil - item[6]) * 100.0f : item[3];
          row[3] = g == 2 ? item[11] * 100.0f : g == 3 ? (previous_column - item[11]) * 100.0f : item[8];
          previous_soil = item[6];
          previous_column = item[11];
          float& largest = g == 2 ? t.m2 : g == 3 ? t.m3 : t.m4;
          largest = std::max({largest, row[2], row[3]});
        }
      }
    }
  }

  struct ReportPicture {
    const char* name;
    std::function<void()> read, draw;
    std::size_t polygons;  // bands of a section; a filled curve or two per diagram and the legend boxes
  };
  // The report's section contours each way and its depth diagrams, each
  // with the reading of its tables from the results work file.
  static std::vector<ReportPicture> report_pictures(ReportTables& t) {
    static const std::int32_t one = 1, two = 2, three = 3;
    static RecordReader& in = calc_work_files.results_reader;
    // The points of the section parallel to x come first.
    auto read_sections_up_to = [&t](std::int32_t kind) {
      return [&t, kind] {
        std::int32_t k = 5;
        ASSERT_TRUE(open_results_at_section(k));
        for (std::int32_t each = 1; each <= kind; ++each) read_section(each, in, t);
      };
    };
    return {
        {"section_contours_x", read_sections_up_to(1),
         [&] { draw_report_section_contours(one, one, t.xs, t.z, t.v); }, 10},
        {"section_contours_y", read_sections_up_to(2),
         [&] { draw_report_section_contours(two, one, t.xs, t.z, t.v); }, 10},
        {"point_diagrams",
         [&] {
           std::int32_t k = 4;
           ASSERT_TRUE(open_results_at_section(k));
           read_point_diagrams(in, t);
           EXPECT_GT(t.m2, 0.0f);
           EXPECT_GT(t.m4, 0.0f);
         },
         [&] { draw_report_point_diagram(three, t.area, t.field, t.point, t.kind, t.step, t.values, t.m2, t.m3,
                                         t.m4); }, 5},
    };
  }

  transfer_fixture::Program program_;
  fs::path folder_, out_, cwd_;
};

struct PictureCase {
  std::int32_t id;
  std::int32_t selected_item;  // what the picture shows: a layer, profile, area, point, section
  const char* name;
  bool calc_frame;  // drawn into the calculation frame
  std::size_t shapes, texts;  // fewer than these: no more than the frame, its title and axes
  const char* text;           // one the picture shows of the task, or empty
};

}  // namespace

// Every numbered picture redrawn as the program redraws the current one,
// and the help picture the task reader shows.
TEST_F(TaskPicturesEndToEnd, EveryPictureOnItsFrame) {
  const PictureCase cases[] = {
      {1, 2, "01_compression_curves", false, 6, 4, ""},
      {2, 2, "02_profile_plan", false, 20, 6, "BS 2"},
      {3, 2, "03_profile_elevation", false, 20, 6, "Schluff"},
      {4, 0, "04_mesh_plan", false, 30, 10, ""},
      {5, 1, "05_load_area_plan", false, 500, 8, ""},
      {6, 1, "06_calc_point_plan", false, 60, 8, "3"},
      {7, 1, "07_section_line_plan", false, 500, 8, ""},
      {8, 2, "08_overview_plan", false, 60, 8, "2"},
      {9, 0, "09_result_contours", true, 500, 12, ""},
      {10, 1, "10_vertical_section_rect", false, 40, 8, "Schluff"},
      {10, -1, "10_vertical_section_circle", false, 40, 8, "Schluff"},
      {11, 0, "11_max_settlements", true, 0, 5, ""},  // texts only: four means under their title
  };
  ps.output_device = 0;
  ps.dialog_state = 0;
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t frame = c.calc_frame ? ps.calc_picture_frame : ps.picture_frame;
    kit::graphics::clear_frame(ps.picture_frame);
    kit::graphics::clear_frame(ps.calc_picture_frame);
    ps.picture_id = c.id;
    ps.selected_item = c.selected_item;
    redraw_current_picture();
    EXPECT_EQ(ps.picture_id, c.id);
    EXPECT_EQ(ps.selected_item, c.selected_item);
    const Counts n = count(kit::graphics::frame_primitives(frame));
    std::cout << c.name << ": " << n.shapes << " shapes, " << n.texts << " texts\n";
    EXPECT_GE(n.shapes, c.shapes);
    EXPECT_GE(n.texts, c.texts);
    if (*c.text != '\0') {
      bool shown = false;
      for (const auto& p : kit::graphics::frame_primitives(frame))
        shown = shown || (p.kind == PrimitiveKind::text && p.text.find(c.text) != std::string::npos);
      EXPECT_TRUE(shown) << c.text;
    }
    if (c.id == 9) {
      // the plan stays beside the bands
      const Counts plan = count(kit::graphics::frame_primitives(ps.picture_frame));
      EXPECT_GT(plan.shapes, 6u);
      EXPECT_TRUE(kit::qt::write_frame_png(out_ / "09_overview_plan_beside.png", ps.picture_frame));
    }
    EXPECT_TRUE(kit::qt::write_frame_png(out_ / (std::string(c.name) + ".png"), frame));
  }
  ps.selected_item = 0;

  // the task reader's help picture beside the help text
  std::int32_t& help = main_window_widgets.graphic_help_frame;
  ps.last_library_picture = 0;
  ps.last_library_group = 0;
  kit::graphics::clear_frame(help);
  std::int32_t picture = 17, group = 0;
  std::int32_t length = static_cast<std::int32_t>(program_settings.picture_file_path.trimmed().size());
  show_picture(help, program_settings.picture_file_path, picture, group, length);
  const Counts library = count(kit::graphics::frame_primitives(help));
  std::cout << "17_library: " << library.shapes << " shapes, " << library.texts << " texts\n";
  EXPECT_GT(library.shapes, 3u);
  EXPECT_GT(library.texts, 0u);
  EXPECT_TRUE(kit::qt::write_frame_png(out_ / "17_library_picture.png", help));
}

// The sections chapter's and the points chapter's pictures, both copies
// each, from the tables the chapters read out of the results work file.
TEST_F(TaskPicturesEndToEnd, SectionContoursAndDepthDiagramsInBothCopies) {
  auto t = std::make_unique<ReportTables>();
  for (const ReportPicture& r : report_pictures(*t)) {
    SCOPED_TRACE(r.name);
    r.read();
    if (::testing::Test::HasFatalFailure()) return;
    const std::vector<report_copies::CopyText> copies = report_copies::draw_both_copies("task_pictures", r.name, r.draw);
    for (const report_copies::CopyText& copy : copies) {
      EXPECT_GE(copy.polygons, r.polygons);
      EXPECT_GT(copy.texts.size(), 3u);
    }
  }
  ps.colour_mode = 1;
}

namespace {

bool has_number_with(const std::string& text, char point) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == point && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(text[i + 1])))
      return true;
  return false;
}

// The names as typed, every other number with its decimal comma.
void expect_names_as_typed(const std::vector<std::string>& texts, const std::string& name) {
  std::string with_comma = name;
  std::replace(with_comma.begin(), with_comma.end(), '.', ',');
  bool named = false, comma = false;
  for (const std::string& t : texts) {
    named = named || t.find(name) != std::string::npos;
    EXPECT_EQ(t.find(with_comma), std::string::npos) << t;
    comma = comma || has_number_with(t, ',');
    if (t.find(name) == std::string::npos) {
      EXPECT_FALSE(has_number_with(t, '.')) << t;
    }
  }
  EXPECT_TRUE(named) << name;
  EXPECT_TRUE(comma) << "no number with a decimal comma";
}

}  // namespace

// A layer and a profile named with a decimal point print their names as
// typed in every picture that names them, on the screen and in both WMF
// copies of the report's pictures, while the numbers beside them keep the
// decimal comma.
TEST_F(TaskPicturesEndToEnd, NamesAsTypedBesideNumbersWithComma) {
  const std::string layer = "Ton 1.5 steif", profile = "B1.2";
  task_model.layer_name[2].assign(layer);
  task_model.profile_name[2].assign(profile);
  struct Screen {
    std::int32_t id, selected_item;
    std::string name;
  };
  const Screen screens[] = {{2, 2, profile}, {3, 2, layer}, {10, 1, layer}};
  ps.output_device = 0;
  ps.dialog_state = 0;
  for (const Screen& c : screens) {
    SCOPED_TRACE(c.id);
    kit::graphics::clear_frame(ps.picture_frame);
    ps.picture_id = c.id;
    ps.selected_item = c.selected_item;
    redraw_current_picture();
    std::vector<std::string> texts;
    for (const auto& p : kit::graphics::frame_primitives(ps.picture_frame))
      if (p.kind == PrimitiveKind::text) texts.push_back(report_copies::trimmed(p.text));
    expect_names_as_typed(texts, c.name);
  }
  ps.selected_item = 0;

  auto t = std::make_unique<ReportTables>();
  std::vector<ReportPicture> reports = report_pictures(*t);
  const std::int32_t two = 2;
  const float y = 10.0f;
  reports.push_back({"input_summary_section", [] {}, [&] { draw_report_vertical_section(two, y, y); }, 0});
  for (const ReportPicture& r : reports) {
    SCOPED_TRACE(r.name);
    r.read();
    if (::testing::Test::HasFatalFailure()) return;
    for (const report_copies::CopyText& copy : report_copies::draw_both_copies("task_pictures", r.name, r.draw))
      expect_names_as_typed(copy.texts, layer);
  }
  ps.colour_mode = 1;
}
