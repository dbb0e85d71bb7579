/*
 * The constructor stores a start time, or -1 when timing is off, and the destructor prints the
 * time elapsed since then or returns silently.
 */
#include "kit/system/phase_times.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

bool phase_times_asked() {
  // Evaluated once, at the first PhaseTime; later changes to the environment have no effect.
  static const bool asked = [] {
    const char* value = std::getenv("KOLVANE_PHASE_TIMES");
    return value && std::strcmp(value, "1") == 0;
  }();
  return asked;
}

long long steady_nanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PhaseTime::PhaseTime(const char* name) : name_(name), start_nanoseconds_(phase_times_asked() ? steady_nanoseconds() : -1) {}

PhaseTime::~PhaseTime() {
  if (start_nanoseconds_ < 0) return;
  // A difference of 1500000000 ns prints as 1.500.
  const double seconds = static_cast<double>(steady_nanoseconds() - start_nanoseconds_) * 1e-9;
  std::fprintf(stderr, "phase %s %.3f s\n", name_, seconds);
  std::fflush(stderr);
}

}  // namespace kit
