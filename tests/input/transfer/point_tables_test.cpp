// Page "Auswertung": calculation points, isoline settings and sections read
// into the task; point and isoline rows inserted and deleted.
#include "input/transfer/point_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/undo_buffer.h"
#include "forms/cell_choice_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// References to the global widget sets, so a test sees the ids they hold while it runs, not a copy
// taken at static initialisation.
const EvaluationPageWidgets& page = evaluation_page_widgets;
const CellChoiceWidgets& choices = cell_choice_widgets;

// The id must belong to an existing widget, since the result of the lookup is dereferenced at
// once.
int32_t chosen(int32_t combo) { return gui::find_widget(combo)->chosen; }

// Every cell text and combo choice of rows 1..rows of a table.
std::vector<std::string> table_rows(int32_t table, int32_t rows, int32_t columns) {
  // Filled row by row: column c of row r lies at index columns * (r - 1) + c - 1. The row
  // comparisons further down depend on this order.
  std::vector<std::string> shown;
  for (int32_t r = 1; r <= rows; ++r)
    for (int32_t c = 1; c <= columns; ++c) {
      std::string cell = gui::cell_text(table, c, r);
      // A cell with a combo also carries its chosen entry: an empty text over entry 0 gives "#0".
      // So a comparison notices a combo that moved while its text did not, or the other way round.
      if (const int32_t combo = gui::cell_attribs(table, c, r).cell_widget; combo != 0)
        // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
        cell.append(1, '#').append(std::to_string(chosen(combo)));
      shown.push_back(cell);
    }
  return shown;
}

// Starts from an empty task, no undo entries and an unmodified input. The base is constructed
// first, so these resets have the last word over whatever it sets up.
struct Evaluation : transfer_fixture::Program {
  Evaluation() {
    // The task is a global and would carry its points from one fixture into the next. The blank
    // one is built once and copied over it each time.
    static const TaskModel blank{};
    task_model = blank;
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
  }
  // A failed ASSERT leaves only this helper and the test runs on, so the message names table,
  // column and row to find the call by.
  void type(int32_t table, int32_t column, int32_t row, const std::string& text) {
    ASSERT_TRUE(gui::type_cell(table, column, row, text)) << table << " " << column << " " << row;
  }
  void choose(int32_t combo, int32_t n) { ASSERT_TRUE(gui::choose_entry(combo, n)); }
  // The tests pass 1 after editing points, 2 after isoline settings and 3 after sections.
  void read(int32_t mode) { read_point_tables(mode); }
  // A point as the user enters it.
  void type_point(int32_t row, const std::string& x, const std::string& y, int32_t result = 0,
                  int32_t graphic = 0, const std::string& step = "") {
    type(page.point_table, 1, row, x);
    type(page.point_table, 2, row, y);
    // A 0 leaves the combo as it stands, which lets a test retype only the coordinates of a listed
    // point.
    if (result > 0) choose(choices.point_result_combos[row], result);
    if (graphic > 0) choose(choices.point_graphic_combos[row], graphic);
    // Typed even when empty: a call without a step blanks column 5 of the row.
    type(page.point_table, 5, row, step);
  }
  void type_isoline(int32_t row, const std::string& rect, const std::string& circ, const std::string& step,
                    int32_t kind, const std::string& lines) {
    type(page.isoline_table, 1, row, rect);
    type(page.isoline_table, 2, row, circ);
    type(page.isoline_table, 3, row, step);
    choose(choices.isoline_kind_combos[row], kind);
    type(page.isoline_table, 5, row, lines);
  }
  // The user puts the cursor into a row of the table, then works in
  // another table before pressing a row button.
  void put_cursor(int32_t table, int32_t row) {
    ASSERT_TRUE(gui::select_cell(table, 2, row));
    // The cursor ends in the other table, so a row command has to find its row from the current
    // cell its own table remembers, not from the table used last.
    ASSERT_TRUE(gui::select_cell(table == page.point_table ? page.isoline_table : page.point_table, 1, 1));
  }
  // Points 1..n, each told apart, read as the page reads them, with
  // nothing to undo; what rows 1..n + 1 show.
  std::vector<std::string> enter_points(int32_t n) {
    // Row 3 becomes x 3, y 30, result 3 % 2 + 1 = 2, graphic 3 % 4 + 1 = 4, step 3. Even rows get
    // result 1, for which the read sets the graphic back to 1: row 2 is typed with graphic 3 and
    // comes back with 1.
    for (int32_t r = 1; r <= n; ++r)
      type_point(r, std::to_string(r), std::to_string(10 * r), r % 2 + 1, r % 4 + 1, std::to_string(r));
    // The read comes before the two resets, so that neither its undo entries nor its modified flag
    // count towards what a test does afterwards.
    read(1);
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
    // One row beyond the list is included, which gives the snapshot of a list of 5 the same 30
    // texts as the list of 6 after an insertion.
    return table_rows(page.point_table, n + 1, 5);
  }
  // What the page handler does after a row command.
  void reread(int32_t mode) {
    // With recording off, the entries of the row command stay the last change, and a single
    // undo_last_change() still takes back the command itself.
    undo_buffer.undo_suppressed = 1;
    read(mode);
    undo_buffer.undo_suppressed = 0;
  }
};

