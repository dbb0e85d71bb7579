/*
 * Checks that drawings saved as Windows metafiles hold what was drawn. The usual path is to set up
 * the device, draw with the G routines, leave the device, which is the moment the file is written,
 * and read the bytes back with read_wmf. Several tests share the one preview path, so each must
 * leave the device before it reads. Others build primitives themselves and pass them to wmf_bytes
 * or a WmfDevice, and the reader is tried on deliberately damaged bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

#include "kit/graphics/device.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hatch.h"
#include "kit/graphics/wmf.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/system/files.h"
#include "tests/support/test_env.h"

using namespace kit::graphics;

namespace {

constexpr const char* preview = "c:\\ProgramData\\Kolvane\\VAXOb.wmf";

std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The WMF device as a picture begins: new device, file removed and named,
// drawing limits set.
void begin(float width, float height, const char* path = preview) {
  // Opening also resets the settings of earlier drawing: draw_sample ends with a text angle of 90,
  // yet its first text must be level again on the next run.
  GOPENGINO();
  GSUSPENDDEVICE();
  GWMF(80, 640, 480);
  GREMOVEFILE(path);
  GSETDEVICEFILENAME(path, 0);
  GDEFINEPICTUREUNITS(1.0f);
  const float limits[2] = {width, height};
  // These limits replace the 640 x 480 given to GWMF and become the file's window extent.
  GSETDRAWINGLIMITS(limits, 0);
}

// A line, a fill and two texts: what every picture has.
void draw_sample() {
  GDEFINERGB(5, 1.0f, 0.0f, 0.0f);
  GDEFINERGB(6, 0.0f, 0.5f, 1.0f);
  GSETLINECOLOUR(5);
  GMOVETO2D(10, 20);
  GDRAWLINETO2D(100, 200);
  GSETLINECOLOUR(6);
  GMOVETO2D(0, 0);
  const Point square[] = {{50, 0}, {50, 50}, {0, 50}};
  GFILLPOLYGONTO2D_1(0, 0, 0, 3, square);
  GSETLINECOLOUR(1);
  GSETCHARSIZE(8.0f, 10.0f);
  GMOVETO2D(30, 40);
  GDISPLAYSTR("Sch\xFCttung  ", 11);
  GSETSTRANGLE(90.0f);
  GDISPLAYSTR("<&\"%s\\{}");
}

}  // namespace

TEST(WmfDevice, PicturesReadBackWithTheFlipColoursAndTextBytes) {
  for (const auto& [w, h] : {std::pair{400, 276}, std::pair{1600, 1104}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    begin(static_cast<float>(w), static_cast<float>(h));
    draw_sample();
    GFLUSHGRAPHICS();
    EXPECT_FALSE(kit::file_exists(preview));  // not at a flush
    GGUIWIN();

    const WmfPicture p = read_wmf(file_bytes(kit::host_path(preview)));
    ASSERT_TRUE(p.sound()) << p.error;
    EXPECT_EQ(p.type, 1);
    EXPECT_EQ(p.version, 0x0300);
    EXPECT_EQ(p.objects, p.peak_objects);
    EXPECT_EQ(p.objects, 2);  // a fill's pen and brush
    EXPECT_EQ(p.map_mode, 8);
    EXPECT_EQ(p.window_origin, (WmfPoint{0, 0}));
    EXPECT_EQ(p.window_extent, (WmfPoint{w, h}));
    EXPECT_EQ(p.background_mode, 1);
    EXPECT_EQ(p.text_align, 24);

    ASSERT_EQ(p.shapes.size(), 4u);
    const WmfShape& line = p.shapes[0];
    EXPECT_EQ(line.kind, WmfShapeKind::polyline);
    // Heights are counted from the top: in the picture of height 276, (10, 20) is written as (10,
    // 256) and (100, 200) as (100, 76).
    EXPECT_EQ(line.points, (std::vector<WmfPoint>{{10, h - 20}, {100, h - 200}}));
    // Red sits in the lowest byte, so pure red is 0000FF; the fill below, with green 0.5 and blue
    // 1, is FF8000.
    EXPECT_EQ(line.colour, 0x0000FFu);
    const WmfShape& fill = p.shapes[1];
    EXPECT_EQ(fill.kind, WmfShapeKind::polygon);
    // Outlined in its own colour: neighbouring fills meet without a light
    // seam.
    EXPECT_FALSE(fill.null_pen);
    EXPECT_GE(fill.pen_width, 1);
    EXPECT_LE(fill.pen_width, 2);
    EXPECT_EQ(fill.colour, 0xFF8000u);
    EXPECT_EQ(fill.pen_colour, fill.colour);
    EXPECT_EQ(fill.points, (std::vector<WmfPoint>{{0, h}, {50, h}, {50, h - 50}, {0, h - 50}}));
    const WmfShape& text = p.shapes[2];
    EXPECT_EQ(text.kind, WmfShapeKind::text);
    EXPECT_EQ(text.text, "Sch\xFCttung");
    EXPECT_EQ(text.points, (std::vector<WmfPoint>{{30, h - 40}}));
    EXPECT_EQ(text.colour, 0u);
    // The drawn height of 10 is written as a negative number. Angles are written in tenths of a
    // degree, so 90 becomes 900 for the second text.
    EXPECT_EQ(text.font_height, -10);
    EXPECT_EQ(text.escapement, 0);
    EXPECT_EQ(p.shapes[3].text, "<&\"%s\\{}");  // odd length: padded, not cut
    EXPECT_EQ(p.shapes[3].escapement, 900);
  }
}

TEST(WmfDevice, LetteringPrintsAtLeastItsLeastHeightAndKeepsTheOrder) {
  struct Case {
    WmfLettering lettering;
    float drawn;
    std::int32_t written;
  };
  // A drawn height below the first lettering value is raised to it, then scaled by second over
  // first: with 18 and 30, 10 counts as 18 and gives 30, and 23.4 gives 39. With 18 and 12, 36
  // shrinks to 24. The default leaves 18 as it is.
  for (const Case& c : {Case{{}, 18.0f, -18}, Case{{18.0f, 30.0f}, 10.0f, -30}, Case{{18.0f, 30.0f}, 18.0f, -30},
                        Case{{18.0f, 30.0f}, 23.4f, -39}, Case{{18.0f, 12.0f}, 36.0f, -24}}) {
    SCOPED_TRACE(std::to_string(c.drawn));
    Primitive text;
    text.kind = PrimitiveKind::text;
    text.text = "12,5";
    text.points = {{40.0f, 30.0f}};
    text.char_height = c.drawn;
    text.char_width = 0.8f * c.drawn;
    const WmfPicture p = read_wmf(wmf_bytes({text}, {400.0f, 276.0f}, c.lettering));
    ASSERT_TRUE(p.sound()) << p.error;
    ASSERT_EQ(p.shapes.size(), 1u);
    EXPECT_EQ(p.shapes[0].font_height, c.written);
    EXPECT_EQ(p.shapes[0].points, (std::vector<WmfPoint>{{40, 246}}));  // where it was drawn
  }
}

TEST(WmfReader, PlaysBackWhatTheScreenWouldShow) {
  // The same drawing on a recording device and into a file.
  GOPENGINO();
  auto screen = std::make_shared<RecordingDevice>();
  select_device(screen);
  draw_sample();
  // begin opens anew and so deselects the recorder; the test's own pointer keeps the recorded list
  // alive for the comparison.
  begin(400, 276);
  draw_sample();
  GGUIWIN();

  const PrimitiveList back = wmf_primitives(read_wmf(file_bytes(kit::host_path(preview))));
  const PrimitiveList& drawn = screen->primitives();
  ASSERT_EQ(back.size(), drawn.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, drawn[i].kind);
    EXPECT_EQ(back[i].points, drawn[i].points);
    // Colours go through bytes.
    EXPECT_NEAR(back[i].colour.r, drawn[i].colour.r, 0.51 / 255);
    // Green 0.5 is stored as byte 128 and read as 128/255, half a step off; 0.51 leaves room for
    // rounding.
    EXPECT_NEAR(back[i].colour.g, drawn[i].colour.g, 0.51 / 255);
    EXPECT_NEAR(back[i].colour.b, drawn[i].colour.b, 0.51 / 255);
    EXPECT_EQ(back[i].text, drawn[i].text);
    EXPECT_EQ(back[i].angle, drawn[i].angle);
    EXPECT_EQ(back[i].char_height, drawn[i].char_height);
  }
}

TEST(WmfDevice, BrokenLinesAndHatchesBecomeExplicitLines) {
  begin(200, 100);
  GDEFINEBROKENLINESTYLE(32, BrokenLineStyle{1, 4.0f, 2.0f, 0.0f});
  GSETBROKENLINE(32);
  GMOVETO2D(0, 0);
  GDRAWLINETO2D(20, 0);  // 4 dashes of 4, the last one 2 short of the end
  HatchStyle hatch;
  hatch.spacing = 10.0f;
  GDEFINEHATCHSTYLE(32, hatch);
  // Back to a solid line, else the hatch lines would be broken into dashes as well.
  GSETBROKENLINE(0);
  GMOVETO2D(100, 0);
  const Point square[] = {{140, 0}, {140, 40}, {100, 40}};
  GFILLPOLYGONTO2D_1(32, 0, 0, 3, square);  // lines at y 0, 10, 20, 30 across
  GGUIWIN();

  const WmfPicture p = read_wmf(file_bytes(kit::host_path(preview)));
  ASSERT_TRUE(p.sound()) << p.error;
  std::vector<std::vector<WmfPoint>> lines;
  for (const WmfShape& s : p.shapes) {
    EXPECT_EQ(s.kind, WmfShapeKind::polyline);
    lines.push_back(s.points);
  }
  // The first four are the dashes at height 0, which is 100 from the top. The hatch of spacing 10
  // follows at 100, 90, 80 and 70, with none along the square's upper edge at height 40.
  EXPECT_EQ(lines, (std::vector<std::vector<WmfPoint>>{{{0, 100}, {4, 100}},
                                                       {{6, 100}, {10, 100}},
                                                       {{12, 100}, {16, 100}},
                                                       {{18, 100}, {20, 100}},
                                                       {{100, 100}, {140, 100}},
                                                       {{100, 90}, {140, 90}},
                                                       {{100, 80}, {140, 80}},
                                                       {{100, 70}, {140, 70}}}));
}

TEST(WmfDevice, LeavingWritesTheFileWholeAndOnlyThen) {
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"GGUIWIN", [] { GGUIWIN(); }},
      {"GCLOSEDEVICE", [] { GCLOSEDEVICE(); }},
      {"GCLOSEGINO", [] { GCLOSEGINO(); }},
      {"GOPENGINO", [] { GOPENGINO(); }},
      {"another device", [] { select_device(std::make_shared<RecordingDevice>()); }},
  };
  const auto file = kit::host_path(preview);
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    // Known old contents show up a write that comes too early: they must survive drawing and
    // flushing.
    std::ofstream(file, std::ios::binary) << "old";
    GOPENGINO();
    GWMF(80, 640, 480);
    GSETDEVICEFILENAME(preview, 0);
    draw_sample();
    GFLUSHGRAPHICS();
    EXPECT_EQ(file_bytes(file), "old");
    leave();
    const WmfPicture p = read_wmf(file_bytes(file));
    EXPECT_TRUE(p.sound()) << p.error;
    EXPECT_EQ(p.window_extent, (WmfPoint{640, 480}));  // GWMF's limits
    EXPECT_EQ(p.shapes.size(), 4u);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
      EXPECT_FALSE(kit::is_unfinished_save(entry.path().string())) << entry.path();
  }

  // A folder that does not exist: no file, no crash.
  begin(400, 276, "c:\\ProgramData\\Kolvane\\missing\\VAXO.wmf");
  draw_sample();
  GGUIWIN();
  EXPECT_FALSE(kit::file_exists("c:\\ProgramData\\Kolvane\\missing\\VAXO.wmf"));
}

TEST(WmfDevice, FarCoordinatesAreCutAndNonFiniteShapesLeftOut) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  begin(400, 276);
  GMOVETO2D(0, 0);
  // Coordinates are stored as signed 16-bit numbers. Both x at 1000000 and the flipped y at 276 +
  // 1000000 are cut to 32767.
  GDRAWLINETO2D(1.0e6f, -1.0e6f);
  GDRAWLINETO2D(nan, 5);
  // The line above left the position at a non-finite point. Moving back, and restoring size and
  // angle further down, lets each shape be left out for its own bad value alone.
  GMOVETO2D(1, 1);
  GDRAWLINETO2D(inf, 5);
  GMOVETO2D(1, 1);
  GSETCHARSIZE(nan, 10.0f);
  GDISPLAYSTR("x");
  GSETCHARSIZE(8.0f, 10.0f);
  GSETSTRANGLE(inf);
  GDISPLAYSTR("y");
  GSETSTRANGLE(0.0f);
  GSETLINEWIDTH(inf);
  GDRAWLINETO2D(2, 2);
  GGUIWIN();

  const WmfPicture p = read_wmf(file_bytes(kit::host_path(preview)));
  ASSERT_TRUE(p.sound()) << p.error;
  // Of the four lines and two texts only the first line remains.
  ASSERT_EQ(p.shapes.size(), 1u);
  EXPECT_EQ(p.shapes[0].points, (std::vector<WmfPoint>{{0, 276}, {32767, 32767}}));
}

// Damaged data makes no endless or boundless picture: a broken hatch over a
// polygon reaching 1e30, a broken line of 1e30 and a polyline of more
// points than a record counts. The surface of 400 x 276 holds 100000
// dashes of a primitive.
TEST(WmfDevice, HostileShapesGiveABoundedSoundFile) {
  begin(400, 276);
  GDEFINEBROKENLINESTYLE(32, BrokenLineStyle{1, 4.0f, 2.0f, 0.0f});
  GSETBROKENLINE(32);
  HatchStyle hatch;
  hatch.spacing = 2.0f;
  hatch.angle = 45.0f;
  GDEFINEHATCHSTYLE(32, hatch);
  GMOVETO2D(0, 0);
  const Point far[] = {{100, 0}, {1e30f, 100}, {0, 100}};
  GFILLPOLYGONTO2D_1(32, 0, 0, 3, far);
  GMOVETO2D(0, 0);
  GDRAWLINETO2D(1e30f, 1e30f);
  GSETBROKENLINE(0);
  std::vector<Point> many(max_primitive_points + 1, Point{5, 5});
  GMOVETO2D(0, 0);
  GDRAWPOLYLINETO2D(static_cast<std::int32_t>(many.size()), many.data());
  // An ordinary line at the end shows that the writer carries on after the damaged shapes and
  // keeps the order.
  GMOVETO2D(1, 1);
  GDRAWLINETO2D(2, 2);
  GGUIWIN();

  const WmfPicture p = read_wmf(file_bytes(kit::host_path(preview)));
  ASSERT_TRUE(p.sound()) << p.error;
  // the hatch's dashes, one more for each of its 10001 lines, the line's
  // dashes and the last line
  EXPECT_LE(p.shapes.size(), 100000u + 10001u + 100001u + 1u);
  ASSERT_FALSE(p.shapes.empty());
  EXPECT_EQ(p.shapes.back().points, (std::vector<WmfPoint>{{1, 275}, {2, 274}}));
}

TEST(WmfReader, FindsEveryDamage) {
  // A picture without primitives still has a header, setup records and an end record, enough to
  // damage one at a time.
  const std::string good = wmf_bytes({}, {400, 276});
  ASSERT_TRUE(read_wmf(good).sound()) << read_wmf(good).error;
  // Overwrites one 16-bit word, low byte first, at a byte offset. The string is taken by value, so
  // good stays intact for the next case.
  const auto set16 = [](std::string s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
    return s;
  };
  // One record past the header's nine words: SETMAPMODE at byte 18.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 2)},
      {"longer than the header says", good + std::string(6, '\0')},
      {"type", set16(good, 0, 3)},
      {"header words", set16(good, 2, 8)},
      {"version", set16(good, 4, 0x0200)},
      {"largest record", set16(good, 12, 9)},
      {"record of no size", set16(good, 18, 0)},
      {"record past the end", set16(good, 18, 0x7FFF)},
      {"no end record", set16(good, good.size() - 2, 0x0103)},
  };
  for (const auto& [name, bytes] : damaged) EXPECT_FALSE(read_wmf(bytes).sound()) << name;

  // Objects the header did not count, or that were never created.
  GOPENGINO();
  auto device = std::make_shared<WmfDevice>(400.0f, 276.0f);
  select_device(device);
  draw_sample();
  const std::string drawn = wmf_bytes(device->primitives(), {400, 276});
  ASSERT_TRUE(read_wmf(drawn).sound());
  // Byte 10 holds the object count. A fill needs a pen and a brush at once, so 1 is too few.
  EXPECT_FALSE(read_wmf(set16(drawn, 10, 1)).sound());
  // The explicit length of 6 keeps the zero bytes in the search pattern. The word right after the
  // match is the object's number, set to 7, which no record created.
  const std::size_t select = drawn.find(std::string("\x04\0\0\0\x2D\x01", 6));
  ASSERT_NE(select, std::string::npos);
  EXPECT_FALSE(read_wmf(set16(drawn, select + 6, 7)).sound());
  // A point count that does not fit the record's size.
  const std::size_t line = drawn.find(std::string("\x08\0\0\0\x25\x03\x02\0", 8));
  ASSERT_NE(line, std::string::npos);
  // The record is 8 words long: 3 for size and function, 1 for the count and 4 for two points. A
  // count of 3 would need 10.
  EXPECT_FALSE(read_wmf(set16(drawn, line + 6, 3)).sound());
}

TEST(WmfDevice, Wmf2svgConvertsEveryPicture) {
  if (!test_env::have_wmf2svg())
    GTEST_SKIP() << "wmf2svg (Debian package libwmf-bin) is not installed; the pictures are not converted";
  const auto folder = test_env::fresh_folder("wmf2svg");
  for (const auto& [w, h] : {std::pair{400, 276}, std::pair{1600, 1104}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    begin(static_cast<float>(w), static_cast<float>(h));
    draw_sample();
    GDEFINEBROKENLINESTYLE(32, BrokenLineStyle{1, 6.0f, 3.0f, 0.0f});
    GSETBROKENLINE(32);
    GMOVETO2D(0, 100);
    GDRAWLINETO2D(300, 100);
    GGUIWIN();
    const auto wmf = folder / ("picture" + std::to_string(w) + ".wmf");
    const auto svg = folder / ("picture" + std::to_string(w) + ".svg");
    // The next size writes to the same preview path, so each picture is copied aside first.
    std::filesystem::copy_file(kit::host_path(preview), wmf, std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(test_env::wmf_to_svg(wmf, svg), 0) << wmf;
    const std::string out = file_bytes(svg);
    const auto count = [&](const std::string& what) {
      std::size_t n = 0;
      for (auto at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
      return n;
    };
    // Dash 6 and gap 3 repeat after 9 units. Over a length of 300, dashes start at 0, 9 and so on
    // up to 297, which makes 34.
    EXPECT_EQ(count("<polyline"), 1u + 34u);  // the line and the dashes
    EXPECT_EQ(count("<polygon"), 1u);
    EXPECT_EQ(count("<text"), 2u);
    // Only the part after the umlaut is looked for, so the test does not depend on how the
    // converter writes that letter.
    EXPECT_NE(out.find("ttung"), std::string::npos);
  }
}

// A picture larger than the device's pieces, with a clear among its
// primitives: the device holds, and writes, what followed the clear, in
// order.
TEST(WmfDevice, ManyPrimitivesAndAClearAreKeptInOrder) {
  // The remainders keep the points inside 400 x 276 and make neighbouring lines differ, so a
  // swapped or lost one shows.
  const auto line = [](std::int32_t i) {
    Primitive p;
    p.kind = PrimitiveKind::polyline;
    p.points = {{static_cast<float>(i % 400), 1.0f}, {2.0f, static_cast<float>(i % 276)}};
    p.colour = Rgb{static_cast<float>(i % 7) / 7.0f, 0.5f, 0.0f};
    return p;
  };
  WmfDevice device(400.0f, 276.0f);
  device.set_file_name(preview);
  PrimitiveList expected;
  // These 5000 must vanish with the clear, which itself stays as the first primitive.
  for (std::int32_t i = 0; i < 5000; ++i) device.take(line(i));
  Primitive clear;
  clear.kind = PrimitiveKind::clear;
  expected.push_back(clear);
  device.take(Primitive(clear));
  for (std::int32_t i = 0; i < 9000; ++i) {
    expected.push_back(line(i));
    device.take(line(i));
  }
  EXPECT_EQ(device.primitives(), expected);
  device.leave();
  // The file must equal, byte for byte, the one made in a single go from the expected 9001
  // primitives.
  EXPECT_EQ(file_bytes(kit::host_path(preview)), wmf_bytes(expected, {400.0f, 276.0f}));
  EXPECT_TRUE(read_wmf(file_bytes(kit::host_path(preview))).sound());
}
