#pragma once
// Boussinesq's vertical stress under a uniform load on a plan area, worked
// out independently of the program's formulas, in double precision: around
// the point, a sector of the area from distance t0 to t1 along its ray adds
// q/2π (h(t0) - h(t1)) per unit angle, with h(t) = (z / sqrt(z² + t²))³
// for the stress at depth z, or the depth integral of 1 - that from the
// surface down to zmax.
#include <algorithm>
#include <cmath>
#include <utility>

namespace boussinesq {

constexpr double two_pi = 6.283185307179586;
constexpr int directions = 20000;

struct Rect {
  double x1, y1, x2, y2;
};

struct Circle {
  double xc, yc, r;
};

// Where the ray from (px, py) in direction (c, s) runs inside the area.
inline bool ray_inside(double px, double py, double c, double s, const Rect& r, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1e300;
  const double p[2] = {px, py}, d[2] = {c, s}, lo[2] = {r.x1, r.y1}, hi[2] = {r.x2, r.y2};
  for (int a = 0; a < 2; ++a) {
    if (std::fabs(d[a]) < 1e-15) {
      if (p[a] < lo[a] || p[a] > hi[a]) return false;
      continue;
    }
    double ta = (lo[a] - p[a]) / d[a], tb = (hi[a] - p[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  return t1 > t0;
}

inline bool ray_inside(double px, double py, double c, double s, const Circle& k, double& t0, double& t1) {
  const double dx = px - k.xc, dy = py - k.yc;
  const double b = c * dx + s * dy;
  const double disc = b * b - (dx * dx + dy * dy - k.r * k.r);
  if (disc <= 0.0) return false;
  t0 = std::max(0.0, -b - std::sqrt(disc));
  t1 = -b + std::sqrt(disc);
  return t1 > t0;
}

template <class Area, class H>
double around_point(double q, double px, double py, const Area& area, H h) {
  double sum = 0.0;
  for (int i = 0; i < directions; ++i) {
    const double theta = (i + 0.5) * two_pi / directions;
    double t0 = 0.0, t1 = 0.0;
    if (ray_inside(px, py, std::cos(theta), std::sin(theta), area, t0, t1)) sum += h(t0) - h(t1);
  }
  return q / two_pi * sum * (two_pi / directions);
}

// The stress at depth z below (px, py) from the load q on the area.
template <class Area>
double stress(double q, double px, double py, double z, const Area& area) {
  return around_point(q, px, py, area, [z](double t) { return std::pow(z / std::sqrt(z * z + t * t), 3); });
}

// The same stress integrated from the surface down to depth zmax.
template <class Area>
double stress_integral(double q, double px, double py, double zmax, const Area& area) {
  return around_point(q, px, py, area, [zmax](double t) {
    const double l = std::sqrt(zmax * zmax + t * t);
    return l + t * t / l - 2.0 * t;
  });
}

}  // namespace boussinesq
