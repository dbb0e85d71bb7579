// Load areas inserted and deleted in the graphic editor's plan of the load
// areas: the copy of the selected area at the pointer goes in right after
// it, every item of the later areas moves with its area, the isoline lists
// follow, and one undo takes the whole edit back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/undo_buffer.h"
#include "editor/point_inserts.h"
#include "forms/load_step_page_widgets.h"
#include "input/pages/page_frame.h"
#include "input/transfer/input_transfer.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_commands.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using editor_fixture::EditorUser;
using page_fixture::take_events;
using Numbers = std::vector<int32_t>;

struct AreaEdits : EditorUser {
  const LoadAreasPageWidgets& page = load_areas_page_widgets;

  // Rectangle a: 10 x 5 with corner 1 at (40 (a - 1), 0); circle m centred
  // at (15 m, 30). Each area has a level, divisions and a load of its own
  // in step 1; one isoline setting with the lists given, when there is an
  // area for it. Free rows hold nothing. The pages show
  // the task as a read of a task file leaves them; nothing to undo.
  void give_task(int32_t rects, int32_t circles, const Numbers& rect_list, const Numbers& circ_list,
                 int32_t z_mode = 1) {
    TaskModel& t = task_model;
    t.z_mode = z_mode;
    t.ground_elevation = 100.0f;
    t.rect_area_count = rects;
    t.circ_area_count = circles;
    t.load_step_count = 1;
    t.load_step_kind[1] = 1;
    // Free rows of the area tables hold nothing, as a task read leaves them.
    for (int32_t a = 1; a <= max_rect_input; ++a) {
      for (std::size_t k = 1; k <= 4; ++k) t.rect_corner_x[k][a] = t.rect_corner_y[k][a] = 0.0f;
      t.rect_level[a] = t.circ_center_x[a] = t.circ_center_y[a] = t.circ_radius[a] = t.circ_level[a] = 0.0f;
      t.rect_divisions_12[a] = t.rect_divisions_14[a] = t.circ_divisions_radial[a] = t.circ_divisions_around[a] = 0;
      t.rect_load_v[a][1] = 100.0f + static_cast<float>(a);
      t.circ_load_v[a][1] = 200.0f + static_cast<float>(a);
    }
    for (int32_t a = 1; a <= rects; ++a) {
      const float x = 40.0f * static_cast<float>(a - 1);
      t.rect_corner_x[1][a] = x;
      t.rect_corner_y[1][a] = 0.0f;
      t.rect_corner_x[2][a] = x + 10.0f;
      t.rect_corner_y[2][a] = 0.0f;
      t.rect_corner_x[3][a] = x + 10.0f;
      t.rect_corner_y[3][a] = 5.0f;
      t.rect_corner_x[4][a] = x;
      t.rect_corner_y[4][a] = 5.0f;
      t.rect_level[a] = 0.5f * static_cast<float>(a);
      t.rect_divisions_12[a] = a % 9 + 1;
      t.rect_divisions_14[a] = a % 7 + 2;
    }
    for (int32_t a = 1; a <= circles; ++a) {
      t.circ_center_x[a] = 15.0f * static_cast<float>(a);
      t.circ_center_y[a] = 30.0f;
      t.circ_radius[a] = 1.0f + static_cast<float>(a);
      t.circ_level[a] = 0.25f * static_cast<float>(a);
      t.circ_divisions_radial[a] = a % 5 + 1;
      t.circ_divisions_around[a] = a % 6 + 3;
    }
    // An isoline setting needs an area to name.
    t.isoline_count = rects + circles > 0 ? 1 : 0;
    t.isoline_rect_areas = {};
    t.isoline_circ_areas = {};
    give_list(t.isoline_rect_count, t.isoline_rect_areas, rect_list);
    give_list(t.isoline_circ_count, t.isoline_circ_areas, circ_list);
    int32_t all = 0;
    fill_input_widgets(all);
    enable_task_widgets();
    reread_without_undo(read_input_widgets);
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
  }
  template <class Counts, class Areas>
  static void give_list(Counts& counts, Areas& areas, const Numbers& numbers) {
    counts[1] = static_cast<int32_t>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) areas[i + 1][1] = numbers[i];
  }
  template <class Counts, class Areas>
  static Numbers list_of(const Counts& counts, const Areas& areas) {
    Numbers numbers;
    for (int32_t i = 1; i <= counts[1]; ++i) numbers.push_back(areas[static_cast<std::size_t>(i)][1]);
    return numbers;
  }

  // The plan of the load areas in the editor, one point per area.
  void open_area_plan() {
    open_load_area_plan();
    const TaskModel& t = task_model;
    ASSERT_EQ(edit_points.edit_point_count, t.rect_area_count + t.circ_area_count);
  }

  // A pick of point s (0 none) followed by the editor's call, in the group
  // of the event.
  static bool insert_at(int32_t s, float x, float y) {
    edit_points.selected_edit_point = s;
    begin_undo_group();
    const bool done = insert_load_area(x, y);
    end_undo_group();
    return done;
  }
  static void delete_at(int32_t s) {
    edit_points.selected_edit_point = s;
    begin_undo_group();
    delete_load_area();
    end_undo_group();
  }

  // What a read of every input widget would change in the data (nothing
  // when the widgets show the data).
  static std::string unread_widgets() {
    const TaskModel held = task_model;
    reread_without_undo(read_input_widgets);
    const std::string differ = task_difference::fields_that_differ(task_model, held);
    task_model = held;
    return differ;
  }

  std::vector<double> row_cells(int32_t kind, int32_t r) const {
    std::vector<double> cells;
    const int32_t table = kind == 1 ? page.rect_area_table : page.circ_area_table;
    for (int32_t c = 1; c <= (kind == 1 ? 9 : 6); ++c) cells.push_back(gui::cell_value(table, c, r));
    return cells;
  }
  static std::string isoline_text(int32_t kind) {
    return gui::cell_text(evaluation_page_widgets.isoline_table, kind, 1);
  }
  // The step-1 load of area a of the kind.
  static float load_of(const TaskModel& m, int32_t kind, int32_t a) {
    const auto i = static_cast<std::size_t>(a);
    return kind == 1 ? m.rect_load_v[i][1] : m.circ_load_v[i][1];
  }
  // The step-1 load the step page shows for area a of the kind.
  static double step_load(int32_t kind, int32_t a) {
    const LoadStepPageWidgets& w = load_step_page_widgets;
    return gui::cell_value(kind == 1 ? w.rect_load_table[1] : w.circ_load_table[1], 1, a);
  }

  // The isoline lists of both kinds in the data and their cells, and every
  // widget showing the data.
  static void expect_lists(const Numbers& rect, const Numbers& circ, const std::string& rect_text,
                           const std::string& circ_text) {
    const TaskModel& t = task_model;
    EXPECT_EQ(list_of(t.isoline_rect_count, t.isoline_rect_areas), rect);
    EXPECT_EQ(list_of(t.isoline_circ_count, t.isoline_circ_areas), circ);
    EXPECT_EQ(isoline_text(1), rect_text);
    EXPECT_EQ(isoline_text(2), circ_text);
    EXPECT_EQ(unread_widgets(), "");
  }

  // The task with the step items of the area slots past the counts taken
  // from `other`: only areas up to a count mean anything, and an undo gives
  // back the count, not what a slot after it held.
  static std::unique_ptr<TaskModel> loads_within_counts(const TaskModel& other) {
    auto seen = std::make_unique<TaskModel>(task_model);
    for (int32_t a = seen->rect_area_count + 1; a <= max_rect_input; ++a) {
      const auto i = static_cast<std::size_t>(a);
      seen->rect_load_v[i] = other.rect_load_v[i];
      seen->rect_load_h[i] = other.rect_load_h[i];
      seen->rect_tri_load_v[i] = other.rect_tri_load_v[i];
      seen->rect_load_from_corner[i] = other.rect_load_from_corner[i];
      seen->rect_load_to_corner[i] = other.rect_load_to_corner[i];
      seen->rect_tri_from_corner[i] = other.rect_tri_from_corner[i];
      seen->rect_tri_to_corner[i] = other.rect_tri_to_corner[i];
      seen->rect_unload_flag[i] = other.rect_unload_flag[i];
    }
    for (int32_t m = seen->circ_area_count + 1; m <= max_circles; ++m) {
      const auto i = static_cast<std::size_t>(m);
      seen->circ_load_v[i] = other.circ_load_v[i];
      seen->circ_unload_flag[i] = other.circ_unload_flag[i];
    }
    return seen;
  }

  // One undo through the toolbar button.
  void undo() {
    ASSERT_TRUE(gui::click(undo_buffer.undo_button));
    take_events();
  }
};

