// The help panel follows the user from field to field: every field of the
// input pages that shows a help section shows one about itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/help_texts.h"
#include "kit/codepage.h"
#include "kit/system/files.h"
#include "tests/input/pages/improvement_fixture.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace {

using std::int32_t;
using namespace page_fixture;
using gui::Widget;


bool is_table(const Widget& w) { return w.kind == WidgetKind::value_array || w.kind == WidgetKind::text_array; }

bool is_input(const Widget& w) {
  switch (w.kind) {
    case WidgetKind::value_entry:
    case WidgetKind::combo_box:
    case WidgetKind::toggle:
      return true;
    case WidgetKind::text_entry:
      return w.text_mode == text_editable;
    default:
      return is_table(w);
  }
}

// A label as the page shows it, without its unit and the blanks around it:
// "Wichte (kN/m³) " names the field "Wichte". A number (a row or column
// that counts layers or profiles) names nothing.
std::string bare_label(std::string label) {
  if (const auto unit = label.find(" ("); unit != std::string::npos) label.erase(unit);
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.pop_back();
  while (!label.empty() && label.front() == ' ') label.erase(0, 1);
  if (std::ranges::all_of(label, [](char ch) { return ch >= '0' && ch <= '9'; })) return {};
  return label;
}

// The caption that labels a field: a display-only text in the same panel,
// beside it on its left, else the nearest one above it.
std::string caption_of(const Widget& field) {
  const Widget* beside = nullptr;
  const Widget* above = nullptr;
  for (const int32_t h : gui::widget_handles()) {
    const Widget* c = gui::find_widget(h);
    if (!c || c->handle == field.handle || c->parent != field.parent || c->kind != WidgetKind::text_entry ||
        c->text_mode == text_editable || bare_label(c->text).empty())
      continue;
    // The field's first line: a combo box's height holds its open list.
    const int32_t line = std::min(field.height, 25);
    if (c->y < field.y + line && field.y < c->y + c->height && c->x < field.x) {
      if (!beside || c->x > beside->x) beside = c;
    } else if (c->y + c->height <= field.y + 2 && c->x < field.x + field.width && field.x < c->x + c->width) {
      if (!above || c->y > above->y) above = c;
    }
  }
  if (beside) return beside->text;
  return above ? above->text : std::string();
}

// The label of a field, or of a table's cell: its column title, or the
// row title where the columns are counted, else the table's caption.
std::string label_of(const Widget& w, int32_t column, int32_t row) {
  if (is_table(w)) {
    const std::string& title = w.table.column_titles[static_cast<std::size_t>(column)];
    if (!bare_label(title).empty()) return title;
    const auto& rows = w.table.row_titles;
    if (row < static_cast<int32_t>(rows.size()) && !bare_label(rows[static_cast<std::size_t>(row)]).empty())
      return rows[static_cast<std::size_t>(row)];
    return caption_of(w);
  }
  if (w.host_table != 0) {
    const Widget* t = gui::find_widget(w.host_table);
    return t ? label_of(*t, w.host_column, w.host_row) : std::string();
  }
  if (w.kind == WidgetKind::toggle && !bare_label(w.text).empty()) return w.text;
  return caption_of(w);
}

// What the help panel shows for one field.
struct FieldHelp {
  int32_t widget;
  int32_t column, row;
  std::string label;
  std::string key;
};

bool lies_within(int32_t handle, int32_t root) {
  if (root == 0) return true;
  for (const Widget* w = gui::find_widget(handle); w; w = gui::find_widget(w->parent))
    if (w->handle == root) return true;
  return false;
}

struct FieldHelpPanel : PageHandlers {
  // The key shown when the user enters the field (or cell), blank when it
  // shows no help of its own.
  std::string key_on_entering(int32_t widget, int32_t column, int32_t row) {
    program_settings.last_help_key.assign("");
    const Widget* w = gui::find_widget(widget);
    const bool entered = is_table(*w) ? gui::select_cell(widget, column, row) : gui::focus(widget);
    if (!entered) return {};
    take_events();
    return program_settings.last_help_key.str();
  }

