#pragma once
// The system clock, read the way the program's waits and time stamps need
// it. All readings come from one source, so a test can set the clock.
#include <cstdint>
#include <functional>

namespace kit {

struct ClockReading {
  std::int64_t seconds = 0;       // whole seconds since 1970-01-01 UTC
  std::int32_t microseconds = 0;  // within the second
};

struct DateTime {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12
  std::int32_t day = 0;    // 1 to 31
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t hundredths = 0;
};

ClockReading read_clock();
// The local date and time of read_clock().
DateTime current_date_time();
// (hours x 3600 + minutes x 60 + seconds) x 100 + hundredths, local time.
std::int32_t time_of_day_hundredths();

// Milliseconds of a clock that never goes back (its start is arbitrary), for
// measuring how long something took. While the clock is replaced it follows
// read_clock(), so a test sets the time that passes.
std::int64_t monotonic_milliseconds();

// Replaces the system clock (an empty function restores it).
void set_clock_source(std::function<ClockReading()> source);

// A short pause between two readings of a waiting loop, so that a wait does
// not keep a processor busy; none while the clock is replaced, where no
// real time needs to pass.
void pause_between_readings();
// A pause of the given milliseconds in a waiting loop that tries something
// again and again; none while the clock is replaced.
void pause_milliseconds(std::int32_t milliseconds);

// Returns once read_clock() has reached the whole second `second`. On the
// system clock it sleeps the time that is left instead of reading the clock
// again and again; a replaced clock is read until it gets there, as no real
// time needs to pass.
void wait_until_second(std::int64_t second);

}  // namespace kit
