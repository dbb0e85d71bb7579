// The triangle table and the two load-area tables read into the task, and
// the row titles of the soil-improvement dialogs.
#include "input/transfer/area_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/grid_rows.h"
#include "forms/cell_choice_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using Row = std::vector<double>;

// Streams write six significant digits by default, so row values must not need more: 198.5 becomes
// "198.5".
std::string number_text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Types the values of a row into columns 1, 2, ... as the user would.
void type_row(int32_t table, int32_t row, const Row& values) {
  // An empty row types nothing and leaves its table row as it was, which is how the cases make
  // gaps. A failed assertion leaves only this helper; the calling test goes on.
  for (std::size_t c = 0; c < values.size(); ++c)
    ASSERT_TRUE(gui::type_cell(table, static_cast<int32_t>(c) + 1, row, number_text(values[c])));
}

// An empty task in the program as the start-up leaves it, nothing to undo.
struct Tables {
  // Constructed before the constructor body runs, so the resets there apply to what starting the
  // program left in the task, the undo buffer and the program state.
  transfer_fixture::Program program;
  Tables() {
    task_model = TaskModel{};
    task_model.z_mode = 1;
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
    program_state.selected_item = 0;
  }
  // Levels shown as elevations above a ground surface at 200 m.
  void show_elevations() const {
    // With this setting a cell holds the ground elevation minus the depth, so 195 typed in the
    // table means a depth of 5 m.
    task_model.z_mode = 2;
    task_model.ground_elevation = 200.0f;
  }
  int32_t rect_table() const { return load_areas_page_widgets.rect_area_table; }
  int32_t circ_table() const { return load_areas_page_widgets.circ_area_table; }
  // Copies the entries in use, which lie at 1 to undo_count, so the result does not change with
  // later reads.
  std::vector<UndoEntry> entries() const {
    std::vector<UndoEntry> out;
    for (int32_t k = 1; k <= undo_buffer.undo_count; ++k) out.push_back(undo_buffer.undo_entries[k]);
    return out;
  }
  // The distinct group numbers: a size of one means that all recorded changes belong to the same
  // group.
  std::set<int32_t> groups() const {
    std::set<int32_t> out;
    for (const UndoEntry& e : entries()) out.insert(e.undo_group);
    return out;
  }
  // Joins title and text of the error boxes and leaves out boxes of other kinds.
  std::vector<std::string> error_boxes() const {
    std::vector<std::string> out;
    for (const auto& box : program.responder.boxes())
      if (box.kind == gui::BoxKind::error) out.push_back(box.title + ": " + box.text);
    return out;
  }
};

TEST(AreaTables, TrianglesCountUpToTheFirstEmptyRowEachCellItsOwnUndoEntry) {
  Tables tables;
  const int32_t table = mesh_page_widgets.triangle_table;
  type_row(table, 1, {1, 2, 3});
  type_row(table, 2, {0, 0, 5});  // a single profile number makes a triangle
  type_row(table, 4, {4, 5, 6});  // below the empty row 3
  // This differs from both the 4 typed in that row and from zero, so reading the row or clearing
  // it would be noticed.
  task_model.triangle_profile_1[4] = 9;
  read_mesh_table();
  EXPECT_EQ(task_model.triangle_count, 2);
  EXPECT_EQ(task_model.triangle_profile_3[2], 5);
  EXPECT_EQ(task_model.triangle_profile_1[4], 9) << "rows below the end are not read";
  // A changed table moves the selection to the row after the last triangle, here 2 + 1.
  EXPECT_EQ(program_state.selected_item, 3);
  // Three cells of row 1 and one of row 2 changed. The zeros typed in row 2 equal what the task
  // already holds and record nothing.
  EXPECT_EQ(tables.entries().size(), 4u);
  EXPECT_EQ(tables.groups(), std::set<int32_t>{0});
  EXPECT_EQ(program_state.input_modified, 1);

  // Set to a value other than count + 1, so that a selection moved by the second read would show.
  program_state.selected_item = 1;
  read_mesh_table();
  EXPECT_EQ(tables.entries().size(), 4u) << "an unchanged table records nothing";
  EXPECT_EQ(program_state.selected_item, 1);
}