  // The fields within `root` (0: every window) that show help.
  std::vector<FieldHelp> every_field_with_help(int32_t root) {
    std::vector<FieldHelp> found;
    for (const int32_t h : gui::widget_handles()) {
      const Widget* w = gui::find_widget(h);
      if (!w || !is_input(*w) || !gui::is_reachable(h) || !lies_within(h, root)) continue;
      if (!is_table(*w)) {
        const std::string key = key_on_entering(h, 0, 0);
        if (!key.empty()) found.push_back({h, 0, 0, label_of(*gui::find_widget(h), 0, 0), key});
        continue;
      }
      // Rows differ where the rows are titled; otherwise the first row
      // stands for them all.
      // Columns that count profiles stand alike: the first few are enough.
      const int32_t columns = std::min(w->table.columns, 10);
      const bool rows_titled =
          std::ranges::any_of(w->table.row_titles, [](const std::string& t) { return !bare_label(t).empty(); });
      const int32_t rows = rows_titled ? std::min(w->table.rows, 12) : 1;
      for (int32_t c = 1; c <= columns; ++c)
        for (int32_t r = 1; r <= rows; ++r) {
          const std::string key = key_on_entering(h, c, r);
          if (!key.empty()) found.push_back({h, c, r, label_of(*gui::find_widget(h), c, r), key});
        }
    }
    return found;
  }
};

std::optional<std::string> help_section(std::string_view key) {
  std::ifstream in(kit::program_folder() / "vaxo.rtf", std::ios::binary);
  if (!in) return std::nullopt;
  auto text = extract_help_section(in, key);
  if (!text) return std::nullopt;
  return kit::cp1252_to_utf8(*text);
}

void expect_sections_about_their_fields(const std::vector<FieldHelp>& fields) {
  for (const FieldHelp& f : fields) {
    SCOPED_TRACE(f.key + " for \"" + f.label + "\" (widget " + std::to_string(f.widget) + ", cell " +
                 std::to_string(f.column) + "/" + std::to_string(f.row) + ")");
    const std::string label = bare_label(f.label);
    ASSERT_FALSE(label.empty());
    const std::optional<std::string> section = help_section(f.key);
    ASSERT_TRUE(section.has_value());
    // The text after the key: the heading and the body that the user reads.
    const std::string shown = section->substr(section->find(f.key) + f.key.size());
    EXPECT_NE(shown.find(label), std::string::npos) << shown;
  }
}

TEST_F(FieldHelpPanel, EveryFieldOfThePagesShowsTheSectionAboutItself) {
  const std::vector<FieldHelp> fields = every_field_with_help(0);
  // The method and layer pages, the tables of profiles, areas, steps and
  // evaluation, the output toggles.
  ASSERT_GT(fields.size(), 60u);
  expect_sections_about_their_fields(fields);
}

TEST_F(FieldHelpPanel, EveryFieldOfTheImprovementDialogsShowsTheSectionAboutItself) {
  improvement_fixture::improve_example_task();
  // The circle improved alike, so that its dialog offers every field.
  TaskModel& t = task_model;
  t.circ_improved[1] = 2;
  t.circ_fill_present[1] = 1;
  t.circ_column_count[1] = 3;
  t.circ_column_kind[1] = 2;
  int32_t mode = 1;
  fill_input_widgets(mode);
  for (const int32_t area : {1, -1}) {
    SCOPED_TRACE(area);
    improvement_fixture::open_dialog(area);
    take_events();
    const int32_t dialog = improvement_fixture::dialog_of(area).improvement_dialog;
    const std::vector<FieldHelp> fields = every_field_with_help(dialog);
    // The fill, the columns and the table of column values.
    EXPECT_GT(fields.size(), 15u);
    expect_sections_about_their_fields(fields);
    GMREMOVEWINDOW(dialog);
  }
}

}  // namespace