// In a newly typed list the origin is accepted only in row 1 and only if row 2 lies off it. So
// (0,0), (2,2) gives 2 points, while (0,0), (0,0), (3,3) gives none, and (5,0), (0,0), (3,3) stops
// after the first.
TEST(PointTable, PointsCountWhileXOrYIsNotZero) {
  const struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;
    int32_t count;
  } cases[] = {
      // Kept although row 1 alone: dropping it would lose the point on save.
      {"a point on the y axis alone", {{"0", "5"}}, 1},
      {"a point on the y axis before another", {{"0", "5"}, {"3", "3"}}, 2},
      {"a point at the origin before another", {{"0", "0"}, {"2", "2"}}, 2},
      {"the origin before a point on the y axis", {{"0", "0"}, {"0", "5"}}, 2},
      {"the origin alone is an empty table", {{"0", "0"}}, 0},
      {"the origin twice ends the list at row 2", {{"0", "0"}, {"0", "0"}, {"3", "3"}}, 0},
      {"the origin in row 2 ends the list", {{"5", "0"}, {"0", "0"}, {"3", "3"}}, 1},
      {"rows after a gap are not read", {{"5", "0"}, {"", ""}, {"3", "3"}}, 1},
      {"three points", {{"1", "1"}, {"-2", "0"}, {"0", "-3"}}, 3},
  };
  for (const Case& c : cases) {
    // A fixture for each case, so that the task and the undo list start empty again and no earlier
    // list makes an origin row count as listed.
    Evaluation p;
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      p.type_point(static_cast<int32_t>(r) + 1, c.rows[r].first, c.rows[r].second);
    p.read(1);
    EXPECT_EQ(task_model.point_count, c.count) << c.name;
    if (c.count > 0) {
      // After a read that finds points, the selected item is the row behind the list: 3 points
      // give 4.
      EXPECT_EQ(program_state.selected_item, c.count + 1) << c.name;
    }
  }
}

