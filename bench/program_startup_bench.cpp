// Start-up of the whole program on a display, as an engineer starts it with
// a task: the program's own entry point with the task file named, timed
// until its main window is on the screen and until the task is shown in it
// (its name in the title, the start-up's callbacks taken, the window
// painted). Prints both, counted from
// the start of the process and from main, then ends the program by closing
// its window. Needs a display (scripts/bench-view runs it under xvfb-run
// when there is none).
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/gui/model.h"
#include "kit/qt/application.h"
#include "shell/main_program.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// How long the process ran before main: the kernel's start time of the
// process (clock ticks after boot) against the boot clock now.
double ms_before_main() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0.0;
  // The fields after the command name, which is in parentheses.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long start_ticks = 0;
  if (!(rest >> start_ticks)) return 0.0;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double now_ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  return now_ms - static_cast<double>(start_ticks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

QMainWindow* shown_main_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed())
      return m;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const double before_main = ms_before_main();
  const auto t0 = Clock::now();
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_program_startup TASK.qvd\n");
    return 2;
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "bench_program_startup: no display (run it under xvfb-run)\n");
    return 2;
  }
  const std::string task = argv[1];
  const QString name = QString::fromStdString(task.substr(task.find_last_of('/') + 1));
  kit::qt::ensure_application();

  double window_ms = -1.0, task_ms = -1.0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QMainWindow* m = shown_main_window();
    if (!m) return;
    if (window_ms < 0) window_ms = ms_since(t0);
    // Shown: the task's name in the title and the start-up's own callbacks
    // (open the task, lay out the window) taken.
    if (task_ms >= 0 || !m->windowTitle().contains(name) || !kit::gui::pending_callbacks().empty()) return;
    m->grab();  // the whole window painted once, with the task in it
    task_ms = ms_since(t0);
    poll.stop();
    m->close();
  });
  poll.start(1);

  const ExitStatus status = main_program({task});
  if (window_ms < 0 || task_ms < 0) {
    std::fprintf(stderr, "bench_program_startup: the task was not shown\n");
    return 1;
  }
  std::printf("before main      %8.1f ms\n", before_main);
  std::printf("first window     %8.1f ms after main, %8.1f ms after the process started\n", window_ms,
              window_ms + before_main);
  std::printf("task shown       %8.1f ms after main, %8.1f ms after the process started\n", task_ms,
              task_ms + before_main);
  return status == ExitStatus::ok ? 0 : 1;
}
