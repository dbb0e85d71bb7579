#include "numerics/circle_stress.h"

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/messages.h"
#include "numerics/column_load_model.h"
#include "numerics/column_values.h"
#include "numerics/float_lanes.h"

namespace {

inline constexpr float pi_circle = 3.141593f;
inline constexpr float pi = 3.1415925f;
inline constexpr float half_pi = 1.5707963f;
inline constexpr std::int32_t romberg_max_level = 7;
inline constexpr std::array<std::int32_t, romberg_max_level + 1> romberg_interval_counts{
    4, 8, 16, 32, 64, 128, 256, 512};
inline constexpr std::int32_t circle_levels = 3;
inline constexpr std::int32_t circle_samples = romberg_interval_counts[circle_levels] + 1;

using Samples = std::array<float, romberg_interval_counts[romberg_max_level] + 1>;
using CircleSamples = std::array<float, circle_samples>;

// Calls at(i, t) for the points t of the finest level, i = 0 .. n. Each
// coarser step is the finest one times a power of two (exact in floats), so
// a + i * h there is one of these points bit for bit: every point needs to be
// evaluated only once. The ends are a and b themselves, as in every level.
template <class At>
void for_each_finest_point(float a, float b, std::int32_t last, At at) {
  const std::int32_t n = romberg_interval_counts[last];
  const float h = (b - a) / static_cast<float>(n);
  at(0, a);
  for (std::int32_t i = 1; i <= n - 1; ++i) at(i, a + static_cast<float>(i) * h);
  at(n, b);
}

// The step widths of levels 0 .. last over [a, b] and the extrapolation
// factors h_k² / (h_k² - h_k+1²) between neighbouring levels: they depend on
// the interval only, so an interval integrated again and again keeps them.
struct RombergWeights {
  bool empty = true;
  std::array<float, romberg_max_level + 1> h{};
  std::array<float, romberg_max_level + 1> factor{};
};

RombergWeights romberg_weights(float a, float b, std::int32_t last) {
  RombergWeights w;
  // An empty interval (the outside integrals of a circle of no radius)
  // would make every extrapolation factor 0/0.
  w.empty = a == b;
  if (w.empty) return w;
  for (std::int32_t k = 0; k <= last; ++k)
    w.h[k] = (b - a) / static_cast<float>(romberg_interval_counts[k]);
  for (std::int32_t k = 0; k < last; ++k) {
    const float hk = w.h[k] * w.h[k];
    const float hn = w.h[k + 1] * w.h[k + 1];
    w.factor[k] = hk / (hk - hn);
  }
  return w;
}

// The trapezoid sums of levels 0 .. last from the values at the finest
// points, summed in the order of the points, and their extrapolation; for
// float values or for FloatLanes, four integrals at a time.
template <class T>
T romberg_from_samples(const T* f, const RombergWeights& w, std::int32_t last) {
  if (w.empty) return 0.0f;
  const std::int32_t n_last = romberg_interval_counts[last];
  std::array<std::array<T, romberg_max_level + 1>, romberg_max_level + 1> t;
  for (std::int32_t k = 0; k <= last; ++k) {
    const std::int32_t n = romberg_interval_counts[k];
    const std::int32_t stride = n_last / n;
    T s = 0.0f;
    for (std::int32_t i = 1; i <= n - 1; ++i) s = s + f[i * stride];
    t[k][0] = (s + s + f[0] + f[n_last]) * T(w.h[k]) * T(0.5f);
  }
  for (std::int32_t j = 1; j <= last; ++j)
    for (std::int32_t k = 0; k <= last - j; ++k)
      t[k][j] = t[k][j - 1] + T(w.factor[k]) * (t[k + 1][j - 1] - t[k][j - 1]);
  return t[0][last];
}

// The integrands split into the part that depends on the angle t only and the
// part that depends on the depth z, so that the first can be kept while the
// same circle is evaluated down a depth profile.

// rho² (cos t -/+ sqrt((R/rho)² - sin² t))², the radicand 0 where the ray
// misses the circle: near and far crossing of the ray from outside.
struct RayTerms {
  float near;
  float far;
};

RayTerms outside_ray_terms(float t, float r, float rho) {
  const float ratio = r / rho;
  const float s = std::sin(t);
  const float v = ratio * ratio - s * s;
  const float root = std::sqrt(v < 0.0f ? 0.0f : v);
  const float c = std::cos(t);
  const float near = c - root;
  const float far = c + root;
  return {rho * rho * (near * near), rho * rho * (far * far)};
}

// Square of the ray length from a point inside to the boundary.
float inside_ray_square(float t, float r, float rho) {
  const float ratio = r / rho;
  const float s = std::sin(t);
  const float v = ratio * ratio - s * s;
  const float ray = rho * (std::cos(t) + std::sqrt(v < 0.0f ? 0.0f : v));
  return ray * ray;
}

float edge_ray_term(float t, float r) {
  const float c = std::cos(t);
  return r * r * 4.0f * (c * c);
}

float inside_value(float z, float ray_square) {
  const float w = z * z + ray_square;
  return 0.33333334f / (z * z * z) - 0.33333334f / (std::sqrt(w) * w);
}

float inverse_cubed_length(float z, float ray_term) {
  const float w = z * z + ray_term;
  return 1.0f / (std::sqrt(w) * w);
}

// The angle parts of the last circle evaluated in each case. A calculation
// point's depth profile evaluates the same circle at every depth, so each
// further depth costs only the depth part. Each thread keeps its own, so
// points calculated on several threads at once do not share them. Keys
// compare bit for bit, so any input that differs in any bit (-0, NaN) is
// computed afresh.
bool same_bits(float x, float y) { return key_bits(x) == key_bits(y); }

struct EdgeRays {
  bool valid = false;
  float r = 0.0f;
  CircleSamples term{};
};

struct InsideRays {
  bool valid = false;
  float r = 0.0f;
  float rho = 0.0f;
  CircleSamples square{};
};

struct OutsideRays {
  bool valid = false;
  float r = 0.0f;
  float rho = 0.0f;
  float alpha = 0.0f;
  RombergWeights weights;
  CircleSamples near{};
  CircleSamples far{};
};

const EdgeRays& edge_rays(float r) {
  thread_local EdgeRays c;
  if (!c.valid || !same_bits(c.r, r)) {
    for_each_finest_point(0.0f, half_pi, circle_levels,
                          [&](std::int32_t i, float t) { c.term[i] = edge_ray_term(t, r); });
    c.valid = true;
    c.r = r;
  }
  return c;
}

const InsideRays& inside_rays(float r, float rho) {
  thread_local InsideRays c;
  if (!c.valid || !same_bits(c.r, r) || !same_bits(c.rho, rho)) {
    for_each_finest_point(0.0f, pi_circle, circle_levels,
                          [&](std::int32_t i, float t) { c.square[i] = inside_ray_square(t, r, rho); });
    c.valid = true;
    c.r = r;
    c.rho = rho;
  }
  return c;
}

const OutsideRays& outside_rays(float r, float rho) {
  thread_local OutsideRays c;
  if (!c.valid || !same_bits(c.r, r) || !same_bits(c.rho, rho)) {
    const float sin_alpha = r / rho;
    const float cos_alpha = std::sqrt(1.0f - sin_alpha * sin_alpha);
    c.alpha = std::atan(sin_alpha / cos_alpha);
    c.weights = romberg_weights(0.0f, c.alpha, circle_levels);
    for_each_finest_point(0.0f, c.alpha, circle_levels, [&](std::int32_t i, float t) {
      const RayTerms rays = outside_ray_terms(t, r, rho);
      c.near[i] = rays.near;
      c.far[i] = rays.far;
    });
    c.valid = true;
    c.r = r;
    c.rho = rho;
  }
  return c;
}

// The square roots of a sample set. SSE2 takes four at a time; each lane is
// rounded as std::sqrt rounds it, so the roots are those of the scalar code.
void square_roots(const CircleSamples& w, CircleSamples& root) {
  std::int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= circle_samples; i += 4)
    _mm_storeu_ps(&root[i], _mm_sqrt_ps(_mm_loadu_ps(&w[i])));
#endif
  for (; i < circle_samples; ++i) root[i] = std::sqrt(w[i]);
}

