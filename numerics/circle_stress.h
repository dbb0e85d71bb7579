#pragma once
// Vertical stress below uniformly loaded circles.
#include <cstdint>

#include "numerics/term_cache.h"

// Stress at depth z below (x, y) from load q on the circle of radius r around
// (xc, yc); only the offset of the two points matters.
float circle_influence_value(float x, float y, float r, float q, float z, float xc, float yc);

// The four cases by the offset of the point from the centre (rho); each
// gives q at z = 0 and -1 for z < 0.
float circle_stress_on_axis(float q, float z, float r);
float circle_stress_on_edge(float q, float z, float r);
float circle_stress_inside(float q, float z, float r, float rho);
float circle_stress_outside(float q, float z, float r, float rho);

// Distance of (x, y) from the centre (xc, yc), and the case it gives for
// the radius r.
float circle_offset(float x, float y, float xc, float yc);
CircleCase circle_case(float r, float rho);

// True when the key of `slot` is (r, rho, z) bit for bit.
bool matches_key(const CircleTermSlot& slot, float r, float rho, float z);

// circle_influence_value for z > 0 (0 otherwise) with the load-free term
// kept in `slot`: taken from it when r, rho = circle_offset(x, y, xc, yc)
// and z match its key bit for bit, else computed into it. An undefined
// offset is never kept: it takes the path of circle_influence_value.
float kept_circle_stress(CircleTermSlot& slot, float x, float y, float r, float q, float z,
                         float xc, float yc, float rho);

using RombergIntegrand = float (*)(float t, float p1, float p2, float p3, float p4);

// Trapezoid sums with 4, 8, 16, ... intervals and `levels` (0..7)
// extrapolation levels; p1..p4 are handed to f unchanged.
float romberg_integrate(RombergIntegrand f, float a, float b, std::int32_t levels, float p1,
                        float p2, float p3, float p4);

float integrand_circle_inside(float t, float q, float z, float r, float rho);
float integrand_circle_edge(float t, float q, float z, float r, float unused);
float integrand_circle_outside_a(float t, float unused, float z, float r, float rho);
float integrand_circle_outside_b(float t, float unused, float z, float r, float rho);

// Adds the stresses of circle m in load step `step` at the point (x, y) to
// stress_step, stress_step_b and stress_step_col, with the column load model
// of improved circles. k, kc: the areas holding the point and its column
// field (circles negated). error_state 1 on failure.
void compute_stresses_from_circles(std::int32_t m, std::int32_t step, float x, float y,
                                   std::int32_t k, std::int32_t kc);
