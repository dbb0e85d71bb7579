#pragma once
// Settlements of one load step at the current calculation point and the
// running totals of its stresses and settlements.
#include <cstdint>

// Integration of strains: the settlement of every slice from the
// compression curves (or the improved moduli inside a column field), summed
// into settlement_step (and settlement_step_col) so that depth point m holds
// the compression of all slices from m down. k, kc: the point's area and
// column area.
void integrate_point_settlement(std::int32_t step, std::int32_t k, std::int32_t kc);

// Adds the step to the totals: a step kind that does not settle (1, 3, 5)
// drops its settlements; with the settlement equations the slice values are
// first summed from the bottom up. Totals are kept at 0 or above, maxima
// follow them.
void accumulate_step_results(std::int32_t step);

// Row 0 of the curve tables becomes the fill of area kc: straight branches
// through (0, 0) and (modulus, 100 %).
void set_task_fill_curves(std::int32_t kc);
