#include "numerics/constrained_modulus.h"

std::optional<float> oedometric_modulus(float e_modulus, float poisson) {
  // At 0.5 the denominator vanishes and above it Es turns negative: neither
  // may reach a compression curve. Each caller reacts in its own way (the
  // input check and the run list 5991), so nothing is set here.
  if (!(poisson < 0.5f)) return std::nullopt;
  const float one_minus = 1.0f - poisson;
  const float factor = one_minus / (one_minus - 2.0f * (poisson * poisson));
  return factor * e_modulus;
}
