// Texts, axes and dimension lines of the pictures, on a recording device.
#include "pictures/drawing/picture_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/graphics/graphics.h"
#include "tests/pictures/drawing_fixture.h"
#include "tests/support/test_env.h"

using drawing_test::use_device;
using kit::graphics::PrimitiveKind;

namespace {
// Searching from the end gives the text drawn last. Without one the test is marked as failed and
// an empty primitive is returned; ADD_FAILURE() is used because FAIL() cannot stand in a function
// that returns a value.
const kit::graphics::Primitive& last_text(const kit::graphics::RecordingDevice& rec) {
  for (auto it = rec.primitives().rbegin(); it != rec.primitives().rend(); ++it)
    if (it->kind == PrimitiveKind::text) return *it;
  static const kit::graphics::Primitive none;
  ADD_FAILURE() << "no text drawn";
  return none;
}

std::vector<std::string> texts(const kit::graphics::RecordingDevice& rec) {
  std::vector<std::string> out;
  for (const auto& p : rec.primitives())
    if (p.kind == PrimitiveKind::text) out.push_back(p.text);
  return out;
}

std::size_t lines(const kit::graphics::RecordingDevice& rec) {
  std::size_t n = 0;
  for (const auto& p : rec.primitives()) n += p.kind == PrimitiveKind::polyline ? 1 : 0;
  return n;
}
}  // namespace