void square_roots(const std::array<FloatLanes, circle_samples>& w,
                  std::array<FloatLanes, circle_samples>& root) {
  for (std::int32_t i = 0; i < circle_samples; ++i) root[i] = sqrt(w[i]);
}

// w = z² + the angle part of every sample and its root: the lengths of
// inside_value and inverse_cubed_length at z, operation for operation; T is
// float or FloatLanes, four depths at a time.
template <class T>
struct DepthLengths {
  std::array<T, circle_samples> w;
  std::array<T, circle_samples> root;
};

template <class T>
DepthLengths<T> depth_lengths(T z, const CircleSamples& angle_part) {
  DepthLengths<T> d;
  const T zz = z * z;
  for (std::int32_t i = 0; i < circle_samples; ++i) d.w[i] = zz + T(angle_part[i]);
  square_roots(d.w, d.root);
  return d;
}

// romberg_integrate with the circle's levels over inverse_cubed_length at z
// and over inside_value at z, the samples computed a set at a time.
template <class T>
T integrate_inverse_cubed(const CircleSamples& angle_part, const RombergWeights& weights, T z) {
  const DepthLengths<T> d = depth_lengths(z, angle_part);
  std::array<T, circle_samples> f;
  for (std::int32_t i = 0; i < circle_samples; ++i) f[i] = T(1.0f) / (d.root[i] * d.w[i]);
  return romberg_from_samples(f.data(), weights, circle_levels);
}

