// A kept load-free term gives the stress of the uncached formula bit for bit,
// whatever load the slot was filled with, and an input that differs in any
// bit is computed afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/program_state/program_state.h"
#include "numerics/circle_stress.h"
#include "numerics/rect_stress.h"
#include "numerics/term_cache.h"

namespace {

// Comparing the patterns tells 0 from -0, which are equal as floats.
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

float corner_stress(float q, float z, std::int32_t sign, float a, float b) {
  // The result comes back through the reference. Starting from -1, a call that left it untouched
  // would not look like a stress of 0.
  float sigma = -1.0f;
  stress_below_rect_corner(q, z, sign, a, b, sigma);
  return sigma;
}

// The tables below fill the members by position, so their order matters; what only labels a
// failure.
struct CornerCase {
  float a;
  float b;
  float z;
  const char* what;
};

// In the rounding cases a^2 is 1e8 and b^2 + z^2 only 2e-6. Floats near 1e8 lie 8 apart, so the
// sum R^2 is a^2 itself and the difference vanishes.
constexpr CornerCase corner_cases[] = {
    {3.0f, 2.0f, 1.5f, "ordinary"},
    {3.0f, 2.0f, 0.02f, "shallow"},
    {0.0f, 2.0f, 1.5f, "no width"},
    {-0.0f, 2.0f, 1.5f, "width -0"},
    {3.0f, 2.0f, 0.0f, "at the level"},
    {3.0f, 2.0f, -0.0f, "at the level, -0"},
    {3.0f, 2.0f, -1.0f, "above the level"},
    {1e4f, 1e-3f, 1e-3f, "R^2 - a^2 rounds to 0"},
    {1e-3f, 1e4f, 1e-3f, "R^2 - b^2 rounds to 0"},
    {0.0f, 0.0f, 0.0f, "the key of an empty slot"},
};

// The slice of a row the cases are kept in.
constexpr std::int32_t slice = 7;

// Slot filled with the first load, asked with the second.
constexpr float load_pairs[][2] = {{37.0f, -120.0f}, {-120.0f, 0.0f}, {0.0f, 55.5f}};

TEST(KeptRectCornerTerm, GivesTheUncachedStressForAnyLoad) {
  for (const CornerCase& c : corner_cases)
    for (const auto& loads : load_pairs)
      for (const std::int32_t sign : {1, -1, 0}) {
        // A new row for each combination, so that the slot holds nothing but the first load's
        // term. A term won by dividing the stress by its load would fail for the pair that fills
        // the slot with a load of 0.
        RectTermRow row{};
        kept_rect_corner_stress(row, slice, loads[0], c.z, sign, c.a, c.b);
        EXPECT_EQ(bits(kept_rect_corner_stress(row, slice, loads[1], c.z, sign, c.a, c.b)),
                  bits(corner_stress(loads[1], c.z, sign, c.a, c.b)))
            << c.what << ", load " << loads[1] << ", sign " << sign;
      }
}

TEST(KeptRectCornerTerm, AnInputDifferingInOneBitIsComputedAfresh) {
  // Moves up to the next float, the smallest change an input can have: 3 becomes 3 + 2^-22. The
  // target 1e9 lies above every input, so the step goes upward for negative values too.
  const auto next = [](float x) { return std::nextafter(x, 1e9f); };
  for (const CornerCase& c : corner_cases) {
    // Each entry alters a single input. Turning the sign also matters for zeros, where the two
    // values are equal as floats but not as bits.
    const CornerCase changed[] = {
        {next(c.a), c.b, c.z, "a"}, {c.a, next(c.b), c.z, "b"}, {c.a, c.b, next(c.z), "z"},
        {-c.a, c.b, c.z, "sign of a"}, {c.a, c.b, -c.z, "sign of z"}};
    for (const CornerCase& d : changed) {
      RectTermRow row{};
      kept_rect_corner_stress(row, slice, 10.0f, c.z, 1, c.a, c.b);
      EXPECT_EQ(bits(kept_rect_corner_stress(row, slice, 10.0f, d.z, 1, d.a, d.b)),
                bits(corner_stress(10.0f, d.z, 1, d.a, d.b)))
          << c.what << ", changed " << d.what;
      // The neighbouring input may round to the same stress, so the result alone would not show a
      // wrong hit. The stored bits prove that the slot was filled again, also for depths at or
      // above the level.
      EXPECT_EQ(row.a[slice], bits(d.a)) << c.what << ", changed " << d.what;
      EXPECT_EQ(row.b[slice], bits(d.b)) << c.what << ", changed " << d.what;
      EXPECT_EQ(row.z[slice], bits(d.z)) << c.what << ", changed " << d.what;
    }
  }
  // A width of -0 turns the sign of the stress: the two keys must not meet.
  RectTermRow row{};
  // Both calls use the same slot on purpose: a key compared as floats would take 0 and -0 for
  // equal and return the first stress again.
  const float plus = kept_rect_corner_stress(row, slice, 10.0f, 1.5f, 1, 0.0f, 2.0f);
  const float minus = kept_rect_corner_stress(row, slice, 10.0f, 1.5f, 1, -0.0f, 2.0f);
  EXPECT_NE(bits(plus), bits(minus));
}

struct CircleCaseInput {
  float x;  // the centre is (0, 0)
  float r;
  float z;
  CircleCase kind;
  const char* what;
};

// The offsets 0.00005 and 2.00005 lie just off the axis and the edge of radius 2, yet are still
// counted as axis and edge.
constexpr CircleCaseInput circle_cases[] = {
    {0.0f, 2.0f, 1.5f, CircleCase::axis, "on the axis"},
    {0.00005f, 2.0f, 0.02f, CircleCase::axis, "next to the axis, shallow"},
    {2.0f, 2.0f, 1.5f, CircleCase::edge, "on the edge"},
    {2.00005f, 2.0f, 3.0f, CircleCase::edge, "next to the edge"},
    {1.2f, 2.0f, 1.5f, CircleCase::inside, "inside"},
    {1.2f, 2.0f, 0.02f, CircleCase::inside, "inside, shallow"},
    {3.5f, 2.0f, 1.5f, CircleCase::outside, "outside"},
    {40.0f, 2.0f, 7.0f, CircleCase::outside, "far outside"},
    {3.0f, 0.0f, 1.5f, CircleCase::outside, "no radius"},
};

TEST(KeptCircleTerm, GivesTheUncachedStressForAnyLoadInEachCase) {
  // The error state is global and checked at the end of the test, so it has to start at 0.
  program_state.error_state = 0;
  for (const CircleCaseInput& c : circle_cases) {
    // Makes sure that each row really reaches the formula it is listed for; otherwise a case could
    // go untested while the stresses still agree.
    ASSERT_EQ(circle_case(c.r, circle_offset(c.x, 0.0f, 0.0f, 0.0f)), c.kind) << c.what;
    for (const auto& loads : load_pairs) {
      CircleTermSlot slot{};
      const float rho = circle_offset(c.x, 0.0f, 0.0f, 0.0f);
      kept_circle_stress(slot, c.x, 0.0f, c.r, loads[0], c.z, 0.0f, 0.0f, rho);
      // The key is radius, offset and depth; the load is no part of it. Its match shows that the
      // next call finds a filled slot.
      EXPECT_TRUE(matches_key(slot, c.r, rho, c.z)) << c.what;
      EXPECT_EQ(bits(kept_circle_stress(slot, c.x, 0.0f, c.r, loads[1], c.z, 0.0f, 0.0f, rho)),
                bits(circle_influence_value(c.x, 0.0f, c.r, loads[1], c.z, 0.0f, 0.0f)))
          << c.what << ", load " << loads[1];
    }
  }
  EXPECT_EQ(program_state.error_state, 0);
}

TEST(KeptCircleTerm, AnInputDifferingInOneBitIsComputedAfresh) {
  const auto next = [](float x) { return std::nextafter(x, 1e9f); };
  for (const CircleCaseInput& c : circle_cases) {
    // kind is copied only to fill the member; this test does not read it.
    const CircleCaseInput changed[] = {{next(c.x), c.r, c.z, c.kind, "offset"},
                                       {c.x, next(c.r), c.z, c.kind, "radius"},
                                       {c.x, c.r, next(c.z), c.kind, "depth"}};
    for (const CircleCaseInput& d : changed) {
      CircleTermSlot slot{};
      kept_circle_stress(slot, c.x, 0.0f, c.r, 10.0f, c.z, 0.0f, 0.0f,
                         circle_offset(c.x, 0.0f, 0.0f, 0.0f));
      // The offset has to be worked out again from the changed x, because the slot is keyed by rho
      // and not by the coordinates.
      const float rho = circle_offset(d.x, 0.0f, 0.0f, 0.0f);
      EXPECT_EQ(bits(kept_circle_stress(slot, d.x, 0.0f, d.r, 10.0f, d.z, 0.0f, 0.0f, rho)),
                bits(circle_influence_value(d.x, 0.0f, d.r, 10.0f, d.z, 0.0f, 0.0f)))
          << c.what << ", changed " << d.what;
      EXPECT_TRUE(matches_key(slot, d.r, rho, d.z)) << c.what << ", changed " << d.what;
    }
  }
}

TEST(KeptCircleTerm, NoStressAtOrAboveTheLevelAndNothingKeptForAnUndefinedOffset) {
  CircleTermSlot slot{};
  kept_circle_stress(slot, 1.2f, 0.0f, 2.0f, 10.0f, 1.5f, 0.0f, 0.0f, 1.2f);
  // A copy taken before the calls that must leave the slot alone.
  const CircleTermSlot filled = slot;
  for (const float z : {0.0f, -0.0f, -1.0f})
    EXPECT_EQ(bits(kept_circle_stress(slot, 1.2f, 0.0f, 2.0f, 10.0f, z, 0.0f, 0.0f, 1.2f)),
              bits(0.0f))
        << z;

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float rho = circle_offset(nan, 0.0f, 0.0f, 0.0f);
  // Two calls, because an undefined offset that had been kept would raise the error on the first
  // one only. The state is cleared before each call so that the second error is seen by itself.
  for (int call = 1; call <= 2; ++call) {
    program_state.error_state = 0;
    EXPECT_EQ(kept_circle_stress(slot, nan, 0.0f, 2.0f, 10.0f, 1.5f, 0.0f, 0.0f, rho), 0.0f);
    EXPECT_EQ(program_state.error_state, 1) << "call " << call;
    EXPECT_EQ(slot.rho, filled.rho);
    EXPECT_EQ(slot.term, filled.term);
  }
  // Leaves no error behind for tests that run later in the same process.
  program_state.error_state = 0;
}

}  // namespace
