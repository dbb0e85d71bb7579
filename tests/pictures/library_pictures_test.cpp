// The picture library: a picture looked up in a library file written by the
// test and drawn into a 320 x 250 frame, the group asked for in red.
#include "pictures/library_pictures.h"

#include <gtest/gtest.h>

#include "tests/pictures/drawing_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/fatal_error.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/library/library_primitives.h"
#include "tests/support/test_env.h"

using kit::graphics::Primitive;
using kit::graphics::PrimitiveKind;
using kit::graphics::PrimitiveList;
using kit::graphics::Rgb;

namespace {

namespace fs = std::filesystem;

// A record: the keyword in columns 1-4, each value right-aligned so that it
// ends in the column given.
std::string rec(const std::string& keyword, std::initializer_list<std::pair<std::size_t, std::string>> fields = {}) {
  // Each value is written over the blanks that end at its column, so a value longer than its
  // column number would make last - value.size() wrap round and replace() throw. rec("PICT", {{10,
  // "17"}}) pads the keyword to 10 characters and puts 17 into columns 9 and 10.
  std::string r = keyword;
  for (const auto& [last, value] : fields) {
    if (r.size() < last) r.resize(last, ' ');
    r.replace(last - value.size(), value.size(), value);
  }
  return r + "\n";
}
std::string pict(int n, const std::string& aspect = "0.") { return rec("PICT", {{10, std::to_string(n)}}) + rec("", {{15, aspect}}); }
std::string grup(int g) { return rec("GRUP", {{10, std::to_string(g)}}); }
std::string point(const std::string& x, const std::string& y) { return rec("", {{10, x}, {21, y}}); }
std::string rect(const std::string& x, const std::string& y, const std::string& w, const std::string& h, int dash = 0,
                 int fill = 0) {
  return rec("RECT", {{15, x}, {26, y}, {37, w}, {48, h}, {54, std::to_string(dash)}, {60, std::to_string(fill)}});
}
std::string line(int dash, std::initializer_list<std::pair<std::string, std::string>> points) {
  std::string r = rec("LINE", {{10, std::to_string(points.size())}, {16, std::to_string(dash)}});
  for (const auto& [x, y] : points) r += point(x, y);
  return r;
}
// The shown text is written even when record_no names a numbered text, so a test can tell which of
// the two was drawn.
std::string text(const std::string& size, int record_no, const std::string& shown) {
  return rec("TEXT", {{15, "10."}, {26, "20."}, {37, size}, {55, std::to_string(record_no)}}) + shown + "\n";
}

const Rgb red{255.0f / 256.0f, 0.0f, 0.0f};
const Rgb black{0.0f, 0.0f, 0.0f};

// Gives each test its own frame and a fresh folder. Tests write records with write_library(), draw
// them with show() and then check the primitives recorded in the frame.
class LibraryPictures : public ::testing::Test {
 protected:
  // The program state is global and outlives a test. If a remembered picture and group equalled
  // the ones asked for, show() could take the picture as already drawn, so they are reset with the
  // rest.
  void SetUp() override {
    frame_ = drawing_test::make_picture_frame(320, 250);
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    program_state.output_device = 0;
    program_state.view_mode = 0;
    program_state.keep_zoomed_window = 0;
    program_state.library_frame = 0;
    program_state.last_library_picture = 0;
    program_state.last_library_group = 0;
    world_mapping.picture_aspect = 0.0f;
    folder_ = test_env::fresh_folder("library_pictures");
  }

  std::string write_library(const std::string& records, const fs::path& folder = {}) {
    const fs::path dir = folder.empty() ? folder_ : folder;
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the records are complete on
    // disk before the path is returned. A second call for the same folder overwrites the file.
    std::ofstream(dir / "vaxo.stg", std::ios::binary) << records;
    return (dir / "vaxo.stg").string();
  }

  void show(const std::string& path, std::int32_t picture, std::int32_t group) {
    SettingsPath settings_path(path);
    std::int32_t length = static_cast<std::int32_t>(path_length);
    show_picture(frame_, settings_path, picture, group, length);
  }

  const PrimitiveList& drawn() const { return kit::graphics::frame_primitives(frame_); }

  // The pointers lead into the frame's list in drawing order, which the tests rely on when they
  // index lines[0] or lines[4]. They are fetched anew after each show(), since a new drawing
  // replaces the primitives.
  std::vector<const Primitive*> of_kind(PrimitiveKind kind) const {
    std::vector<const Primitive*> out;
    for (const Primitive& p : drawn())
      if (p.kind == kind) out.push_back(&p);
    return out;
  }