template <class T>
T integrate_inside_value(const CircleSamples& ray_squares, const RombergWeights& weights, T z) {
  const DepthLengths<T> d = depth_lengths(z, ray_squares);
  const T head = T(0.33333334f) / (z * z * z);
  std::array<T, circle_samples> f;
  for (std::int32_t i = 0; i < circle_samples; ++i)
    f[i] = head - T(0.33333334f) / (d.root[i] * d.w[i]);
  return romberg_from_samples(f.data(), weights, circle_levels);
}

}  // namespace

float romberg_integrate(RombergIntegrand f, float a, float b, std::int32_t levels, float p1,
                        float p2, float p3, float p4) {
  if (a == b) return 0.0f;
  const std::int32_t last = std::clamp(levels, 0, romberg_max_level);
  Samples values;
  for_each_finest_point(a, b, last,
                        [&](std::int32_t i, float t) { values[i] = f(t, p1, p2, p3, p4); });
  return romberg_from_samples(values.data(), romberg_weights(a, b, last), last);
}

float integrand_circle_inside(float t, float, float z, float r, float rho) {
  return inside_value(z, inside_ray_square(t, r, rho));
}

float integrand_circle_edge(float t, float, float z, float r, float) {
  return inverse_cubed_length(z, edge_ray_term(t, r));
}

float integrand_circle_outside_a(float t, float, float z, float r, float rho) {
  return inverse_cubed_length(z, outside_ray_terms(t, r, rho).near);
}

float integrand_circle_outside_b(float t, float, float z, float r, float rho) {
  return inverse_cubed_length(z, outside_ray_terms(t, r, rho).far);
}

namespace {

// The integral on the edge, inside and outside at z > 0, for float or for
// FloatLanes: four depths at a time.
template <class T>
T integral_term(CircleCase c, T z, float r, float rho) {
  switch (c) {
    case CircleCase::edge: {
      static const RombergWeights weights = romberg_weights(0.0f, half_pi, circle_levels);
      const T i = integrate_inverse_cubed(edge_rays(r).term, weights, z);
      return T(0.5f) - i * (z * z * z) / T(pi);
    }
    case CircleCase::inside: {
      static const RombergWeights weights = romberg_weights(0.0f, pi_circle, circle_levels);
      return integrate_inside_value(inside_rays(r, rho).square, weights, z);
    }
    case CircleCase::outside: {
      const OutsideRays& rays = outside_rays(r, rho);
      const T near = integrate_inverse_cubed(rays.near, rays.weights, z);
      const T far = integrate_inverse_cubed(rays.far, rays.weights, z);
      return near - far;
    }
    case CircleCase::axis:
    case CircleCase::undefined:
      break;
  }
  return 0.0f;
}

// The factors of the load on the axis and the edge, the integral inside and
// the difference of the two integrals outside, at z > 0.
float load_free_term(CircleCase c, float z, float r, float rho) {
  if (c == CircleCase::axis) {
    const float cos_angle = std::cos(std::atan(r / z));
    return 1.0f - cos_angle * cos_angle * cos_angle;
  }
  return integral_term(c, z, r, rho);
}

// The stress of the load q from the load-free term at z > 0. Inside and
// outside the load is multiplied in before the term. T: float or
// FloatLanes, four slices at a time.
template <class T>
T stress_from_term(CircleCase c, T q, T z, T term) {
  switch (c) {
    case CircleCase::axis:
    case CircleCase::edge:
      return q * term;
    case CircleCase::inside:
      return q * T(3.0f) * (z * z * z) / T(pi_circle) * term;
    case CircleCase::outside:
      return q * (z * z * z) / T(pi_circle) * term;
    case CircleCase::undefined:
      break;
  }
  return 0.0f;
}

float circle_stress(CircleCase c, float q, float z, float r, float rho) {
  if (z == 0.0f) return q;
  if (z < 0.0f) return -1.0f;
  return stress_from_term(c, q, z, load_free_term(c, z, r, rho));
}

}  // namespace