TEST_F(AreaEdits, ACopyOfTheSelectedAreaGoesInAfterItAndTheIsolineListsFollow) {
  struct Case {
    std::string name;
    int32_t rects, circles;
    Numbers rect_list, circ_list;
    int32_t z_mode;
    int32_t selected;  // edit point picked, 0 none
    float x, y;
    int32_t kind, area;       // the new area
    std::vector<double> row;  // its cells
    float depth;              // its level
    std::string rect_text, circ_text;
    Numbers rect_numbers, circ_numbers;
    // Area after the insert <- area before, of the new area's kind.
    std::vector<std::pair<int32_t, int32_t>> moved;
  };
  const std::vector<Case> cases = {
      {"rectangle 1 of 2 copied to (20, 0)", 2, 0, {1, 2}, {}, 1, 1, 20.0f, 0.0f, 1, 2,
       {20, 0, 30, 0, 20, 5, 0.5, 2, 3}, 0.5f, "1,3", "A", {1, 3}, {}, {{1, 1}, {3, 2}}},
      {"rectangle 2 of 3 in the list of all, levels as elevations", 3, 1, {1, 2, 3}, {1}, 2, 2, -6.5f, 12.0f, 1, 3,
       {-6.5, 12, 3.5, 12, -6.5, 17, 99.0, 3, 4}, 1.0f, "1-2,4", "A", {1, 2, 4}, {1}, {{2, 2}, {4, 3}}},
      {"no rectangles: position 1 is circle 1", 0, 2, {}, {1, 2}, 1, 1, 4.0f, -2.5f, 2, 2,
       {4, -2.5, 2, 0.25, 2, 4}, 0.25f, "A", "1,3", {}, {1, 3}, {{1, 1}, {3, 2}}},
      {"after the last circle", 2, 2, {1}, {1, 2}, 1, 4, 7.0f, 8.0f, 2, 3, {7, 8, 3, 0.5, 3, 5}, 0.5f, "1", "1-2", {1},
       {1, 2}, {{1, 1}, {2, 2}}},
      // The row insert records nothing here: the new area is a group of its own.
      {"after the last rectangle, no list changes", 2, 1, {1}, {}, 1, 2, 5.0f, 5.0f, 1, 3,
       {5, 5, 15, 5, 5, 10, 1.0, 3, 4}, 1.0f, "1", "", {1}, {}, {{1, 1}, {2, 2}}},
      {"nothing selected copies rectangle 1", 2, 1, {2}, {}, 1, 0, 1.0f, 1.5f, 1, 1,
       {1, 1.5, 11, 1.5, 1, 6.5, 0.5, 2, 3}, 0.5f, "3", "", {3}, {}, {{2, 1}, {3, 2}}},
      {"the first rectangle beside circles", 0, 2, {}, {1}, 1, 0, 3.0f, 2.0f, 1, 1, {3, 2, 4, 2, 3, 3, 0, 4, 4}, 0.0f,
       "", "1", {}, {1}, {}},
      {"no area at all", 0, 0, {}, {}, 2, 0, 3.0f, 2.0f, 1, 1, {3, 2, 4, 2, 3, 3, 100, 4, 4}, 0.0f, "", "", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    give_task(c.rects, c.circles, c.rect_list, c.circ_list, c.z_mode);
    const TaskModel untouched = task_model;
    // An edit before, which the insert's undo must leave.
    ASSERT_TRUE(gui::type_cell(evaluation_page_widgets.point_table, 1, 1, "3.25"));
    take_events();
    const TaskModel edited = task_model;
    ASSERT_NE(task_difference::fields_that_differ(edited, untouched), "");
    open_area_plan();
    const EditPoints points_before = edit_points;
    std::vector<std::vector<double>> rows_before{{}};
    for (int32_t r = 1; r <= 4; ++r) rows_before.push_back(row_cells(c.kind, r));

    ASSERT_TRUE(insert_at(c.selected, c.x, c.y));

    const TaskModel& t = task_model;
    EXPECT_EQ(t.rect_area_count, c.rects + (c.kind == 1 ? 1 : 0));
    EXPECT_EQ(t.circ_area_count, c.circles + (c.kind == 2 ? 1 : 0));
    EXPECT_EQ(row_cells(c.kind, c.area), c.row);
    const auto b = static_cast<std::size_t>(c.area);
    if (c.kind == 1) {
      EXPECT_EQ(t.rect_corner_x[1][b], c.row[0]);
      EXPECT_EQ(t.rect_corner_x[3][b], c.row[2]);
      EXPECT_EQ(t.rect_corner_y[3][b], c.row[5]);
      EXPECT_EQ(t.rect_level[b], c.depth);
      EXPECT_EQ(t.rect_divisions_14[b], c.row[8]);
    } else {
      EXPECT_EQ(t.circ_center_x[b], c.row[0]);
      EXPECT_EQ(t.circ_radius[b], c.row[2]);
      EXPECT_EQ(t.circ_level[b], c.depth);
      EXPECT_EQ(t.circ_divisions_around[b], c.row[5]);
    }
    // The copy has the shape, not the loads.
    EXPECT_EQ(load_of(t, c.kind, c.area), 0.0f);
    EXPECT_EQ(gui::cell_text(c.kind == 1 ? load_step_page_widgets.rect_load_table[1]
                                         : load_step_page_widgets.circ_load_table[1], 1, c.area), "");
    for (const auto& [to, from] : c.moved) {
      SCOPED_TRACE("area " + std::to_string(to) + " from " + std::to_string(from));
      EXPECT_EQ(row_cells(c.kind, to), rows_before[static_cast<std::size_t>(from)]);
      const float load = load_of(edited, c.kind, from);
      EXPECT_EQ(load_of(t, c.kind, to), load);
      EXPECT_EQ(step_load(c.kind, to), load);
    }
    expect_lists(c.rect_numbers, c.circ_numbers, c.rect_text, c.circ_text);

    // The new point follows the one picked and is selected; the later
    // points move up.
    const EditPoints& e = edit_points;
    const int32_t s = c.selected;
    EXPECT_EQ(e.edit_point_count, points_before.edit_point_count + 1);
    EXPECT_EQ(e.selected_edit_point, s + 1);
    EXPECT_EQ(e.edit_point_x[static_cast<std::size_t>(s) + 1], c.x);
    EXPECT_EQ(e.edit_point_y[static_cast<std::size_t>(s) + 1], c.y);
    const auto points = static_cast<std::size_t>(points_before.edit_point_count);
    for (std::size_t i = static_cast<std::size_t>(s) + 1; i <= points; ++i)
      EXPECT_EQ(e.edit_point_y[i + 1], points_before.edit_point_y[i]);

    undo();
    EXPECT_EQ(task_difference::fields_that_differ(*loads_within_counts(edited), edited), "");
    EXPECT_EQ(unread_widgets(), "");
    undo();
    EXPECT_EQ(task_difference::fields_that_differ(*loads_within_counts(untouched), untouched), "");
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
    click(ge.edit_ok_button);
  }
}

TEST_F(AreaEdits, TheSelectedAreaGoesAndTheLaterAreasTakeTheirItemsAlong) {
  struct Case {
    std::string name;
    int32_t rects, circles;
    Numbers rect_list, circ_list;
    int32_t selected;
    int32_t kind, area;  // the area deleted
    std::string rect_text, circ_text;
    Numbers rect_numbers, circ_numbers;
  };
  const std::vector<Case> cases = {
      {"circle 1 at position 4", 3, 2, {1, 3}, {1, 2}, 4, 2, 1, "1,3", "A", {1, 3}, {1}},
      {"rectangle 2 of 3", 3, 1, {2, 3}, {1}, 2, 1, 2, "2", "A", {2}, {1}},
      {"the last rectangle", 3, 2, {1, 2, 3}, {2}, 3, 1, 3, "A", "2", {1, 2}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    give_task(c.rects, c.circles, c.rect_list, c.circ_list);
    const TaskModel before = task_model;
    open_area_plan();
    const EditPoints points_before = edit_points;
    const int32_t n = c.kind == 1 ? c.rects : c.circles;
    std::vector<std::vector<double>> rows_before{{}};
    for (int32_t r = 1; r <= n; ++r) rows_before.push_back(row_cells(c.kind, r));

    delete_at(c.selected);

    const TaskModel& t = task_model;
    EXPECT_EQ(t.rect_area_count, c.rects - (c.kind == 1 ? 1 : 0));
    EXPECT_EQ(t.circ_area_count, c.circles - (c.kind == 2 ? 1 : 0));
    // Each later area takes its own place, cells, loads and step rows one
    // lower; the freed row shows nothing.
    for (int32_t a = c.area; a < n; ++a) {
      SCOPED_TRACE("area " + std::to_string(a));
      EXPECT_EQ(row_cells(c.kind, a), rows_before[static_cast<std::size_t>(a) + 1]);
      const float load = load_of(before, c.kind, a + 1);
      EXPECT_EQ(load_of(t, c.kind, a), load);
      EXPECT_EQ(step_load(c.kind, a), load);
    }
    EXPECT_EQ(row_cells(c.kind, n), std::vector<double>(c.kind == 1 ? 9 : 6, 0.0));
    expect_lists(c.rect_numbers, c.circ_numbers, c.rect_text, c.circ_text);

    const EditPoints& e = edit_points;
    EXPECT_EQ(e.edit_point_count, points_before.edit_point_count - 1);
    EXPECT_EQ(e.selected_edit_point, c.selected);
    const auto points = static_cast<std::size_t>(points_before.edit_point_count);
    for (std::size_t i = static_cast<std::size_t>(c.selected); i < points; ++i)
      EXPECT_EQ(e.edit_point_x[i], points_before.edit_point_x[i + 1]);

    undo();
    EXPECT_EQ(task_difference::fields_that_differ(task_model, before), "");
    EXPECT_EQ(unread_widgets(), "");
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
    click(ge.edit_ok_button);
  }
}

TEST_F(AreaEdits, AFullTableTakesNoFurtherAreaOfItsKind) {
  for (const int32_t s : {3, max_rect_input + 2}) {
    SCOPED_TRACE(s);
    give_task(max_rect_input, max_rect_input, {2, 3}, {2, 3});
    const TaskModel before = task_model;
    open_area_plan();
    const EditPoints points_before = edit_points;
    const int32_t item = program_state.selected_item;
    EXPECT_FALSE(insert_at(s, 20.0f, 0.0f));
    EXPECT_EQ(task_difference::fields_that_differ(task_model, before), "");
    EXPECT_EQ(unread_widgets(), "");
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.selected_item, item);
    EXPECT_EQ(edit_points.edit_point_count, points_before.edit_point_count);
    EXPECT_EQ(edit_points.selected_edit_point, s);
    click(ge.edit_ok_button);
  }
  const std::string full = "Eingabefehler: Die Zeile 50 wird verwendet, daher kann keine weitere eingefügt werden";
  EXPECT_EQ(box_texts(), std::vector<std::string>(2, full));
}

}  // namespace
