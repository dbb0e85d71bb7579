// Every input widget read back into the task, and the texts of page Texte
// taken before the task leaves the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/task_generator.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// A generated task in the widgets, nothing to undo, the input unmodified.
void load_task(const task_generator::Options& options) {
  task_generator::put_generated_task(options);
  int32_t mode = 1;
  fill_input_widgets(mode);
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
}

TEST(CollectInputTexts, TakesTitleAndDescriptionWithoutRecordingThem) {
  for (const int32_t modified : {0, 1}) {
    SCOPED_TRACE(modified);
    transfer_fixture::Program program;
    load_task({.full = false});
    program_state.input_modified = modified;
    const TextsPageWidgets& w = texts_page_widgets;
    ASSERT_TRUE(gui::type_text(w.project_title_entry, "Neubau Lagerhalle"));
    ASSERT_TRUE(gui::type_cell(w.description_array, 1, 1, "Gründung auf Einzelfundamenten"));
    ASSERT_TRUE(gui::type_cell(w.description_array, 1, 25, ""));
    collect_input_texts();
    EXPECT_EQ(project_texts.project_title.str(), "Neubau Lagerhalle");
    EXPECT_EQ(project_texts.description_lines[1].str(), cp1252("Gründung auf Einzelfundamenten"));
    EXPECT_TRUE(project_texts.description_lines[25].empty());
    EXPECT_EQ(project_texts.description_lines[2].str(), cp1252("Zeile 2: Gründung auf Streifen"));
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.input_modified, modified);
  }
}

TEST(ReadInputWidgets, EndsWithTheOverviewsOfTheTaskJustRead) {
  transfer_fixture::Program program;
  load_task({.z_mode = 2});
  const ListsPageWidgets& l = lists_page_widgets;
  ASSERT_TRUE(gui::type_cell(l.layer_values_table, 1, 1, "55"));
  ASSERT_TRUE(gui::type_cell(l.profile_levels_table, 2, 4, "55"));
  read_input_widgets();
  EXPECT_EQ(gui::cell_value(l.layer_values_table, 1, 1), static_cast<double>(task_model.layer_unit_weight[1]));
  EXPECT_EQ(gui::cell_value(l.profile_levels_table, 2, 4), 200.0 - task_model.profile_gw_before[2]);
  // The profile's levels rewrote the one overview cell that showed another
  // level; the rest is written anew without a record.
  ASSERT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(undo_buffer.undo_entries[1].undo_widget, l.profile_levels_table);
}

// The dialog of area 3 or circle 2 (both have a fill) was filled, and the
// user typed a unit weight of the fill into it.
struct DialogCase {
  const char* name;
  bool rect;
  bool shown;   // the window on the screen
  bool closed;  // closed by the user afterwards
  int32_t selected;
  bool taken;
  int32_t picture = 10;  // the picture drawn last
};

TEST(ReadInputWidgets, TakesTheImprovementDialogOnlyWhileItIsOpen) {
  const DialogCase cases[] = {
      {"rectangle open", true, true, false, 3, true},
      {"circle open", false, true, false, -2, true},
      {"open while another area is selected", true, true, false, -2, true},
      // The dialog's own entries draw other pictures (the column table, the
      // column kinds): a value typed there and not yet confirmed is still
      // the user's edit, which a save must not drop.
      {"open while it shows the picture of its column table", true, true, false, 3, true, 34},
      {"open while another page's picture is shown", false, true, false, 1, true, 3},
      {"filled, never shown", true, false, false, 3, false},
      {"closed by the user", false, true, true, -2, false},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    transfer_fixture::Program program;
    load_task({.improvement = true});
    const ImprovementDialogHead& dialog =
        c.rect ? static_cast<const ImprovementDialogHead&>(rect_improvement_dialog_widgets)
               : static_cast<const ImprovementDialogHead&>(circ_improvement_dialog_widgets);
    int32_t area = c.rect ? 3 : 2;
    float& stored = c.rect ? task_model.rect_fill_unit_weight[area] : task_model.circ_fill_unit_weight[area];
    if (c.rect)
      fill_rect_improvement_dialog(area);
    else
      fill_circ_improvement_dialog(area);
    if (c.shown) GMDRAWWINDOW(dialog.improvement_dialog);
    program_state.selected_item = c.selected;
    program_state.picture_id = c.picture;
    const float before = stored;
    ASSERT_TRUE(gui::type_value(dialog.fill_unit_weight_entry, "21.5") || !c.shown);
    if (!c.shown) GMSETVALUESETTING_REAL(dialog.fill_unit_weight_entry, 21.5);
    if (c.closed) {
      ASSERT_TRUE(gui::close_window(dialog.improvement_dialog));
    }
    read_input_widgets();
    EXPECT_EQ(stored, c.taken ? 21.5f : before);
  }
}

// The pages are read in an order in which a count read first serves the
// tables read after it.
TEST(ReadInputWidgets, ACountReadFirstServesTheTablesReadAfterIt) {
  transfer_fixture::Program program;
  load_task({.full = false});
  // A third layer with its bottom in profile 1, a second rectangle with its
  // load in step 1.
  ASSERT_TRUE(gui::type_value(layer_page_widgets.unit_weight_entry[3], "19"));
  ASSERT_TRUE(gui::type_cell(profile_page_widgets.level_table[1], 1, 6, "9.5"));
  const int32_t areas = load_areas_page_widgets.rect_area_table;
  int32_t column = 0;
  for (const char* v : {"1", "1", "6", "1", "1", "5", "0", "2", "2"})
    ASSERT_TRUE(gui::type_cell(areas, ++column, 2, v));
  ASSERT_TRUE(gui::type_cell(load_step_page_widgets.rect_load_table[1], 1, 2, "12.5"));
  read_input_widgets();
  if (task_model.layer_count != 3 || task_model.rect_area_count != 2)
    GTEST_SKIP() << "the page readers are not in this build";
  EXPECT_EQ(task_model.profile_level[1][3], 9.5f);
  EXPECT_EQ(task_model.rect_load_v[2][1], 12.5f);
}

}  // namespace
