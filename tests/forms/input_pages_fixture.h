#pragma once
// The main window with the repeated input pages and the choice widgets of
// the table cells, as the start-up builds them, and a way to compare two
// pages widget by widget.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/cell_choice_lists.h"
#include "forms/input_pages.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "tests/shell/notebook_pages_fixture.h"

namespace input_pages {

using namespace notebook_pages;

struct InputPages : Notebook {
  InputPages() {
    build_input_pages();
    build_cell_choice_lists();
  }
};

// An identifier as the widget reports it: relative to its handle, so that
// widgets of two pages compare alike.
inline std::string callback_of(std::int32_t id, std::int32_t handle) {
  return id == 0 ? "none" : "handle+" + std::to_string(id - handle);
}

// Everything the user meets of a widget and the widgets inside it, one
// line each, in creation order and indented by depth; handles appear only
// relative to their widget.
inline void describe_widget(std::int32_t handle, int depth, std::vector<std::string>& lines) {
  const gui::Widget& w = *gui::find_widget(handle);
  std::string s(static_cast<std::size_t>(depth) * 2, ' ');
  const auto add = [&s](const std::string& name, const auto& value) {
    s += " " + name + "=";
    if constexpr (std::is_convertible_v<decltype(value), std::string>) {
      // Appended piece by piece: a literal plus a temporary string makes
      // GCC 12 at -O3 warn wrongly of overlapping copies.
      s += '"';
      s += std::string(value);
      s += '"';
    } else
      s += std::to_string(value);
  };
  add("kind", static_cast<int>(w.kind));
  add("x", w.x), add("y", w.y), add("width", w.width), add("height", w.height);
  add("status", w.status), add("text", w.text), add("tooltip", w.tooltip);
  add("panel_kind", w.panel_kind), add("text_mode", w.text_mode), add("max_chars", w.max_chars);
  add("colour", w.text_colour), add("emphasised", w.font.emphasised);
  add("access_letter", w.access_letter), add("button_type", w.button_type);
  add("value", w.value), add("field_length", w.field_length), add("decimals", w.decimals);
  add("lower", w.lower_limit), add("upper", w.upper_limit);
  add("chosen", w.chosen), add("toggle", w.toggle_state);
  for (const std::string& e : w.entries) add("entry", e);
  s += " activate=" + callback_of(w.activate_id, handle);
  s += " select=" + callback_of(w.select_id, handle);
  s += " change=" + callback_of(w.change_id, handle);
  const gui::Table& t = w.table;
  add("columns", t.columns), add("rows", t.rows);
  add("title_column", t.title_column_width), add("title_row", t.title_row_height);
  for (const std::string& title : t.column_titles) add("column_title", title);
  for (const std::string& title : t.row_titles) add("row_title", title);
  for (std::int32_t width : t.column_widths) add("column_width", width);
  for (std::int32_t height : t.row_heights) add("row_height", height);
  lines.push_back(s);
  for (std::int32_t child : w.children) describe_widget(child, depth + 1, lines);
}

// The tab page's contents and tooltip; its title is left out.
inline std::vector<std::string> describe_page(std::int32_t page) {
  std::vector<std::string> lines{gui::find_widget(page)->tooltip};
  for (std::int32_t child : gui::find_widget(page)->children) describe_widget(child, 1, lines);
  return lines;
}

// The tab titles of the pages of a tab box, in order.
inline std::vector<std::string> tab_titles(std::int32_t tab_box) {
  std::vector<std::string> titles;
  for (std::int32_t page : gui::find_widget(tab_box)->children)
    titles.push_back(gui::find_widget(page)->text);
  return titles;
}

// The widgets were created in the order given.
inline void expect_created_in_order(const std::vector<Expected>& widgets) {
  for (std::size_t i = 1; i < widgets.size(); ++i)
    EXPECT_LT(widgets[i - 1].handle, widgets[i].handle) << widgets[i].slot;
}

// A table of a page record, entry p the widget of page p, and the kind of
// its widgets.
template <class Pages>
struct PageField {
  const char* name;
  const Pages* pages;
  WidgetKind kind;
};

// Every field holds a live widget of its kind on page p.
template <class Pages>
void expect_live_fields(const std::vector<PageField<Pages>>& fields, std::size_t p) {
  for (const PageField<Pages>& f : fields) {
    SCOPED_TRACE(f.name);
    const std::int32_t h = (*f.pages)[p];
    ASSERT_NE(h, 0);
    ASSERT_NE(gui::find_widget(h), nullptr);
    EXPECT_EQ(gui::find_widget(h)->kind, f.kind);
  }
}

// " 1" to " 9", then two digits.
inline std::string two_digit_title(std::int32_t n) {
  // (appended, for the same warning of GCC 12 as above)
  return n < 10 ? std::string(" ").append(std::to_string(n)) : std::to_string(n);
}

}  // namespace input_pages
