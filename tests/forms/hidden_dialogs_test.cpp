// The three dialogs right after start-up: hidden until a command draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/export_dialog.h"
#include "forms/export_dialog_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_window.h"
#include "forms/rtf_call_dialog.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "tests/forms/dialogs_fixture.h"

using namespace dialogs;

namespace {

using std::int32_t;

// Builds the export, recent tasks and RTF call dialogs on the fixture's main window and checks
// them before and after they are drawn. A table gives the expected title, icon, frame kind and
// widget count of a dialog, while collect_below walks the widget tree and supplies the handles to
// count and probe. The master window is set up before the dialogs, and the handles are read from
// the global records once the builders have run.
struct StartUpDialogs : MasterWindow {
  void SetUp() override {
    MasterWindow::SetUp();
    build_export_dialog();
    build_recent_tasks_window();
    build_rtf_call_dialog();
  }
};

// Every widget below the panel, depth first.
void collect_below(int32_t handle, std::vector<int32_t>& out) {
  // A child is recorded before its own children, and the starting handle is left out. The handle
  // must belong to a live widget, because the lookup result is dereferenced unchecked.
  for (int32_t child : gui::find_widget(handle)->children) {
    out.push_back(child);
    collect_below(child, out);
  }
}

TEST_F(StartUpDialogs, EachIsHiddenWithOnePanelOfItsSizeCarryingTheRest) {
  struct Case {
    const char* name;
    int32_t dialog;
    int32_t panel;
    std::string title;
    std::string icon;
    int32_t frame_kind;
    std::size_t widgets;  // below the panel
  };
  const std::vector<Case> cases = {
      {"export", export_dialog_widgets.dialog, export_dialog_widgets.panel, "Daten exportieren",
       "export", frame_fixed, 16},
      {"recent", recent_tasks_dialog_widgets.dialog, recent_tasks_dialog_widgets.panel,
       "Aufgaben zuletzt verwendet", "zulver", frame_resizable, 2},
      {"rtf", rtf_call_dialog_widgets.dialog, rtf_call_dialog_widgets.panel, "Rtf-Datei Aufruf",
       "word", frame_fixed, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gui::Widget* d = gui::find_widget(c.dialog);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->visible);
    EXPECT_EQ(d->text, c.title);
    EXPECT_EQ(d->image, c.icon);
    EXPECT_EQ(d->frame_kind, c.frame_kind);
    EXPECT_EQ(d->children, std::vector<int32_t>{c.panel});
    const gui::Widget* p = gui::find_widget(c.panel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((std::vector<int32_t>{p->x, p->y, p->width, p->height}),
              (std::vector<int32_t>{0, 0, d->width, d->height}));
    std::vector<int32_t> below;
    collect_below(c.panel, below);
    EXPECT_EQ(below.size(), c.widgets);
    // The walk counts every depth and this counts direct children, so equal numbers mean nothing
    // is nested: 16 and 16 for the export dialog.
    EXPECT_EQ(p->children.size(), c.widgets) << "all directly on the panel";
    for (int32_t h : below) {
      SCOPED_TRACE(h);
      EXPECT_FALSE(gui::is_reachable(h));
      EXPECT_FALSE(gui::click(h));
      EXPECT_FALSE(gui::focus(h));
    }
    // The refused clicks and focus attempts above must not have queued any identifier.
    EXPECT_TRUE(take_queue().empty());
    // Drawn, the window is there for the user; hiding it again keeps its widgets.
    GMDRAWWINDOW(c.dialog);
    EXPECT_TRUE(gui::is_reachable(c.panel));
    GMREMOVEWINDOW(c.dialog);
    EXPECT_FALSE(gui::is_reachable(c.panel));
    std::vector<int32_t> after;
    collect_below(c.panel, after);
    EXPECT_EQ(after, below);
  }
}

}  // namespace
