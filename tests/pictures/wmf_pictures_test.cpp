// The report's WMF picture files: begun, drawn through the drawing layer,
// finished, and read back.
#include "pictures/drawing/wmf_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/system/files.h"
#include "pictures/drawing/primitives.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/gui_colours.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/support/test_env.h"

using kit::graphics::WmfPoint;

namespace {

// Takes the report pictures from begin_wmf_picture through the drawing layer to
// finish_graphics_output, then compares what was written with the limits, frame and line expected
// of each copy. Both report files first get the content "stale", so a deleted, a rewritten and an
// untouched file can be told apart. The steps share program_state and world_mapping: start_report
// sets the output mode and window size, begin_wmf_picture then replaces the device bounds, and
// draw_device_line has to follow because it reads those bounds.
constexpr const char* preview_path = "c:\\ProgramData\\Kolvane\\VAXOb.wmf";
constexpr const char* report_path = "c:\\ProgramData\\Kolvane\\VAXO.wmf";

// Read in binary, since text mode on Windows would translate line ends inside the metafile. A file
// that cannot be opened gives an empty string, which still differs from "stale".
std::string file_bytes(const char* program_path) {
  std::ifstream in(kit::host_path(program_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The 900 by 700 window matches none of the sizes in copies, so a restored size cannot be confused
// with one left behind by a picture. The ASSERT checks need a void function, and a failing one
// leaves this helper, not the calling test.
void start_report(std::int32_t print_to_scale) {
  GOPENGINO();
  program_settings.program_code.assign("VAXO");
  program_state.output_device = 2;
  program_state.colour_mode = 1;
  program_state.print_to_scale = print_to_scale;
  program_state.main_window_width = 900;
  program_state.main_window_height = 700;
  ASSERT_TRUE(kit::write_file_atomically(preview_path, "stale"));
  ASSERT_TRUE(kit::write_file_atomically(report_path, "stale"));
}

// A line from device point (300, 200) to (400, 250) through the drawing layer,
// its world window the device.
void draw_device_line() {
  // With the world window equal to the device bounds, one world unit is one pixel, so 300, 200
  // reaches the device unchanged whatever the size of the copy.
  world_mapping.world_xmin = 0.0f;
  world_mapping.world_xmax = static_cast<float>(program_state.device_width);
  world_mapping.world_ymin = 0.0f;
  world_mapping.world_ymax = static_cast<float>(program_state.device_height);
  set_current_point(300.0f, 200.0f);
  draw_line_world(400.0f, 250.0f, 15);
}

struct Copy {
  std::int32_t kind, to_scale;
  const char* path;
  std::int32_t device_w, device_h;        // device bounds
  // In the copies not to scale the device height is 0.92 of this height, 300 giving 276 and 1200
  // giving 1104; to scale the two are equal.
  std::int32_t reference_w, reference_h;  // main window cells while drawn
  WmfPoint extent;                        // drawing limits
  WmfPoint frame_corner;                  // of the frame, metafile coordinates
  WmfPoint start;                         // device point (300, 200) in the metafile
};

// Metafile y counts down from the top, so an upright copy keeps x and takes y from the extent: 276
// - 200 = 76 and 1104 - 200 = 904. The turned copy also swaps its extent, 2085 by 3000 for a
// device of 3000 by 2085.
const Copy copies[] = {
    {1, 0, preview_path, 400, 276, 400, 300, {400, 276}, {1, 275}, {300, 76}},
    {2, 0, report_path, 1600, 1104, 1600, 1200, {1600, 1104}, {1, 1102}, {300, 904}},
    // turned: (x, y) lands at (2085 - y, x), then y flipped on the 3000 height
    {2, 1, report_path, 3000, 2085, 3000, 2085, {2085, 3000}, {1, 2998}, {2085 - 200, 3000 - 300}},
};

}  // namespace

TEST(WmfPictures, EachCopyIsWrittenWholeAfterTheFinishWithItsLimitsAndFrame) {
  for (const Copy& c : copies) {
    SCOPED_TRACE(std::string(c.path) + " to scale " + std::to_string(c.to_scale));
    start_report(c.to_scale);
    // The copy that is not begun has to keep its stale content, which shows that a begin deletes
    // its own file and no other.
    const char* other = c.kind == 1 ? report_path : preview_path;
    begin_wmf_picture(23, c.kind);
    EXPECT_FALSE(kit::file_exists(c.path));  // deleted before drawing
    EXPECT_EQ(file_bytes(other), "stale");
    EXPECT_EQ(program_state.device_x0, 0);
    EXPECT_EQ(program_state.device_y0, 0);
    EXPECT_EQ(program_state.device_width, c.device_w);
    EXPECT_EQ(program_state.device_height, c.device_h);
    EXPECT_EQ(program_state.main_window_width, c.reference_w);
    EXPECT_EQ(program_state.main_window_height, c.reference_h);
    draw_device_line();
    // Drawing alone must not create the file; it appears with the finish, so no half-drawn picture
    // is found under the final name.
    EXPECT_FALSE(kit::file_exists(c.path));
    finish_graphics_output(0, 0);

    const kit::graphics::WmfPicture p = kit::graphics::read_wmf(file_bytes(c.path));
    ASSERT_TRUE(p.sound()) << p.error;
    EXPECT_EQ(p.window_extent, c.extent);
    // The count is asserted because the shapes are indexed below, and the frame has to come before
    // the line.
    ASSERT_EQ(p.shapes.size(), 2u);  // the frame, the line
    // The frame is a closed rectangle: five points, the last repeating the first, with index 2 the
    // opposite corner. Its right edge is 400 - 1 = 399 in the preview, and 1600 - 2 = 1598 or 2085
    // - 2 = 2083 in the report.
    const auto& frame = p.shapes[0].points;
    ASSERT_EQ(frame.size(), 5u);
    EXPECT_EQ(frame.front(), c.frame_corner);
    EXPECT_EQ(frame.back(), c.frame_corner);
    EXPECT_EQ(frame[2].x,
              c.extent.x - (c.kind == 1 ? 1 : 2));  // upright: never turned
    ASSERT_EQ(p.shapes[1].points.size(), 2u);
    EXPECT_EQ(p.shapes[1].points[0], c.start);
  }
  program_state.print_to_scale = 0;
}

TEST(WmfPictures, FinishGivesBackWindowSizeGuiColoursAndKitDefaults) {
  GOPENGINO();
  define_colours();
  kit::graphics::Rgb gui[7];
  // Taken before any picture is begun, as the reference for colours 20 to 26 after the finish.
  for (int k = 0; k < 7; ++k) gui[k] = kit::graphics::colour_definition(20 + k);
  start_report(0);
  begin_wmf_picture(23, 2);
  for (int k = 20; k <= 26; ++k) GDEFINERGB(k, 0.1f, 0.2f, 0.3f);  // pictures reuse them
  world_mapping.zoom_factor = 4.0f;
  program_state.keep_zoomed_window = 1;
  // By now the main window holds the picture's 1600 by 1200 cells. Were these saved as the
  // window's own size, the finish would give them back instead of 900 by 700.
  begin_wmf_picture(23, 2);  // a second begin keeps the window's own size
  finish_graphics_output(0, 0);
  EXPECT_EQ(program_state.main_window_width, 900);
  EXPECT_EQ(program_state.main_window_height, 700);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(kit::graphics::colour_definition(20 + k), gui[k]) << 20 + k;
  EXPECT_EQ(world_mapping.zoom_factor, 1.0f);
  EXPECT_EQ(program_state.keep_zoomed_window, 0);
  // the device bounds still describe the picture until a frame is prepared
  EXPECT_EQ(program_state.device_width, 1600);
  EXPECT_TRUE(kit::graphics::read_wmf(file_bytes(report_path)).sound());
}

TEST(WmfPictures, OnTheScreenNothingChangesAndThePictureGoesToTheFrame) {
  start_report(0);
  // Has to follow start_report, which selects file output; the last argument 0 puts the screen
  // mode back.
  auto rec = drawing_test::use_device(100, 80, 0);
  for (std::int32_t kind : {1, 2}) begin_wmf_picture(23, kind);
  EXPECT_EQ(program_state.device_width, 100);
  EXPECT_EQ(program_state.device_height, 80);
  EXPECT_EQ(program_state.main_window_width, 900);
  set_world_window(0, 100, 0, 80);
  set_current_point(10, 10);
  draw_line_world(20, 20, 15);
  finish_graphics_output(0, 0);
  EXPECT_EQ(rec->primitives().size(), 1u);
  EXPECT_EQ(kit::graphics::current_device(), rec.get());
  // Still "stale" means that neither begin deleted its file and that the finish wrote none.
  EXPECT_EQ(file_bytes(preview_path), "stale");
  EXPECT_EQ(file_bytes(report_path), "stale");
}

TEST(WmfPictures, Wmf2svgConvertsTheWrittenCopies) {
  if (!test_env::have_wmf2svg())
    GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed; the "
                    "pictures are not converted";
  const auto folder = test_env::fresh_folder("wmf_pictures");
  for (const Copy& c : copies) {
    SCOPED_TRACE(std::string(c.path) + " to scale " + std::to_string(c.to_scale));
    start_report(c.to_scale);
    begin_wmf_picture(23, c.kind);
    draw_device_line();
    finish_graphics_output(0, 0);
    // Kind and scale together keep the names apart, copy20 and copy21, as both report copies are
    // written to the same path. Each is copied out before the next start_report overwrites it.
    const auto name = "copy" + std::to_string(c.kind) + std::to_string(c.to_scale);
    std::filesystem::copy_file(kit::host_path(c.path), folder / (name + ".wmf"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(test_env::wmf_to_svg(folder / (name + ".wmf"), folder / (name + ".svg")), 0);
  }
  program_state.print_to_scale = 0;
}
