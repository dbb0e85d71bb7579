// Undo entries that restore an item of the task data rather than a widget.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/grid_rows.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "input/transfer/undo_kinds.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// One entry as the undo command hands it over; the widgets are not read
// back here, so that what is seen is the entry's own effect.
void undo_item(int32_t kind, int32_t row, int32_t column, float old_value) {
  int32_t widget = 0;
  // The call takes the column before the row, the reverse of this helper's own order. Handing them
  // on unswapped would aim the entry for rect_col_d[550][0] at row 0, column 550.
  apply_undo_item(widget, kind, column, row, old_value);
}

// Compares the models byte by byte, padding included, so a write to a field that no test names
// still shows. The expected model must therefore start as a copy of the task and not be built
// field by field.
bool same_task(const TaskModel& a, const TaskModel& b) { return std::memcmp(&a, &b, sizeof(TaskModel)) == 0; }

// The task model is large; copies live on the heap.
std::unique_ptr<TaskModel> task_copy() { return std::make_unique<TaskModel>(task_model); }

// The same field in a copy of the task.
template <class T>
T& in_copy(TaskModel& copy, T* field) {
  // The field's distance in bytes from the start of the global task_model. The pointer must point
  // into that global; a field of another object would give an offset outside the copy.
  const auto offset = reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&task_model);
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&copy) + offset);
}

// The program member is constructed before SetUp runs, so the windows and pages exist by the time
// the example task is filled into them. Each test gets its own program and a freshly loaded task.
class UndoItems : public ::testing::Test {
 protected:
  transfer_fixture::Program program;
  void SetUp() override { transfer_fixture::load_example_task(); }
};

struct ItemCase {
  int32_t kind;
  int32_t row;     // the area
  int32_t column;  // the layer row or the step
  // Points into the global task_model, which in_copy needs. The pointer's type also tells whether
  // the pushed real is kept as it is or cut to a whole number.
  std::variant<float*, int32_t*> item;
};

