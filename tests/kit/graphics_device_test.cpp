/*
 * Draws with the G routines and checks what reaches the selected device: the recorded primitives,
 * in device coordinates with colour, dash and angle worked out. The drawing tests select a
 * RecordingDevice through recording(); the frame tests draw into attached frames and switch
 * between them and another device. Position, colours and styles are shared state behind the
 * routines, so a test that draws starts with GOPENGINO. The hatch tests need no device and pass
 * corner lists straight to hatch_segments and dash_pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "kit/graphics/device.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hatch.h"
#include "kit/system/files.h"

using namespace kit::graphics;

namespace {
// Opening comes first because it leaves whatever device is selected; a recorder selected before it
// would get nothing. The caller shares ownership, so the list can still be read after another
// device takes over.
std::shared_ptr<RecordingDevice> recording() {
  GOPENGINO();
  auto rec = std::make_shared<RecordingDevice>();
  select_device(rec);
  return rec;
}
}  // namespace

TEST(Drawing, RoutinesReachTheDeviceInDeviceCoordinates) {
  auto rec = recording();
  GDEFINERGB(5, 1.0f, 0.0f, 0.0f);
  GSETLINECOLOUR(5);
  GSETLINEWIDTH(0.01f);
  GMOVETO2D(10, 10);
  GDRAWLINETO2D(50, 10);
  const Point pts[] = {{50, 40}, {10, 40}};
  // The two points follow the current position, which becomes the first corner: from (50, 10) the
  // device gets three points.
  GDRAWPOLYLINETO2D(2, pts);
  GDRAWLINETO2D(10, 10);  // continues from the polyline's last point

  const auto& p = rec->primitives();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].kind, PrimitiveKind::polyline);
  EXPECT_EQ(p[0].points, (std::vector<Point>{{10, 10}, {50, 10}}));
  EXPECT_EQ(p[1].points, (std::vector<Point>{{50, 10}, {50, 40}, {10, 40}}));
  EXPECT_EQ(p[2].points, (std::vector<Point>{{10, 40}, {10, 10}}));
  EXPECT_EQ(p[0].colour_index, 5);
  EXPECT_EQ(p[0].colour, (Rgb{1, 0, 0}));
  EXPECT_FLOAT_EQ(p[0].line_width, 0.01f);

  // Colours are taken when drawn; the definition keeps what was given.
  GDEFINERGB(5, 292.0f / 255.0f, 0.5f, -1.0f);
  EXPECT_EQ(p[0].colour, (Rgb{1, 0, 0}));
  GDRAWLINETO2D(0, 0);
  // Limits apply on the way to the device: 292/255, about 1.145, arrives as 1 and -1 as 0, while
  // colour_definition still gives back 1.145.
  EXPECT_EQ(rec->primitives().back().colour, (Rgb{1, 0.5f, 0}));
  EXPECT_FLOAT_EQ(colour_definition(5).r, 292.0f / 255.0f);

  GFLUSHGRAPHICS();
  EXPECT_EQ(rec->flushes(), 1);
  // Nothing to draw: nothing drawn.
  GDRAWPOLYLINETO2D(0, pts);
  EXPECT_EQ(rec->primitives().size(), 4u);
}

TEST(Drawing, FillsSolidAndHatched) {
  auto rec = recording();
  GSETLINECOLOUR(1);
  GMOVETO2D(0, 0);
  const Point square[] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
  // The position (0, 0) is the first corner, so four given points make a polygon of five.
  GFILLPOLYGONTO2D_1(0, 0, 0, 4, square);

  // As the pictures hatch: broken style 32, hatch style 32 from style 1.
  GDEFINEBROKENLINESTYLE(32, BrokenLineStyle{1, 16.0f, 8.0f, 0.0f});
  GSETBROKENLINE(32);
  // Style 1 serves as the starting point, so the fields not set here keep its values in the new
  // style 32.
  HatchStyle h;
  GENQHATCHSTYLE(1, h);
  h.spacing = 8.0f;
  h.cross = 0.0f;
  GDEFINEHATCHSTYLE(32, h);
  GMOVETO2D(0, 0);
  GFILLPOLYGONTO2D_1(32, 0, 0, 4, square);
  // The broken line stays in force until it is reset; without this the last line would carry the
  // same dash as the hatched fill.
  GSETBROKENLINE(0);
  GMOVETO2D(0, 0);
  GDRAWLINETO2D(5, 5);

  const auto& p = rec->primitives();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].kind, PrimitiveKind::polygon);
  EXPECT_FALSE(p[0].hatched);
  EXPECT_EQ(p[0].points.size(), 5u);
  EXPECT_EQ(p[0].dash, Dash{});
  EXPECT_TRUE(p[1].hatched);
  EXPECT_FLOAT_EQ(p[1].hatch.spacing, 8.0f);
  EXPECT_FALSE(p[1].hatch.cross);
  EXPECT_EQ(p[1].dash, (Dash{16.0f, 8.0f}));
  EXPECT_EQ(p[2].dash, Dash{});
}

TEST(Drawing, TextIsConvertedAndKeepsItsAngle) {
  auto rec = recording();
  GSETCHARSIZE(3.75f, 6.25f);
  GSETSTRANGLE(90.0f);
  GMOVETO2D(20, 30);
  // Blanks at the end go, the two inside stay, and the Windows-1252 bytes E4, F6 and FC arrive as
  // UTF-8.
  GDISPLAYSTR("Setzung s = 2,5 cm  \xE4\xF6\xFC      ", 30);
  GDISPLAYSTR(std::string(80, ' '));  // blanks draw nothing
  ASSERT_EQ(rec->primitives().size(), 1u);
  const Primitive& t = rec->primitives()[0];
  EXPECT_EQ(t.kind, PrimitiveKind::text);
  EXPECT_EQ(t.text, "Setzung s = 2,5 cm  äöü");
  EXPECT_EQ(t.points, (std::vector<Point>{{20, 30}}));
  EXPECT_FLOAT_EQ(t.char_width, 3.75f);
  EXPECT_FLOAT_EQ(t.char_height, 6.25f);
  EXPECT_FLOAT_EQ(t.angle, 90.0f);
}

TEST(Drawing, TurnedPictureLiesOnTheUprightArea) {
  auto rec = recording();
  // A landscape picture of 3000 x 2085 turned onto an upright 2085 x 3000.
  GROTATE2D(90.0f);
  // The shift, set last, acts on a point first: (0, 0) becomes (0, -2085), which the turn makes
  // (2085, 0); (3000, 2085) becomes (3000, 0), then (0, 3000). The other order would put the
  // picture off the area.
  GSHIFT2D(0.0f, -2085.0f);
  GMOVETO2D(0, 0);
  GDRAWLINETO2D(3000, 2085);
  GSETSTRANGLE(90.0f);
  GDISPLAYSTR("x", 1);
  const auto& p = rec->primitives();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].points, (std::vector<Point>{{2085, 0}, {0, 3000}}));
  EXPECT_EQ(p[1].points, (std::vector<Point>{{0, 3000}}));
  EXPECT_FLOAT_EQ(p[1].angle, 90.0f);  // the program turns its texts itself

  // Back on the screen the turn is gone.
  GGUIWIN();
  auto again = std::make_shared<RecordingDevice>();
  select_device(again);
  GMOVETO2D(1, 2);
  GDRAWLINETO2D(3, 4);
  EXPECT_EQ(again->primitives()[0].points, (std::vector<Point>{{1, 2}, {3, 4}}));
}

TEST(Frames, EachFrameKeepsItsOwnPrimitives) {
  GOPENGINO();
  attach_frame(7, 200, 100);
  attach_frame(8, 50, 50);
  activate_frame(7);
  GMOVETO2D(0, 0);
  GDRAWLINETO2D(200, 100);
  activate_frame(8);
  GDRAWLINETO2D(10, 10);
  EXPECT_EQ(frame_primitives(7).size(), 1u);
  EXPECT_EQ(frame_primitives(8).size(), 1u);
  EXPECT_EQ(frame_size(7).width, 200);

  float limits[2];
  std::int32_t units = -1;
  GENQDRAWINGLIMITS(limits, units);
  EXPECT_FLOAT_EQ(limits[0], 50.0f);

  // Clear: one fill in the background colour as defined at that moment.
  GDEFINERGB(0, 0.5f, 0.5f, 0.5f);
  // Clearing goes by the frame's number and works though frame 8 is active. The earlier line is
  // discarded, leaving the clear as the one primitive.
  clear_frame(7);
  ASSERT_EQ(frame_primitives(7).size(), 1u);
  EXPECT_EQ(frame_primitives(7)[0].kind, PrimitiveKind::clear);
  EXPECT_EQ(frame_primitives(7)[0].colour, (Rgb{0.5f, 0.5f, 0.5f}));

  // A suspended screen and another device take nothing into the frame.
  GSUSPENDDEVICE();
  EXPECT_EQ(current_device(), nullptr);
  GDRAWLINETO2D(1, 1);
  auto rec = std::make_shared<RecordingDevice>();
  select_device(rec);
  activate_frame(7);  // output stays with the selected device
  GDRAWLINETO2D(2, 2);
  EXPECT_EQ(rec->primitives().size(), 1u);
  GGUIWIN();
  GDRAWLINETO2D(3, 3);
  // The two are the clear and the line to (3, 3). Frame 7 was activated while the recorder was
  // selected, and it gets the output once GGUIWIN returns to the screen.
  EXPECT_EQ(frame_primitives(7).size(), 2u);
  EXPECT_EQ(frame_primitives(8).size(), 1u);

  // Detaching the active frame must also end it as the current device, or the next line would draw
  // into a frame that is gone.
  detach_frame(7);
  EXPECT_TRUE(frame_primitives(7).empty());
  EXPECT_EQ(current_device(), nullptr);
  GDRAWLINETO2D(4, 4);  // goes nowhere, and does not crash
  EXPECT_TRUE(frame_primitives(99).empty());
  clear_frame(99);
  EXPECT_TRUE(frame_primitives(99).empty());
}

TEST(Frames, DeviceSettingsReachTheSelectedDevice) {
  auto rec = recording();
  GSETDEVICEFILENAME("c:\\ProgramData\\Kolvane\\VAXOb.wmf", 0);
  EXPECT_EQ(rec->file_name(), "c:\\ProgramData\\Kolvane\\VAXOb.wmf");
  const float set[2] = {2085.0f, 3000.0f};
  GSETDRAWINGLIMITS(set, 0);
  float got[2] = {0, 0};
  std::int32_t units = 0;
  GENQDRAWINGLIMITS(got, units);
  EXPECT_FLOAT_EQ(got[0], 2085.0f);
  EXPECT_FLOAT_EQ(got[1], 3000.0f);

  // The temporary stream closes at the end of the statement, so the file is complete before its
  // removal.
  std::ofstream(kit::host_path("c:\\ProgramData\\Kolvane\\VAXOb.wmf")) << "old";
  GREMOVEFILE("c:\\ProgramData\\Kolvane\\VAXOb.wmf");
  EXPECT_FALSE(kit::file_exists("c:\\ProgramData\\Kolvane\\VAXOb.wmf"));
  GREMOVEFILE("c:\\ProgramData\\Kolvane\\VAXOb.wmf");  // a missing file is no error
}

TEST(Hatch, LinesAreCutToTheInside) {
  const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto lines = hatch_segments(square, Hatch{2.0f, 0.0f, 1.0f, false});
  ASSERT_EQ(lines.size(), 5u);  // y = 1, 3, 5, 7, 9
  for (const auto& [a, b] : lines) {
    EXPECT_NEAR(std::fabs(b.x - a.x), 10.0f, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
  }
  EXPECT_EQ(hatch_segments(square, Hatch{2.0f, 0.0f, 1.0f, true}).size(), 10u);

  // A U shape: a line through both arms gives two pieces.
  const std::vector<Point> u{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  lines = hatch_segments(u, Hatch{10.0f, 0.0f, 5.0f, false});  // y = 5, 15
  // The line at 5 crosses the base in one piece; the one at 15 meets the gap between x 10 and 20
  // and gives two.
  ASSERT_EQ(lines.size(), 3u);

  // Degenerate input draws nothing and always ends.
  EXPECT_TRUE(hatch_segments(square, Hatch{0.0f, 0.0f, 0.0f, false}).empty());
  EXPECT_TRUE(hatch_segments({{0, 0}, {NAN, 1}, {2, 2}}, Hatch{1.0f, 0.0f, 0.0f, false}).empty());
  EXPECT_TRUE(hatch_segments({{0, 0}, {1, 1}}, Hatch{1.0f, 0.0f, 0.0f, false}).empty());
  EXPECT_LE(hatch_segments(square, Hatch{1e-7f, 45.0f, 0.0f, false}).size(), 10001u);
}

// Whatever the corners, a hatch ends with a bounded number of segments:
// at most 10001 lines per direction, lines at least a device unit apart,
// and 100000 segments in all.
TEST(Hatch, HostilePolygonsGiveABoundedNumberOfSegments) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A comb of 1000 corners: each line across its teeth cuts 500 segments.
  std::vector<Point> comb;
  // Tooth i rises from (2i, 0) to (2i + 1, 20000) and falls towards the next one's foot. A level
  // line across the teeth meets 1000 edges, which pair up into 500 segments.
  for (int i = 0; i < 500; ++i) {
    comb.push_back({static_cast<float>(2 * i), 0});
    comb.push_back({static_cast<float>(2 * i + 1), 20000});
  }
  comb.push_back({1000, -1});
  comb.push_back({0, -1});
  // The field most is an upper limit, not the exact count. A spacing of 0.01 is widened to 1, so a
  // side of 10 takes at most 11 lines per direction, 22 when crossed.
  const struct {
    const char* name;
    std::vector<Point> polygon;
    Hatch hatch;
    std::size_t most;
  } cases[] = {
      {"a corner at 1e30", {{0, 0}, {100, 0}, {1e30f, 100}, {0, 100}}, {2, 45, 0, true}, 2 * 10001},
      {"every corner near 1e30", {{1e30f, 1e30f}, {1.0001e30f, 1e30f}, {1.0001e30f, 1.0001e30f}}, {2, 30, 0, true},
       2 * 10001},
      {"a corner at -1e30 and one at 1e30", {{-1e30f, 0}, {1e30f, 1}, {0, 1e30f}}, {1, 0, 0.5f, false}, 10001},
      {"an infinite corner", {{0, 0}, {inf, 0}, {10, 10}}, {2, 0, 0, true}, 0},
      {"a corner not a number", {{0, 0}, {10, 0}, {nan, 10}}, {2, 0, 0, true}, 0},
      {"an offset of 1e30", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {2, 0, 1e30f, false}, 6},
      {"spacing below a device unit", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0.01f, 0, 0, true}, 2 * 11},
      {"all corners on one point", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {2, 0, 0, true}, 0},
      {"corners on one line", {{0, 0}, {5, 5}, {10, 10}}, {1, 0, 0, true}, 2 * 11},
      {"a comb of 1000 corners", comb, {1, 0, 0, true}, 100000},
  };
  // The comb reaches the limit on segments long before the limit on lines: at 500 a line, 200
  // lines already make 100000.
  for (const auto& c : cases) {
    const auto segments = hatch_segments(c.polygon, c.hatch);
    EXPECT_LE(segments.size(), c.most) << c.name;
  }
  // The comb is still hatched across, up to the bound.
  EXPECT_EQ(hatch_segments(comb, Hatch{1, 0, 0, false}).size(), 100000u);
}

TEST(Hatch, DashesRunOnAcrossCorners) {
  using Lines = std::vector<std::vector<Point>>;
  const std::vector<Point> corner{{0, 0}, {10, 0}, {10, 10}};
  // The line is 20 long with its corner at 10. Dash 4, gap 2 starts at 0, 6, 12 and 18, the last
  // cut to 2. With dash 5, gap 2 the second dash runs from 7 to 12, so it bends through (10, 0)
  // and has three points. No dash gives the line whole.
  const struct {
    Dash dash;
    Lines pieces;
  } cases[] = {
      {{}, {corner}},
      {{4, 2}, {{{0, 0}, {4, 0}}, {{6, 0}, {10, 0}}, {{10, 2}, {10, 6}}, {{10, 8}, {10, 10}}}},
      {{5, 2}, {{{0, 0}, {5, 0}}, {{7, 0}, {10, 0}, {10, 2}}, {{10, 4}, {10, 9}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(dash_pieces(corner, c.dash), c.pieces) << c.dash.dash;
  // A pattern far finer than the line is widened, and ends.
  EXPECT_LE(dash_pieces({{0, 0}, {1e6f, 0}}, Dash{1e-6f, 1e-6f}).size(), 100001u);
}
