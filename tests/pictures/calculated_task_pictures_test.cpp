// A calculated task in every report picture, each in both of its WMF copies
// (the report copy also to scale), read back by our walker and, where
// installed, converted by libwmf. The SVG and PNG files stay in pictures_out/
// of the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>

#include "calculation/run_calculation.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "forms/results_window_widgets.h"
#include "kit/graphics/wmf_reader.h"
#include "input/transfer/input_transfer.h"
#include "kit/system/files.h"
#include "pictures/contours/result_contour_plan.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/report/report_plans.h"
#include "pictures/report/report_section.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using kit::graphics::WmfShapeKind;

// begin_wmf_picture(23, 1) leads to the first file and (23, 2) to the second. Each picture
// overwrites the one before, so a copy must be read before the next is begun.
constexpr const char* preview_path = "c:\\ProgramData\\Kolvane\\VAXOb.wmf";
constexpr const char* report_path = "c:\\ProgramData\\Kolvane\\VAXO.wmf";

// host_path turns the program's path into one of the machine running the test. Binary mode keeps
// the bytes unchanged, and a file that cannot be opened gives an empty string.
std::string file_bytes(const char* program_path) {
  std::ifstream in(kit::host_path(program_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// draw has its arguments already bound, so that the loop can call drawing routines with different
// parameters alike.
struct ReportPicture {
  const char* name;
  std::function<void()> draw;
};

// Calculates a whole task before the test body; the drawing routines then take their data from the
// program's global state.
class CalculatedTaskPictures : public ::testing::Test {
 protected:
  // The folder and the paths come first, then the task, the frame for the contour plan and the
  // run.
  void SetUp() override {
    folder_ = test_env::fresh_folder("task");
    out_ = test_env::pictures_out_folder("calculated_task");
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign(folder_.string());
    build_task();
    // as the start-up hands it over: the run draws its contour plan there
    program_state.calc_picture_frame = calculation_page_widgets.calc_graphics_frame;
    std::int32_t cancel = calculation_page_widgets.start_button;
    run_calculation(cancel, results_window_widgets.results_window, results_window_widgets.report_text,
                    results_window_widgets.section_tree);
    // The codes, counted from 1, are gathered only for the failure text. A failed assertion in
    // SetUp keeps the test body from running, so nothing is drawn from an unfinished calculation.
    std::string codes;
    for (std::int32_t i = 1; i <= error_list.error_count; ++i)
      codes += std::to_string(error_list.error_codes[static_cast<std::size_t>(i)]) + " ";
    ASSERT_EQ(program_state.error_state, 0) << "messages " << codes;
  }

  // One improved rectangle with columns, one improved circle with a fill,
  // two load steps, two calculation points and one isoline setting of both.
  static void build_task() {
    calc_test::set_ground();
    calc_test::set_column_area(2);
    TaskModel& m = task_model;
    m.soil_improvement = 2;
    m.rect_improved[1] = 2;
    calc_test::set_circle(1, 17.5f, 17.5f, 2.0f, 2, 8, 80.0f);
    m.circ_improved[1] = 2;
    m.circ_column_count[1] = 7;
    m.circ_column_kind[1] = 2;
    m.circ_overburden[1] = 2;
    m.circ_column_top[1] = 0.5f;
    m.circ_column_bottom[1] = 5.0f;
    m.circ_widening[1] = 0.5f;
    // Rows 0 and 1 get the same values, so it makes no difference which of them is read.
    for (std::int32_t r = 0; r <= 1; ++r) {
      m.circ_col_d[1][r] = 0.6f;
      m.circ_col_modulus_load[1][r] = 80.0f;
      m.circ_col_modulus_unload[1][r] = 240.0f;
      m.circ_col_poisson[1][r] = 0.3f;
      m.circ_col_unit_weight[1][r] = 21.0f;
      m.circ_col_buoyant_weight[1][r] = 11.0f;
      m.circ_col_friction[1][r] = 40.0f;
    }
    // The fill reaches from 0 to 0.5, just where the columns begin (circ_column_top). Change the
    // two depths together, or a gap or an overlap arises.
    m.circ_fill_present[1] = 1;
    m.circ_fill_top[1] = 0.0f;
    m.circ_fill_bottom[1] = 0.5f;
    m.circ_fill_unit_weight[1] = 19.0f;
    m.circ_fill_buoyant_weight[1] = 10.0f;
    m.circ_fill_modulus_load[1] = 40000.0f;
    m.circ_fill_modulus_unload[1] = 120000.0f;
    m.circ_fill_poisson[1] = 0.3f;
    // Loads are indexed by area and then by step: in step 2 the rectangle carries 150 and the
    // circle 120.
    m.load_step_count = 2;
    m.load_step_kind[2] = 2;
    m.rect_load_v[1][2] = 150.0f;
    m.circ_load_v[1][2] = 120.0f;
    m.point_count = 2;
    m.point_x[1] = 3.0f;
    m.point_y[1] = 3.0f;
    m.point_x[2] = 18.0f;
    m.point_y[2] = 10.0f;
    calc_test::set_isoline_setting(2, 10, true);
    std::int32_t mode = 0;
    // Stays last, when the task model holds the complete task.
    fill_input_widgets(mode);
  }

  // Reads one finished copy back, converts it and keeps what a person looks at.
  void check_copy(const char* program_path, const std::string& name, int width, int height) {
    // Many copies come from the same path, so a failure needs the name to tell which picture it
    // belongs to.
    SCOPED_TRACE(name);
    const std::string bytes = file_bytes(program_path);
    const kit::graphics::WmfPicture p = kit::graphics::read_wmf(bytes);
    // A failed assertion leaves only this function; the test goes on with the next copy.
    ASSERT_TRUE(p.sound()) << p.error;
    std::size_t shapes = 0, texts = 0;
    // The conditional selects one of the two counters itself, and that one is incremented.
    for (const auto& s : p.shapes) (s.kind == WmfShapeKind::text ? texts : shapes)++;
    EXPECT_GT(shapes, 1u);  // more than the frame
    EXPECT_GT(texts, 0u);
    const fs::path wmf = out_ / (name + ".wmf");
    // The stream is a temporary and is closed at the end of the statement. The file is therefore
    // complete when the converters below open it.
    std::ofstream(wmf, std::ios::binary) << bytes;
    if (test_env::have_wmf2svg()) {
      EXPECT_EQ(test_env::wmf_to_svg(wmf, out_ / (name + ".svg")), 0);
    }
    // width and height serve only this conversion; the walk and the SVG do not use them.
    if (test_env::have_wmf2gd()) {
      EXPECT_EQ(test_env::wmf_to_png(wmf, out_ / (name + ".png"), width, height), 0);
    }
  }

  // Built before SetUp runs and destroyed after the test has ended, so it spans the calculation
  // and all drawing.
  transfer_fixture::Program program_;
  fs::path folder_, out_;
};

}  // namespace

// Five pictures give three copies each, 15 in all: preview and report not to scale, and the report
// once more to scale.
TEST_F(CalculatedTaskPictures, EveryReportPictureInBothCopies) {
  // A missing converter is reported but is no failure, as the copies are still read back by the
  // walker.
  if (!test_env::have_wmf2svg()) std::cout << "wmf2svg (libwmf-bin) is not installed: the copies are only walked\n";
  const std::int32_t two = 2, setting = 1;
  // The circle's centre in build_task has the same coordinate; move both together if the section
  // is to keep passing through it.
  const float y = 17.5f;
  const ReportPicture pictures[] = {
      {"mesh_plan", [&] { draw_mesh_plan(two); }},
      {"load_plan", [] { draw_report_load_plan(); }},
      {"point_plan", [] { draw_report_point_plan(); }},
      {"result_contours", [&] { draw_report_result_contours(setting); }},
      {"vertical_section", [&] { draw_report_vertical_section(two, y, y); }},
  };
  program_state.output_device = 2;
  for (const ReportPicture& picture : pictures) {
    for (const std::int32_t to_scale : {0, 1}) {
      program_state.print_to_scale = to_scale;
      program_state.scale_denominator = to_scale ? 250 : 0;
      if (to_scale == 0) {
        // the preview copy always in colour, the report's in grey here
        program_state.report_picture = 1;
        program_state.colour_mode = 1;
        // Scale, colour mode and report_picture are set before the picture is begun, and
        // check_copy comes after finish_graphics_output because it reads the finished file.
        begin_wmf_picture(23, 1);
        picture.draw();
        finish_graphics_output(0, 0);
        check_copy(preview_path, std::string(picture.name) + "_preview", 400, 276);
      }
      program_state.report_picture = 0;
      program_state.colour_mode = 2;
      begin_wmf_picture(23, 2);
      picture.draw();
      finish_graphics_output(0, 0);
      // The PNG sizes follow the shape of the copy: upright for the one to scale, and otherwise
      // 1600 by 1104, exactly four times the preview's 400 by 276.
      if (to_scale)
        check_copy(report_path, std::string(picture.name) + "_to_scale", 2085, 3000);
      else
        check_copy(report_path, std::string(picture.name) + "_report", 1600, 1104);
    }
  }
  // The settings are global, so scale and colour are put back for tests that follow in the same
  // process.
  program_state.print_to_scale = 0;
  program_state.scale_denominator = 0;
  program_state.colour_mode = 1;
}