// For each kind a copy of the task is changed by hand in the one expected field, the entry is
// applied to the real task, and the two are compared whole. A value put into a neighbouring slot
// fails just as a missing one does.
TEST_F(UndoItems, EachKindRestoresItsOwnItemAndNothingElse) {
  TaskModel& t = task_model;
  // Areas and rows at the edges of their tables, so that an index of the
  // wrong table or a swapped pair of indices shows.
  const std::vector<ItemCase> cases = {
      {undo_kind_rect_col_d, 550, 0, &t.rect_col_d[550][0]},
      {undo_kind_rect_col_unit_weight, 3, 20, &t.rect_col_unit_weight[3][20]},
      {undo_kind_rect_col_buoyant_weight, 3, 5, &t.rect_col_buoyant_weight[3][5]},
      {undo_kind_rect_col_friction, 4, 6, &t.rect_col_friction[4][6]},
      {undo_kind_rect_col_modulus_load, 5, 7, &t.rect_col_modulus_load[5][7]},
      {undo_kind_rect_col_modulus_unload, 6, 8, &t.rect_col_modulus_unload[6][8]},
      {undo_kind_rect_col_poisson, 7, 9, &t.rect_col_poisson[7][9]},
      {undo_kind_circ_col_d, 50, 20, &t.circ_col_d[50][20]},
      {undo_kind_circ_col_unit_weight, 2, 0, &t.circ_col_unit_weight[2][0]},
      {undo_kind_circ_col_buoyant_weight, 3, 1, &t.circ_col_buoyant_weight[3][1]},
      {undo_kind_circ_col_friction, 4, 2, &t.circ_col_friction[4][2]},
      {undo_kind_circ_col_modulus_load, 5, 3, &t.circ_col_modulus_load[5][3]},
      {undo_kind_circ_col_modulus_unload, 6, 4, &t.circ_col_modulus_unload[6][4]},
      {undo_kind_circ_col_poisson, 7, 5, &t.circ_col_poisson[7][5]},
      {undo_kind_rect_encloses_unloaded, 550, 0, &t.rect_encloses_unloaded[550]},
      {undo_kind_rect_improved, 2, 0, &t.rect_improved[2]},
      {undo_kind_rect_fill_present, 3, 0, &t.rect_fill_present[3]},
      {undo_kind_rect_fill_top, 4, 0, &t.rect_fill_top[4]},
      {undo_kind_rect_fill_bottom, 5, 0, &t.rect_fill_bottom[5]},
      {undo_kind_rect_fill_unit_weight, 6, 0, &t.rect_fill_unit_weight[6]},
      {undo_kind_rect_fill_buoyant_weight, 7, 0, &t.rect_fill_buoyant_weight[7]},
      {undo_kind_rect_fill_modulus_load, 8, 0, &t.rect_fill_modulus_load[8]},
      {undo_kind_rect_fill_modulus_unload, 9, 0, &t.rect_fill_modulus_unload[9]},
      {undo_kind_rect_fill_poisson, 10, 0, &t.rect_fill_poisson[10]},
      {undo_kind_rect_column_count, 11, 0, &t.rect_column_count[11]},
      {undo_kind_rect_column_kind, 12, 0, &t.rect_column_kind[12]},
      {undo_kind_rect_column_top, 13, 0, &t.rect_column_top[13]},
      {undo_kind_rect_column_bottom, 14, 0, &t.rect_column_bottom[14]},
      {undo_kind_rect_widening_12, 15, 0, &t.rect_widening_12[15]},
      {undo_kind_rect_widening_23, 16, 0, &t.rect_widening_23[16]},
      {undo_kind_rect_widening_34, 17, 0, &t.rect_widening_34[17]},
      {undo_kind_rect_widening_41, 18, 0, &t.rect_widening_41[18]},
      {undo_kind_rect_edge_share, 19, 0, &t.rect_edge_share[19]},
      {undo_kind_rect_overburden, 20, 0, &t.rect_overburden[20]},
      {undo_kind_rect_load_from_corner, 21, 10, &t.rect_load_from_corner[21][10]},
      {undo_kind_rect_load_to_corner, 22, 1, &t.rect_load_to_corner[22][1]},
      {undo_kind_rect_unload_flag, 23, 2, &t.rect_unload_flag[23][2]},
      {undo_kind_rect_load_v, 24, 3, &t.rect_load_v[24][3]},
      {undo_kind_rect_load_h, 25, 4, &t.rect_load_h[25][4]},
      {undo_kind_rect_tri_load_v, 26, 5, &t.rect_tri_load_v[26][5]},
      {undo_kind_rect_tri_from_corner, 27, 6, &t.rect_tri_from_corner[27][6]},
      {undo_kind_rect_tri_to_corner, 28, 7, &t.rect_tri_to_corner[28][7]},
      {undo_kind_circ_encloses_unloaded, 50, 0, &t.circ_encloses_unloaded[50]},
      {undo_kind_circ_improved, 2, 0, &t.circ_improved[2]},
      {undo_kind_circ_fill_present, 3, 0, &t.circ_fill_present[3]},
      {undo_kind_circ_fill_top, 4, 0, &t.circ_fill_top[4]},
      {undo_kind_circ_fill_bottom, 5, 0, &t.circ_fill_bottom[5]},
      {undo_kind_circ_fill_unit_weight, 6, 0, &t.circ_fill_unit_weight[6]},
      {undo_kind_circ_fill_buoyant_weight, 7, 0, &t.circ_fill_buoyant_weight[7]},
      {undo_kind_circ_fill_modulus_load, 8, 0, &t.circ_fill_modulus_load[8]},
      {undo_kind_circ_fill_modulus_unload, 9, 0, &t.circ_fill_modulus_unload[9]},
      {undo_kind_circ_fill_poisson, 10, 0, &t.circ_fill_poisson[10]},
      {undo_kind_circ_column_count, 11, 0, &t.circ_column_count[11]},
      {undo_kind_circ_column_kind, 12, 0, &t.circ_column_kind[12]},
      {undo_kind_circ_column_top, 13, 0, &t.circ_column_top[13]},
      {undo_kind_circ_column_bottom, 14, 0, &t.circ_column_bottom[14]},
      {undo_kind_circ_widening, 15, 0, &t.circ_widening[15]},
      {undo_kind_circ_edge_share, 16, 0, &t.circ_edge_share[16]},
      {undo_kind_circ_overburden, 17, 0, &t.circ_overburden[17]},
      {undo_kind_circ_unload_flag, 18, 10, &t.circ_unload_flag[18][10]},
      {undo_kind_circ_load_v, 50, 9, &t.circ_load_v[50][9]},
  };
  // Both ends of the range of kinds count, hence the 1 added. The kinds must be numbered without
  // gaps, and a kind added to the range without a case here stops the test before the loop.
  ASSERT_EQ(cases.size(), static_cast<std::size_t>(undo_kind_last_item - undo_kind_rect_col_d + 1));
  for (const ItemCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Taken anew in each pass because the items restored by earlier cases stay changed in the
    // task.
    auto expected = task_copy();
    // Whole numbers are pushed as reals and come back truncated.
    std::visit(
        [&](auto* field) { in_copy(*expected, field) = static_cast<std::remove_pointer_t<decltype(field)>>(12.75f); },
        c.item);
    // Real fields must hold exactly 12.75 afterwards and whole-number fields 12; rounding would
    // give 13 and fail. The same value serves flags and counts such as rect_improved[2], so these
    // kinds are expected to restore a value without checking its range.
    undo_item(c.kind, c.row, c.column, 12.75f);
    EXPECT_TRUE(same_task(task_model, *expected));
  }
}