TEST(PictureTexts, HeightFollowsTheDeviceHeightAndTheOutput) {
  struct Case {
    const char* name;
    std::int32_t height, output_device, report_picture, size;
    float char_height, char_width;
  };
  // 10.35 is 7.5 * 276 / 200, the base height for 276 pixels. Large multiplies it by 1.3, the
  // picture output by 1.2 and the preview copy by 0.5, which gives 8.07. On the screen the 1.2
  // divides instead: 7.5 / 1.2 = 6.25 at 200 pixels.
  const float preview = 10.35f * 1.3f * 1.2f * 0.5f;
  const Case cases[] = {
      {"200 pixels", 200, 0, 0, 1, 6.25f, 3.75f},
      {"above 400 pixels", 401, 0, 0, 1, 12.5f, 7.5f},
      {"small", 200, 0, 0, 0, 7.5f / 1.3f / 1.2f, 0.6f * 7.5f / 1.3f / 1.2f},
      {"large in the preview copy, 276 high", 276, 2, 1, 2, preview, 0.8f * preview},
      {"picture file, 200 high", 200, 2, 0, 1, 9.0f, 7.2f},
      {"no height", 0, 0, 0, 1, 5.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = use_device(400, c.height, c.output_device);
    program_state.report_picture = c.report_picture;
    draw_text(10, 20, 0, 0, 1, "Titel", 15, c.size, 1);
    const auto& t = last_text(*rec);
    EXPECT_NEAR(t.char_height, c.char_height, 1e-4f);
    EXPECT_NEAR(t.char_width, c.char_width, 1e-4f);
  }
}

TEST(PictureTexts, RasterPositionsAndTurns) {
  struct Case {
    const char* name;
    std::int32_t width, height, output_device, print_to_scale, direction;
    // Raster point (10, 20) becomes 10 * 400 / 320 = 12.5 and 200 - 20 * 200 / 250 = 184 on the
    // screen. Direction 1 is no turn, 2 turns by 90 and 4 by 270 degrees; printing to scale adds
    // another 90, so direction 4 ends at 360.
    float x, y, angle;
  };
  const Case cases[] = {
      {"screen raster 320 x 250", 400, 200, 0, 0, 1, 12.5f, 184.0f, 0.0f},
      {"picture file raster 640 x 350", 1600, 1104, 2, 0, 1, 25.0f, 1041.0f, 0.0f},
      {"turned by 90 degrees", 400, 200, 0, 0, 2, 12.5f, 184.0f, 90.0f},
      {"to scale: turned once more", 1600, 1104, 2, 1, 1, 25.0f, 1041.0f, 90.0f},
      {"to scale and by 270 degrees", 1600, 1104, 2, 1, 4, 25.0f, 1041.0f, 360.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = use_device(c.width, c.height, c.output_device);
    // This world window must have no effect: the 1 after the two zeros in the call makes
    // draw_text() use the raster position (10, 20).
    set_world_window(-3, 7, 2, 9);
    program_state.print_to_scale = c.print_to_scale;
    draw_text(10, 20, 0, 0, 1, "Titel", 15, 2, c.direction);
    const auto& t = last_text(*rec);
    ASSERT_EQ(t.points.size(), 1u);
    EXPECT_NEAR(t.points[0].x, c.x, 1e-2f);
    EXPECT_NEAR(t.points[0].y, c.y, 1e-2f);
    EXPECT_FLOAT_EQ(std::fmod(t.angle, 360.0f), std::fmod(c.angle, 360.0f));
  }
}

TEST(PictureTexts, NumbersGetACommaInACopyAndUserTextsStayText) {
  struct Case {
    // Trailing blanks are dropped and the decimal point becomes a comma. The last text goes in as
    // code page 1252 and has to come out with its umlaut and with <, & and %s unchanged.
    std::string given, drawn;
  };
  const Case cases[] = {
      {"Kies 0.5   ", "Kies 0,5"},
      {"2.5", "2,5"},
      {cp1252("<&\"%s\\{} Schüttung"), "<&\"%s\\{} Schüttung"},
  };
  for (const Case& c : cases) {
    auto rec = use_device(400, 200, 0);
    set_world_window(0, 40, 0, 20);
    const std::string caller = c.given;
    draw_text(0, 0, 10, 5, 2, caller, 14, 1, 1);
    const auto& t = last_text(*rec);
    EXPECT_EQ(t.text, c.drawn);
    EXPECT_EQ(caller, c.given);  // the caller's text is left alone
    // At 400 / 40 = 10 pixels a unit, world point (10, 5) is (100, 50); the 2 in the call selects
    // it over the raster position (0, 0).
    EXPECT_EQ(t.points[0], (kit::graphics::Point{100, 50}));  // at the world point
    EXPECT_EQ(t.colour_index, 18);
  }
}

TEST(PictureTexts, NumberedTextsAreReadAndGetTheirComma) {
  const std::filesystem::path folder = test_env::fresh_folder("records");
  std::filesystem::create_directories(folder / "90");
  program_settings.prog_root.assign(folder.string() + "/");
  std::string bytes;
  for (const std::string& t : {std::string("Setzung in cm bei 2.5 m"), std::string(80, ' ')}) {
    // A record is 320 bytes, of which the first 80 are the text. If more were read, or the second
    // record were looked for at a wrong offset, the '#' filling would show up in the drawn text.
    std::string record = t;
    record.resize(80, ' ');
    record.resize(320, '#');
    bytes += record;
  }
  std::ofstream(folder / "90" / "tpxtexte.rnd", std::ios::binary) << bytes;
  // a blank record shows nothing
  const std::vector<std::pair<std::int32_t, std::vector<std::string>>> cases = {
      {1, {"Setzung in cm bei 2,5 m"}}, {2, {}}};
  for (const auto& [number, drawn] : cases) {
    auto rec = use_device(400, 200, 0);
    draw_text_by_number(10, 20, 0, 0, 1, number, 15, 2, 1);
    EXPECT_EQ(texts(*rec), drawn) << number;
  }
}

TEST(PictureAxes, TicksLabelsAndLimits) {
  struct Case {
    const char* name;
    std::int32_t kind;
    float xmin, xmax, ymin, ymax, dx, dy;
    // Labels in drawing order. From -5 to 25 the range is 30 and the step 5, but no tick is set
    // below 0. Depths are negative heights labelled without their sign, from the bottom up, so -8
    // gives 8,0.
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"0 to 25: step 4, the tick at the left edge left out", 2, 0, 25, 0, 1, 0.5f, 0.2f,
       {"4,0", "8,0", "12,0", "16,0", "20,0", "24,0"}},
      {"a negative start still ticks from 0", 2, -5, 25, 0, 1, 0, 0.2f, {"0,0", "5,0", "10,0", "15,0", "20,0", "25,0"}},
      {"depths downward", 3, 0, 1, -10, 0, 0.5f, 0, {"8,0", "6,0", "4,0", "2,0", "0,0"}},
      {"reversed: not drawn", 2, 25, 0, 0, 1, 0, 0, {}},
      {"not finite: not drawn", 3, 0, 1, -10, std::numeric_limits<float>::infinity(), 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = use_device(400, 200, 0);
    set_world_window(c.kind == 2 ? c.xmin : 0, c.kind == 2 ? c.xmax : 20, c.kind == 2 ? 0 : c.ymin,
                     c.kind == 2 ? 10 : c.ymax);
    // The limits and dy are handed over as variables that the call may change, so it gets copies
    // of the constant case.
    float xmin = c.xmin, xmax = c.xmax, ymin = c.ymin, ymax = c.ymax, dy = c.dy;
    draw_axis_with_labels(c.kind, xmin, xmax, ymin, ymax, c.dx, dy, 14);
    EXPECT_EQ(texts(*rec), c.labels);
    // Two polylines go with each label; an axis with refused limits has no labels and so must
    // leave no line either.
    EXPECT_EQ(lines(*rec), 2 * c.labels.size());
  }
}

TEST(PictureAxes, EqualLimitsAreWidenedInTheCallersVariables) {
  auto rec = use_device(400, 200, 0);
  set_world_window(0, 20, 0, 10);
  program_state.print_to_scale = 1;
  // Limits of no extent are widened by 1, in x and y alike although kind 2 is the horizontal axis:
  // 3 to 4 and 2 to 3.
  float xmin = 3, xmax = 3, ymin = 2, ymax = 2, dy = 0.4f;
  draw_axis_with_labels(2, xmin, xmax, ymin, ymax, 0.1f, dy, 14);
  EXPECT_FLOAT_EQ(xmax, 4.0f);
  EXPECT_FLOAT_EQ(ymax, 3.0f);
  EXPECT_FLOAT_EQ(dy, 0.2f);  // halved to scale
  EXPECT_FALSE(texts(*rec).empty());
}

TEST(PictureDimensions, LinesAndTheLabelUnlessItIsBlank) {
  const std::string label = "  1.5 m";
  const std::string blank = "        ";
  for (const std::string* text : {&label, &blank}) {
    auto rec = use_device(400, 200, 0);
    set_world_window(0, 80, 0, 40);
    draw_dimension_line(3, 10, 30, 10, 20, 10, 14, *text);
    // The five lines do not depend on the label. At 5 pixels a unit the end (10, 30) lies at (50,
    // 150), and its cross line reaches 5 pixels to either side.
    EXPECT_EQ(lines(*rec), 5u);
    // the end at the dimension's position gets a short cross line
    EXPECT_EQ(rec->primitives()[0].points, (std::vector<kit::graphics::Point>{{55, 150}, {45, 150}}));
    if (text == &label) {
      EXPECT_EQ(texts(*rec), std::vector<std::string>{"1,5 m"});
      EXPECT_EQ(*text, "  1.5 m");
    } else {
      EXPECT_TRUE(texts(*rec).empty());
    }
  }
}
