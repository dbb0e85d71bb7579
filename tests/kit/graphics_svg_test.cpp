/*
 * Turns a small recorded frame into SVG and checks the result both as parsed XML and as plain
 * text. draw_small_picture fills a frame with a clear, lines, a solid and a hatched fill and a
 * text; both tests then fetch its contents through frame_primitives.
 */
#include "kit/graphics/svg.h"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "kit/graphics/device.h"
#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "tests/support/test_env.h"

using namespace kit::graphics;

namespace {
// A frame with a little of everything the pictures draw.
void draw_small_picture(std::int32_t frame) {
  GOPENGINO();
  attach_frame(frame, 200, 100);
  activate_frame(frame);
  GDEFINERGB(0, 0.5f, 0.5f, 0.5f);
  clear_frame(frame);
  GDEFINERGB(13, 1, 0, 0);
  GSETLINECOLOUR(13);
  GMOVETO2D(10, 10);
  GDRAWLINETO2D(190, 10);
  GSETBROKENLINE(1);
  GDRAWLINETO2D(190, 90);
  GSETBROKENLINE(0);
  const Point square[] = {{60, 20}, {60, 60}, {20, 60}, {20, 20}};
  GMOVETO2D(20, 20);
  GFILLPOLYGONTO2D_1(0, 0, 0, 4, square);
  GMOVETO2D(20, 20);
  GFILLPOLYGONTO2D_1(1, 0, 0, 4, square);
  GSETCHARSIZE(6, 10);
  GSETSTRANGLE(90);
  GMOVETO2D(100, 50);
  // The text holds characters that XML must escape; parsing has to give them back unchanged.
  GDISPLAYSTR("s < 2,5 & \"cm\"", 14);
}
}  // namespace

TEST(Svg, SmallPictureIsWellFormedAndFlipped) {
  draw_small_picture(3);
  const std::string svg = svg_document(frame_primitives(3), 200, 100);

  QXmlStreamReader xml(QString::fromStdString(svg));
  std::map<std::string, int> elements;
  QString text;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      ++elements[xml.name().toString().toStdString()];
      if (xml.name() == u"text") text = xml.readElementText();
    }
  }
  // A syntax error also ends the loop, so the counts mean something only once none is found.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << svg;
  EXPECT_EQ(elements["rect"], 1);
  EXPECT_EQ(elements["polyline"], 2);
  EXPECT_EQ(elements["polygon"], 1);
  EXPECT_EQ(elements["path"], 1);  // the hatch lines
  EXPECT_EQ(elements["text"], 1);
  EXPECT_EQ(text, QString::fromUtf8("s < 2,5 & \"cm\""));

  // Device y grows upward, the picture's downward.
  EXPECT_NE(svg.find("points=\"10,90 190,90\""), std::string::npos) << svg;
  // The background of 0.5 is 127.5 of 255 and rounds up to 128, hex 80.
  EXPECT_NE(svg.find("fill=\"#808080\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
  // Flipping y also turns the angle's sign; the height 50 stays 50 in a picture of 100.
  EXPECT_NE(svg.find("rotate(-90 100 50)"), std::string::npos);
}

TEST(Svg, FrameIsWrittenToAFile) {
  draw_small_picture(4);
  const auto file = test_env::fresh_folder("svg") / "frame.svg";
  ASSERT_TRUE(write_frame_svg(file, 4));
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), svg_document(frame_primitives(4), 200, 100));
  // Missing folders are not created; the write reports failure.
  EXPECT_FALSE(write_frame_svg(test_env::scratch_folder() / "no" / "such" / "x.svg", 4));
}
