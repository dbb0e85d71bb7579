#include "kit/graphics/wmf.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

#include "kit/codepage.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hatch.h"
#include "kit/system/files.h"

namespace kit::graphics {
namespace {

// Record functions.
constexpr std::uint16_t eof_record = 0x0000;
constexpr std::uint16_t set_bk_mode = 0x0102;
constexpr std::uint16_t set_map_mode = 0x0103;
constexpr std::uint16_t set_text_align = 0x012E;
constexpr std::uint16_t select_object = 0x012D;
constexpr std::uint16_t delete_object = 0x01F0;
constexpr std::uint16_t set_text_colour = 0x0209;
constexpr std::uint16_t set_window_org = 0x020B;
constexpr std::uint16_t set_window_ext = 0x020C;
constexpr std::uint16_t create_pen = 0x02FA;
constexpr std::uint16_t create_font = 0x02FB;
constexpr std::uint16_t create_brush = 0x02FC;
constexpr std::uint16_t polygon_record = 0x0324;
constexpr std::uint16_t polyline_record = 0x0325;
constexpr std::uint16_t text_out = 0x0521;

constexpr std::uint16_t mm_anisotropic = 8;
constexpr std::uint16_t transparent = 1;
constexpr std::uint16_t ta_baseline_left = 24;
constexpr std::uint16_t ps_solid = 0;
constexpr std::uint16_t bs_solid = 0;
constexpr std::size_t face_bytes = 32;
// The outline of a fill: a unit per this many units of the picture's width.
constexpr float seam_pen_divisor = 800.0f;

// The dashes of one primitive together (a hatch of many long broken lines)
// per dash pattern's length of the picture's surface: lines a device unit
// apart in both directions over the whole picture give half of it.
constexpr double dashes_per_surface = 4.0;
constexpr double least_dash_budget = 100000.0;
// The records of one file: ten times the largest picture of a task, and a
// bound on what damaged data can make of it.
constexpr std::size_t max_body_bytes = std::size_t{256} << 20;

std::int16_t clamped(double v) {
  return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

std::uint32_t colour_ref(const Rgb& c) {
  const auto byte = [](float f) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(std::isnan(f) ? 0.0f : f, 0.0f, 1.0f) * 255.0f));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16;
}

bool finite(const Primitive& p) {
  const auto ok = [](float v) { return std::isfinite(v); };
  for (const Point& q : p.points)
    if (!ok(q.x) || !ok(q.y)) return false;
  return ok(p.line_width) && ok(p.dash.dash) && ok(p.dash.gap) && ok(p.char_width) && ok(p.char_height) &&
         ok(p.angle) && (!p.hatched || (ok(p.hatch.spacing) && ok(p.hatch.angle) && ok(p.hatch.offset)));
}

// The records after the header; the objects are created into the lowest
// free slot, as a player allocates them.
class Records {
 public:
  // The header's words stand in front of the records; file() fills them in.
  Records(Point limits, WmfLettering lettering) : width_(limits.x), height_(limits.y), lettering_(lettering) {
    body_.assign(2 * header_words, '\0');
  }

  void reserve(std::size_t bytes) { body_.reserve(std::min(bytes, max_body_bytes)); }

  void record(std::uint16_t function, std::span<const std::uint16_t> words) {
    char* out = begin_record(function, words.size());
    for (std::uint16_t w : words) out = store16(out, w);
  }
  void record(std::uint16_t function, std::initializer_list<std::uint16_t> words) {
    record(function, std::span<const std::uint16_t>(words.begin(), words.size()));
  }

  // Creates, selects, and returns the slot to delete afterwards.
  std::uint16_t create(std::uint16_t function, std::span<const std::uint16_t> words) {
    const auto free = std::find(used_.begin(), used_.end(), false);
    const auto slot = static_cast<std::uint16_t>(free - used_.begin());
    if (free == used_.end()) used_.push_back(true);
    else *free = true;
    record(function, words);
    record(select_object, {slot});
    return slot;
  }
  std::uint16_t create(std::uint16_t function, std::initializer_list<std::uint16_t> words) {
    return create(function, std::span<const std::uint16_t>(words.begin(), words.size()));
  }
  void remove(std::uint16_t slot) {
    record(delete_object, {slot});
    used_[slot] = false;
  }

  // A solid pen of the given width (device units) and colour.
  std::uint16_t pen(float line_width, const Rgb& colour) {
    const auto width = static_cast<std::uint16_t>(std::clamp(std::lround(line_width), 0L, 32767L));
    const std::uint32_t c = colour_ref(colour);
    return create(create_pen, {ps_solid, width, 0, low(c), high(c)});
  }

  void points(std::uint16_t function, const std::vector<Point>& line) {
    char* out = begin_record(function, 1 + 2 * line.size());
    out = store16(out, static_cast<std::uint16_t>(line.size()));
    for (const Point& q : line) {
      out = store16(out, static_cast<std::uint16_t>(clamped(q.x)));
      out = store16(out, static_cast<std::uint16_t>(clamped(static_cast<double>(height_) - q.y)));
    }
  }