TEST(AreaTables, RowsThatHoldDataCount) {
  struct Case {
    const char* what;
    bool circles;
    std::vector<Row> rows;
    int32_t count;
  };
  // Rectangle columns are x and y of corners 1, 2 and 4. In the first case corner 3 comes out as x
  // = 10 - 10 + 0 = 0 and y = 0 - 10 + 10 = 0, and the row must still count. One coordinate off
  // zero is enough for a rectangle; a circle needs a radius or a centre off the origin. With all
  // fifty rows in use there is no empty row to end the list.
  const std::vector<Case> cases = {
      {"corner 3 at the origin", false, {{10, 10, 0, 10, 10, 0}, {1, 1, 2, 1, 1, 2}}, 2},
      {"only corner 2 off the origin", false, {{0, 0, 5, 0, 0, 0}}, 1},
      {"an empty first row", false, {{0, 0, 0, 0, 0, 0}, {1, 1, 2, 1, 1, 2}}, 0},
      {"an empty middle row", false, {{1, 1, 2, 1, 1, 2}, {}, {1, 1, 2, 1, 1, 2}}, 1},
      {"all fifty rows", false, std::vector<Row>(50, Row{1, 1, 2, 1, 1, 2}), 50},
      {"a circle centred at the origin", true, {{0, 0, 5}, {3, 3, 1}}, 2},
      {"a circle without radius off the origin", true, {{3, 0, 0}}, 1},
      {"an empty first circle row", true, {{0, 0, 0}, {3, 3, 1}}, 0},
      {"an empty middle circle row", true, {{1, 1, 1}, {}, {2, 2, 2}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so counts and areas of the previous one are gone from the task.
    Tables tables;
    const int32_t table = c.circles ? tables.circ_table() : tables.rect_table();
    for (std::size_t r = 0; r < c.rows.size(); ++r) type_row(table, static_cast<int32_t>(r) + 1, c.rows[r]);
    c.circles ? read_circ_area_table() : read_rect_area_table();
    EXPECT_EQ(c.circles ? task_model.circ_area_count : task_model.rect_area_count, c.count);
  }
}

TEST(AreaTables, CellsGoIntoTheirFieldsLevelsAsShownAndCorner3Derived) {
  Tables tables;
  tables.show_elevations();
  type_row(tables.rect_table(), 1, {1, 2, 11, 2, 1, 7, 195, 7.9, -2.5});
  type_row(tables.circ_table(), 1, {3, 4, 2.5, 198.5, 7.9, -2.5});
  read_rect_area_table();
  read_circ_area_table();
  const TaskModel& t = task_model;
  EXPECT_EQ((std::vector<float>{t.rect_corner_x[1][1], t.rect_corner_y[1][1], t.rect_corner_x[2][1],
                                t.rect_corner_y[2][1], t.rect_corner_x[4][1], t.rect_corner_y[4][1]}),
            (std::vector<float>{1, 2, 11, 2, 1, 7}));
  // The table has no columns for corner 3; it follows from the others as x = 1 - 1 + 11 = 11 and y
  // = 7 - 2 + 2 = 7.
  EXPECT_EQ(t.rect_corner_x[3][1], 11.0f);
  EXPECT_EQ(t.rect_corner_y[3][1], 7.0f);
  // The shown elevation 195 is stored as the depth 200 - 195 = 5; for the circle below, 198.5
  // becomes 1.5.
  EXPECT_EQ(t.rect_level[1], 5.0f);
  // Division counts are cut towards zero and not rounded: 7.9 gives 7 and -2.5 gives -2.
  EXPECT_EQ(t.rect_divisions_12[1], 7);
  EXPECT_EQ(t.rect_divisions_14[1], -2);
  EXPECT_EQ((std::vector<float>{t.circ_center_x[1], t.circ_center_y[1], t.circ_radius[1]}),
            (std::vector<float>{3, 4, 2.5}));
  EXPECT_EQ(t.circ_level[1], 1.5f);
  EXPECT_EQ(t.circ_divisions_radial[1], 7) << "du: rings";
  EXPECT_EQ(t.circ_divisions_around[1], -2) << "dr: rays";
}

TEST(AreaTables, TablesAsFilledReadBackUnchangedAndRecordNothing) {
  Tables tables;
  tables.show_elevations();
  TaskModel& t = task_model;
  t.rect_area_count = t.circ_area_count = 1;
  // Depths whose elevations do not convert back to the same 4-byte number;
  // the empty row after each table's last area shows no elevation.
  t.rect_level[1] = 0.1f;
  t.circ_level[1] = 0.3f;
  // Precondition of the test: 4-byte numbers near 200 lie about 0.000015 apart, so the way to an
  // elevation and back loses digits of 0.1. If the two were equal, a read that converts and
  // compares carelessly would pass unnoticed.
  ASSERT_NE(200.0f - (200.0f - 0.1f), 0.1f);
  const std::vector<float> rect = {1.005f, 2, 11, 2, 1, 7.123f};
  for (std::size_t c = 0; c < 6; ++c) {
    // Maps the six columns in pairs to corners 1, 2 and 4; the even and odd index of a pair then
    // picks x or y. Index 4 is therefore x of corner 4.
    const auto corner = std::vector<std::size_t>{1, 2, 4}[c / 2];
    (c % 2 == 0 ? t.rect_corner_x : t.rect_corner_y)[corner][1] = rect[c];
    // The cells are set directly from the 4-byte values and not typed as text, so they hold
    // exactly what the task holds.
    GMSETCELLSETTING(tables.rect_table(), static_cast<int32_t>(c) + 1, 1, static_cast<double>(rect[c]));
  }
  GMSETCELLSETTING(tables.rect_table(), 7, 1, static_cast<double>(200.0f - t.rect_level[1]));
  t.circ_center_x[1] = 3;
  t.circ_radius[1] = 2;
  GMSETCELLSETTING(tables.circ_table(), 1, 1, 3.0);
  GMSETCELLSETTING(tables.circ_table(), 3, 1, 2.0);
  GMSETCELLSETTING(tables.circ_table(), 4, 1, static_cast<double>(200.0f - t.circ_level[1]));
  // One area in each table would move the selection to 2 if a change were seen, so 7 tells the
  // outcomes apart.
  program_state.selected_item = 7;
  // The second pass shows that the first did not disturb the cells or the task in a way that a
  // later read takes for a change.
  for (int pass = 0; pass < 2; ++pass) {
    read_rect_area_table();
    read_circ_area_table();
  }
  EXPECT_EQ(t.rect_level[1], 0.1f);
  EXPECT_EQ(t.circ_level[1], 0.3f);
  EXPECT_EQ(t.rect_corner_x[1][1], 1.005f);
  EXPECT_EQ(t.rect_corner_y[4][1], 7.123f);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(program_state.selected_item, 7);
}

TEST(AreaTables, UnloadingTogglesOfEveryStepPageFollowTheAreaCount) {
  struct Kind {
    bool circles;
    Row row;
  };
  for (const Kind& kind : {Kind{false, {1, 1, 2, 1, 1, 2}}, Kind{true, {5, 5, 1}}}) {
    SCOPED_TRACE(kind.circles ? "circles" : "rectangles");
    Tables tables;
    const int32_t table = kind.circles ? tables.circ_table() : tables.rect_table();
    const auto& unload = kind.circles ? load_step_page_widgets.circ_unload_table
                                      : load_step_page_widgets.rect_unload_table;
    const auto& toggles = kind.circles ? cell_choice_widgets.circ_unload_toggles
                                       : cell_choice_widgets.rect_unload_toggles;
    // The load table of one step page stands in for the ten; the toggles are checked on every
    // page.
    const int32_t step_7_loads = (kind.circles ? load_step_page_widgets.circ_load_table
                                               : load_step_page_widgets.rect_load_table)[7];
    auto look = [](int32_t t, int32_t row) { return gui::cell_attribs(t, 1, row).background_colour; };
    auto read = [&] { kind.circles ? read_circ_area_table() : read_rect_area_table(); };
    // Row i of each unloading table must carry its own toggle up to the area count and none below
    // it. Both the added toggles and the removed ones are covered, because all fifty rows are
    // checked.
    auto expect_toggles_in_rows = [&](int32_t count) {
      for (int32_t s = 1; s <= 10; ++s)
        for (int32_t i = 1; i <= 50; ++i)
          ASSERT_EQ(gui::cell_attribs(unload[s], 1, i).cell_widget, i <= count ? toggles[s][i] : 0)
              << "step " << s << ", row " << i;
    };
    for (int32_t i = 1; i <= 3; ++i) type_row(table, i, kind.row);
    read();
    expect_toggles_in_rows(3);

    // Drops the records of the first read, so the groups examined below come from adding area 4
    // alone.
    undo_buffer.undo_count = 0;
    type_row(table, 4, kind.row);
    read();
    expect_toggles_in_rows(4);
    EXPECT_EQ(program_state.selected_item, 5);
    EXPECT_EQ(look(table, 5), cell_colour_white) << "the row after the new last area takes input";
    EXPECT_EQ(look(step_7_loads, 4), cell_colour_white);
    EXPECT_EQ(tables.groups().size(), 1u) << "one read is one undo group";
    EXPECT_NE(*tables.groups().begin(), 0);

    // Zeros in all columns make row 4 empty again, which ends the list at three areas; its toggles
    // must go and its load row must turn grey.
    type_row(table, 4, Row(kind.row.size(), 0));
    read();
    expect_toggles_in_rows(3);
    EXPECT_EQ(program_state.selected_item, 4);
    EXPECT_EQ(look(step_7_loads, 4), cell_colour_grey);
  }
}

TEST(AreaTables, AMovedCornerOffersTheNewEdgeShareOnlyToTheDialogOfItsArea) {
  struct Case {
    const char* what;
    int32_t column_kind, dialog;  // the dialog's area: rectangle n, circle -m
    bool shown;
    bool offered;
  };
  // The new share is offered only when the dialog is open, shows the changed rectangle and that
  // rectangle has column kind 2. Each further case breaks one of these conditions.
  const std::vector<Case> cases = {
      {"plastic columns, dialog of area 1", 2, 1, true, true},
      {"improved modulus", 1, 1, true, false},
      {"elastic columns", 3, 1, true, false},
      {"dialog of area 2", 2, 2, true, false},
      {"dialog of circle 1", 2, -1, true, false},
      {"dialog of area 1 not open", 2, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tables tables;
    TaskModel& t = task_model;
    // Area 2 lies beside area 1, sharing its side 4-1; both hold 16 columns.
    for (int32_t a = 1; a <= 2; ++a) {
      t.rect_column_count[a] = 16;
      t.rect_column_kind[a] = a == 1 ? c.column_kind : 2;
    }
    type_row(tables.rect_table(), 1, {0, 0, 10, 0, 0, 10});
    type_row(tables.rect_table(), 2, {-10, 0, 0, 0, -10, 10});
    read_rect_area_table();
    const int32_t entry = rect_improvement_dialog_widgets.edge_share_entry;
    GMSETVALUESETTING_REAL(entry, 0.5);
    t.rect_edge_share[1] = 0.5f;
    // The preparation also went through a table read; its records would spoil the count of entries
    // at the end.
    undo_buffer.undo_count = 0;
    int32_t n = c.dialog > 0 ? c.dialog : -c.dialog;
    if (c.dialog > 0)
      fill_rect_improvement_dialog(n);
    else
      fill_circ_improvement_dialog(n);
    if (c.shown) GMDRAWWINDOW(c.dialog > 0 ? rect_improvement_dialog_widgets.improvement_dialog
                                           : circ_improvement_dialog_widgets.improvement_dialog);
    // Sets the known value again after the fill, so that a different value in the entry can only
    // come from the read below.
    GMSETVALUESETTING_REAL(entry, 0.5);
    // A table event elsewhere selected another item meanwhile.
    program_state.selected_item = 3;

    // Column 3 is x of corner 2: rectangle 1 grows from 10 m by 10 m to 20 m by 10 m, and its side
    // along area 2 stays in place.
    ASSERT_TRUE(gui::type_cell(tables.rect_table(), 3, 1, "20"));
    read_rect_area_table();
    // 20 m by 10 m, 16 columns, 10 m of its outline shared with area 2:
    // 50 m / (4 * sqrt(200 m² / 16) * 16).
    const double share = 50.0 / (4.0 * std::sqrt(200.0 / 16.0) * 16.0);
    // The outline is 60 m, less the shared 10 m leaves 50 m. With sqrt(12.5) = 3.536 the share is
    // 50 / 226.3, about 0.221, well apart from the old 0.5.
    EXPECT_NEAR(gui::held_value(entry), c.offered ? share : 0.5, 1e-5);
    EXPECT_EQ(t.rect_edge_share[1], 0.5f) << "the area's own share waits for the dialog's read";
    // Only the corner is recorded: an undo must not put the old share into
    // the entry, where the dialog could by then show another area.
    const std::vector<UndoEntry> entries = tables.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].undo_widget, tables.rect_table());
  }
}

// A refused cell must go back to its last accepted value while the rest of the table is read as
// usual.
TEST(AreaTables, RefusedCellsKeepTheirValueAndAreToldOncePerRead) {
  struct Case {
    const char* what;
    int32_t which;  // 0 triangles, 1 rectangles, 2 circles
    Row row;
    int32_t column;
  };
  const std::vector<Case> cases = {
      {"triangles", 0, {1, 2, 3}, 2},
      {"rectangles", 1, {1, 1, 2, 1, 1, 2}, 3},
      {"rectangle divisions", 1, {1, 1, 2, 1, 1, 2, 0, 4}, 8},
      {"circles", 2, {5, 5, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tables tables;
    const int32_t table = c.which == 0   ? mesh_page_widgets.triangle_table
                          : c.which == 1 ? tables.rect_table()
                                         : tables.circ_table();
    auto read = [&] {
      if (c.which == 0) read_mesh_table();
      if (c.which == 1) read_rect_area_table();
      if (c.which == 2) read_circ_area_table();
    };
    type_row(table, 1, c.row);
    type_row(table, 2, c.row);
    // This read makes the typed rows the accepted values to which refused cells return; the check
    // after it makes sure that no box is left over from it.
    read();
    ASSERT_TRUE(tables.error_boxes().empty());
    ASSERT_TRUE(gui::type_cell(table, c.column, 1, "1,5,0"));
    // A 4-byte number ends near 3.4e38, so this one is a readable number but too large to store.
    ASSERT_TRUE(gui::type_cell(table, c.column, 2, "1e39"));
    read();
    const std::vector<std::string> boxes = tables.error_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Both rows are named in a single message, although each was refused for a different reason.
    EXPECT_NE(boxes[0].find("Eingabefehler: In den Zeilen 1, 2 "), std::string::npos) << boxes[0];
    // Columns count from 1 and the row vector from 0, so column 3 of the rectangle is compared
    // with c.row[2], which is 2.
    EXPECT_EQ(gui::cell_value(table, c.column, 1), c.row[static_cast<std::size_t>(c.column) - 1]);
    const int32_t count = c.which == 0   ? task_model.triangle_count
                          : c.which == 1 ? task_model.rect_area_count
                                         : task_model.circ_area_count;
    EXPECT_EQ(count, 2) << "a refused cell does not end the list";
  }
}

// Leaves out the title at index 0, so index 0 of the result is the first data row. The table must
// exist, because the widget pointer is used directly.
std::vector<std::string> row_titles(int32_t table) {
  const gui::Widget* w = gui::find_widget(table);
  return {w->table.row_titles.begin() + 1, w->table.row_titles.end()};
}

TEST(AreaTables, ImprovementRowsAreTitledByTheFillTheLayersAndTheFreeRowNumbers) {
  Tables tables;
  TaskModel& t = task_model;
  std::vector<std::string> expected = {"Schüttung", "Sand", "Kies"};
  // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
  for (int32_t k = 3; k <= 20; ++k) expected.push_back(std::string(k < 10 ? " " : "").append(std::to_string(k)));
  t.layer_count = 2;
  // The blanks behind the name must not reach the title, which is expected as "Sand".
  t.layer_name[1].assign("Sand  ");
  t.layer_name[2].assign("Kies");
  t.layer_name[3].assign("Ton");  // beyond the layer count
  set_improvement_row_labels();
  EXPECT_EQ(row_titles(rect_improvement_dialog_widgets.column_value_table), expected);
  EXPECT_EQ(row_titles(circ_improvement_dialog_widgets.column_value_table), expected);

  // Without layers row 1 falls back to its number, so the titles set before must be replaced and
  // not just added to.
  t.layer_count = 0;
  set_improvement_row_labels();
  EXPECT_EQ(row_titles(rect_improvement_dialog_widgets.column_value_table)[1], " 1");

  // Twenty names of 80 characters: every row keeps a title of its own.
  t.layer_count = 20;
  // The names begin with 'B' to 'U', so each can still be recognised by its first letter after
  // being cut.
  for (std::size_t k = 1; k <= 20; ++k) t.layer_name[k].assign(std::string(80, static_cast<char>('A' + k)));
  t.layer_name[5].assign("Mergel");
  set_improvement_row_labels();
  const std::vector<std::string> titles = row_titles(circ_improvement_dialog_widgets.column_value_table);
  ASSERT_EQ(titles.size(), 21u);
  EXPECT_EQ(titles[5], "Mergel");
  // Counts one extra character for each title. Uncut, nineteen names of 80 characters and "Mergel"
  // would come to 19 * 81 + 7 = 1546, more than the limit of 1024 checked below, so the long names
  // have to be shortened.
  std::size_t total = 0;
  for (std::size_t k = 1; k <= 20; ++k) {
    if (k != 5) {
      EXPECT_EQ(titles[k][0], static_cast<char>('A' + k));
    }
    total += titles[k].size() + 1;
  }
  EXPECT_EQ(titles[20].size(), titles[19].size()) << "long names are cut alike";
  EXPECT_LE(total + 10, 1024u);
}

}  // namespace
