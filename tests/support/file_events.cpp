// Waiting for what a program started without waiting writes: on the events
// of its folder, not on the clock.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "tests/support/test_env.h"

namespace test_env {

bool wait_in_folder(const std::filesystem::path& folder, const std::function<bool()>& done) {
  const int events = inotify_init1(IN_CLOEXEC);
  if (events < 0) return done();
  // Watched before the first look, so that nothing written after it is missed.
  const bool watched =
      inotify_add_watch(events, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO) >= 0;
  bool held = done();
  // The limit only ends a wait for a program that never writes: a fault.
  constexpr int idle_limit_ms = 60'000;
  while (!held && watched) {
    pollfd ready{events, POLLIN, 0};
    if (poll(&ready, 1, idle_limit_ms) <= 0) break;
    alignas(inotify_event) char buffer[4096];
    if (read(events, buffer, sizeof buffer) <= 0) break;
    held = done();
  }
  close(events);
  return held;
}

}  // namespace test_env
