/*
 * Swaps two floats through a copy; one variable passed twice stays unchanged.
 */
#include "pictures/swap_values.h"

void swap_values(float& a, float& b) {
  const float t = a;
  a = b;
  b = t;
}