// An entry with an index or a count out of range must be dropped whole, neither clamped to the
// nearest valid slot nor written beside the table.
TEST_F(UndoItems, SlotsOutsideTheirTablesAndUnknownKindsRestoreNothing) {
  struct Entry {
    int32_t kind, row, column;
    float value;
  };
  // Most entries lie one step past a bound: rectangular areas end at 550, circular ones at 50,
  // layer rows at 20, load steps run from 1 to 10 and a load curve holds at most 10 points. A
  // rectangular area count of 51 is refused although area 550 has a slot in the tables. The point
  // count of 1.0e12 does not fit an int32_t, so it has to be refused before it is converted.
  const std::vector<Entry> entries = {
      {undo_kind_rect_col_d, 0, 1, 5.0f},        {undo_kind_rect_col_d, 551, 1, 5.0f},
      {undo_kind_rect_col_d, 1, 21, 5.0f},       {undo_kind_rect_col_poisson, 1, -1, 5.0f},
      {undo_kind_circ_col_d, 51, 1, 5.0f},       {undo_kind_circ_col_unit_weight, 51, 1, 5.0f},
      {undo_kind_circ_fill_top, 51, 0, 5.0f},    {undo_kind_circ_improved, -1, 0, 2.0f},
      {undo_kind_rect_load_v, 1, 0, 5.0f},       {undo_kind_rect_load_v, 1, 11, 5.0f},
      {undo_kind_circ_load_v, 1, 11, 5.0f},      {undo_kind_circ_unload_flag, 51, 1, 1.0f},
      {undo_kind_layer_load_curve_points, 21, 0, 2.0f},
      {undo_kind_layer_unload_curve_points, 0, 0, 2.0f},
      {undo_kind_layer_load_curve_points, 1, 0, 11.0f},
      {undo_kind_layer_count, 0, 0, 21.0f},      {undo_kind_layer_count, 0, 0, -1.0f},
      {undo_kind_circ_area_count, 0, 0, 51.0f},  {undo_kind_rect_area_count, 0, 0, 51.0f},
      {undo_kind_triangle_count, 0, 0, 151.0f},  {undo_kind_point_count, 0, 0, 1.0e12f},
      {undo_kind_reread_rect_improvement, 0, 0, 0.0f},
      {undo_kind_reread_circ_improvement, 0, 0, 51.0f},
      {undo_kind_last_item + 1, 1, 1, 5.0f},     {1000, 1, 1, 5.0f},
  };
  // One copy serves the whole loop since no entry may change anything. After a stray write the
  // later entries fail as well, so the first failure reported is the one to look at.
  const auto before = task_copy();
  for (const Entry& e : entries) {
    SCOPED_TRACE("kind " + std::to_string(e.kind) + " row " + std::to_string(e.row) + " column " +
                 std::to_string(e.column) + " value " + std::to_string(e.value));
    undo_item(e.kind, e.row, e.column, e.value);
    EXPECT_TRUE(same_task(task_model, *before));
  }
}

