#pragma once
// The main window with the input notebook and all its pages, for the tests
// of the pages Auswertung to Rechnen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_widgets.h"

namespace notebook_pages {

namespace gui = kit::gui;

// The whole main window, as the start-up builds it: the pages are those
// of the real notebook.
struct Notebook {
  std::int32_t master = 0;
  Notebook() {
    GMINITIALIZEMENU();
    build_main_window();
    GMMANAGE();
    master = main_window_widgets.master_window;
  }
};

// How a widget looks beyond its kind.
enum class Look { any, caption, heading, toggle_off, toggle_on };

// One widget of a page as the user meets it. Texts in UTF-8 as the page
// gives them; the kit keeps no trailing blanks.
struct Expected {
  std::string slot;
  std::int32_t handle;
  WidgetKind kind;
  std::int32_t parent;
  std::int32_t x, y, width, height;
  std::string text = {};
  std::string tooltip = {};
  Look look = Look::any;
  std::int32_t access_letter = 0;
};

inline std::string without_trailing_blank(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline void expect_widgets(const std::vector<Expected>& widgets) {
  for (const Expected& e : widgets) {
    SCOPED_TRACE(e.slot);
    const gui::Widget* w = gui::find_widget(e.handle);
    ASSERT_NE(w, nullptr);
    EXPECT_LT(e.handle, select_id_offset);
    EXPECT_EQ(w->kind, e.kind);
    EXPECT_EQ(w->parent, e.parent);
    EXPECT_EQ((std::vector<std::int32_t>{w->x, w->y, w->width, w->height}),
              (std::vector<std::int32_t>{e.x, e.y, e.width, e.height}));
    if (e.kind != WidgetKind::value_entry && e.kind != WidgetKind::combo_box) {
      EXPECT_EQ(w->text, without_trailing_blank(e.text));
    }
    EXPECT_EQ(w->tooltip, e.tooltip);
    EXPECT_EQ(w->access_letter, e.access_letter);
    EXPECT_EQ(w->status, status_active);
    EXPECT_TRUE(gui::is_reachable(e.handle));
    switch (e.look) {
      case Look::caption:
      case Look::heading: {
        const bool heading = e.look == Look::heading;
        EXPECT_EQ(w->text_mode, text_display_only);
        EXPECT_FALSE(gui::type_text(e.handle, "x"));
        EXPECT_EQ(w->text_colour, heading ? 21 : 1);
        EXPECT_EQ(w->font.emphasised, heading ? 1 : 0);
        break;
      }
      case Look::toggle_off:
      case Look::toggle_on:
        EXPECT_EQ(w->toggle_state, e.look == Look::toggle_on ? 1 : 0);
        break;
      case Look::any:
        break;
    }
  }
  std::set<std::int32_t> handles;
  for (const Expected& e : widgets) handles.insert(e.handle);
  EXPECT_EQ(handles.size(), widgets.size()) << "every slot its own widget";
}

// The record holds exactly these slots in this order; with ascending set,
// they were created in that order too.
template <class Record>
void expect_record(const Record& record, const std::vector<Expected>& widgets, bool ascending) {
  static_assert(std::is_trivially_copyable_v<Record>);
  ASSERT_EQ(sizeof(Record), widgets.size() * sizeof(std::int32_t));
  std::vector<std::int32_t> slots(widgets.size());
  std::memcpy(slots.data(), &record, sizeof(Record));
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    EXPECT_EQ(slots[i], widgets[i].handle) << widgets[i].slot;
    if (ascending && i > 0) {
      EXPECT_LT(widgets[i - 1].handle, widgets[i].handle) << widgets[i].slot;
    }
  }
}

// The identifiers a user action queued, taken from the queue.
inline std::vector<std::int32_t> take_queue() {
  std::vector<std::int32_t> ids = gui::pending_callbacks();
  GMFLUSHCALLBACKQUEUE();
  return ids;
}

}  // namespace notebook_pages