  bool full() const { return body_.size() >= 2 * header_words + max_body_bytes; }

  // Broken lines as their dashes, under one solid pen. A pattern that would
  // give more dashes over all the lines than the picture's surface holds is
  // widened alike for every line.
  void lines(const Primitive& p, std::span<const std::vector<Point>> lines) {
    Dash dash = p.dash;
    if (dash.dash > 0.0f && dash.gap > 0.0f) {
      double total = 0.0;
      for (const auto& line : lines)
        for (std::size_t i = 1; i < line.size(); ++i) {
          const double d = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
          if (std::isfinite(d)) total += d;
        }
      const double period = static_cast<double>(dash.dash) + dash.gap;
      const double budget =
          std::max(least_dash_budget, dashes_per_surface * std::fabs(static_cast<double>(width_) * height_) / period);
      const double widen = total / period / budget;
      if (widen > 1.0 && std::isfinite(widen))
        dash = {static_cast<float>(dash.dash * widen), static_cast<float>(dash.gap * widen)};
    }
    const bool solid = !(dash.dash > 0.0f && dash.gap > 0.0f);
    const std::uint16_t pen_slot = pen(p.line_width, p.colour);
    for (const auto& line : lines) {
      if (full()) break;
      if (solid) {
        if (line.size() >= 2) points(polyline_record, line);
        continue;
      }
      for (auto& piece : dash_pieces(line, dash))
        if (piece.size() >= 2) points(polyline_record, piece);
    }
    remove(pen_slot);
  }

  void polyline(const Primitive& p) {
    if (p.points.size() >= 2) lines(p, std::span<const std::vector<Point>>(&p.points, 1));
  }

  void polygon(const Primitive& p) {
    if (p.points.size() < 3) return;
    if (p.hatched) {
      std::vector<std::vector<Point>> hatch;
      for (const auto& [a, b] : hatch_segments(p.points, p.hatch)) hatch.push_back({a, b});
      if (!hatch.empty()) lines(p, hatch);
      return;
    }
    // Outlined in its own colour: a player that fills only the inside of
    // each polygon, smoothing its edges, leaves a light seam between
    // neighbours (the bands of a contour picture) without it. The pen is
    // about half a point wide on the page, two units of a report picture.
    const std::uint32_t c = colour_ref(p.colour);
    const std::uint16_t pen_slot = pen(std::max(1.0f, std::round(std::fabs(width_) / seam_pen_divisor)), p.colour);
    const std::uint16_t brush_slot = create(create_brush, {bs_solid, low(c), high(c), 0});
    points(polygon_record, p.points);
    remove(brush_slot);
    remove(pen_slot);
  }

  void text(const Primitive& p) {
    const std::string bytes = utf8_to_cp1252(p.text);
    if (p.points.empty() || bytes.empty() || bytes.size() > 32767) return;
    // Tenths of a degree counter-clockwise, as the screen turns it.
    const double turn = std::fmod(static_cast<double>(p.angle), 360.0);
    const auto escapement = static_cast<std::uint16_t>(clamped((turn < 0 ? turn + 360.0 : turn) * 10.0) % 3600);
    const auto height = static_cast<std::uint16_t>(-std::max<std::int16_t>(1, clamped(lettered(p.char_height))));
    std::vector<std::uint16_t> font{height, 0, escapement, escapement, 400, 0, 0, 0, 0};
    words_of_bytes(font, "Arial", face_bytes);
    const std::uint16_t font_slot = create(create_font, font);
    const std::uint32_t c = colour_ref(p.colour);
    record(set_text_colour, {low(c), high(c)});
    std::vector<std::uint16_t> out{static_cast<std::uint16_t>(bytes.size())};
    words_of_bytes(out, bytes, bytes.size() + bytes.size() % 2);
    out.push_back(static_cast<std::uint16_t>(clamped(static_cast<double>(height_) - p.points[0].y)));
    out.push_back(static_cast<std::uint16_t>(clamped(p.points[0].x)));
    record(text_out, out);
    remove(font_slot);
  }

  // The whole file: header, then the records and the end.
  std::string file() {
    record(eof_record, {});
    const auto size = static_cast<std::uint32_t>(body_.size() / 2);
    std::size_t at = 0;
    for (std::uint16_t w : {std::uint16_t{1}, std::uint16_t{header_words}, std::uint16_t{0x0300}, low(size),
                            high(size), static_cast<std::uint16_t>(used_.size()), low(largest_), high(largest_),
                            std::uint16_t{0}}) {
      body_[at++] = static_cast<char>(w & 0xFF);
      body_[at++] = static_cast<char>(w >> 8);
    }
    return std::move(body_);
  }

