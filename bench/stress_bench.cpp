// Cost of one evaluation of the stress formulas that the calculation runs
// for every slice of every point: the closed-form rectangle corner and the
// circle cases with their Romberg integrals.
#include <benchmark/benchmark.h>

#include "numerics/circle_stress.h"
#include "numerics/rect_stress.h"

namespace {

void rect_corner(benchmark::State& state) {
  float a = 3.0f, b = 2.0f, z = 1.5f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(z);
    float sigma = 0.0f;
    stress_below_rect_corner(100.0f, z, 1, a, b, sigma);
    benchmark::DoNotOptimize(sigma);
  }
}
BENCHMARK(rect_corner);

// Offsets from the centre of a circle of radius 2: the four cases.
void circle(benchmark::State& state, float offset) {
  float r = 2.0f, z = 1.5f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(circle_influence_value(offset, 0.0f, r, 100.0f, z, 0.0f, 0.0f));
  }
}
BENCHMARK_CAPTURE(circle, axis, 0.0f);
BENCHMARK_CAPTURE(circle, inside, 1.2f);
BENCHMARK_CAPTURE(circle, edge, 2.0f);
BENCHMARK_CAPTURE(circle, outside, 3.5f);

}  // namespace
