// The circle routines evaluate each integration point once and keep the
// angle parts of the last circle; their results must be bit for bit those of
// the direct scheme below, which evaluates every level afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/calc_work/point_context.h"
#include "common/program_state/program_state.h"
#include "numerics/circle_stress.h"
#include "task/task_data/task_model.h"
#include "tests/numerics/point_profile_fixture.h"

namespace reference {

constexpr float pi_circle = 3.141593f;
constexpr float pi = 3.1415925f;
constexpr float half_pi = 1.5707963f;
constexpr std::array<std::int32_t, 8> counts{4, 8, 16, 32, 64, 128, 256, 512};

float romberg(RombergIntegrand f, float a, float b, std::int32_t levels, float p1, float p2,
              float p3, float p4) {
  if (a == b) return 0.0f;
  const std::int32_t last = std::clamp(levels, 0, 7);
  std::array<float, 8> h{};
  std::array<std::array<float, 8>, 8> t{};
  for (std::int32_t k = 0; k <= last; ++k) {
    const std::int32_t n = counts[k];
    h[k] = (b - a) / static_cast<float>(n);
    float s = 0.0f;
    for (std::int32_t i = 1; i <= n - 1; ++i) s += f(a + static_cast<float>(i) * h[k], p1, p2, p3, p4);
    t[k][0] = (s + s + f(a, p1, p2, p3, p4) + f(b, p1, p2, p3, p4)) * h[k] * 0.5f;
  }
  for (std::int32_t j = 1; j <= last; ++j) {
    for (std::int32_t k = 0; k <= last - j; ++k) {
      const float hk = h[k] * h[k];
      const float hn = h[k + 1] * h[k + 1];
      t[k][j] = t[k][j - 1] + hk / (hk - hn) * (t[k + 1][j - 1] - t[k][j - 1]);
    }
  }
  return t[0][last];
}

float radicand(float t, float r, float rho) {
  const float ratio = r / rho;
  const float s = std::sin(t);
  const float v = ratio * ratio - s * s;
  return v < 0.0f ? 0.0f : v;
}

float inverse_cubed_length(float w) { return 1.0f / (std::sqrt(w) * w); }

float inside(float t, float, float z, float r, float rho) {
  const float ray = rho * (std::cos(t) + std::sqrt(radicand(t, r, rho)));
  const float w = z * z + ray * ray;
  return 0.33333334f / (z * z * z) - 0.33333334f / (std::sqrt(w) * w);
}

float edge(float t, float, float z, float r, float) {
  const float c = std::cos(t);
  return inverse_cubed_length(z * z + r * r * 4.0f * (c * c));
}

float outside_a(float t, float, float z, float r, float rho) {
  const float ray = std::cos(t) - std::sqrt(radicand(t, r, rho));
  return inverse_cubed_length(z * z + rho * rho * (ray * ray));
}

float outside_b(float t, float, float z, float r, float rho) {
  const float ray = std::cos(t) + std::sqrt(radicand(t, r, rho));
  return inverse_cubed_length(z * z + rho * rho * (ray * ray));
}

float stress_on_axis(float q, float z, float r) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float c = std::cos(std::atan(r / z));
  return q * (1.0f - c * c * c);
}

float stress_on_edge(float q, float z, float r) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float i = romberg(edge, 0.0f, half_pi, 3, q, z, r, 0.0f);
  return q * (0.5f - i * (z * z * z) / pi);
}

float stress_inside(float q, float z, float r, float rho) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float i = romberg(inside, 0.0f, pi_circle, 3, q, z, r, rho);
  return q * 3.0f * (z * z * z) / pi_circle * i;
}

float stress_outside(float q, float z, float r, float rho) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  const float sin_alpha = r / rho;
  const float cos_alpha = std::sqrt(1.0f - sin_alpha * sin_alpha);
  const float alpha = std::atan(sin_alpha / cos_alpha);
  const float near = romberg(outside_a, 0.0f, alpha, 3, 0.0f, z, r, rho);
  const float far = romberg(outside_b, 0.0f, alpha, 3, 0.0f, z, r, rho);
  return q * (z * z * z) / pi_circle * (near - far);
}

// Without the message for an undefined offset, which the sweeps avoid.
float influence(float x, float y, float r, float q, float z, float xc, float yc) {
  const float dx = x - xc;
  const float dy = y - yc;
  const float rho = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(rho) < 0.0001f) return stress_on_axis(q, z, r);
  if (std::fabs(rho - r) < 0.0001f) return stress_on_edge(q, z, r);
  if (rho < r) return stress_inside(q, z, r, rho);
  return stress_outside(q, z, r, rho);
}

}  // namespace reference

