#pragma once
// The master window the start-up dialogs are built on, and what a user
// finds in a dialog once it is drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/main_window_widgets.h"
#include "tests/shell/notebook_pages_fixture.h"

namespace start_up_dialogs {

namespace gui = kit::gui;

// The whole main window, on the screen, as the start-up has it before the
// dialogs are built.
using StartedMainWindow = notebook_pages::Notebook;
using notebook_pages::take_queue;
using notebook_pages::without_trailing_blank;

// How a text widget looks: a label (black), a heading caption (dark blue,
// emphasised), a web address (colour 7), or a rich-text view.
enum class Look { other, label, heading, link, rich };

// One field of a dialog's record as the user meets it; text is what the
// widget shows (UTF-8, the kit keeps no trailing blanks).
struct Field {
  std::string name;
  std::int32_t handle;
  WidgetKind kind;
  std::string text = {};
  Look look = Look::other;
};

inline bool inside(std::int32_t handle, std::int32_t ancestor) {
  for (const gui::Widget* w = gui::find_widget(handle); w; w = gui::find_widget(w->parent))
    if (w->parent == ancestor) return true;
  return false;
}

// The record holds exactly these fields, in creation order: the dialog on
// the master window, hidden, the panel filling it, and every other field a
// widget of its kind inside the panel, reachable once the dialog is drawn.
template <class Record>
void expect_dialog(const Record& record, const std::vector<Field>& fields,
                   const std::string& title) {
  static_assert(std::is_trivially_copyable_v<Record>);
  ASSERT_EQ(sizeof(Record), fields.size() * sizeof(std::int32_t));
  ASSERT_GE(fields.size(), 3u);
  std::vector<std::int32_t> slots(fields.size());
  std::memcpy(slots.data(), &record, sizeof(Record));
  std::set<std::int32_t> seen;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i].name);
    EXPECT_EQ(slots[i], fields[i].handle);
    EXPECT_GT(fields[i].handle, 0);
    EXPECT_TRUE(seen.insert(fields[i].handle).second) << "a widget of its own";
    if (i > 0) {
      EXPECT_LT(fields[i - 1].handle, fields[i].handle) << "created in record order";
    }
    const gui::Widget* w = gui::find_widget(fields[i].handle);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->kind, fields[i].kind);
    EXPECT_FALSE(gui::is_reachable(fields[i].handle)) << "hidden until drawn";
  }

  const std::int32_t dialog = fields[0].handle;
  const std::int32_t panel = fields[1].handle;
  const gui::Widget* d = gui::find_widget(dialog);
  const gui::Widget* p = gui::find_widget(panel);
  EXPECT_EQ(d->kind, WidgetKind::dialog);
  EXPECT_EQ(d->parent, main_window_widgets.master_window);
  EXPECT_EQ(d->text, title);
  EXPECT_EQ(d->frame_kind, frame_fixed);
  EXPECT_FALSE(d->image.empty()) << "a window icon";
  EXPECT_EQ(p->parent, dialog);
  EXPECT_EQ((std::vector<std::int32_t>{p->x, p->y, p->width, p->height}),
            (std::vector<std::int32_t>{0, 0, d->width, d->height}));
  EXPECT_EQ(d->children, std::vector<std::int32_t>{panel}) << "one panel carries everything";

  GMDRAWWINDOW(dialog);
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const Field& f = fields[i];
    SCOPED_TRACE(f.name);
    const gui::Widget* w = gui::find_widget(f.handle);
    EXPECT_TRUE(inside(f.handle, dialog));
    if (i > 1) {
      EXPECT_TRUE(inside(f.handle, panel));
    }
    EXPECT_TRUE(gui::is_reachable(f.handle));
    EXPECT_EQ(gui::shown_text(f.handle), without_trailing_blank(f.text));
    switch (f.look) {
      case Look::label:
      case Look::heading:
      case Look::link:
        EXPECT_EQ(w->text_mode, text_display_only);
        EXPECT_FALSE(gui::type_text(f.handle, "x"));
        EXPECT_EQ(w->text_colour, f.look == Look::heading ? 21 : f.look == Look::link ? 7 : 1);
        EXPECT_EQ(w->font.emphasised, f.look == Look::heading ? 1 : 0);
        break;
      case Look::rich:
        EXPECT_EQ(w->rich_text, 1);
        EXPECT_EQ(w->text_mode, text_editable);
        break;
      case Look::other:
        break;
    }
  }
  GMREMOVEWINDOW(dialog);
}

}  // namespace start_up_dialogs
