#pragma once
// A calculation run has the work files of the data folder, the report's
// work copy and its pictures there to itself: it holds the data folder's
// lock from its input check to its batch summary line, so that runs started
// together one after the other read back their own results.
#include <cstdint>
#include <functional>

#include "kit/system/data_folder_lock.h"

// How long a run waits for another one that holds the data folder: a large
// task calculates for minutes on one thread. Message 5280 names the bound.
inline constexpr std::int64_t run_lock_wait_milliseconds = 10 * 60 * 1000;

enum class RunLockOutcome { taken, cancelled, failed };

// Takes `lock` for a run. While another run holds it, the status line reads
// "Berechnung wartet auf eine andere Berechnung ..." (a batch run also
// writes that line once on standard error) and the cancel button is polled
// between the tries, which keeps the window answering; once the wait is
// over the status line reads `state_after_wait` (UTF-8). cancelled: the
// user pressed the cancel button (error_state 1000). failed: the wait
// reached its bound (message 5280) or the lock file cannot be had (5281).
RunLockOutcome take_run_lock(kit::DataFolderLock& lock, std::int32_t cancel_callback,
                             const char* state_after_wait = "Berechnung läuft ...");

// A write of the report's files outside a run (the input test, the input
// list) holds the data folder's lock while it writes, as a run does: taken
// by take_run_lock, with the status line "Bereit" once a wait is over, and
// released after `write` ran. False, and `write` not run, when the wait was
// cancelled or gave up (its box shown each time): then nothing of another
// run's files is touched.
bool write_holding_data_folder_lock(std::int32_t cancel_callback, const std::function<void()>& write);

// The report's work copy in the data folder belongs to the run that holds
// the folder's lock: anything else removes it only holding that lock, here
// taken with one try and released after `remove` ran. False, and `remove`
// not run, when another holds it (its run is writing its own work copy,
// which stays) or the lock cannot be had.
bool run_holding_data_folder_lock(const std::function<void()>& remove);