float circle_stress_on_axis(float q, float z, float r) {
  return circle_stress(CircleCase::axis, q, z, r, 0.0f);
}

float circle_stress_on_edge(float q, float z, float r) {
  return circle_stress(CircleCase::edge, q, z, r, r);
}

float circle_stress_inside(float q, float z, float r, float rho) {
  return circle_stress(CircleCase::inside, q, z, r, rho);
}

float circle_stress_outside(float q, float z, float r, float rho) {
  return circle_stress(CircleCase::outside, q, z, r, rho);
}

float circle_offset(float x, float y, float xc, float yc) {
  const float dx = x - xc;
  const float dy = y - yc;
  return std::sqrt(dx * dx + dy * dy);
}

CircleCase circle_case(float r, float rho) {
  if (std::fabs(rho) < 0.0001f) return CircleCase::axis;
  if (std::fabs(rho - r) < 0.0001f) return CircleCase::edge;
  if (rho < r) return CircleCase::inside;
  if (rho > r) return CircleCase::outside;
  return CircleCase::undefined;
}

float circle_influence_value(float x, float y, float r, float q, float z, float xc, float yc) {
  const float rho = circle_offset(x, y, xc, yc);
  const CircleCase c = circle_case(r, rho);
  if (c != CircleCase::undefined) return circle_stress(c, q, z, r, rho);
  // Only an undefined coordinate gets here; no stress is added for it.
  raise_point_message(5047);
  return 0.0f;
}

bool matches_key(const CircleTermSlot& slot, float r, float rho, float z) {
  return slot.r == key_bits(r) && slot.rho == key_bits(rho) && slot.z == key_bits(z);
}

float kept_circle_stress(CircleTermSlot& slot, float x, float y, float r, float q, float z,
                         float xc, float yc, float rho) {
  if (!(z > 0.0f)) return 0.0f;
  if (!matches_key(slot, r, rho, z)) {
    const CircleCase c = circle_case(r, rho);
    if (c == CircleCase::undefined) return circle_influence_value(x, y, r, q, z, xc, yc);
    slot = {key_bits(r), key_bits(rho), key_bits(z), load_free_term(c, z, r, rho), c};
  }
  return stress_from_term(slot.kind, q, z, slot.term);
}

namespace {

// Fills the slots that the walk of an area without improvement looks up at
// the slices below `level` and that do not hold their key (r, rho, z) yet,
// computing the integrals of four slices at a time. On the axis the term
// has no integral; it is left to the walk, as is an undefined case.
void fill_circle_slots(CircleTermSlot* slots, float r, float rho, float level) {
  const CircleCase c = circle_case(r, rho);
  if (c == CircleCase::axis || c == CircleCase::undefined) return;
  const PointProfiles& p = point_context.profiles;
  const std::int32_t n = last_depth_point(p.last_depth_index);
  std::array<std::int32_t, 4> slice{};
  std::array<float, 4> z{};
  std::int32_t count = 0;
  const auto fill = [&] {
    // Lanes beyond the count repeat the first depth and are not kept.
    for (std::int32_t lane = count; lane < 4; ++lane) z[lane] = z[0];
    const std::array<float, 4> terms = integral_term(c, FloatLanes::of(z), r, rho).lanes();
    for (std::int32_t lane = 0; lane < count; ++lane)
      slots[slice[lane]] = {key_bits(r), key_bits(rho), key_bits(z[lane]), terms[lane], c};
    count = 0;
  };
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(p.depth[i] > level)) continue;
    const float at = slice_middle(p.depth, i) - level;
    if (!(at > 0.0f) || matches_key(slots[i], r, rho, at)) continue;
    slice[count] = i;
    z[count] = at;
    if (++count == 4) fill();
  }
  if (count > 0) fill();
}

