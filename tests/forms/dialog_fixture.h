#pragma once
// The master window alone, as the dialogs are built under it at start-up,
// and the checks every dialog's record shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/main_window_widgets.h"

namespace dialog_tests {

namespace gui = kit::gui;
using std::int32_t;

struct MasterWindow : ::testing::Test {
  int32_t master = 0;
  void SetUp() override {
    GMINITIALIZEMENU();
    master = GMCREATEMASTERWINDOW(0, 0, 1200, 900, "Kolvane");
    main_window_widgets.master_window = master;
    GMMANAGE();
  }
};

// One field of a record as the user meets its widget; texts in UTF-8, as
// shown (the kit keeps no trailing blanks).
struct Field {
  std::string name;
  int32_t handle;
  WidgetKind kind;
  int32_t parent;
  std::string text = {};
  std::string tooltip = {};
};

// The record holds exactly these fields in this order, each a live widget of
// its kind in its parent, created in that order.
template <class Record>
void expect_fields(const Record& record, const std::vector<Field>& fields) {
  static_assert(std::is_trivially_copyable_v<Record>);
  ASSERT_EQ(sizeof(Record), fields.size() * sizeof(int32_t));
  std::vector<int32_t> slots(fields.size());
  std::memcpy(slots.data(), &record, sizeof(Record));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    SCOPED_TRACE(f.name);
    EXPECT_EQ(slots[i], f.handle);
    ASSERT_GT(f.handle, 0);
    if (i > 0) {
      EXPECT_LT(fields[i - 1].handle, f.handle) << "created out of order";
    }
    const gui::Widget* w = gui::find_widget(f.handle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, f.kind);
    EXPECT_EQ(w->parent, f.parent);
    if (f.kind != WidgetKind::value_entry && f.kind != WidgetKind::combo_box &&
        f.kind != WidgetKind::value_array) {
      EXPECT_EQ(w->text, f.text);
    }
    EXPECT_EQ(w->tooltip, f.tooltip);
  }
}

// The identifiers a user action queued, taken from the queue.
inline std::vector<int32_t> take_queue() {
  std::vector<int32_t> ids = gui::pending_callbacks();
  GMFLUSHCALLBACKQUEUE();
  return ids;
}

// Every widget of the window lies inside its parent, except those named.
inline void expect_inside_parents(int32_t window, const std::vector<int32_t>& beyond = {}) {
  std::vector<int32_t> open = {window};
  while (!open.empty()) {
    const gui::Widget* p = gui::find_widget(open.back());
    open.pop_back();
    ASSERT_NE(p, nullptr);
    for (int32_t child : p->children) {
      const gui::Widget* c = gui::find_widget(child);
      ASSERT_NE(c, nullptr);
      open.push_back(child);
      const bool inside = c->x >= 0 && c->y >= 0 && c->x + c->width <= p->width &&
                          c->y + c->height <= p->height;
      const bool named = std::find(beyond.begin(), beyond.end(), child) != beyond.end();
      EXPECT_EQ(inside, !named) << "widget " << child << " in " << p->handle;
    }
  }
}

}  // namespace dialog_tests
