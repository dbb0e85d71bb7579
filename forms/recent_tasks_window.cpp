#include "forms/recent_tasks_window.h"

#include <cstdint>

#include "common/text_utils.h"
#include "forms/dialog_frames.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "kit/gui/gui_kit.h"

void build_recent_tasks_window() {
  RecentTasksDialogWidgets& w = recent_tasks_dialog_widgets;
  create_dialog_frame(w.dialog, w.panel, 44, 129, 694, 478, frame_resizable, "Aufgaben zuletzt verwendet", "zulver");
  // Off until the list is shown: the fill sets it from the path display option.
  w.full_path_toggle =
      GMCREATETOGGLEBUTTON(w.panel, 20, 10, 300, 25, "ganzen Pfad anzeigen", 0,
                           cp1252("Auswahl, ob der vollständig Pfad zur Aufgabe angezeigt wird"));
  GMDEFINECALLBACK(w.full_path_toggle, w.full_path_toggle);
  // Taller than the window; the main window's layout fits it when the
  // window reports a change.
  w.task_tree = GMCREATETREEVIEWBOX(w.panel, 20, 40, 660, 540);
}
