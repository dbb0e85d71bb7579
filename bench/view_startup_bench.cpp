// Start-up of the main window on the screen: the model of every window the
// program builds, then its Qt widgets, then the first paint. Prints the
// three times and the widget counts. Runs on the offscreen platform unless
// a display is named. "--repeated-pages" adds pages of the size the input
// forms bring.
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/application.h"
#include "kit/qt/view.h"
#include "shell/gui_colours.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_layout.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Stands in for the repeated pages that the forms add to the main window
// (layer, profile and load-step pages with their choice widgets in table
// cells): 80 pages, each with labels, value entries and a table holding 15
// combo boxes, about 2500 widgets in all.
void add_repeated_pages() {
  const std::int32_t tabs = GMCREATETABDIALOGUEBOX(1, 10, 480, 650, 300);
  for (int p = 1; p <= 80; ++p) {
    const std::int32_t page = GMCREATEPANEL(tabs, 0, 0, 640, 280, panel_tab_page, std::to_string(p));
    for (int i = 0; i < 6; ++i) {
      GMCREATETEXTENTRY(page, 10, 10 + 25 * i, 120, 20, "Wichte", 255, text_display_only);
      GMCREATEVALUEENTRY_REAL(page, 140, 10 + 25 * i, 60, 20, 1.5 * i, 10, 2, 0.0, 0.0);
    }
    const std::int32_t table = GMCREATEVALUEARRAY(page, 220, 10, 400, 250, 4, 15, 30, 20, "A|B|C|D", "*");
    for (int r = 1; r <= 15; ++r) {
      const std::int32_t combo = GMCREATECOMBOBOX(table, 0, 0, 90, 100);
      GMSETLISTENTRY(combo, list_append, 0, "ja");
      GMSETLISTENTRY(combo, list_append, 0, "nein");
      CellAttribs a;
      GMENQCELLATTRIBS(table, 4, r, a);
      a.cell_widget = combo;
      GMSETCELLATTRIBS(table, 4, r, a);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool repeated = argc > 1 && std::string(argv[1]) == "--repeated-pages";
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  kit::qt::ensure_application();

  const auto t0 = Clock::now();
  GMINITIALIZEMENU();
  define_colours();
  build_main_window();
  GMSETWIDGETPROP(1, 66, 60, 1280, 760);
  relayout_main_window();
  if (repeated) add_repeated_pages();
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
