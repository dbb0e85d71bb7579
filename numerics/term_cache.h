#pragma once
// Load-free parts of the rectangle corner and circle formulas, kept per
// thread. The load steps of a calculation point evaluate the same corner
// rectangles and circles at the same depths; only the load differs, and the
// formulas multiply it in around a part that does not depend on it. A slot
// keeps that part together with the bits of every input it was computed
// from. It is used only when all these bits match; otherwise the part is
// computed and the slot overwritten. A slot therefore always holds a pure
// function of its key: nothing has to be invalidated between steps, points
// or runs, and every stress is bit for bit that of the uncached formula,
// whose operations after the kept part are repeated unchanged.
//
// The slot layout only decides how often a key is found again: one row per
// rectangular area, corner rectangle and depth (area level or column bottom),
// one per circle and set (area sets or column profile), each indexed by the
// slice 0..100. Each thread has rows of its own; they grow to the run's area
// counts when an area beyond them is first evaluated.
#include <array>
#include <bit>
#include <cstdint>

#include "task/task_data/limits.h"

inline std::uint32_t key_bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Where a point lies relative to a circle; undefined only for a NaN offset.
enum class CircleCase : std::uint8_t { axis, edge, inside, outside, undefined };

// Load-free term of the circle formula for the key (r, rho, z), z > 0: the
// factor of the load on the axis and the edge, the integral inside, the
// difference of the two integrals outside. Looked up only for z > 0, so the
// key of a zero-initialised slot (z = +0) is never matched.
struct CircleTermSlot {
  std::uint32_t r;
  std::uint32_t rho;
  std::uint32_t z;
  float term;
  CircleCase kind;
};

inline constexpr std::int32_t term_slices = static_cast<std::int32_t>(depth_slots);

// Brackets of the corner formula of one row, by slice, each for the key
// (a[i], b[i], z[i]), in arrays of their own so that four slices are
// compared and taken at a time. has_stress[i]: all bits set where the
// stress is not 0, none where it is 0 whatever the load. A zero-initialised
// slice is the valid entry of the key (+0, +0, +0), for which the stress is
// 0.
struct RectTermRow {
  std::array<std::uint32_t, term_slices> a;
  std::array<std::uint32_t, term_slices> b;
  std::array<std::uint32_t, term_slices> z;
  std::array<float, term_slices> bracket;
  std::array<std::uint32_t, term_slices> has_stress;
};

struct RectCornerSlots {
  RectTermRow* level;   // the corner rectangle at the area level
  RectTermRow* bottom;  // the column field's rectangle at the column bottom
};

struct CircleSlots {
  CircleTermSlot* sets;            // [slice]: the radius acting on sets A and B
  CircleTermSlot* column_profile;  // [slice]: the circle's own radius on the column profile
};

// The rows of this thread for corner rectangle `corner` (1..4) of
// rectangular area `area` and for circle m (both counted from 1). The
// pointers stay valid until the next call of the same function on the thread.
RectCornerSlots rect_term_slots(std::int32_t area, std::int32_t corner);
CircleSlots circle_term_slots(std::int32_t m);
