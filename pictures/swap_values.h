#pragma once
// Exchange of two values.

void swap_values(float& a, float& b);
