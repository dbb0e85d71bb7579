// The white and grey look of the input tables' cells, their decimals and
// their choice widgets, following the task data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/improvement_dialogs.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/forms/input_pages_fixture.h"

namespace {

namespace gui = kit::gui;
using input_pages::InputPages;

// The pages member is built before the constructor body runs. The body then clears the global task
// model and the selected item, so no test inherits counts or loads from the one before, and builds
// the two improvement dialogs, whose column value tables the tests read.
struct CellStates : ::testing::Test {
  InputPages pages;
  CellStates() {
    task_model = TaskModel{};
    program_state.selected_item = 0;
    build_rect_improvement_dialog();
    build_circ_improvement_dialog();
  }
};

void refresh(std::int32_t mode) { refresh_table_cell_states(mode); }

// The rows of one column as the user sees them: 'w' white, 'g' grey.
std::string looks(std::int32_t table, std::int32_t column, std::int32_t rows) {
  // Row 1 gives the first character, so the character at index n stands for row n + 1. Grey means
  // exactly 0xEEEEEE; a cell of whatever other colour is reported as 'w'.
  std::string s;
  for (std::int32_t r = 1; r <= rows; ++r)
    s += gui::cell_attribs(table, column, r).background_colour == 0xEEEEEE ? 'g' : 'w';
  return s;
}

// The counterpart of looks() along one row. Mind the argument order: here the row comes second and
// the number of columns third, while looks() takes the column second and the number of rows third.
std::string looks_of_row(std::int32_t table, std::int32_t row, std::int32_t columns) {
  std::string s;
  for (std::int32_t c = 1; c <= columns; ++c)
    s += gui::cell_attribs(table, c, row).background_colour == 0xEEEEEE ? 'g' : 'w';
  return s;
}

std::string times(std::int32_t n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// The cases run in order on one task model that is not reset between them, so a case sees the
// counts set by earlier ones unless it sets them itself.
TEST_F(CellStates, ListsAndLevelsFollowTheCounts) {
  struct Case {
    std::string name;
    std::function<void()> task;
    std::int32_t mode;
    std::function<std::int32_t()> table;
    std::int32_t column, rows;
    // One character for each row from row 1 on, so its length has to equal `rows`.
    std::string expected;
  };
  TaskModel& t = task_model;
  // The white rows follow from the counts. A level table stays white for the layers plus 3 rows: 3
  // without layers, 8 with five, and the rest of the 23 are grey. The overview stays white for the
  // layers plus 5: 18 layers give 23 of 25 rows, while column 5 is grey throughout because there
  // are four profiles. The area table keeps one white row after the last area, so 3 areas give 4.
  const std::vector<Case> cases = {
      {"levels without layers", [&] { t.profile_count = 2; t.layer_count = 0; }, 2,
       [] { return profile_page_widgets.level_table[2]; }, 1, 23, "www" + times(20, 'g')},
      {"levels of five layers", [&] { t.profile_count = 1; t.layer_count = 5; }, 2,
       [] { return profile_page_widgets.level_table[1]; }, 1, 23, times(8, 'w') + times(15, 'g')},
      {"a profile beyond the count is left", [&] { t.profile_count = 1; t.layer_count = 0; }, 2,
       [] { return profile_page_widgets.level_table[3]; }, 1, 23, times(23, 'w')},
      {"a full triangle list has no grey row", [&] { t.triangle_count = 150; }, 8,
       [] { return mesh_page_widgets.triangle_table; }, 3, 150, times(150, 'w')},
      {"three areas and the row after them", [&] { t.rect_area_count = 3; }, 9,
       [] { return load_areas_page_widgets.rect_area_table; }, 9, 50, "wwww" + times(46, 'g')},
      {"overview with 18 layers", [&] { t.layer_count = 18; t.profile_count = 4; }, 5,
       [] { return lists_page_widgets.profile_levels_table; }, 4, 25, times(23, 'w') + "gg"},
      {"overview beyond the profiles", [&] { t.layer_count = 18; t.profile_count = 4; }, 5,
       [] { return lists_page_widgets.profile_levels_table; }, 5, 25, times(25, 'g')},
      {"points on the surface only have no graphic", [&] {
         // Result kind 1 greys the graphic cell of row 1, and kind 2 leaves row 2 white. Row 3
         // lies just past the two points and is white too, which gives "gww".
         t.point_count = 2;
         t.point_result_kind[1] = 1;
         t.point_result_kind[2] = 2;
       },
       16, [] { return evaluation_page_widgets.point_table; }, 4, 3, "gww"},
      {"improvement table rows of the fill and two layers", [&] { t.layer_count = 2; }, 20,
       [] { return circ_improvement_dialog_widgets.column_value_table; }, 7, 21, "www" + times(18, 'g')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.task();
    // Changing the model does not recolour anything by itself here; the refresh has to come
    // between the task change and the reading of the cells.
    refresh(c.mode);
    EXPECT_EQ(looks(c.table(), c.column, c.rows), c.expected);
  }
}

// Load arrays are indexed by area and then step, whereas the tables are indexed by step and show
// the areas as rows. Row 2 of rect_load_table[1] therefore belongs to rect_load_h[2][1].
TEST_F(CellStates, LoadStepTablesShowWhichLoadsApply) {
  TaskModel& t = task_model;
  t.rect_area_count = 2;
  t.load_step_count = 1;
  t.method = 1;
  t.rect_load_h[1][1] = 5.0f;  // a horizontal load in step 1
  t.rect_tri_load_v[2][1] = 3.0f;  // a triangular load on area 2
  // Area 2 now holds a horizontal load as well as the triangular one. The triangular load wins:
  // columns 2 to 4 of its rectangular load row are expected grey although a value is stored there.
  t.rect_load_h[2][1] = 4.0f;
  refresh(3);
  const LoadStepPageWidgets& w = load_step_page_widgets;
  // The stored horizontal load turns columns 3 and 4 white. Without one, as for the same area in
  // step 7 below, the row reads "wwgg".
  EXPECT_EQ(looks_of_row(w.rect_load_table[1], 1, 4), "wwww");
  EXPECT_EQ(looks_of_row(w.rect_load_table[1], 2, 4), "wggg");  // the triangular load excludes it
  EXPECT_EQ(looks_of_row(w.rect_tri_load_table[1], 2, 3), "www");
  EXPECT_EQ(looks_of_row(w.rect_tri_load_table[1], 1, 3), "wgg");
  // Row 3 is past the two areas, so even its first column is grey, unlike the rows of existing
  // areas.
  EXPECT_EQ(looks_of_row(w.rect_load_table[1], 3, 4), "gggg");
  // Step 7 lies beyond the step count and is treated all the same.
  EXPECT_EQ(looks_of_row(w.rect_load_table[7], 1, 4), "wwgg");
  // Rows beyond the areas lose their unloading toggle.
  EXPECT_EQ(gui::cell_attribs(w.rect_unload_table[1], 1, 3).cell_widget, 0);
  // Row 2 is the last existing area and keeps its toggle; together with row 3 above, this pins the
  // boundary at rect_area_count.
  EXPECT_NE(gui::cell_attribs(w.rect_unload_table[1], 1, 2).cell_widget, 0);

  // Settlement equations take no horizontal load, stored or not.
  t.method = 2;
  // The load of 5 on area 1 is still in the model, so the grey cells expected next come from the
  // method and not from an empty value.
  refresh(3);
  for (std::int32_t s = 1; s <= 10; ++s) EXPECT_EQ(looks_of_row(w.rect_load_table[s], 1, 4), "wggg") << s;
}

TEST_F(CellStates, NumberFormatsShowTypedValuesAtTheirDecimals) {
  refresh(0);
  const std::int32_t level = profile_page_widgets.level_table[1];
  // The level cell shows two decimals, so 2.346 is rounded to 2.35; column 8 of the area table
  // below shows none, so 12.4 becomes 12.
  ASSERT_TRUE(gui::type_cell(level, 1, 1, "2.346"));
  EXPECT_EQ(gui::cell_text(level, 1, 1), "2.35");
  const std::int32_t areas = load_areas_page_widgets.rect_area_table;
  ASSERT_TRUE(gui::type_cell(areas, 8, 1, "12.4"));
  EXPECT_EQ(gui::cell_text(areas, 8, 1), "12");
  EXPECT_EQ(gui::cell_attribs(evaluation_page_widgets.isoline_table, 3, 1).cell_flag, 0);
  EXPECT_EQ(gui::cell_attribs(rect_improvement_dialog_widgets.column_value_table, 2, 5).decimals, 3);
}

// The first pass over mode 0 and modes 1 to 20 brings the cells to their final state for this
// task. After that, the total of attribute writes must stand still, so a refresh has to skip cells
// that already look right.
TEST_F(CellStates, ModesWithoutARuleAndRepeatedRefreshesWriteNothing) {
  TaskModel& t = task_model;
  t.rect_area_count = 3;
  t.layer_count = 4;
  t.profile_count = 3;
  refresh(0);
  for (std::int32_t m = 1; m <= 20; ++m) refresh(m);
  const auto writes = [] {
    std::int64_t n = 0;
    // The sum runs over all widgets, not just the tables a mode is meant for, so a stray write to
    // some other table is noticed as well.
    for (const std::int32_t h : gui::widget_handles()) n += gui::find_widget(h)->table.attrib_writes;
    return n;
  };
  const std::int64_t before = writes();
  // Mode 19 lies inside the range of the loops but has no rule; 21 and -1 lie outside it on either
  // side.
  for (const std::int32_t m : {19, 21, -1}) refresh(m);
  for (std::int32_t m = 1; m <= 20; ++m) refresh(m);
  EXPECT_EQ(writes(), before);
}

}  // namespace
