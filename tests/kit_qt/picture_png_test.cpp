#include "kit/qt/picture_image.h"

#include <gtest/gtest.h>

#include "kit/graphics/frames.h"
#include "kit/graphics/graphics.h"
#include "tests/support/test_env.h"

using namespace kit::graphics;

namespace {
void draw_picture(std::int32_t frame) {
  GOPENGINO();
  attach_frame(frame, 120, 100);
  activate_frame(frame);
  GDEFINERGB(0, 0.5f, 0.5f, 0.5f);
  clear_frame(frame);
  // A red square low on the left, a blue line along the top.
  GDEFINERGB(13, 1, 0, 0);
  GSETLINECOLOUR(13);
  const Point square[] = {{40, 10}, {40, 40}, {10, 40}, {10, 10}};
  GMOVETO2D(10, 10);
  GFILLPOLYGONTO2D_1(0, 0, 0, 4, square);
  GDEFINERGB(10, 0, 0, 1);
  GSETLINECOLOUR(10);
  GSETLINEWIDTH(3);
  GMOVETO2D(0, 90);
  GDRAWLINETO2D(120, 90);
  GSETCHARSIZE(6, 10);
  GMOVETO2D(60, 50);
  GDISPLAYSTR("Setzung \xE4", 9);
  GMOVETO2D(60, 20);
  const Point hatch[] = {{110, 20}, {110, 40}, {60, 40}, {60, 20}};
  GFILLPOLYGONTO2D_1(1, 0, 0, 4, hatch);
}
}  // namespace

TEST(PictureImage, FramePaintsWithYUpward) {
  draw_picture(5);
  const QImage image = kit::qt::render_primitives(frame_primitives(5), 120, 100);
  ASSERT_EQ(image.size(), QSize(120, 100));
  EXPECT_EQ(QColor(image.pixel(25, 100 - 25)), QColor(255, 0, 0));  // inside the square
  EXPECT_EQ(QColor(image.pixel(25, 100 - 70)), QColor(128, 128, 128));  // background
  EXPECT_EQ(QColor(image.pixel(5, 100 - 90)), QColor(0, 0, 255));  // the line
  // Something of the hatch was painted inside its polygon.
  bool hatched = false;
  for (int x = 61; x < 110 && !hatched; ++x)
    for (int y = 61; y < 80 && !hatched; ++y) hatched = QColor(image.pixel(x, y)) != QColor(128, 128, 128);
  EXPECT_TRUE(hatched);
}

TEST(PictureImage, PngFileHoldsThePicture) {
  draw_picture(6);
  const auto file = test_env::fresh_folder("png") / "frame.png";
  ASSERT_TRUE(kit::qt::write_frame_png(file, 6));
  QImage back(QString::fromStdString(file.string()));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(120, 100));
  EXPECT_EQ(QColor(back.pixel(25, 75)), QColor(255, 0, 0));
  EXPECT_FALSE(kit::qt::write_frame_png(test_env::scratch_folder() / "no" / "x.png", 6));
}
