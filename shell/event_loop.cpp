#include "shell/event_loop.h"

// The loop and its dispatch follow with the start-up.
void run_event_loop() {}
void dispatch_callback(std::int32_t /*id*/) {}
