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

namespace {
Primitive line_through(std::vector<Point> points, Dash dash = {}) {
  Primitive p;
  p.kind = PrimitiveKind::polyline;
  p.points = std::move(points);
  p.colour = {0, 0, 0};
  p.dash = dash;
  return p;
}

int darkest(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }
}  // namespace

// A line of a plan may reach far beyond its frame. What of it lies on the
// surface is painted as if it ended just beyond the frame; broken lines and
// hatches show their dashes and lines there.
TEST(PictureImage, LinesFarBeyondTheSurfaceArePaintedWhereTheyCrossIt) {
  const struct {
    const char* name;
    std::vector<Point> far, near;
  } lines[] = {
      {"across", {{-1e5f, 50}, {1e5f, 50}}, {{-50, 50}, {250, 50}}},
      {"diagonal", {{-1e5f, -1e5f}, {1e5f, 1e5f}}, {{-50, -50}, {250, 250}}},
      {"corner outside", {{-1e5f, 30}, {-1e5f, 70}, {1e5f, 70}}, {{-80, 30}, {-80, 70}, {280, 70}}},
  };
  for (const auto& l : lines) {
    SCOPED_TRACE(l.name);
    const QImage far = kit::qt::render_primitives({line_through(l.far)}, 200, 100);
    const QImage near = kit::qt::render_primitives({line_through(l.near)}, 200, 100);
    int differing = 0, drawn = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        differing += std::abs(darkest(far, x, y) - darkest(near, x, y)) > 8;
        drawn += darkest(near, x, y) < 128;
      }
    EXPECT_GT(drawn, 80);
    EXPECT_EQ(differing, 0);
  }
  // A broken line across: dashes and gaps along its row, nothing above it.
  const QImage broken = kit::qt::render_primitives({line_through({{-1e5f, 50}, {1e5f, 50}}, {6, 6})}, 200, 100);
  int dark = 0, light = 0;
  for (int x = 0; x < 200; ++x) (darkest(broken, x, 50) < 128 ? dark : light) += 1;
  EXPECT_GT(dark, 60);
  EXPECT_GT(light, 60);
  for (int x = 0; x < 200; ++x) EXPECT_EQ(darkest(broken, x, 20), 255) << x;
  // A hatched area far larger than the surface hatches the whole surface.
  Primitive area;
  area.kind = PrimitiveKind::polygon;
  area.points = {{-1e5f, -1e5f}, {1e5f, -1e5f}, {1e5f, 1e5f}, {-1e5f, 1e5f}};
  area.hatched = true;
  area.hatch = {10, 45, 0, false};
  const QImage hatched = kit::qt::render_primitives({area}, 200, 100);
  for (const QPoint& corner : {QPoint(0, 0), QPoint(150, 0), QPoint(0, 70), QPoint(150, 70)}) {
    int lines_here = 0;
    for (int y = corner.y(); y < corner.y() + 30; ++y)
      for (int x = corner.x(); x < corner.x() + 50; ++x) lines_here += darkest(hatched, x, y) < 128;
    EXPECT_GT(lines_here, 0) << corner.x() << "," << corner.y();
  }
}
