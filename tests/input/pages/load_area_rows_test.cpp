// Inserting and deleting load areas with the buttons of page "Flächen":
// every item of an area moves with its row, the step pages and the isoline
// lists follow, and one undo takes it all back.
#include "input/pages/load_area_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "input/transfer/load_steps.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "tests/input/pages/load_area_fixture.h"
#include "tests/input/pages/open_task_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using load_area_fixture::item_groups;
using load_area_fixture::item_value;
using load_area_fixture::ItemGroup;
using page_fixture::shown;
using page_fixture::take_events;

constexpr int32_t load_area_plan = 5;
enum Op { insert, remove };

// Works on the task and the widgets together: a test sets up the task, presses a button through
// the table, then compares task fields, cell texts or both with copies taken before.
struct LoadAreaRows : load_area_fixture::LoadAreaTask {
  // Ten steps, loading and unloading by turns; one isoline setting.
  void give_task(int32_t count) {
    TaskModel& t = task_model;
    t.load_step_count = max_load_steps;
    // Odd steps get kind 1 and even steps kind 3, so both the loads and the unloading flags are in
    // use when areas move.
    for (int32_t s = 1; s <= max_load_steps; ++s) t.load_step_kind[s] = s % 2 == 1 ? 1 : 3;
    t.isoline_count = 1;
    give_isoline_list(1, {2, 3});
    give_isoline_list(2, {2, 3});
    give_areas(count);
  }
  // Fills setting 1 of one kind. The arrays are indexed by position and then setting, both from 1,
  // hence i + 1. Only the count ends the list: slots after it keep their old numbers. The widgets
  // are not touched, so a test that changes a list after give_task has to fill them again.
  void give_isoline_list(int32_t kind, const std::vector<int32_t>& numbers) {
    TaskModel& t = task_model;
    (kind == 1 ? t.isoline_rect_count : t.isoline_circ_count)[1] = static_cast<int32_t>(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
      (kind == 1 ? t.isoline_rect_areas : t.isoline_circ_areas)[i + 1][1] = numbers[i];
  }
  std::vector<int32_t> isoline_list(int32_t kind) const {
    const TaskModel& t = task_model;
    std::vector<int32_t> numbers;
    for (int32_t i = 1; i <= (kind == 1 ? t.isoline_rect_count : t.isoline_circ_count)[1]; ++i)
      numbers.push_back((kind == 1 ? t.isoline_rect_areas : t.isoline_circ_areas)[i][1]);
    return numbers;
  }
  // The user picks a row of the table, then presses the button.
  void press_on_row(int32_t kind, Op op, int32_t row) {
    // The selection's events must run before the click, because the button takes the row that the
    // table has stored as chosen.
    ASSERT_TRUE(gui::select_cell(table(kind), 1, row));
    take_events();
    ASSERT_TRUE(gui::click(op == insert ? insert_button(kind) : delete_button(kind)));
    take_events();
  }
};

TEST_F(LoadAreaRows, EveryItemOfTheLaterAreasMovesWithItsRowOverAllStepsAndLayerRowsInUse) {
  struct Case {
    int32_t kind;
    Op op;
    int32_t row;
    // Area after the operation <- area before; an area not named keeps
    // its own items.
    std::map<int32_t, int32_t> moved;
    // An insertion at row 2 leaves that row empty, and the table counts only up to its first empty
    // row, so three areas read as 1 until the new one is filled in.
    int32_t count;     // as the table is read after it
    int32_t selected;  // the row to fill next
    int32_t empty_row;
  };
  // Inserting at 2 sends the items of area 3 to 4 and of 2 to 3, while area 2 keeps its items
  // under an empty row. Deleting 1 brings 2 to 1 and 3 to 2. Deleting row 5 of three areas moves
  // nothing, and its empty_row 0 matches no row compared below.
  const std::vector<Case> cases = {
      {1, insert, 2, {{3, 2}, {4, 3}}, 1, 2, 2},
      {2, insert, 2, {{3, 2}, {4, 3}}, 1, 2, 2},
      {1, remove, 1, {{1, 2}, {2, 3}}, 2, 3, 3},
      {2, remove, 1, {{1, 2}, {2, 3}}, 2, 3, 3},
      {1, remove, 3, {}, 2, 3, 3},
      {2, remove, 5, {}, 3, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.op == insert ? " insert " : " delete ") +
                 std::to_string(c.row));
    give_task(3);
    const int32_t layers = task_model.layer_count;
    // The check on layer rows beyond the last layer needs at least one such row, otherwise it
    // would pass without comparing anything.
    ASSERT_LT(layers, max_layers);
    std::map<std::tuple<int32_t, int32_t, int32_t>, float> items_before;
    // Four areas are recorded although only three are given: slot 4 receives area 3 on an
    // insertion, and on a deletion it must keep what it held.
    for (const ItemGroup& g : item_groups)
      for (int32_t kind = g.first_kind; kind <= g.last_kind; ++kind)
        for (int32_t index = g.first_index; index <= g.last_index; ++index)
          for (int32_t a = 1; a <= 4; ++a) items_before[{kind, index, a}] = item_value(kind, index, a);
    // An empty entry stands at index 0, so that a row's number is also its index.
    std::vector<std::vector<std::string>> rows_before{{}};
    for (int32_t r = 1; r <= 4; ++r) rows_before.push_back(area_row(c.kind, r));
    program_state.picture_id = 0;

    press_on_row(c.kind, c.op, c.row);

    EXPECT_EQ(count(c.kind), c.count);
    EXPECT_EQ(program_state.selected_item, c.selected);
    if (c.op == remove) {
      EXPECT_EQ(shown().picture_id, load_area_plan);
    }
    for (int32_t a = 1; a <= 4; ++a) {
      const auto m = c.moved.find(a);
      const int32_t from = m != c.moved.end() ? m->second : a;
      SCOPED_TRACE("area " + std::to_string(a) + " from " + std::to_string(from));
      // The last row of the table is not in use with three areas and serves as the pattern of an
      // empty row.
      EXPECT_EQ(area_row(c.kind, a),
                a == c.empty_row ? area_row(c.kind, max_rect_input) : rows_before[static_cast<std::size_t>(from)]);
      for (const ItemGroup& g : item_groups)
        for (int32_t kind = g.first_kind; kind <= g.last_kind; ++kind)
          for (int32_t index = g.first_index; index <= g.last_index; ++index) {
            // Column values of the layer rows after the last layer stay.
            const bool layer_row_beyond = g.last_index == max_layers && index > layers;
            // Items move only in groups of the table worked on. For the other table, and for layer
            // rows after the last layer, the source is the same area a, which means they must not
            // have changed.
            const bool moves = g.area_kind == c.kind && !layer_row_beyond;
            const std::tuple<int32_t, int32_t, int32_t> source{kind, index, moves ? from : a};
            ASSERT_EQ(item_value(kind, index, a), items_before[source])
                << "kind " << kind << " index " << index;
          }
    }
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(LoadAreaRows, TheNextReadOfTheStepPagesGivesEachMovedAreaItsOwnLoadsAndFlags) {
  struct Case {
    int32_t kind;
    Op op;
    int32_t row;
    std::map<int32_t, int32_t> moved;  // area after <- before, the areas to compare
  };
  // The inserted area 2 has no predecessor and is left out. Deleting area 1 leaves two areas to
  // compare, the former 2 and 3.
  const std::vector<Case> cases = {
      {1, insert, 2, {{1, 1}, {3, 2}, {4, 3}}},
      {2, insert, 2, {{1, 1}, {3, 2}, {4, 3}}},
      {1, remove, 1, {{1, 2}, {2, 3}}},
      {2, remove, 1, {{1, 2}, {2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.op == insert ? " insert " : " delete ") +
                 std::to_string(c.row));
    give_task(3);
    const TaskModel before = task_model;
    press_on_row(c.kind, c.op, c.row);
    // The new area is given a place, so that the areas after it count again.
    if (c.op == insert) {
      ASSERT_TRUE(gui::type_cell(table(c.kind), 1, c.row, "100"));
    }
    take_events();
    // Typing a value into the new row closes the gap: the count goes from 1 to 4. If it stayed at
    // 1, the reading below would not cover the moved areas.
    ASSERT_EQ(count(c.kind), c.op == insert ? 4 : 2);
    int32_t all = 0;
    // The pages are read back into the task, so loads that had moved in the task but not in the
    // cells would be overwritten here and fail the comparison.
    read_load_steps(all);
    const TaskModel& t = task_model;
    for (const auto& [a, from] : c.moved)
      for (int32_t s = 1; s <= max_load_steps; ++s) {
        SCOPED_TRACE("area " + std::to_string(a) + " step " + std::to_string(s));
        // Arrays are indexed by area and then step; the area after the operation is compared with
        // its source at the same step.
        if (c.kind == 1) {
          EXPECT_EQ(t.rect_load_v[a][s], before.rect_load_v[from][s]);
          EXPECT_EQ(t.rect_load_h[a][s], before.rect_load_h[from][s]);
          EXPECT_EQ(t.rect_load_from_corner[a][s], before.rect_load_from_corner[from][s]);
          EXPECT_EQ(t.rect_tri_load_v[a][s], before.rect_tri_load_v[from][s]);
          EXPECT_EQ(t.rect_tri_to_corner[a][s], before.rect_tri_to_corner[from][s]);
          EXPECT_EQ(t.rect_unload_flag[a][s], before.rect_unload_flag[from][s]);
        } else {
          EXPECT_EQ(t.circ_load_v[a][s], before.circ_load_v[from][s]);
          EXPECT_EQ(t.circ_unload_flag[a][s], before.circ_unload_flag[from][s]);
        }
      }
  }
}

TEST_F(LoadAreaRows, IsolineListsFollowTheirAreasAndLoseTheDeletedOneWherePresent) {
  struct Case {
    Op op;
    int32_t row;
    int32_t areas;
    std::vector<int32_t> list;
    std::string text;
    std::vector<int32_t> numbers;
  };
  // Inserting at 2 turns {2, 3} into {3, 4}, shown as "3-4". Deleting 2 drops that number, also
  // where it occurs twice, and lowers the later ones: {2, 3, 2} becomes {2}. A list that names
  // each remaining area is shown as "A", as is the empty list once the last area is gone.
  const std::vector<Case> cases = {
      {insert, 2, 3, {2, 3}, "3-4", {3, 4}},    {insert, 1, 3, {1, 2, 3}, "2-4", {2, 3, 4}},
      {remove, 2, 3, {2, 3}, "2", {2}},         {remove, 2, 3, {1, 2, 3}, "A", {1, 2}},
      {remove, 2, 3, {1, 3}, "A", {1, 2}},      {remove, 2, 3, {2, 3, 2}, "2", {2}},
      {remove, 1, 1, {1}, "A", {}},
  };
  for (const int32_t kind : {1, 2})
    for (const Case& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(kind) + (c.op == insert ? " insert " : " delete ") +
                   std::to_string(c.row) + " list " + std::to_string(c.list.size()));
      give_task(c.areas);
      give_isoline_list(kind, c.list);
      // The other kind's list must stay as it is. It also keeps the setting in use in the last
      // case, where the list of the kind deleted from becomes empty.
      give_isoline_list(3 - kind, {1});
      int32_t mode = 0;
      fill_input_widgets(mode);
      press_on_row(kind, c.op, c.row);
      EXPECT_EQ(isoline_list(kind), c.numbers);
      // The column of the isoline table is the kind, 1 for rectangles and 2 for circles; the row
      // is the setting.
      EXPECT_EQ(gui::cell_text(evaluation_page_widgets.isoline_table, kind, 1), c.text);
      EXPECT_EQ(isoline_list(3 - kind), std::vector<int32_t>{1});
    }
}

// A setting that named only the deleted area has nothing left to draw: it
// leaves the isoline list, the settings after it move up with their step,
// kind and line count, and with none left the isoline picture is off in
// the task and on page "Ausgabe". A full reading finds nothing more to
// change or record, and one undo gives it all back.
TEST_F(LoadAreaRows, ASettingLeftWithoutAreasLeavesTheIsolineList) {
  struct Case {
    std::vector<std::vector<int32_t>> lists;  // of each setting, of the kind deleted from
    std::vector<std::vector<int32_t>> kept;   // after deleting area 1
    std::vector<int32_t> from;                // the setting each kept one was
  };
  // In the last case, deleting area 1 empties setting 2. Setting 1 goes from {2} to {1} and stays
  // first, setting 3 goes from {3} to {2} and moves up to place 2, so from is {1, 3}.
  const std::vector<Case> cases = {
      {{{1}, {2}}, {{1}}, {2}},
      {{{1}}, {}, {}},
      {{{1}, {1}, {2, 3}}, {{1, 2}}, {3}},
      {{{2}, {1}, {3}}, {{1}, {2}}, {1, 3}},
  };
  TaskModel& t = task_model;
  const OutputPageWidgets& o = output_page_widgets;
  const auto toggle = [](int32_t h) { return gui::find_widget(h)->toggle_state; };
  for (const int32_t kind : {1, 2})
    for (const Case& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", " + std::to_string(c.lists.size()) + " settings");
      give_task(3);
      t.isoline_count = static_cast<int32_t>(c.lists.size());
      for (int32_t s = 1; s <= t.isoline_count; ++s) {
        const std::vector<int32_t>& list = c.lists[static_cast<std::size_t>(s - 1)];
        (kind == 1 ? t.isoline_rect_count : t.isoline_circ_count)[s] = static_cast<int32_t>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
          (kind == 1 ? t.isoline_rect_areas : t.isoline_circ_areas)[i + 1][s] = list[i];
        (kind == 1 ? t.isoline_circ_count : t.isoline_rect_count)[s] = 0;
        // The values identify a setting after it has moved: setting 3 has step 3, settlement kind
        // 2 and line count 8, and has to bring all three along to its new place.
        t.isoline_load_step[s] = s;
        t.isoline_settlement_kind[s] = 1 + s % 2;
        t.isoline_line_count[s] = 5 + s;
      }
      // Both start switched on, so that the task and the toggles have to change when no setting is
      // left.
      t.output_flags[pic_isolines] = 1;
      t.graphic_large[4] = 1;
      page_fixture::take_task_as_shown();
      // Taken after take_task_as_shown, so that the comparison after the undo starts from a task
      // and cells that agree with each other.
      const auto before = std::make_unique<TaskModel>(task_model);
      const std::vector<std::string> cells = input_cells();

      press_on_row(kind, remove, 1);
      ASSERT_EQ(t.isoline_count, static_cast<int32_t>(c.kept.size()));
      for (int32_t s = 1; s <= t.isoline_count; ++s) {
        const std::size_t k = static_cast<std::size_t>(s - 1);
        std::vector<int32_t> numbers;
        for (int32_t i = 1; i <= (kind == 1 ? t.isoline_rect_count : t.isoline_circ_count)[s]; ++i)
          numbers.push_back((kind == 1 ? t.isoline_rect_areas : t.isoline_circ_areas)[i][s]);
        EXPECT_EQ(numbers, c.kept[k]) << "setting " << s;
        EXPECT_EQ(t.isoline_load_step[s], c.from[k]);
        EXPECT_EQ(t.isoline_settlement_kind[s], 1 + c.from[k] % 2);
        EXPECT_EQ(t.isoline_line_count[s], 5 + c.from[k]);
      }
      const bool picture = !c.kept.empty();
      // The task stores on as 1 and off as 2, while the toggles below hold 1 and 0.
      EXPECT_EQ(t.output_flags[pic_isolines], picture ? 1 : 2);
      EXPECT_EQ(t.graphic_large[4], picture ? 1 : 2);
      EXPECT_EQ(toggle(o.isolines_graphic_toggle), picture ? 1 : 0);
      EXPECT_EQ(toggle(o.isolines_graphic_large_toggle), picture ? 1 : 0);

      page_fixture::expect_reading_then_undo_to_give(*before, true);
      EXPECT_EQ(input_cells(), cells);
      // The toggles are on again in each case, also where the deletion had switched them off,
      // because the undo has to restore the page as well as the task.
      EXPECT_EQ(toggle(o.isolines_graphic_toggle), 1);
      EXPECT_EQ(toggle(o.isolines_graphic_large_toggle), 1);
    }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// An insertion within each table and a deletion of its first area.
struct RowCommand {
  int32_t kind;
  Op op;
  int32_t row;
  std::string name() const {
    return "kind " + std::to_string(kind) + (op == insert ? " insert " : " delete ") + std::to_string(row);
  }
};
const RowCommand undone_row_commands[] = {{1, insert, 2}, {2, insert, 2}, {1, remove, 1}, {2, remove, 1}};

TEST_F(LoadAreaRows, OneUndoRestoresTheOperationTheNextTheEditBefore) {
  for (const RowCommand& c : undone_row_commands) {
    SCOPED_TRACE(c.name());
    give_task(3);
    const TaskModel untouched = task_model;
    const std::vector<std::string> cells_untouched = input_cells();
    // An ordinary edit recorded before the button's operation, so the buffer holds two changes to
    // be taken back one at a time.
    ASSERT_TRUE(gui::type_cell(table(c.kind), 1, 3, "31"));
    take_events();
    const TaskModel edited = task_model;
    const std::vector<std::string> cells_edited = input_cells();
    // Without this, an edit that changed nothing would let the comparisons after the undo pass
    // without meaning. The check after press_on_row does the same for the operation.
    ASSERT_NE(cells_edited, cells_untouched);

    press_on_row(c.kind, c.op, c.row);
    ASSERT_NE(input_cells(), cells_edited);
    ASSERT_TRUE(gui::click(undo_buffer.undo_button));
    take_events();
    // The first undo must stop at the edited state. If the operation took several undo entries, or
    // shared one with the edit, this comparison or the one after the second undo would fail.
    EXPECT_EQ(task_difference::fields_that_differ(task_model, edited), "");
    EXPECT_EQ(input_cells(), cells_edited);

    ASSERT_TRUE(gui::click(undo_buffer.undo_button));
    take_events();
    EXPECT_EQ(task_difference::fields_that_differ(task_model, untouched), "");
    EXPECT_EQ(input_cells(), cells_untouched);
    EXPECT_EQ(undo_buffer.undo_count, 0);
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Corners, centres, radii and loads with finer digits than their cells
// show: an undone insertion or deletion gives every one of them back as it
// was, not as its cell showed it.
TEST_F(LoadAreaRows, AnUndoGivesBackTheDigitsTheCellsDoNotShow) {
  TaskModel& t = task_model;
  for (const RowCommand& c : undone_row_commands) {
    SCOPED_TRACE(c.name());
    give_task(3);
    for (int32_t a = 1; a <= 3; ++a) {
      // A different amount for each area, 0.0625, 0.125 and 0.1875, so that values given back to
      // the wrong area are noticed too. These amounts are exact in a float.
      const float fine = 0.0625f * static_cast<float>(a);
      for (const int32_t corner : {1, 2, 3, 4}) t.rect_corner_x[corner][a] += fine;
      t.circ_center_x[a] += fine;
      t.circ_radius[a] += fine;
      for (int32_t s = 1; s <= max_load_steps; ++s) {
        t.rect_load_v[a][s] += fine;
        t.circ_load_v[a][s] += fine;
      }
    }
    int32_t mode = 0;
    fill_input_widgets(mode);
    // Emptied after the fill, so that the click below has only the button's operation to take
    // back.
    empty_undo_buffer();
    // Copied from the task after the fill, not from the cells, which show rounded values;
    // fields_that_differ therefore notices a value restored from its cell text.
    const TaskModel before = task_model;
    const std::vector<std::string> cells = input_cells();

    press_on_row(c.kind, c.op, c.row);
    ASSERT_NE(input_cells(), cells);
    ASSERT_TRUE(gui::click(undo_buffer.undo_button));
    take_events();
    EXPECT_EQ(task_difference::fields_that_differ(task_model, before), "");
    EXPECT_EQ(input_cells(), cells);
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(LoadAreaRows, AFullTableTakesNoFurtherAreaAndMovesNothing) {
  for (const int32_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    // Both tables are filled to max_rect_input, so inserting at row 3 would have to push the last
    // area out.
    give_task(max_rect_input);
    give_isoline_list(kind, {2, 3});
    int32_t mode = 0;
    fill_input_widgets(mode);
    const TaskModel before = task_model;
    const std::vector<std::string> cells = input_cells();
    press_on_row(kind, insert, 3);
    EXPECT_EQ(task_difference::fields_that_differ(task_model, before), "");
    EXPECT_EQ(input_cells(), cells);
    // After a refused insertion the last row is selected, with a positive number for circles too,
    // unlike the selection of a circle's cell.
    EXPECT_EQ(program_state.selected_item, max_rect_input);
    EXPECT_EQ(undo_buffer.undo_count, 0);
  }
  // One box from each table; the row named in it is the last one.
  EXPECT_EQ(box_texts(), std::vector<std::string>(
                             2, "Eingabefehler: Die Zeile 50 wird verwendet, daher kann keine weitere eingefügt werden"));
}

TEST_F(LoadAreaRows, TheButtonsTakeTheRowOfTheirOwnTable) {
  give_task(3);
  const std::vector<std::string> rect_3 = area_row(1, 3);
  const std::vector<std::string> circ_1 = area_row(2, 1);
  // No row of either table is chosen: both buttons act on row 1, and one
  // undo gives the row back.
  const std::vector<std::string> rect_1 = area_row(1, 1);
  const std::vector<std::string> rect_2 = area_row(1, 2);
  // The identifier is posted without selecting a cell first. These cases have to come before the
  // selections below, which give both tables a chosen row.
  gui::post_identifier(delete_button(1) + select_id_offset, delete_button(1));
  take_events();
  EXPECT_EQ(count(1), 2);
  EXPECT_EQ(area_row(1, 1), rect_2);
  undo_last_change();
  EXPECT_EQ(count(1), 3);
  EXPECT_EQ(area_row(1, 1), rect_1);
  gui::post_identifier(insert_button(2) + select_id_offset, insert_button(2));
  take_events();
  EXPECT_EQ(area_row(2, 2), circ_1);
  // The insertion at row 1 moved circle 1 to row 2 and left row 1 empty, so the table counts no
  // area although the others are still there.
  EXPECT_EQ(count(2), 0);

  // The cell last acted on lies in the other table.
  ASSERT_TRUE(gui::select_cell(table(1), 1, 2));
  ASSERT_TRUE(gui::select_cell(table(2), 1, 3));
  take_events();
  // Table 2 was acted on last, with row 3 chosen there, but the button must take row 2 of its own
  // table. Rectangle 3 then moves up to row 2, and the circles stay as the earlier insertion left
  // them.
  ASSERT_TRUE(gui::click(delete_button(1)));
  take_events();
  EXPECT_EQ(count(1), 2);
  EXPECT_EQ(area_row(1, 2), rect_3);
  EXPECT_EQ(area_row(2, 2), circ_1);
}

}  // namespace
