// Start-up of the main window on the screen: the model of every window the
// program builds, then its Qt widgets, then the first paint. Prints the
// three times and the widget counts. Runs on the offscreen platform unless
// a display is named.
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/application.h"
#include "kit/qt/view.h"
#include "shell/gui_colours.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_layout.h"
#include "shell/start_up_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

int main() {
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kit::qt::ensure_application();

  const auto t0 = Clock::now();
  GMINITIALIZEMENU();
  define_colours();
  build_main_window();
  GMSETWIDGETPROP(1, 66, 60, 1280, 760);
  build_start_up_windows();
  build_start_up_pages();
  relayout_main_window();
  GMMANAGE();
  const double model_ms = ms_since(t0);

  const auto t1 = Clock::now();
  kit::qt::View view;
  view.sync();
  const double view_ms = ms_since(t1);

  const auto t2 = Clock::now();
  // Painting the whole window once is what the first frame on the screen costs.
  const QPixmap first = view.master_window()->grab();
  const double paint_ms = ms_since(t2);

  std::printf("model widgets  %zu\n", kit::gui::widget_handles().size());
  std::printf("Qt widgets     %lld (the rest when first shown)\n", static_cast<long long>(view.widgets_made()));
  std::printf("model build    %8.1f ms\n", model_ms);
  std::printf("view build     %8.1f ms\n", view_ms);
  std::printf("first paint    %8.1f ms (%dx%d)\n", paint_ms, first.width(), first.height());
  std::printf("first window   %8.1f ms\n", model_ms + view_ms + paint_ms);
  return 0;
}
