#include "kit/graphics/hatch.h"

#include <algorithm>
#include <cmath>

namespace kit::graphics {
namespace {

constexpr double max_lines = 10000.0;
constexpr double max_dashes = 100000.0;
// No device shows hatch lines closer than one of its units apart.
constexpr double min_spacing = 1.0;
// Of one polygon, both directions together: a polygon of many corners cut
// by every line would otherwise give lines times corners segments.
constexpr std::size_t max_segments = 100000;

void add_direction(const std::vector<Point>& polygon, double spacing, double offset, double degrees,
                   std::vector<Segment>& out) {
  const double a = degrees * 3.14159265358979323846 / 180.0;
  const double ux = std::cos(a), uy = std::sin(a);  // along the lines
  const double nx = -uy, ny = ux;                   // across them
  const std::size_t n = polygon.size();
  std::vector<double> t(n), s(n);
  for (std::size_t i = 0; i < n; ++i) {
    t[i] = polygon[i].x * nx + polygon[i].y * ny;
    s[i] = polygon[i].x * ux + polygon[i].y * uy;
  }
  const double tmin = *std::min_element(t.begin(), t.end());
  const double tmax = *std::max_element(t.begin(), t.end());
  if (!std::isfinite(tmin) || !std::isfinite(tmax) || !std::isfinite(offset) || !(tmax > tmin)) return;
  spacing = std::max({spacing, min_spacing, (tmax - tmin) / max_lines});
  // The lines are counted, not stepped to tmax: far from the origin a step
  // of one spacing no longer changes the position.
  const double first = std::ceil((tmin - offset) / spacing);
  double last = std::floor((tmax - offset) / spacing);
  // The last line at or below tmax, whatever the rounding of the quotient.
  if (offset + (last + 1.0) * spacing <= tmax) {
    last += 1.0;
  } else if (offset + last * spacing > tmax) {
    last -= 1.0;
  }
  if (!std::isfinite(first) || !std::isfinite(last) || last < first) return;
  const auto lines = static_cast<std::size_t>(std::min(last - first, max_lines) + 1.0);
  std::vector<double> cuts;
  for (std::size_t l = 0; l < lines && out.size() < max_segments; ++l) {
    const double line = offset + (first + static_cast<double>(l)) * spacing;
    cuts.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      // Half-open, so a line through a vertex counts it once.
      if ((t[i] <= line && line < t[j]) || (t[j] <= line && line < t[i])) {
        const double f = (line - t[i]) / (t[j] - t[i]);
        cuts.push_back(s[i] + f * (s[j] - s[i]));
      }
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size() && out.size() < max_segments; c += 2) {
      const auto at = [&](double along) {
        return Point{static_cast<float>(line * nx + along * ux), static_cast<float>(line * ny + along * uy)};
      };
      out.emplace_back(at(cuts[c]), at(cuts[c + 1]));
    }
  }
}

}  // namespace

std::vector<Segment> hatch_segments(const std::vector<Point>& polygon, const Hatch& hatch) {
  std::vector<Segment> out;
  if (polygon.size() < 3 || !(hatch.spacing > 0.0f)) return out;
  add_direction(polygon, hatch.spacing, hatch.offset, hatch.angle, out);
  if (hatch.cross) add_direction(polygon, hatch.spacing, hatch.offset, hatch.angle + 90.0, out);
  return out;
}

std::vector<std::vector<Point>> dash_pieces(const std::vector<Point>& line, const Dash& dash) {
  if (!(dash.dash > 0.0f && dash.gap > 0.0f) || line.size() < 2) return {line};
  double total = 0.0;
  for (std::size_t i = 1; i < line.size(); ++i)
    total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
  if (!std::isfinite(total)) return {line};
  const double widen = std::max(1.0, total / (dash.dash + dash.gap) / max_dashes);
  const double on = dash.dash * widen, off = dash.gap * widen;
  std::vector<std::vector<Point>> out;
  std::vector<Point> piece{line[0]};
  bool drawing = true;
  double left = on;  // of the present dash or gap
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Point a = line[i - 1], b = line[i];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    double done = 0.0;
    while (length - done >= left) {
      done += left;
      const double f = done / length;
      const Point at{static_cast<float>(a.x + f * (b.x - a.x)), static_cast<float>(a.y + f * (b.y - a.y))};
      if (drawing) {
        piece.push_back(at);
        out.push_back(std::move(piece));
        piece.clear();
      } else {
        piece = {at};
      }
      drawing = !drawing;
      left = drawing ? on : off;
    }
    left -= length - done;
    if (drawing) piece.push_back(b);
  }
  if (drawing && piece.size() >= 2) out.push_back(std::move(piece));
  return out;
}

}  // namespace kit::graphics