// Looks at column 1 only and takes a white background as the sign of an editable row. The kit's
// call wants the column before the row.
bool row_white(int32_t table, int32_t row) {
  return gui::cell_attribs(table, 1, row).background_colour == cell_colour_white;
}

TEST_F(UndoItems, ARestoredCountMakesItsTableEditableUpToTheRowAfterIt) {
  TaskModel& t = task_model;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  struct CountCase {
    int32_t kind;
    int32_t* count;
    int32_t restored;
    int32_t table;  // 0: no table follows the count
  };
  // The triangle count of 148 puts the two rows looked at below at 149 and 150, and the circular
  // area count of 0 covers a table with no entries, where row 1 alone is open.
  const std::vector<CountCase> cases = {
      {undo_kind_picture, &program_state.picture_id, 7, 0},
      {undo_kind_layer_load_curve_points, &t.layer_load_curve_points[20], 10, 0},
      {undo_kind_layer_unload_curve_points, &t.layer_unload_curve_points[1], 3, 0},
      {undo_kind_profile_count, &t.profile_count, 50, 0},
      {undo_kind_triangle_count, &t.triangle_count, 148, mesh_page_widgets.triangle_table},
      {undo_kind_load_step_count, &t.load_step_count, 4, load_steps_page_widgets.load_step_table},
      {undo_kind_rect_area_count, &t.rect_area_count, 3, load_areas_page_widgets.rect_area_table},
      {undo_kind_circ_area_count, &t.circ_area_count, 0, load_areas_page_widgets.circ_area_table},
      {undo_kind_point_count, &t.point_count, 6, e.point_table},
      {undo_kind_section_x_count, &t.section_x_count, 9, e.section_x_table},
      {undo_kind_section_y_count, &t.section_y_count, 2, e.section_y_table},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // The load curve case restores the points of layer 20 and the unload curve case those of layer
    // 1. The other counts are single values without a row.
    const int32_t row = c.kind == undo_kind_layer_load_curve_points ? 20 : 1;
    auto expected = task_copy();
    // The picture number lives in program_state, so in_copy cannot find it in the copy. Its case
    // expects the task to stay wholly unchanged.
    if (c.count != &program_state.picture_id) in_copy(*expected, c.count) = c.restored;
    // The added half shows that the count is truncated: 148.5 must come back as 148, and 0.5 as 0.
    undo_item(c.kind, row, 0, static_cast<float>(c.restored) + 0.5f);
    EXPECT_EQ(*c.count, c.restored);
    EXPECT_TRUE(same_task(task_model, *expected));
    if (c.table != 0) {
      // With 3 areas restored, row 4 must be white and row 5 not.
      EXPECT_TRUE(row_white(c.table, c.restored + 1));
      EXPECT_FALSE(row_white(c.table, c.restored + 2));
    }
  }
}