 private:
  static std::uint16_t low(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
  static std::uint16_t high(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
  // Bytes two to a word, low byte first, padded with NULs to `length`.
  static void words_of_bytes(std::vector<std::uint16_t>& words, std::string_view bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; i += 2) {
      const auto at = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
      words.push_back(static_cast<std::uint16_t>(at(i) | at(i + 1) << 8));
    }
  }
  static constexpr std::uint16_t header_words = 9;

  // A record's size (in words, with its own three) and function, and room
  // for its words after them: where the first goes.
  char* begin_record(std::uint16_t function, std::size_t words) {
    const auto size = static_cast<std::uint32_t>(3 + words);
    largest_ = std::max(largest_, size);
    const std::size_t at = body_.size();
    body_.resize(at + 2 * (3 + words));
    char* out = body_.data() + at;
    out = store16(out, low(size));
    out = store16(out, high(size));
    return store16(out, function);
  }
  // The word low byte first; where the next goes.
  static char* store16(char* out, std::uint16_t w) {
    out[0] = static_cast<char>(w & 0xFF);
    out[1] = static_cast<char>(w >> 8);
    return out + 2;
  }

  float lettered(float h) const { return lettered_height(lettering_, h); }

  float width_;
  float height_;
  WmfLettering lettering_;
  std::string body_;
  std::uint32_t largest_ = 0;
  std::vector<bool> used_;
};

}  // namespace

namespace {

// The metafile of the primitives that visit hands, in order, to the
// function it is given, until that returns false.
template <typename Visit>
std::string metafile(Visit visit, Point limits, WmfLettering lettering) {
  if (!std::isfinite(limits.x) || !std::isfinite(limits.y)) limits = {};
  if (!std::isfinite(lettering.ordinary) || !std::isfinite(lettering.least)) lettering = {};
  Records r(limits, lettering);
  // About the records of a filled polygon per primitive: one growing
  // buffer instead of many copies of it.
  std::size_t expected = 128;
  visit([&](const Primitive& p) {
    expected += 80 + 4 * p.points.size();
    return true;
  });
  r.reserve(expected);
  const auto extent = [](float v) { return static_cast<std::uint16_t>(std::max<std::int16_t>(clamped(v), 1)); };
  r.record(set_map_mode, {mm_anisotropic});
  r.record(set_window_org, {0, 0});
  r.record(set_window_ext, {extent(limits.y), extent(limits.x)});
  r.record(set_bk_mode, {transparent});
  r.record(set_text_align, {ta_baseline_left});
  visit([&](const Primitive& p) {
    if (r.full()) return false;
    switch (p.kind) {
      case PrimitiveKind::clear: {
        Primitive fill = p;
        fill.kind = PrimitiveKind::polygon;
        fill.points = {{0, 0}, {limits.x, 0}, {limits.x, limits.y}, {0, limits.y}};
        r.polygon(fill);
        break;
      }
      case PrimitiveKind::polyline: r.polyline(p); break;
      case PrimitiveKind::polygon: r.polygon(p); break;
      case PrimitiveKind::text: r.text(p); break;
    }
    return true;
  });
  return r.file();
}

}  // namespace

void WmfDevice::draw(const Primitive& primitive) { take(Primitive(primitive)); }

void WmfDevice::take(Primitive&& primitive) {
  if (!finite(primitive)) return;
  if (primitive.kind == PrimitiveKind::clear) {
    pieces_.clear();
    count_ = 0;
  }
  if (count_ >= max_picture_primitives) return;
  if (pieces_.empty() || pieces_.back().size() == primitives_per_piece) pieces_.emplace_back().reserve(primitives_per_piece);
  pieces_.back().push_back(std::move(primitive));
  ++count_;
}

PrimitiveList WmfDevice::primitives() const {
  PrimitiveList all;
  all.reserve(count_);
  for (const PrimitiveList& piece : pieces_) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

namespace {
int wmf_file_error = 0;
}  // namespace

void WmfDevice::leave() {
  if (file_name_.empty()) return;
  const bool written = write_file_atomically(
      file_name_,
      metafile(
          [&](auto&& each) {
            for (const PrimitiveList& piece : pieces_)
              for (const Primitive& p : piece)
                if (!each(p)) return;
          },
          drawing_limits(), lettering_),
      LinkInPlace::replaced);
  wmf_file_error = written ? 0 : errno;
}

int take_wmf_file_error() { return std::exchange(wmf_file_error, 0); }

void set_wmf_lettering(WmfLettering lettering) {
  if (auto* wmf = dynamic_cast<WmfDevice*>(current_device())) wmf->set_lettering(lettering);
}

float lettered_height(const WmfLettering& l, float h) {
  if (!(l.ordinary > 0.0f) || !(l.least > 0.0f) || !std::isfinite(l.ordinary) || !std::isfinite(l.least)) return h;
  return l.least * std::max(1.0f, h / l.ordinary);
}

float printed_letter_height(float height) {
  if (const auto* wmf = dynamic_cast<const WmfDevice*>(current_device())) return lettered_height(wmf->lettering(), height);
  return height;
}

std::string wmf_bytes(const PrimitiveList& primitives, Point limits, WmfLettering lettering) {
  return metafile(
      [&](auto&& each) {
        for (const Primitive& p : primitives)
          if (!each(p)) return;
      },
      limits, lettering);
}

}  // namespace kit::graphics

void GWMF(std::int32_t /*unused*/, std::int32_t width, std::int32_t height) {
  kit::graphics::select_device(
      std::make_shared<kit::graphics::WmfDevice>(static_cast<float>(width), static_cast<float>(height)));
}