namespace {

::testing::AssertionResult same_bits(float expected, float actual) {
  if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << expected << " expected, got " << actual;
}

// A point beside a circle: radius, centre and the point itself.
struct Placement {
  float r, xc, yc, x, y;
};

// Mid-slice depths of a 100-slice profile, finer near the surface, plus the
// special depths the case routines handle themselves.
std::vector<float> depths() {
  std::vector<float> z{0.0f, -0.5f, 1e-4f, 0.003f};
  float d = 0.0f;
  for (int i = 1; i <= 100; ++i) {
    const float next = d + (i <= 20 ? 0.05f : i <= 60 ? 0.25f : 0.75f);
    z.push_back(next - (next - d) * 0.5f);
    d = next;
  }
  return z;
}

// Every case: on and near the axis, inside, on and near the edge from both
// sides and at the tolerance, outside near and far; several radii and
// centres, offsets along the axes and oblique.
std::vector<Placement> placements() {
  const float fractions[] = {0.0f, 0.001f, 0.1f, 0.37f, 0.5f, 0.9f, 0.999f,
                             1.0f, 1.001f, 1.2f, 2.0f, 5.0f, 40.0f, 1000.0f};
  const float shifts[] = {0.0f, 0.00005f, -0.00005f, 0.00015f, -0.00015f};
  std::vector<Placement> p;
  for (const float r : {0.05f, 0.5f, 1.0f, 2.0f, 3.7f, 12.5f, 60.0f}) {
    for (const float f : fractions) {
      for (const float shift : shifts) {
        const float offset = r * f + shift;
        if (offset < 0.0f) continue;
        p.push_back({r, 0.0f, 0.0f, offset, 0.0f});
        p.push_back({r, 12.0f, -7.5f, 12.0f + 0.6f * offset, -7.5f - 0.8f * offset});
      }
    }
  }
  p.push_back({0.0f, 1.0f, 1.0f, 4.0f, 5.0f});  // a circle of no radius
  p.push_back({0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
  return p;
}

std::string describe(const Placement& p, float z) {
  std::ostringstream s;
  s << "r " << p.r << " centre (" << p.xc << ", " << p.yc << ") point (" << p.x << ", " << p.y
    << ") z " << z;
  return s.str();
}

TEST(CircleStressCache, DepthProfilesMatchTheDirectSchemeBitForBit) {
  const std::vector<float> z = depths();
  for (const Placement& p : placements()) {
    // Twice down the profile: the second pass starts on a kept circle.
    for (int pass = 0; pass < 2; ++pass) {
      for (const float d : z) {
        for (const float q : {100.0f, -35.5f}) {
          EXPECT_TRUE(same_bits(reference::influence(p.x, p.y, p.r, q, d, p.xc, p.yc),
                                circle_influence_value(p.x, p.y, p.r, q, d, p.xc, p.yc)))
              << describe(p, d) << " q " << q;
        }
      }
    }
  }
}

TEST(CircleStressCache, AlternatingCirclesMatchTheDirectSchemeBitForBit) {
  // Depth by depth over all placements: the kept circle changes at nearly
  // every call, also between two points of the same circle and between the
  // same offset of two circles.
  const std::vector<Placement> p = placements();
  for (const float d : depths()) {
    for (const Placement& one : p) {
      EXPECT_TRUE(same_bits(reference::influence(one.x, one.y, one.r, 20.0f, d, one.xc, one.yc),
                            circle_influence_value(one.x, one.y, one.r, 20.0f, d, one.xc, one.yc)))
          << describe(one, d);
    }
  }
}

// A circle without improvement down a point's profile, whose integrals are
// computed four slices at a time: every slice below the level holds the
// direct scheme's stress bit for bit, on the first walk and on a second one
// that finds the terms kept.
TEST(CircleStressCache, AreaWalkMatchesTheDirectSchemeBitForBit) {
  program_state.error_state = 0;
  task_model.soil_improvement = 1;
  task_model.circ_improved[1] = 1;
  task_model.circ_level[1] = 0.3f;
  task_model.circ_load_v[1][1] = 55.5f;
  std::vector<float> depth{0.0f, 0.2f};
  for (int i = 1; i <= 21; ++i) depth.push_back(0.2f + 0.1f * static_cast<float>(i * i) / 4.0f);
  for (const Placement& c : placements()) {
    task_model.circ_center_x[1] = c.xc;
    task_model.circ_center_y[1] = c.yc;
    task_model.circ_radius[1] = c.r;
    for (int walk = 0; walk < 2; ++walk) {
      set_point_profile({});
      PointProfiles& p = point_context.profiles;
      for (std::size_t i = 0; i < depth.size(); ++i) p.depth[i] = depth[i];
      p.last_depth_index[1] = static_cast<std::int32_t>(depth.size()) - 1;
      compute_stresses_from_circles(1, 1, c.x, c.y, 0, 0);
      for (std::size_t i = 1; i < depth.size(); ++i) {
        const float z = depth[i] - (depth[i] - depth[i - 1]) * 0.5f - 0.3f;
        const float expected =
            depth[i] > 0.3f && z > 0.0f
                ? 0.0f + reference::influence(c.x, c.y, c.r, 55.5f, z, c.xc, c.yc)
                : 0.0f;
        EXPECT_TRUE(same_bits(expected, p.stress_step[i])) << describe(c, z) << " walk " << walk;
        EXPECT_TRUE(same_bits(expected, p.stress_step_b[i])) << describe(c, z) << " walk " << walk;
      }
    }
  }
}

TEST(CircleStressCache, CaseRoutinesMatchForAnyArguments) {
  struct Case {
    float r, rho;
  };
  // Also offsets a case routine is not chosen for (NaN angles, rays that
  // miss), and signed zeros as keys of the kept circle.
  const Case cases[] = {{2.0f, 1.2f}, {2.0f, 3.5f}, {2.0f, 2.0f}, {1.0f, 0.0001f}, {1.0f, 3.0f},
                        {3.0f, 1.0f}, {0.0f, 2.0f}, {-0.0f, 2.0f}, {2.0f, -0.0f}, {2.0f, 0.0f},
                        {-2.0f, 3.0f}, {2.0f, -3.0f}, {1e-20f, 1.0f}, {1.0f, 1e7f}};
  std::uint32_t seed = 12345u;
  const auto uniform = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (int i = 0; i < 300; ++i) {
    const float r = uniform(0.01f, 50.0f);
    all.push_back({r, uniform(0.0f, 3.0f * r)});
  }
  for (const Case& c : all) {
    for (const float z : {0.0f, -1.0f, 1e-3f, 0.4f, 1.7f, 6.0f, 33.3f, uniform(0.001f, 80.0f)}) {
      const std::string at = "r " + std::to_string(c.r) + " rho " + std::to_string(c.rho) +
                             " z " + std::to_string(z);
      EXPECT_TRUE(same_bits(reference::stress_inside(7.0f, z, c.r, c.rho),
                            circle_stress_inside(7.0f, z, c.r, c.rho))) << at;
      EXPECT_TRUE(same_bits(reference::stress_outside(7.0f, z, c.r, c.rho),
                            circle_stress_outside(7.0f, z, c.r, c.rho))) << at;
      EXPECT_TRUE(same_bits(reference::stress_on_edge(7.0f, z, c.r),
                            circle_stress_on_edge(7.0f, z, c.r))) << at;
    }
  }
}

TEST(CircleStressCache, RombergAndIntegrandsMatchTheDirectSchemeBitForBit) {
  struct Pair {
    RombergIntegrand expected, actual;
  };
  const RombergIntegrand wave = [](float t, float, float, float, float) {
    return std::sin(3.0f * t) + t * t;
  };
  const Pair pairs[] = {{reference::inside, integrand_circle_inside},
                        {reference::edge, integrand_circle_edge},
                        {reference::outside_a, integrand_circle_outside_a},
                        {reference::outside_b, integrand_circle_outside_b},
                        {wave, wave}};
  struct Interval {
    float a, b;
  };
  const Interval intervals[] = {{0.0f, 3.141593f}, {0.0f, 1.5707963f}, {0.0f, 0.3f}, {0.3f, 1.7f},
                                {-2.0f, 5.0f},     {1.0f, 0.001f},     {-0.0f, 0.7f}, {0.2f, 0.2f}};
  for (const Pair& f : pairs) {
    for (const Interval& i : intervals) {
      for (const std::int32_t levels : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        for (const float z : {0.3f, 2.0f}) {
          EXPECT_TRUE(same_bits(reference::romberg(f.expected, i.a, i.b, levels, 5.0f, z, 2.0f, 3.1f),
                                romberg_integrate(f.actual, i.a, i.b, levels, 5.0f, z, 2.0f, 3.1f)))
              << "[" << i.a << ", " << i.b << "] levels " << levels << " z " << z;
        }
      }
    }
  }
}

}  // namespace
