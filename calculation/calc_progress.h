#pragma once
// What a calculation shows on its page while it runs, and the cancel poll
// between two points. Both run once per point: the screen follows them at a
// pace that does not slow the run (kit::PacedRedraw), while the values and
// the callback queue are up to date at every point.
#include <cstdint>

// Between two points: when the cancel button's callback waits, the next
// callback is taken (into current_action); if that is the cancel,
// error_state becomes 1000 and the result is true. Otherwise every waiting
// callback is discarded, so clicks given during a run are lost, and so is a
// cancel queued behind one of them. A cancel that comes in while the queue
// is flushed (here or by the progress) stays for the next look.
bool poll_calculation_cancel(std::int32_t cancel_callback);

// The total count of points beside the point counter.
void show_point_total(std::int32_t total);
// Point i of total: the bar at i * 100 / total, then the counter at i;
// what the user gave meanwhile is discarded, a cancel kept.
void show_point_progress(std::int32_t i, std::int32_t total, std::int32_t cancel_callback);
// The bar alone, in percent (the report phase).
void show_calculation_progress(std::int32_t percent);
