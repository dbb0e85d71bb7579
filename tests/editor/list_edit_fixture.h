#pragma once
// The editor open on a task given here, for the inserts and deletes of
// curve points, profiles, calculation points and sections: the task is
// read into the widgets as a task file is, the picture and its edit points
// stand as the editor leaves them, and what a user sees of a table is its
// cell texts and the choices in its cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "input/pages/page_frame.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/model.h"
#include "task/task_commands.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace list_edit_fixture {

using std::int32_t;
namespace gui = kit::gui;

// The entries of the editor's page combo and the pictures they show.
enum EditorPage : int32_t { layers_page = 1, profiles_page = 2, evaluation_page = 4 };
enum EditedPicture : int32_t { curve_picture = 1, plan_picture = 2, points_picture = 6, sections_picture = 7 };

// The box of an insert into a table without room, as the tables' own.
inline std::string full_table_box(int32_t rows) {
  return "Eingabefehler: Die Zeile" + std::string(rows < 100 ? " " : "") + std::to_string(rows) +
         " wird verwendet, daher kann keine weitere eingefügt werden";
}

struct Point {
  float x;
  float y;
  bool operator==(const Point&) const = default;
};

class ListEditUser : public editor_fixture::EditorUser {
 protected:
  // The task as it stands now goes into the widgets and is read back from
  // them (derived items included); nothing to undo afterwards.
  static void settle_task() {
    int32_t mode = 0;
    fill_input_widgets(mode);
    enable_task_widgets();
    reread_without_undo(read_input_widgets);
    empty_undo_buffer();
    program_state.input_modified = 0;
  }

  // The editor open on the picture of page n, with `item` chosen in it and
  // edit point `selected` picked.
  void edit(int32_t page, int32_t picture, int32_t item, int32_t selected) {
    if (program_state.view_mode != 1) open_editor();
    choose_page(page);
    program_state.picture_id = picture;
    program_state.selected_item = item;
    collect_edit_points();
    edit_points.selected_edit_point = selected;
  }

  static std::vector<Point> shown_edit_points() {
    std::vector<Point> points;
    for (int32_t i = 1; i <= edit_points.edit_point_count; ++i)
      points.push_back({edit_points.edit_point_x[i], edit_points.edit_point_y[i]});
    return points;
  }

  // The list as the data hold it now.
  static std::vector<Point> collected_edit_points() {
    const EditPoints kept = edit_points;
    collect_edit_points();
    std::vector<Point> points = shown_edit_points();
    edit_points = kept;
    return points;
  }

  // The cell texts of rows 1..rows, row by row, and with combos the entry
  // chosen in each row's combo of that column.
  static std::vector<std::string> table_texts(int32_t table, int32_t columns, int32_t rows) {
    std::vector<std::string> texts;
    for (int32_t r = 1; r <= rows; ++r)
      for (int32_t c = 1; c <= columns; ++c) texts.push_back(gui::cell_text(table, c, r));
    return texts;
  }
  template <class Combos>
  static std::vector<int32_t> chosen(const Combos& combos, int32_t rows) {
    std::vector<int32_t> entries;
    for (int32_t r = 1; r <= rows; ++r) entries.push_back(gui::find_widget(combos[r])->chosen);
    return entries;
  }

  static std::vector<std::string> row(int32_t table, int32_t columns, int32_t r) {
    std::vector<std::string> texts;
    for (int32_t c = 1; c <= columns; ++c) texts.push_back(gui::cell_text(table, c, r));
    return texts;
  }

  void undo() { click(undo_buffer.undo_button); }

  // After an edit the edit points fit the data (a section's new point
  // stands at the pointer until the list is collected again), and a read of
  // every widget changes nothing: data and widgets agree.
  static void expect_in_step(bool as_collected = true) {
    if (as_collected) {
      EXPECT_EQ(shown_edit_points(), collected_edit_points());
    } else {
      EXPECT_EQ(shown_edit_points().size(), collected_edit_points().size());
    }
    const TaskModel kept = task_model;
    reread_without_undo(read_input_widgets);
    EXPECT_EQ(task_difference::fields_that_differ(task_model, kept), "");
  }

  // One undo gives back the task before the edit and what `show` showed
  // then.
  template <class Show>
  void expect_undone(const TaskModel& before, const std::invoke_result_t<Show>& shown_before, Show show) {
    undo();
    EXPECT_EQ(task_difference::fields_that_differ(task_model, before), "");
    EXPECT_EQ(show(), shown_before);
  }
};

}  // namespace list_edit_fixture
