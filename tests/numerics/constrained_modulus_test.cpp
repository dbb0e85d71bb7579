#include "numerics/constrained_modulus.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/program_state/program_state.h"

TEST(OedometricModulus, FollowsTheElasticRelation) {
  struct Case {
    float e, nu, es;
  };
  // (1 - nu) / (1 - nu - 2 nu^2) * E, worked by hand.
  const Case cases[] = {
      {10000.0f, 0.3f, 13461.54f}, {10000.0f, 0.0f, 10000.0f}, {5000.0f, 0.25f, 6000.0f}};
  for (const Case& c : cases) {
    program_state.error_state = 0;
    const auto es = oedometric_modulus(c.e, c.nu);
    ASSERT_TRUE(es.has_value()) << c.nu;
    EXPECT_NEAR(*es, c.es, 0.01f) << c.nu;
    EXPECT_EQ(program_state.error_state, 0);
  }
}

// No value, and no trace left in the error state: a save or a page edit
// that derives curves must not look like a failure to the command after it.
TEST(OedometricModulus, RejectsPoissonRatioOfOneHalfAndMoreWithoutSideEffect) {
  for (const std::int32_t before : {0, -1}) {
    for (const float nu : {0.5f, 0.6f, std::nanf("")}) {
      program_state.error_state = before;
      EXPECT_FALSE(oedometric_modulus(10000.0f, nu).has_value()) << nu;
      EXPECT_EQ(program_state.error_state, before) << nu;
    }
  }
}
