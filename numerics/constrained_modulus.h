#pragma once
// Constrained (oedometric) modulus of a soil given by Young's modulus and
// Poisson's ratio.
#include <optional>

// Es = (1 - nu) / (1 - nu - 2 nu^2) * E in 4-byte floats. A Poisson ratio of
// 0.5 or more has no finite or meaningful Es: the result is empty, so that
// no undefined number reaches a curve. Nothing else changes.
std::optional<float> oedometric_modulus(float e_modulus, float poisson);
