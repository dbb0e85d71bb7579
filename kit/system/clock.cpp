/*
 * Reads wall time, steady time and local calendar time, and pauses between readings. An installed
 * source function takes over all of it: the readings call it, and the pauses return at once. That
 * source is shared by the whole process without a lock, so set it while no other thread uses the
 * clock.
 */
#include "kit/system/clock.h"

#include <chrono>
#include <thread>

#include <sys/time.h>

#include <ctime>
#include <utility>

namespace kit {
namespace {
// A static inside the function exists from the first call on, so other static initialisers can
// already read the clock.
std::function<ClockReading()>& clock_source() {
  static std::function<ClockReading()> source;
  return source;
}
}  // namespace

void set_clock_source(std::function<ClockReading()> source) { clock_source() = std::move(source); }

void pause_between_readings() { pause_milliseconds(10); }

void pause_milliseconds(std::int32_t milliseconds) {
  if (clock_source() || milliseconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void wait_until_second(std::int64_t second) {
  for (;;) {
    const ClockReading now = read_clock();
    if (now.seconds >= second) return;
    // A replaced clock must move on by being read, or this loop does not end.
    if (clock_source()) continue;
    // The sleep may end a little early by the system clock: the loop then
    // sleeps the rest.
    std::this_thread::sleep_for(std::chrono::seconds(second - now.seconds) -
                                std::chrono::microseconds(now.microseconds));
  }
}

ClockReading read_clock() {
  if (clock_source()) return clock_source()();
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  return {static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int32_t>(tv.tv_usec)};
}

std::int64_t monotonic_milliseconds() {
  if (clock_source()) {
    const ClockReading now = clock_source()();
    // Both parts are cut to whole milliseconds: 12 s and 345678 us give 12345.
    return now.seconds * 1000 + now.microseconds / 1000;
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

DateTime current_date_time() {
  const ClockReading now = read_clock();
  const std::time_t t = static_cast<std::time_t>(now.seconds);
  std::tm local{};
  ::localtime_r(&t, &local);
  DateTime d;
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  // Cut, not rounded: 999999 us give 99, so the field stays below 100.
  d.hundredths = now.microseconds / 10000;
  return d;
}

std::int32_t time_of_day_hundredths() {
  // One reading supplies all fields, so they cannot straddle a second. 13:05:09.25 gives 4710925;
  // the value starts again at 0 at midnight.
  const DateTime d = current_date_time();
  return (d.hour * 3600 + d.minute * 60 + d.second) * 100 + d.hundredths;
}

}  // namespace kit
