/*
 * Renders a primitive list as the text of an SVG picture and writes it to a file. A frame's list
 * and size come from its store; svg_document then walks the list in drawing order, so later
 * elements cover earlier ones. Writer appends each element to one growing string and turns y over,
 * because primitives count it upward and SVG downward. Hatches are worked out here as line
 * segments, while dashes are left to the SVG viewer.
 */
#include "kit/graphics/svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "kit/graphics/frames.h"
#include "kit/graphics/hatch.h"

namespace kit::graphics {
namespace {

// Rounds to three decimals, and to_chars ignores the locale, so the decimal sign stays a point:
// 12.34567 gives 12.346. A value that is not finite becomes 0, as SVG has no notation for it.
std::string num(double v) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::round(v * 1000.0) / 1000.0);
  return std::string(buf, r.ptr);
}

// The fractions 1, 0.5 and 0 give 255, 128 and 0, hence #ff8000.
std::string colour(const Rgb& c) {
  const auto byte = [](float f) {
    return static_cast<int>(std::lround(std::clamp(std::isnan(f) ? 0.0f : f, 0.0f, 1.0f) * 255.0f));
  };
  char buf[8];
  static constexpr char hex[] = "0123456789abcdef";
  buf[0] = '#';
  const int v[3] = {byte(c.r), byte(c.g), byte(c.b)};
  for (int i = 0; i < 3; ++i) {
    buf[1 + 2 * i] = hex[v[i] >> 4];
    buf[2 + 2 * i] = hex[v[i] & 15];
  }
  return std::string(buf, 7);
}

// Goes byte by byte; the bytes of a multi-byte UTF-8 character are 128 or more and pass unchanged,
// which needs the cast to unsigned char below.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // XML allows no control characters but tab, line feed and return.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
        out.push_back(c);
    }
  }
  return out;
}

struct Writer {
  float height;
  std::string out;

  // In a picture 600 high, y = 100 is written as 500.
  std::string xy(const Point& p) const { return num(p.x) + "," + num(height - p.y); }

  std::string stroke(const Primitive& p) const {
    std::string s = " fill=\"none\" stroke=\"" + colour(p.colour) + "\" stroke-width=\"" +
                    num(std::max(p.line_width, 1.0f)) + "\"";
    if (p.dash.dash > 0.0f && p.dash.gap > 0.0f)
      s += " stroke-dasharray=\"" + num(p.dash.dash) + " " + num(p.dash.gap) + "\"";
    return s;
  }

  // The points of a polyline or polygon, separated by blanks. Appended piece
  // by piece: a literal joined to a temporary string makes GCC 12 at -O3
  // warn of overlapping copies inside the string class.
  void point_list(const Primitive& p) {
    for (std::size_t i = 0; i < p.points.size(); ++i) {
      if (i) out += ' ';
      out += xy(p.points[i]);
    }
  }

  // Ends an element whose last attribute is open with the pen of p.
  void end_stroked(const Primitive& p) {
    out += '"';
    out += stroke(p);
    out += "/>\n";
  }

  void polyline(const Primitive& p) {
    out += "<polyline points=\"";
    point_list(p);
    end_stroked(p);
  }

  void polygon(const Primitive& p) {
    if (!p.hatched) {
      out += "<polygon points=\"";
      point_list(p);
      out += "\" fill=\"" + colour(p.colour) + "\" stroke=\"none\"/>\n";
      return;
    }
    const auto segments = hatch_segments(p.points, p.hatch);
    // Without lines, as with a spacing of 0 or fewer than three corners, no element is written.
    if (segments.empty()) return;
    out += "<path d=\"";
    for (const auto& [a, b] : segments) {
      out += 'M';
      out += xy(a);
      out += 'L';
      out += xy(b);
    }
    end_stroked(p);
  }

  void text(const Primitive& p) {
    if (p.points.empty()) return;
    const std::string x = num(p.points[0].x), y = num(height - p.points[0].y);
    out += "<text x=\"" + x + "\" y=\"" + y + "\" font-family=\"sans-serif\" font-size=\"" +
           num(std::max(p.char_height, 1.0f)) + "\" fill=\"" + colour(p.colour) + "\"";
    // Negated because SVG turns clockwise for positive angles; the turn is about the anchor, not
    // the origin.
    if (p.angle != 0.0f) out += " transform=\"rotate(" + num(-p.angle) + " " + x + " " + y + ")\"";
    out += " xml:space=\"preserve\">" + escaped(p.text) + "</text>\n";
  }
};

}  // namespace

std::string svg_document(const PrimitiveList& primitives, float width, float height) {
  Writer w{height, {}};
  w.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
          num(width) + "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
          "\">\n";
  for (const Primitive& p : primitives) {
    switch (p.kind) {
      // Earlier elements stay in the document and are merely covered.
      case PrimitiveKind::clear:
        w.out += "<rect x=\"0\" y=\"0\" width=\"" + num(width) + "\" height=\"" + num(height) + "\" fill=\"" +
                 colour(p.colour) + "\"/>\n";
        break;
      case PrimitiveKind::polyline: w.polyline(p); break;
      case PrimitiveKind::polygon: w.polygon(p); break;
      case PrimitiveKind::text: w.text(p); break;
    }
  }
  w.out += "</svg>\n";
  return w.out;
}

bool write_svg(const std::filesystem::path& file, const PrimitiveList& primitives, float width, float height) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << svg_document(primitives, width, height);
  // Closing writes the buffer out, so a full disk shows in the state tested next.
  out.close();
  return static_cast<bool>(out);
}

bool write_frame_svg(const std::filesystem::path& file, std::int32_t frame) {
  // An unknown frame gives 0 x 0 and an empty list, so a picture without elements is written.
  const FrameSize size = frame_size(frame);
  return write_svg(file, frame_primitives(frame), static_cast<float>(size.width), static_cast<float>(size.height));
}

}  // namespace kit::graphics