// A point of the list may lie at the origin; a row of the list whose two
// cells are emptied ends it, and a row after the list still needs a point
// off the origin. One undo gives the list back as it was.
TEST(PointTable, AListedPointStaysAtTheOriginUntilItsCellsAreEmptied) {
  const struct Case {
    const char* name;
    int32_t row;
    const char *x, *y;
    int32_t count;
  } cases[] = {
      {"row 2 at the origin", 2, "0", "0", 3},
      {"the last row at the origin", 3, "0", "0", 3},
      {"row 2 emptied", 2, "", "", 1},
      {"the last row emptied", 3, "", "", 2},
      {"the origin after the list", 4, "0", "0", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Evaluation p;
    p.enter_points(3);
    p.type(page.point_table, 1, c.row, c.x);
    p.type(page.point_table, 2, c.row, c.y);
    p.read(1);
    EXPECT_EQ(task_model.point_count, c.count);
    undo_last_change();
    EXPECT_EQ(task_model.point_count, 3);
    // The count is 3 before and after in the origin cases, so only the coordinates show that the
    // undo took the typed zeros back. Point i was entered with x = i, hence point 2 must hold 2
    // again.
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(task_model.point_x[i], static_cast<float>(i)) << i;
  }

  // The origin last: a deletion before it, a point typed after it and its
  // cells emptied, each undone, give the same three points.
  Evaluation p;
  p.enter_points(3);
  p.type_point(3, "0", "0");
  p.read(1);
  ASSERT_EQ(task_model.point_count, 3);
  p.put_cursor(page.point_table, 1);
  delete_point_row();
  p.reread(1);
  // The origin has moved from row 3 to row 2, a place where a newly typed list would end. It still
  // counts, because the deletion lowered the count to 2 and the read takes the row as listed.
  EXPECT_EQ(task_model.point_count, 2);
  undo_last_change();
  EXPECT_EQ(task_model.point_count, 3);
  EXPECT_EQ(task_model.point_x[1], 1.0f);
  // Only x is typed, and y stays blank: one coordinate off zero is enough for a row behind the
  // list to join it.
  p.type(page.point_table, 1, 4, "7");
  p.read(1);
  EXPECT_EQ(task_model.point_count, 4);
  undo_last_change();
  EXPECT_EQ(task_model.point_count, 3);
  // The undo has to shorten the list by row 4 alone. If it judged row 3 by its zeros, the point at
  // the origin would go with it.
  EXPECT_EQ(task_model.point_x[3], 0.0f);
  EXPECT_EQ(task_model.point_y[3], 0.0f);
  p.type_point(3, "", "");
  p.read(1);
  EXPECT_EQ(task_model.point_count, 2);
  undo_last_change();
  EXPECT_EQ(task_model.point_count, 3);
}

TEST(PointTable, ASettlementAtTheSurfaceHasNoGraphic) {
  Evaluation p;
  p.type_point(1, "1", "2", 2, 3, "1");
  p.read(1);
  const TaskModel& t = task_model;
  EXPECT_EQ(t.point_result_kind[1], 2);
  EXPECT_EQ(t.point_graphic_kind[1], 3);
  EXPECT_EQ(t.point_load_step[1], 1);
  EXPECT_EQ(gui::cell_text(page.point_table, 3, 1), "  Verlauf in die Tiefe");
  EXPECT_EQ(gui::cell_text(page.point_table, 4, 1), " Setzungsdiff. in Streifen");
  const std::vector<std::string> before = table_rows(page.point_table, 1, 5);

  // Entry 1 is the settlement at the surface only. The read then resets the graphic from 3 to 1 in
  // three places, the task, the combo and the cell text, and they have to agree.
  p.choose(choices.point_result_combos[1], 1);
  p.read(1);
  EXPECT_EQ(t.point_graphic_kind[1], 1);
  EXPECT_EQ(chosen(choices.point_graphic_combos[1]), 1);
  EXPECT_EQ(gui::cell_text(page.point_table, 3, 1), "  nur Setzung an der GOK");
  EXPECT_EQ(gui::cell_text(page.point_table, 4, 1), " keine Graphik");
  // The user changed only the result and the program changed the graphic, yet one undo must bring
  // back both, combos included.
  undo_last_change();
  EXPECT_EQ(table_rows(page.point_table, 1, 5), before);
}

TEST(PointTable, TheRowAfterAShortenedListLosesItsChoiceTextsOnce) {
  Evaluation p;
  p.type_point(1, "1", "1", 2, 2);
  p.type_point(2, "2", "2", 2, 4);
  p.read(1);
  ASSERT_EQ(task_model.point_count, 2);
  p.type(page.point_table, 1, 2, "");
  // Only the coordinates are emptied here. The texts of columns 3 and 4 are left over from the
  // point that was in row 2, and it is the read that has to blank them.
  p.type(page.point_table, 2, 2, "");
  p.read(1);
  EXPECT_EQ(task_model.point_count, 1);
  EXPECT_EQ(program_state.selected_item, 2);
  EXPECT_EQ(gui::cell_text(page.point_table, 3, 2), "");
  EXPECT_EQ(gui::cell_text(page.point_table, 4, 2), "");
  // Reading again finds nothing changed.
  const int32_t entries = undo_buffer.undo_count;
  // Row 2 is already blank now. Clearing it a second time would add an undo entry behind which
  // nothing visible changes.
  p.read(1);
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_EQ(gui::cell_text(page.point_table, 3, 2), "");
}

TEST(PointTable, ANumberTheFieldCannotHoldKeepsThePoint) {
  Evaluation p;
  p.type_point(1, "4", "5");
  p.read(1);
  // Two separators make this no number. The read keeps the stored 4, writes it back into the cell
  // and shows one box; the cell must not pass for an emptied one, which would end the list.
  p.type(page.point_table, 1, 1, "1,5,0");
  p.read(1);
  EXPECT_EQ(task_model.point_x[1], 4.0f);
  EXPECT_EQ(task_model.point_count, 1);
  EXPECT_EQ(gui::cell_value(page.point_table, 1, 1), 4.0);
  ASSERT_EQ(p.responder.boxes().size(), 1u);
  EXPECT_EQ(p.responder.boxes()[0].title, "Eingabefehler");
}

// The count is the last row with a positive step before the first step of 0. Steps 1, -1, 2 give
// 3, with the -1 kept inside the list; 1, -1 gives 1, though the -1 is still stored. With 0, 2 the
// read stops in row 1, so the second step stays 0.
TEST(SectionTables, SectionsCountWithALoadStepAndEndAtStepZero) {
  const struct Case {
    const char* name;
    std::vector<const char*> steps;
    int32_t count;
    int32_t second_step;  // as read
  } cases[] = {
      {"a negative step is read, not counted, and ends nothing", {"1", "-1", "2"}, 3, -1},
      {"a negative step last", {"1", "-1"}, 1, -1},
      {"a coordinate with step 0 ends the list", {"0", "2"}, 0, 0},
  };
  for (const Case& c : cases) {
    Evaluation p;
    int32_t row = 0;
    for (const char* step : c.steps) {
      ++row;
      // Both section tables get the same rows, so the two counts must agree; only the y sections
      // have a kind to choose as well.
      for (const int32_t table : {page.section_x_table, page.section_y_table}) {
        p.type(table, 1, row, "7.5");
        p.type(table, 2, row, step);
      }
      p.choose(choices.section_y_kind_combos[row], 5);
    }
    p.read(3);
    EXPECT_EQ(task_model.section_x_count, c.count) << c.name;
    EXPECT_EQ(task_model.section_y_count, c.count) << c.name;
    EXPECT_EQ(task_model.section_x_load_step[2], c.second_step) << c.name;
    if (c.count > 0) {
      EXPECT_EQ(task_model.section_y_value_kind[1], 5) << c.name;
    }
  }
}

TEST(IsolineTable, AKindWithoutAreasKeepsTheStoredListsAndTheStiffnessIsRead) {
  Evaluation p;
  TaskModel& t = task_model;
  // No load areas: the area lists are not read.
  t.isoline_rect_count[1] = 2;
  // The first index is the place within the list, the second the isoline setting: setting 1 lists
  // areas 3 and 4.
  t.isoline_rect_areas[1][1] = 3;
  t.isoline_rect_areas[2][1] = 4;
  p.type_isoline(1, "9", "", "2", 2, "5");
  p.choose(page.stiffness_combo, 2);
  p.read(2);
  EXPECT_EQ(t.load_area_stiffness, 2);
  EXPECT_EQ(t.isoline_count, 1);
  EXPECT_EQ(t.isoline_rect_count[1], 2);
  EXPECT_EQ(t.isoline_rect_areas[2][1], 4);
  EXPECT_EQ(t.isoline_load_step[1], 2);
  EXPECT_EQ(t.isoline_settlement_kind[1], 2);
  EXPECT_EQ(t.isoline_line_count[1], 5);
  EXPECT_EQ(gui::cell_text(page.isoline_table, 4, 1), " Gesamtsetz.");
  // An area number typed alone stays the text the area lists read.
  EXPECT_EQ(gui::cell_text(page.isoline_table, 1, 1), "9");
}

// Writing the same list otherwise is no change of the task; a shorter list
// is one, or the exit would let it go unsaved.
TEST(IsolineTable, AShorterAreaListMarksTheInputModifiedTheSameListOtherwiseDoesNot) {
  Evaluation p;
  // With a count of 0 the area texts would not be read at all, and the three areas of "1-3" must
  // exist in the task.
  task_model.rect_area_count = 3;
  p.type_isoline(1, "1-3", "", "1", 2, "5");
  p.read(2);
  ASSERT_EQ(task_model.isoline_rect_count[1], 3);
  // Cleared after the first read, so that the flag tells only about the two rewrites below.
  program_state.input_modified = 0;
  p.type(page.isoline_table, 1, 1, "1,2,3");
  p.read(2);
  EXPECT_EQ(program_state.input_modified, 0);
  p.type(page.isoline_table, 1, 1, "1-2");
  p.read(2);
  EXPECT_EQ(task_model.isoline_rect_count[1], 2);
  // The place freed by the shorter list is set to 0; area 3 must not linger behind the count of 2.
  EXPECT_EQ(task_model.isoline_rect_areas[3][1], 0);
  EXPECT_EQ(program_state.input_modified, 1);
}

TEST(PointRows, InsertDoublesTheCurrentRowAndOneUndoTakesItBack) {
  Evaluation p;
  const std::vector<std::string> before = p.enter_points(5);

  p.put_cursor(page.point_table, 3);
  insert_point_row();
  // The command raises the count itself, before any read; the read after it must then find the
  // same 6 points.
  EXPECT_EQ(task_model.point_count, 6);
  p.reread(1);
  EXPECT_EQ(task_model.point_count, 6);
  const std::vector<std::string> after = table_rows(page.point_table, 6, 5);
  ASSERT_EQ(after.size(), before.size());
  // Cuts one row of five texts out of the flat list; row 3 is the range from index 10 up to, but
  // not including, 15.
  const auto row = [](const std::vector<std::string>& rows, int32_t r) {
    return std::vector<std::string>(rows.begin() + 5 * (r - 1), rows.begin() + 5 * r);
  };
  EXPECT_EQ(row(after, 3), row(before, 3));
  EXPECT_EQ(row(after, 4), row(before, 3));
  EXPECT_EQ(row(after, 6), row(before, 5));
  EXPECT_EQ(chosen(choices.point_graphic_combos[6]), 5 % 4 + 1);
  // Each row keeps its own combo. Had the cell attributes moved down along with the contents, row
  // 6 would now point to the combo of row 5.
  EXPECT_EQ(gui::cell_attribs(page.point_table, 4, 6).cell_widget, choices.point_graphic_combos[6]);
  EXPECT_EQ(task_model.point_x[4], 3.0f);
  int32_t column = 0, current = 0, columns = 0, rows = 0;
  GMENQARRAYCELLS(page.point_table, column, current, columns, rows);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(program_state.input_modified, 1);

  undo_last_change();
  EXPECT_EQ(table_rows(page.point_table, 6, 5), before);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

// A row after the end of the list holds no point to double; what the user
// typed after a gap stays as it is.
TEST(PointRows, InsertAfterTheListKeepsTheRowsTypedThere) {
  Evaluation p;
  p.enter_points(2);
  p.type_point(4, "7", "7");
  p.type_point(5, "8", "8");
  p.put_cursor(page.point_table, 4);
  // Row 4 lies behind the list of 2, and the points typed there were never read. The command must
  // leave them, the count and the undo list alone.
  insert_point_row();
  EXPECT_EQ(task_model.point_count, 2);
  EXPECT_EQ(gui::cell_value(page.point_table, 1, 4), 7.0);
  EXPECT_EQ(gui::cell_value(page.point_table, 1, 5), 8.0);
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST(PointRows, DeleteMovesTheLaterRowsUpAndOneUndoTakesItBack) {
  Evaluation p;
  const std::vector<std::string> before = p.enter_points(3);

  // The cursor after the list: nothing to delete.
  p.put_cursor(page.point_table, 5);
  delete_point_row();
  EXPECT_EQ(task_model.point_count, 3);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);

  p.put_cursor(page.point_table, 2);
  delete_point_row();
  p.reread(1);
  EXPECT_EQ(task_model.point_count, 2);
  EXPECT_EQ(gui::cell_value(page.point_table, 1, 2), 3.0);
  // The point of row 3 brings its graphic 4 along; the deleted row 2 had graphic 1, so a combo
  // left in place would show.
  EXPECT_EQ(chosen(choices.point_graphic_combos[2]), 3 % 4 + 1);
  for (int32_t c = 1; c <= 5; ++c) EXPECT_EQ(gui::cell_text(page.point_table, c, 3), "") << c;
  EXPECT_EQ(chosen(choices.point_result_combos[3]), 0);

  undo_last_change();
  EXPECT_EQ(table_rows(page.point_table, 4, 5), before);
}

TEST(IsolineRows, RowsMoveWithTheirAreaTextsAndOneUndoTakesThemBack) {
  Evaluation p;
  p.type_isoline(1, "1-3,7", "A", "1", 1, "8");
  p.type_isoline(2, "2", "", "2", 2, "12");
  // Both counts are set before the read, because the area texts are read only if the task has such
  // areas; 7 is the highest number in "1-3,7".
  task_model.rect_area_count = 7;
  task_model.circ_area_count = 2;
  p.read(2);
  ASSERT_EQ(task_model.isoline_count, 2);
  undo_buffer.undo_count = 0;
  const std::vector<std::string> before = table_rows(page.isoline_table, 3, 5);

  p.put_cursor(page.isoline_table, 1);
  insert_isoline_row();
  EXPECT_EQ(task_model.isoline_count, 3);
  const std::vector<std::string> doubled = table_rows(page.isoline_table, 3, 5);
  for (int32_t c = 0; c < 5; ++c) {
    // Offset 5 is row 2, which must repeat the old row 1, and offset 10 is row 3, which must hold
    // the old row 2. Comparing texts shows that "1-3,7" moves as it is written.
    EXPECT_EQ(doubled[static_cast<std::size_t>(5 + c)], before[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(doubled[static_cast<std::size_t>(10 + c)], before[static_cast<std::size_t>(5 + c)]) << c;
  }
  undo_last_change();
  EXPECT_EQ(table_rows(page.isoline_table, 3, 5), before);

  // The only setting deleted leaves blank area texts and zeros.
  task_model.isoline_count = 1;
  p.put_cursor(page.isoline_table, 1);
  delete_isoline_row();
  EXPECT_EQ(task_model.isoline_count, 0);
  // The table still holds further settings below, but with a count of 1 none of them moves up into
  // row 1. "#0" is an empty kind text over a combo at entry 0.
  EXPECT_EQ(table_rows(page.isoline_table, 1, 5), (std::vector<std::string>{"", "", "0", "#0", "0"}));
}

TEST(PointAndIsolineRows, AFullTableTakesNoFurtherRow) {
  const struct Case {
    const char* name;
    // A pointer to member lets one loop set and check either count; TaskModel derives from
    // TaskIntegers, so it can be applied to the task directly.
    int32_t TaskIntegers::*count;
    int32_t limit;
    void (*insert)();
    const char* text;
  } cases[] = {
      {"points", &TaskIntegers::point_count, 100, insert_point_row,
       "Die Zeile100 wird verwendet, daher kann keine weitere eingefügt werden"},
      {"isolines", &TaskIntegers::isoline_count, 10, insert_isoline_row,
       "Die Zeile 10 wird verwendet, daher kann keine weitere eingefügt werden"},
  };
  for (const Case& c : cases) {
    Evaluation p;
    // Only the count is raised and the table rows stay empty, so the refusal has to go by the
    // count. The expression reads as task_model.*(c.count).
    task_model.*c.count = c.limit;
    c.insert();
    EXPECT_EQ(task_model.*c.count, c.limit) << c.name;
    EXPECT_EQ(undo_buffer.undo_count, 0) << c.name;
    ASSERT_EQ(p.responder.boxes().size(), 1u) << c.name;
    EXPECT_EQ(p.responder.boxes()[0].title, "Eingabefehler") << c.name;
    // The row number takes three places in the message, hence "Zeile100" without a blank but
    // "Zeile 10" with one.
    EXPECT_EQ(p.responder.boxes()[0].text, c.text) << c.name;
  }
}

TEST(PointRows, OneUndoGivesBackTheTaskBefore) {
  for (const bool insert : {true, false}) {
    transfer_fixture::Program program;
    transfer_fixture::load_example_task();
    // Adds three points behind those of the example, which makes sure that row 2 lies inside the
    // list and has a row after it to move. The count in the loop condition stays fixed, as nothing
    // is read until the loop is done.
    for (int32_t r = task_model.point_count + 1; r <= task_model.point_count + 3; ++r) {
      ASSERT_TRUE(gui::type_cell(page.point_table, 1, r, std::to_string(r)));
      ASSERT_TRUE(gui::type_cell(page.point_table, 2, r, "4.25"));
      ASSERT_TRUE(gui::choose_entry(choices.point_result_combos[r], 2));
      ASSERT_TRUE(gui::choose_entry(choices.point_graphic_combos[r], 4));
    }
    int32_t mode = 1;
    read_point_tables(mode);
    ASSERT_GE(task_model.point_count, 3);
    // A copy made after the read, so it includes the three typed points; the command and the undo
    // then work on the global task alone.
    const auto saved = std::make_unique<TaskModel>(task_model);
    const TaskModel& before = *saved;
    ASSERT_TRUE(gui::select_cell(page.point_table, 1, 2));
    insert ? insert_point_row() : delete_point_row();
    undo_buffer.undo_suppressed = 1;
    read_point_tables(mode);
    undo_buffer.undo_suppressed = 0;

    undo_last_change();
    const TaskModel& t = task_model;
    ASSERT_EQ(t.point_count, before.point_count) << insert;
    for (int32_t i = 1; i <= t.point_count; ++i) {
      EXPECT_EQ(t.point_x[i], before.point_x[i]) << i;
      EXPECT_EQ(t.point_y[i], before.point_y[i]) << i;
      EXPECT_EQ(t.point_result_kind[i], before.point_result_kind[i]) << i;
      EXPECT_EQ(t.point_graphic_kind[i], before.point_graphic_kind[i]) << i;
      EXPECT_EQ(t.point_load_step[i], before.point_load_step[i]) << i;
    }
  }
}

}  // namespace
