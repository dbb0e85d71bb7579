#include "kit/qt/wmf_player.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRect>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics/graphics.h"
#include "kit/graphics/wmf.h"

using namespace kit::graphics;
using kit::qt::play_wmf;

namespace {

// On a device of 200 by 100 units (y upward): a red line at y 80 from x 10
// to 190, a blue fill from (20, 10) to (80, 50), a black text at (110, 20)
// 10 units high. In the metafile y grows downward: the line lies at y 20,
// the fill from y 50 to 90, the text's baseline at y 80.
std::string sample_metafile() {
  GOPENGINO();
  auto device = std::make_shared<WmfDevice>(200.0f, 100.0f);
  select_device(device);
  GDEFINERGB(5, 1.0f, 0.0f, 0.0f);
  GSETLINECOLOUR(5);
  GSETLINEWIDTH(2);
  GMOVETO2D(10, 80);
  GDRAWLINETO2D(190, 80);
  GDEFINERGB(6, 0.0f, 0.5f, 1.0f);
  GSETLINECOLOUR(6);
  GMOVETO2D(20, 10);
  const Point square[] = {{80, 10}, {80, 50}, {20, 50}};
  GFILLPOLYGONTO2D_1(0, 0, 0, 3, square);
  GSETLINECOLOUR(1);
  GSETCHARSIZE(8.0f, 10.0f);
  GMOVETO2D(110, 20);
  GDISPLAYSTR("Setzung", 7);
  return wmf_bytes(device->primitives(), {200, 100});
}

void set16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

// Byte of the first record of the given function, its parameters 6 bytes on.
std::size_t record_at(const std::string& wmf, std::uint16_t function) {
  for (std::size_t at = 18; at + 6 <= wmf.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(wmf[k])); };
    if ((byte(at + 4) | byte(at + 5) << 8) == function) return at;
    const std::uint32_t words = byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    if (words < 3) break;
    at += std::size_t{words} * 2;
  }
  ADD_FAILURE() << "no record " << function;
  return 0;
}

bool red(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool white(QColor c) { return c == QColor(Qt::white); }
bool dark(QColor c) { return c.lightness() < 100; }

bool any_in(const QImage& image, QRect area, bool (*is)(QColor)) {
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (is(image.pixelColor(x, y))) return true;
  return false;
}

}  // namespace

// The window onto images of other sizes and shapes, and a shifted window
// origin: the line is where the mapping puts it and nowhere else.
TEST(WmfPlayer, MapsTheWindowOntoTheImage) {
  struct Case {
    const char* name;
    QSize size;
    std::int16_t origin_x;
    int line_y;                 // pixel row of the line's middle
    int line_from, line_to;     // its first and last pixel column within the image
  };
  const Case cases[] = {
      {"twice the window", {400, 200}, 0, 40, 20, 379},
      {"wider than high", {400, 100}, 0, 20, 20, 379},
      {"the window itself", {200, 100}, 0, 20, 10, 189},
      {"origin 100 units right", {400, 200}, 100, 40, 0, 179},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string wmf = sample_metafile();
    set16(wmf, record_at(wmf, 0x020B) + 8, static_cast<std::uint16_t>(c.origin_x));
    const auto played = play_wmf(wmf, c.size);
    ASSERT_EQ(played.error, "");
    ASSERT_EQ(played.image.size(), c.size);
    const QImage& image = played.image;
    // A line 2 units wide: 4 pixels at twice the window, 2 at its size.
    const int half = c.size.height() / 100;
    EXPECT_TRUE(red(image.pixelColor(c.line_from + 2, c.line_y)));
    EXPECT_TRUE(red(image.pixelColor((c.line_from + c.line_to) / 2, c.line_y)));
    EXPECT_TRUE(red(image.pixelColor(c.line_to - 2, c.line_y)));
    EXPECT_TRUE(white(image.pixelColor((c.line_from + c.line_to) / 2, c.line_y - half - 3)));
    EXPECT_TRUE(white(image.pixelColor((c.line_from + c.line_to) / 2, c.line_y + half + 3)));
    if (c.line_from > 4) {
      EXPECT_TRUE(white(image.pixelColor(c.line_from - 4, c.line_y)));
    }
    if (c.line_to < c.size.width() - 5) {
      EXPECT_TRUE(white(image.pixelColor(c.line_to + 4, c.line_y)));
    }
    // Nothing red off the line.
    EXPECT_FALSE(any_in(image, QRect(0, 0, c.size.width(), c.line_y - half - 2), red));
    EXPECT_FALSE(any_in(image, QRect(0, c.line_y + half + 2, c.size.width(), c.size.height()), red));
  }
}