  std::int32_t frame_ = 0;
  fs::path folder_;
};

TEST_F(LibraryPictures, SamePictureAndGroupDrawOnceAndTheGroupAskedForIsRed) {
  // Pictures 16 and 18 enclose the one asked for. Their rectangles would add four polylines each,
  // so a count of five shows that drawing starts and stops at the right PICT.
  const std::string path = write_library(pict(16) + rect("1.", "1.", "5.", "5.") + pict(17) + grup(0) +
                                         rect("10.", "10.", "20.", "20.") + rec("GREN") + grup(1) +
                                         line(0, {{"50.", "50."}, {"90.", "50."}}) + pict(18) + rect("0.", "0.", "9.", "9."));
  // The colour of the rectangle's outline and of the line, per group asked for.
  const struct {
    // The group asked for is one more than the GRUP number in the file: 1 marks the rectangle
    // under GRUP 0, 2 the line under GRUP 1. With 0 no group is marked.
    std::int32_t group;
    Rgb rectangle, line;
  } cases[] = {{1, red, black}, {2, black, red}, {0, black, black}};
  for (const auto& c : cases) {
    // The picture stays 17, so a new group alone has to cause a drawing. The count stays at five
    // because the previous drawing is replaced, not added to.
    show(path, 17, c.group);
    const auto lines = of_kind(PrimitiveKind::polyline);
    ASSERT_EQ(lines.size(), 5u) << c.group;  // outline, three sides, the line
    EXPECT_EQ(lines[0]->colour, c.rectangle) << c.group;
    EXPECT_EQ(lines[0]->colour_index, 20);
    EXPECT_EQ(lines[4]->colour, c.line) << c.group;
    EXPECT_EQ(program_state.library_frame, frame_);
  }
  // The loop ended with picture 17 and group 0, so the next call repeats exactly that request. The
  // revision also reveals a redraw that would give the same primitives.
  const auto revision = kit::graphics::frame_revision(frame_);
  show(path, 17, 0);
  EXPECT_EQ(kit::graphics::frame_revision(frame_), revision) << "the same picture and group again draws nothing";
  // A picture not in the file leaves the frame as it was.
  show(path, 99, 0);
  EXPECT_EQ(kit::graphics::frame_revision(frame_), revision);
  EXPECT_EQ(program_state.last_library_picture, 99);
}

TEST_F(LibraryPictures, TextOfTheFileOrOfTheTextRecordsWithItsHeight) {
  // The frame's scale is 2.5 pixels a unit: h = size * 1.25.
  const struct {
    const char* size;
    std::int32_t record_no;
    const char* shown;
    // Small heights stand as they are, larger ones become h * log10(180 / h), with 22 as the cap.
    // Size 16 gives h = 20 and 20 * log10(9) = 19.1; size 32 gives h = 40 and 26.1, cut to 22;
    // size 136 gives h = 170 and 4.2. From h = 180 on the logarithm is zero or negative and 22 is
    // used.
    float height;  // 0: left out
  } cases[] = {
      {"0.8", 0, "Last 2.50 kN", 0.0f},               // h = 1
      {"8.", 0, "Last 2.50 kN", 10.0f},              // the file's text, decimal comma
      {"16.", 2, "nicht gezeigt", 20.0f * std::log10(9.0f)},  // the text record instead
      {"32.", 0, "x", 22.0f},                        // 40 capped
      {"112.", 0, "x", 140.0f * std::log10(180.0f / 140.0f)},  // damped below the cap
      {"136.", 0, "x", 170.0f * std::log10(180.0f / 170.0f)},
      {"144.", 0, "x", 22.0f},                       // 180: the damping would leave no height
      {"200.", 0, "x", 22.0f},                       // nor a negative one
  };
  for (const auto& c : cases) {
    const std::string path = write_library(pict(17) + text(c.size, c.record_no, c.shown));
    // Each case asks for picture 17, group 0 again from a rewritten file; without this reset
    // show() would take it as drawn already.
    program_state.last_library_picture = 0;
    show(path, 17, 0);
    const auto texts = of_kind(PrimitiveKind::text);
    if (c.height == 0.0f) {
      EXPECT_TRUE(texts.empty()) << c.size;
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << c.size;
    EXPECT_NEAR(texts[0]->char_height, c.height, 0.01f) << c.size;
    EXPECT_NEAR(texts[0]->char_width, c.height / 2.0f, 0.01f) << c.size;
    EXPECT_FLOAT_EQ(texts[0]->points[0].x, 35.0f + 10.0f * 2.5f);
    EXPECT_FLOAT_EQ(texts[0]->points[0].y, 250.0f - 20.0f * 2.5f);
    const std::string expected = c.record_no == 2 ? "Eingabedaten" : c.size == std::string("8.") ? "Last 2,50 kN" : "x";
    EXPECT_EQ(texts[0]->text, expected) << c.size;
  }
}

TEST_F(LibraryPictures, DashedLinesInSixPixelDashes) {
  // 1 unit = 2.5 pixels: 2 units are one piece, 24 units ten dashes of which
  // every other one is drawn.
  const std::string path = write_library(pict(17) + line(1, {{"0.", "0."}, {"2.", "0."}}) +
                                         line(1, {{"0.", "10."}, {"24.", "10."}}) +
                                         line(0, {{"0.", "20."}, {"24.", "20."}}));
  show(path, 17, 0);
  const auto lines = of_kind(PrimitiveKind::polyline);
  // The first line is 5 pixels long, shorter than a dash, and is drawn whole. The second is 60
  // pixels, ten pieces with five drawn; the undashed third is one polyline.
  ASSERT_EQ(lines.size(), 1u + 5u + 1u);
  EXPECT_FLOAT_EQ(lines[0]->points[0].x, 35.0f);
  EXPECT_FLOAT_EQ(lines[0]->points[1].x, 40.0f);
  for (int i = 0; i < 5; ++i) {
    // Dashes begin every 12 pixels, 6 drawn and 6 left open: 35 to 41, 47 to 53, up to 83 to 89.
    // The tenth piece, 89 to 95, is a gap.
    EXPECT_FLOAT_EQ(lines[static_cast<std::size_t>(1 + i)]->points[0].x, 35.0f + 12.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(lines[static_cast<std::size_t>(1 + i)]->points[1].x, 41.0f + 12.0f * static_cast<float>(i));
  }
  EXPECT_FLOAT_EQ(lines[6]->points[1].x, 95.0f);
}

TEST_F(LibraryPictures, AspectGivesTheWorldWindowAndTheEditorsZoomStays) {
  const struct {
    const char* aspect;
    // Square: 250 / 100 = 2.5 pixels a unit, leaving (320 - 250) / 2 = 35 on either side. Aspect
    // 2: the width decides with 320 / 100 = 3.2, and the window grows from 50 to 250 / 3.2 =
    // 78.125 units to fill the height.
    float ymax, scale, offset_x;
  } cases[] = {
      {"0.", 100.0f, 2.5f, 35.0f},         // square: centred across
      {"2.", 100.0f / 1.28f, 3.2f, 0.0f},  // 0..100 by 0..50, raised to the frame's height
  };
  for (const auto& c : cases) {
    const std::string path = write_library(pict(17, c.aspect) + rect("0.", "0.", "100.", "10."));
    program_state.last_library_picture = 0;
    show(path, 17, 0);
    EXPECT_FLOAT_EQ(world_mapping.picture_aspect, std::stof(c.aspect));
    EXPECT_FLOAT_EQ(world_mapping.world_ymin, 0.0f);
    EXPECT_NEAR(world_mapping.world_ymax, c.ymax, 1e-3f) << c.aspect;
    EXPECT_FLOAT_EQ(world_mapping.map_scale, c.scale) << c.aspect;
    EXPECT_FLOAT_EQ(library_map_x(0.0f), c.offset_x);
    EXPECT_FLOAT_EQ(library_map_x(100.0f), c.offset_x + 100.0f * c.scale);
    EXPECT_FLOAT_EQ(library_map_y(0.0f), 250.0f) << "the picture starts at the top";
  }
  // The graphic editor shows a zoomed picture: its mapping survives.
  program_state.view_mode = 1;
  program_state.keep_zoomed_window = 1;
  // std::tie returns references to the global fields, so one lambda serves both to set them all
  // and to read them back for the comparison.
  const auto zoomed = [] {
    WorldMapping& w = world_mapping;
    return std::tie(w.world_xmin, w.world_xmax, w.world_ymin, w.world_ymax, w.map_scale, w.map_scale_x, w.offset_x,
                    w.offset_y, w.view_x1, program_state.device_width);
  };
  const auto editor = std::make_tuple(-7.0f, 13.0f, 2.0f, 9.0f, 17.0f, 17.0f, 3.0f, 4.0f, 640.0f, 640);
  zoomed() = editor;
  // Group 1 differs from the group 0 shown last, so the picture is drawn without resetting
  // last_library_picture.
  show(write_library(pict(17, "2.") + rect("0.", "0.", "100.", "10.")), 17, 1);
  EXPECT_FALSE(of_kind(PrimitiveKind::polyline).empty());
  EXPECT_EQ(zoomed(), editor);
}

TEST_F(LibraryPictures, APathOf120CharactersIsKeptWholeForTheRedraw) {
  fs::path deep = folder_;
  while ((deep / "vaxo.stg").string().size() <= 120) deep /= "hilfe_ordner";
  const std::string path = write_library(pict(17) + grup(0) + rect("10.", "10.", "20.", "20."), deep);
  ASSERT_GT(path.size(), 120u);
  show(path, 17, 1);
  EXPECT_EQ(program_state.library_path.str(), path);
  EXPECT_EQ(of_kind(PrimitiveKind::polyline).size(), 4u);
  // With the frame emptied, the four polylines have to come from the redraw. It gets no arguments,
  // so path, picture and group come from the program state, and the unchanged picture must not
  // keep it from drawing.
  GMCLEARGRAPHICSFRAME(frame_);
  redraw_library_picture();
  const auto lines = of_kind(PrimitiveKind::polyline);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->colour, red) << "the remembered group is red again";
}

TEST_F(LibraryPictures, MalformedRecordsAreSkipped) {
  const std::string marker = rect("40.", "40.", "10.", "10.");  // four polylines
  std::string many_points;
  for (int i = 0; i < 101; ++i) many_points += point("1.", "1.");
  // A record with a bad count or point is dropped whole and its point lines are passed over. A
  // PICT among the points ends picture 17, so the marker then belongs to picture 18 and is not
  // drawn. An arrow with equal ends keeps its shaft as a fifth polyline but gets no head; the
  // filled polygon gives one polygon and its outline.
  const struct {
    const char* what;
    std::string records;
    std::size_t polylines;  // the marker's four unless the picture ended
    std::size_t polygons;
  } cases[] = {
      {"POLY of no points", rec("POLY", {{10, "0"}, {16, "1"}}) + marker, 4, 0},
      {"POLY of 101 points", rec("POLY", {{10, "101"}, {16, "1"}}) + many_points + marker, 4, 0},
      {"LINE of no points", rec("LINE", {{10, "0"}}) + marker, 4, 0},
      {"a count that cannot be read", rec("LINE", {{10, "2x"}}) + point("1.", "1.") + point("2.", "2.") + marker, 4, 0},
      {"a point that cannot be read", rec("POLY", {{10, "3"}, {16, "1"}}) + point("1.", "1.") + point("1..", "2.") +
                                          point("3.", "1.") + marker, 4, 0},
      {"a real that cannot be read", rect("1.e", "1.", "2.", "2.") + marker, 4, 0},
      {"the end inside the points", marker + rec("POLY", {{10, "3"}, {16, "1"}}) + point("1.", "1."), 4, 0},
      {"the end before the text", marker + rec("TEXT", {{15, "1."}, {26, "1."}, {37, "8."}}), 4, 0},
      {"a PICT inside the points", rec("POLY", {{10, "3"}}) + point("1.", "1.") + pict(18) + marker, 0, 0},
      {"an arrow of no length: its shaft",
       rec("PFEI", {{15, "5."}, {26, "5."}, {37, "5."}, {48, "5."}, {59, "2."}, {65, "0"}, {71, "1"}}) + marker, 5, 0},
      {"a polygon of three points, filled", rec("POLY", {{10, "3"}, {16, "1"}}) + point("1.", "1.") +
                                                point("20000", "1.") + point("1.", "3.") + marker, 5, 1},
  };
  for (const auto& c : cases) {
    program_state.last_library_picture = 0;
    show(write_library(pict(17) + c.records), 17, 0);
    EXPECT_EQ(of_kind(PrimitiveKind::polyline).size(), c.polylines) << c.what;
    EXPECT_EQ(of_kind(PrimitiveKind::polygon).size(), c.polygons) << c.what;
  }
  // "20000" without a decimal point is 2.0: the point lies 5 pixels right of the first.
  const auto filled = of_kind(PrimitiveKind::polygon);
  // The frame still holds the last case of the loop, so the filled polygon has to stay last in the
  // table.
  ASSERT_EQ(filled.size(), 1u);
  // Read with four implied decimals, 20000 is 2.0, one unit right of the first point at 1.0, and a
  // unit is 2.5 pixels.
  EXPECT_FLOAT_EQ(filled[0]->points[1].x - filled[0]->points[0].x, 2.5f);
}

TEST_F(LibraryPictures, AMissingLibraryEndsTheProgramWithItsBox) {
  const std::string path = (folder_ / "fehlt" / "vaxo.stg").string();
  try {
    show(path, 17, 0);
    FAIL() << "no fatal end";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.title(), "Fehler mit Datei");
    EXPECT_EQ(e.text(), "Die Datei  " + path + " kann nicht gelesen werden oder ist nicht vorhanden");
    EXPECT_EQ(e.box(), FatalError::Box::information);
  }
  // A redraw after the failed show ends the program as well instead of quietly leaving the frame
  // empty.
  EXPECT_THROW(redraw_library_picture(), FatalError);
}

}  // namespace
