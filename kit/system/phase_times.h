#pragma once
// How long the phases of a run take, for timing the program as a whole
// process: with KOLVANE_PHASE_TIMES=1 in the environment each timed phase
// prints "phase NAME SECONDS s" to standard error as it ends, measured on
// the steady clock. Without it nothing is printed; the run is the same.

namespace kit {

// Times the scope it lives in as the phase `name` (a literal).
class PhaseTime {
 public:
  explicit PhaseTime(const char* name);
  ~PhaseTime();
  PhaseTime(const PhaseTime&) = delete;
  PhaseTime& operator=(const PhaseTime&) = delete;

 private:
  const char* name_;
  long long start_nanoseconds_;  // of the steady clock; negative: not asked for
};

}  // namespace kit
