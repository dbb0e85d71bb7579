#pragma once
// Four floats handled as one value: the IEEE operations +, -, *, / and the
// square root act on every lane, and each lane rounds as the scalar
// operation on its float does, so a formula written for float and for
// FloatLanes gives every lane bit for bit the float result. SSE2 does the
// four lanes at once; without it the lanes are computed one after another.
#include <array>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
struct FloatLanes {
  __m128 v;

  FloatLanes() = default;
  explicit FloatLanes(__m128 x) : v(x) {}
  // A float stands for all four lanes.
  FloatLanes(float x) : v(_mm_set1_ps(x)) {}  // NOLINT(google-explicit-constructor)

  static FloatLanes of(const std::array<float, 4>& x) {
    return FloatLanes(_mm_loadu_ps(x.data()));
  }
  std::array<float, 4> lanes() const {
    std::array<float, 4> x;
    _mm_storeu_ps(x.data(), v);
    return x;
  }

  friend FloatLanes operator+(FloatLanes a, FloatLanes b) {
    return FloatLanes(_mm_add_ps(a.v, b.v));
  }
  friend FloatLanes operator-(FloatLanes a, FloatLanes b) {
    return FloatLanes(_mm_sub_ps(a.v, b.v));
  }
  friend FloatLanes operator*(FloatLanes a, FloatLanes b) {
    return FloatLanes(_mm_mul_ps(a.v, b.v));
  }
  friend FloatLanes operator/(FloatLanes a, FloatLanes b) {
    return FloatLanes(_mm_div_ps(a.v, b.v));
  }
  friend FloatLanes sqrt(FloatLanes a) { return FloatLanes(_mm_sqrt_ps(a.v)); }
};
#else
struct FloatLanes {
  std::array<float, 4> x;

  FloatLanes() = default;
  FloatLanes(float s) : x{s, s, s, s} {}  // NOLINT(google-explicit-constructor)

  static FloatLanes of(const std::array<float, 4>& x) {
    FloatLanes r;
    r.x = x;
    return r;
  }
  std::array<float, 4> lanes() const { return x; }

  template <class Op>
  static FloatLanes each(FloatLanes a, FloatLanes b, Op op) {
    FloatLanes r;
    for (std::int32_t i = 0; i < 4; ++i) r.x[i] = op(a.x[i], b.x[i]);
    return r;
  }
  friend FloatLanes operator+(FloatLanes a, FloatLanes b) {
    return each(a, b, [](float p, float q) { return p + q; });
  }
  friend FloatLanes operator-(FloatLanes a, FloatLanes b) {
    return each(a, b, [](float p, float q) { return p - q; });
  }
  friend FloatLanes operator*(FloatLanes a, FloatLanes b) {
    return each(a, b, [](float p, float q) { return p * q; });
  }
  friend FloatLanes operator/(FloatLanes a, FloatLanes b) {
    return each(a, b, [](float p, float q) { return p / q; });
  }
  friend FloatLanes sqrt(FloatLanes a) {
    return each(a, a, [](float p, float) { return std::sqrt(p); });
  }
};
#endif