TEST(WmfPlayer, FillsThePolygonAndDrawsTheTextWithTheMappedHeight) {
  const auto played = play_wmf(sample_metafile(), {400, 200});
  ASSERT_EQ(played.error, "");
  const QImage& image = played.image;
  // The fill from x 40 to 160, y 100 to 180 pixels, in its colour inside.
  EXPECT_EQ(image.pixelColor(100, 140), QColor(0, 128, 255));
  EXPECT_EQ(image.pixelColor(45, 105), QColor(0, 128, 255));
  EXPECT_EQ(image.pixelColor(155, 175), QColor(0, 128, 255));
  for (const auto& [x, y] : {std::pair{35, 140}, {165, 140}, {100, 95}, {100, 185}})
    EXPECT_TRUE(white(image.pixelColor(x, y))) << x << ", " << y;
  // The text on its baseline at (220, 160), 20 pixels high: dark above the
  // baseline, nothing a text's height above it nor left of its start.
  EXPECT_TRUE(any_in(image, QRect(220, 145, 80, 15), dark));
  EXPECT_FALSE(any_in(image, QRect(200, 100, 200, 30), dark));
  EXPECT_FALSE(any_in(image, QRect(180, 140, 35, 30), dark));
  // At half the size the text is half as high.
  const auto small = play_wmf(sample_metafile(), {200, 100});
  EXPECT_TRUE(any_in(small.image, QRect(110, 72, 40, 8), dark));
  EXPECT_FALSE(any_in(small.image, QRect(100, 50, 100, 15), dark));
}

TEST(WmfPlayer, SkipsRecordsItDoesNotKnow) {
  std::string wmf = sample_metafile();
  // An unknown record of four words before the end, counted in the header.
  const std::string unknown("\x04\0\0\0\x34\x12\x07\0", 8);
  wmf.insert(wmf.size() - 6, unknown);
  const auto words = static_cast<std::uint32_t>(wmf.size() / 2);
  set16(wmf, 6, static_cast<std::uint16_t>(words & 0xFFFF));
  set16(wmf, 8, static_cast<std::uint16_t>(words >> 16));
  const auto played = play_wmf(wmf, {400, 200});
  EXPECT_EQ(played.error, "");
  EXPECT_EQ(played.image.pixelColor(100, 140), QColor(0, 128, 255));
}

// Damage gives an error and no crash; what came before the damage is drawn.
TEST(WmfPlayer, DamagedFilesGiveAnErrorAndWhatCameBefore) {
  const std::string good = sample_metafile();
  std::string bad_header = good;
  set16(bad_header, 0, 7);
  std::string record_too_long = good;
  set16(record_too_long, 18, 0x7FFF);
  std::string no_extent = good;
  set16(no_extent, record_at(no_extent, 0x020C) + 6, 0);
  std::mt19937 random(25);
  std::string noise(600, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  std::string noise_after_header = good.substr(0, 18) + noise;
  // The fill's point count no longer fits its record: the line stays.
  std::string bad_count = good;
  set16(bad_count, record_at(bad_count, 0x0324) + 6, 9);
  struct Case {
    const char* name;
    std::string bytes;
    QSize size;
    bool line_drawn;  // else a null image
  };
  const std::vector<Case> cases = {
      {"empty", "", {400, 200}, false},
      {"cut in the header", good.substr(0, 10), {400, 200}, false},
      {"bad header", bad_header, {400, 200}, false},
      {"first record too long", record_too_long, {400, 200}, false},
      {"window extent zero", no_extent, {400, 200}, false},
      {"random bytes", noise, {400, 200}, false},
      {"random records", noise_after_header, {400, 200}, false},
      {"cut short in the fill", good.substr(0, record_at(good, 0x0324) + 10), {400, 200}, true},
      {"point count that does not fit", bad_count, {400, 200}, true},
      {"no size", good, {0, 0}, false},
      {"negative size", good, {-400, 200}, false},
      {"absurd size", good, {100000, 100000}, false},
      {"too many pixels", good, {8000, 8000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto played = play_wmf(c.bytes, c.size);
    EXPECT_NE(played.error, "");
    if (!c.line_drawn) {
      EXPECT_TRUE(played.image.isNull());
      continue;
    }
    ASSERT_EQ(played.image.size(), c.size);
    EXPECT_TRUE(red(played.image.pixelColor(200, 40)));
    EXPECT_TRUE(white(played.image.pixelColor(100, 140)));  // the fill is gone
  }
}