// The walk of add_area_load_to_sets for a circle without improvement:
// where four neighbouring slices lie below the level and hold their terms,
// their stresses are computed at a time; any other slice as the walk does.
void add_own_circle_load_to_sets(const CircleSlots& slots, float x, float y, float r, float q,
                                 float xc, float yc, float rho, float level) {
  PointProfiles& p = point_context.profiles;
  const std::int32_t n = last_depth_point(p.last_depth_index);
  const CircleCase c = circle_case(r, rho);
  const auto add = [&](std::int32_t i, float stress) {
    p.stress_step[i] += stress;
    p.stress_step_b[i] += stress;
  };
  const auto one_slice = [&](std::int32_t i) {
    if (!(p.depth[i] > level)) return;
    const float z = slice_middle(p.depth, i) - level;
    add(i, kept_circle_stress(slots.sets[i], x, y, r, q, z, xc, yc, rho));
  };
  std::int32_t i = 1;
  for (; i + 3 <= n; i += 4) {
    std::array<float, 4> z{};
    std::array<float, 4> term{};
    bool kept = true;
    for (std::int32_t lane = 0; kept && lane < 4; ++lane) {
      const std::int32_t at = i + lane;
      z[lane] = slice_middle(p.depth, at) - level;
      kept = p.depth[at] > level && z[lane] > 0.0f && matches_key(slots.sets[at], r, rho, z[lane]);
      term[lane] = slots.sets[at].term;
    }
    if (!kept) {
      for (std::int32_t lane = 0; lane < 4; ++lane) one_slice(i + lane);
      continue;
    }
    const std::array<float, 4> stress =
        stress_from_term(c, FloatLanes(q), FloatLanes::of(z), FloatLanes::of(term)).lanes();
    for (std::int32_t lane = 0; lane < 4; ++lane) add(i + lane, stress[lane]);
  }
  for (; i <= n; ++i) one_slice(i);
}

}  // namespace

void compute_stresses_from_circles(std::int32_t m, std::int32_t step, float x, float y,
                                   std::int32_t k, std::int32_t kc) {
  const TaskModel& t = task_model;
  const float q = t.circ_load_v[m][step];
  if (q == 0.0f) return;
  const ColumnLoadShare& share = calc_work;
  const AreaLoad load = make_area_load(
      q, step, t.circ_level[m], t.soil_improvement == 2 && column_values::improved_flag(-m) == 2,
      k == -m || kc == -m, t.circ_column_kind[m], t.circ_column_top[m], t.circ_column_bottom[m],
      max_rect_slots + m, share.soil_stiffness_share_circ[m],
      share.soil_stiffness_share_circ_unload[m], share.column_load_share_circ[m][step]);

  const float xc = t.circ_center_x[m];
  const float yc = t.circ_center_y[m];
  // An improved circle spreads every load over its column field.
  const float radius = load.improved ? calc_work.column_field_radius[m] : t.circ_radius[m];
  const float rho = circle_offset(x, y, xc, yc);
  // Every step of the point evaluates the circle at the same slices: the
  // load-free terms are kept per slice.
  const CircleSlots slots = circle_term_slots(m);
  const auto at_level = [&](float p, float z, std::int32_t i) {
    return kept_circle_stress(slots.sets[i], x, y, radius, p, z, xc, yc, rho);
  };
  if (load.improved) {
    add_area_load_to_sets(load, at_level, at_level);
  } else {
    fill_circle_slots(slots.sets, radius, rho, load.level);
    add_own_circle_load_to_sets(slots, x, y, radius, q, xc, yc, rho, load.level);
  }
  // The column profile has the depths of the sets; unless the circle is
  // improved it has their radius too and meets their keys.
  if (t.soil_improvement != 1) {
    const float own_radius = t.circ_radius[m];
    add_area_load_to_column_profile(
        load.level,
        [&](float z, std::int32_t i) {
          CircleTermSlot& slot = matches_key(slots.sets[i], own_radius, rho, z)
                                     ? slots.sets[i]
                                     : slots.column_profile[i];
          return kept_circle_stress(slot, x, y, own_radius, q, z, xc, yc, rho);
        },
        true);
  }
}
