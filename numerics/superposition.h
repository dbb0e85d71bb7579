#pragma once
// Stresses (and, with the settlement equations, slice settlements) of a
// rectangular load area at a calculation point, assembled from the four
// corner rectangles that meet at the point.
#include <cstdint>

#include "numerics/corner_frame.h"

// u, v: corners of the area, uc, vc: corners of its column field, relative
// to the point in the area's axes. k: the area holding the point, kc: the
// area whose column field holds it. On failure error_state is 1.
void compute_stresses_from_rect_areas(std::int32_t area, std::int32_t step, const CornerCoords& u,
                                      const CornerCoords& v, std::int32_t k, const CornerCoords& uc,
                                      const CornerCoords& vc, std::int32_t kc);

// Extents of the corner rectangle of corner i: a the larger, b the smaller
// of |u(i)| and |v(i)| (a = |v(i)| when equal); ac, bc likewise of the field.
void order_abs_pair(std::int32_t i, const CornerCoords& u, const CornerCoords& v,
                    const CornerCoords& uc, const CornerCoords& vc, float& a, float& b, float& ac,
                    float& bc);