TEST_F(UndoItems, ARestoredLayerCountRetitlesTheLayerPagesAndRelabelsTheLevelTableOnView) {
  TaskModel& t = task_model;
  const LayerPageWidgets& l = layer_page_widgets;
  const ProfilePageWidgets& p = profile_page_widgets;
  const char* names[] = {"Sand", "Kies", "Ton", "Schluff", "Mergel"};
  // Layers are numbered from 1 and the array of names from 0.
  for (int32_t k = 1; k <= 5; ++k) t.layer_name[static_cast<std::size_t>(k)].assign(names[k - 1]);
  t.layer_count = 5;
  t.profile_count = 2;
  GMSETWIDGETPROP(l.layer_page_panel[6], "Lehm");
  // A copy, not a reference, so that it still holds the old labels when the table is compared
  // after the undo.
  const std::vector<std::string> kept_labels = gui::find_widget(p.level_table[1])->table.row_titles;
  // Puts profile 2 on view, so that level_table[2] is the one to be relabelled and level_table[1]
  // the one to be left.
  program_state.current_profile_page = p.profile_page_panel[2];
  program_state.selected_item = 2;

  undo_item(undo_kind_layer_count, 0, 0, 3.0f);  // a layer insertion taken back twice over

  EXPECT_EQ(t.layer_count, 3);
  // The count falls from 5 to 3: page 4, the first after the last layer, gets the mark, and page
  // 5, which held a layer until now, goes blank.
  EXPECT_EQ(gui::find_widget(l.layer_page_panel[4])->text, "__");
  EXPECT_EQ(gui::find_widget(l.layer_page_panel[5])->text.find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(gui::find_widget(l.layer_page_panel[6])->text, "Lehm") << "pages further on keep their titles";
  const std::vector<std::string>& labels = gui::find_widget(p.level_table[2])->table.row_titles;
  // Entries 1 to 8 are read below, which needs nine in all; a shorter list would put the iterators
  // past its end.
  ASSERT_GE(labels.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(labels.begin() + 1, labels.begin() + 9),
            (std::vector<std::string>{"GOK", "GW vor", "GW nach", "Sand", "Kies", "Ton", " ", " "}))
      << "slots beyond the count are unlabelled even with a name";
  EXPECT_EQ(gui::find_widget(p.level_table[1])->table.row_titles, kept_labels) << "only the table on view";
  // The level tables of the profiles are editable down to the last layer.
  EXPECT_TRUE(gui::cell_attribs(p.level_table[1], 1, 6).background_colour == cell_colour_white);
  // Three fixed levels and three layers make row 6 the last editable one. This holds for profile 1
  // too, although its table is not on view and keeps its labels.
  EXPECT_FALSE(gui::cell_attribs(p.level_table[1], 1, 7).background_colour == cell_colour_white);

  // At the capacity no page after the last exists.
  for (const int32_t count : {19, 20}) {
    // With 19 layers page 20 is the one after the last; with 20 there is no such page to mark.
    undo_item(undo_kind_layer_count, 0, 0, static_cast<float>(count));
    EXPECT_EQ(t.layer_count, count);
  }
  // The mark belongs to the step to 19 layers, and the step to 20 is expected to leave it
  // standing.
  EXPECT_EQ(gui::find_widget(l.layer_page_panel[20])->text, "__");
}

TEST_F(UndoItems, RefreshKindsGreyTheDivisionsOfImprovedAreasAndChangeNoData) {
  TaskModel& t = task_model;
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  t.soil_improvement = 2;
  t.rect_area_count = 1;
  t.rect_improved[1] = 2;
  t.circ_area_count = 1;
  t.circ_improved[1] = 2;
  // Taken after the areas are set up, so that the comparison sees the refresh alone.
  const auto before = task_copy();
  struct RefreshCase {
    int32_t kind;
    int32_t table;
    int32_t division_column;
  };
  for (const RefreshCase& c : {RefreshCase{undo_kind_refresh_rect_divisions, a.rect_area_table, 8},
                               RefreshCase{undo_kind_refresh_circ_divisions, a.circ_area_table, 5}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Row, column and value are all 0 here, yet row 1 must turn grey: the rows come from the
    // task's areas and not from the entry.
    undo_item(c.kind, 0, 0, 0.0f);
    EXPECT_EQ(gui::cell_attribs(c.table, c.division_column, 1).background_colour, cell_colour_grey);
    EXPECT_EQ(gui::cell_attribs(c.table, c.division_column + 1, 1).background_colour, cell_colour_grey);
    EXPECT_TRUE(same_task(task_model, *before));
  }
}

}  // namespace
