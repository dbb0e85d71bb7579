#pragma once
// The on-screen view of the GUI model: one Qt widget for every model widget,
// kept in step with the model, and what the user does turned into the
// model's user actions. The model stays the truth; without a view nothing
// here runs.
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "kit/gui/model.h"

class QMainWindow;

namespace kit::qt {

// The drawing that shows an image name of the program (any case) on tool
// buttons, icons and windows: an SVG file of the installed data folder;
// empty when the kit has none for that name.
std::filesystem::path image_file(std::string_view image);

class View final : public kit::gui::EventSource {
 public:
  // Starts the view on the running model (creating the Qt application when
  // there is none): it becomes the model's event source and responder, and
  // shows whatever the model holds from the next sync on. One view at a time.
  View();
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Brings the Qt widgets in line with every change of the model since the
  // last sync. A hidden page or window gets its Qt widgets when it is first
  // shown.
  void sync();

  // The Qt widget that shows a model widget; nullptr when it has none (yet),
  // or when it is a menu entry, tool button or tree entry.
  QWidget* qt_widget(std::int32_t handle) const;
  QMainWindow* master_window() const;
  // Qt widgets made since the view started (for the start-up figures).
  std::int64_t widgets_made() const;

  // The event call's hooks.
  void poll() override;
  bool wait() override;
  void show_now() override;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace kit::qt
