// Which input widgets are shown, greyed or hidden for the task in hand, and
// the main window without a task.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/export_dialog.h"
#include "forms/export_dialog_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/table_cell_states.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/forms/input_pages_fixture.h"

namespace {

namespace gui = kit::gui;
using input_pages::InputPages;

// Sets up task data, runs the state routines and checks the status they give to the input widgets.
// The fixture's pages member builds the main window and input pages before the constructor body
// resets the global task_model and adds the export dialog. A test changes task_model, calls update
// with a mode and reads the result through status; some updates also write back to the model, and
// those values are checked as well. The last test works without the fixture, because it needs the
// state before any page exists.
struct WidgetStates : ::testing::Test {
  InputPages pages;
  WidgetStates() {
    task_model = TaskModel{};
    build_export_dialog();
  }
};

// The mode is passed straight on; the tests use the mode that belongs to the pages they look at.
void update(std::int32_t mode) { update_input_widget_states(mode); }
std::int32_t status(std::int32_t w) { return gui::find_widget(w)->status; }

// Page 4 stands for the layer pages: one modulus entry, one label, the Poisson entry and the curve
// widgets are sampled for each stiffness kind.
TEST_F(WidgetStates, LayerPagesShowTheValuesOfTheirStiffnessKind) {
  const LayerPageWidgets& p = layer_page_widgets;
  struct Case {
    std::int32_t kind;
    std::int32_t modulus, poisson, curves;
    std::string load_label;
  };
  const Case cases[] = {
      {1, status_active, status_hidden, status_hidden, "Es Erstbelastung (kN/m2)"},
      {2, status_hidden, status_hidden, status_active, ""},
      {3, status_active, status_active, status_hidden, "E Erstbelastung (kN/m2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    task_model.layer_stiffness_kind[4] = c.kind;  // a slot beyond the count is treated too
    update(1);
    EXPECT_EQ(status(p.modulus_load_entry[4]), c.modulus);
    EXPECT_EQ(status(p.modulus_unload_label[4]), c.modulus);
    EXPECT_EQ(status(p.poisson_entry[4]), c.poisson);
    EXPECT_EQ(status(p.load_curve_table[4]), c.curves);
    EXPECT_EQ(status(p.unload_curve_delete_button[4]), c.curves);
    // An empty label marks the kind whose modulus widgets are hidden, so there is no text to
    // compare.
    if (!c.load_label.empty()) {
      EXPECT_EQ(gui::find_widget(p.modulus_load_label[4])->text, c.load_label);
    }
  }
}

// Starts with mixed stiffness kinds, switches the method to 2 and then back to 1, to see which
// changes stay and which are undone.
TEST_F(WidgetStates, SettlementEquationsMakeEveryLayerElasticAsOneUndoEntryPerChangedChoice) {
  TaskModel& t = task_model;
  const LayerPageWidgets& p = layer_page_widgets;
  for (std::int32_t k = 1; k <= 20; ++k) {
    // Layers 1 and 2 already have kind 3 and the other 18 have kind 1, hence the 18 undo entries
    // expected below.
    t.layer_stiffness_kind[k] = k <= 2 ? 3 : 1;
    // The combo is set along with the model, so that both agree before the update changes them.
    GMSETLISTENTRY(p.stiffness_kind_combo[k], list_choose, t.layer_stiffness_kind[k]);
  }
  t.method = 2;
  t.circ_area_count = 0;
  // Only the difference counts, as the undo buffer is global and the fixture does not reset it.
  const std::int32_t entries_before = undo_buffer.undo_count;
  update(3);
  for (std::int32_t k = 1; k <= 20; ++k) {
    EXPECT_EQ(t.layer_stiffness_kind[k], 3) << k;
    EXPECT_EQ(gui::find_widget(p.stiffness_kind_combo[k])->chosen, 3) << k;
    EXPECT_EQ(status(p.stiffness_kind_combo[k]), status_hidden) << k;
    EXPECT_EQ(status(p.poisson_entry[k]), status_active) << k;
  }
  EXPECT_EQ(undo_buffer.undo_count - entries_before, 18);  // the two elastic layers changed nothing
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_EQ(status(load_areas_page_widgets.circ_areas_page), status_greyed);
  // With the page for circular areas greyed, the tab box has to show the one for rectangular
  // areas.
  EXPECT_EQ(gui::find_widget(load_areas_page_widgets.load_area_tabs)->chosen_page,
            load_areas_page_widgets.rect_areas_page);

  // Back to the integration of strains: the kinds stay elastic, the choice is offered again.
  t.method = 1;
  update(3);
  EXPECT_EQ(t.layer_stiffness_kind[7], 3);
  EXPECT_EQ(status(p.stiffness_kind_combo[7]), status_active);
  EXPECT_EQ(status(load_areas_page_widgets.circ_areas_page), status_active);
}

TEST_F(WidgetStates, LoadStepPagesShowTheTablesOfTheirKind) {
  TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  struct Case {
    std::int32_t kind, rect_areas, circ_areas;
    // rect load, circ load, rect unloading, circ unloading: shown or not
    bool rect, circ, rect_unload, circ_unload;
  };
  // Kinds 1 and 2 show load tables, 3 and 4 unloading tables, and 5 and 6 none even though areas
  // exist. A table also needs areas of its shape: the second row has no rectangular ones, so the
  // circular table appears alone.
  const Case cases[] = {
      {1, 2, 1, true, true, false, false},   {2, 0, 3, false, true, false, false},
      {3, 2, 0, false, false, true, false},  {4, 0, 1, false, false, false, true},
      {5, 2, 2, false, false, false, false}, {6, 1, 1, false, false, false, false},
  };
  // Both must be active, since a group that does not apply keeps a greyed panel while its table is
  // hidden.
  const auto shown = [](std::int32_t panel, std::int32_t table) {
    return status(panel) == status_active && status(table) == status_active;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // With two steps, page 2 is the last one in use and page 3 is the first beyond the count.
    t.load_step_count = 2;
    t.load_step_kind[2] = c.kind;
    t.rect_area_count = c.rect_areas;
    t.circ_area_count = c.circ_areas;
    update(2);
    EXPECT_EQ(shown(w.rect_load_group_panel[2], w.rect_load_table[2]), c.rect);
    EXPECT_EQ(shown(w.rect_tri_load_group_panel[2], w.rect_tri_load_table[2]), c.rect);
    EXPECT_EQ(shown(w.circ_load_group_panel[2], w.circ_load_table[2]), c.circ);
    EXPECT_EQ(shown(w.rect_unload_group_panel[2], w.rect_unload_table[2]), c.rect_unload);
    EXPECT_EQ(shown(w.circ_unload_group_panel[2], w.circ_unload_table[2]), c.circ_unload);
    // A group that does not apply is a greyed panel without its table.
    if (!c.rect) {
      EXPECT_EQ(status(w.rect_load_caption[2]), status_greyed);
      EXPECT_EQ(status(w.rect_load_table[2]), status_hidden);
    }
    EXPECT_EQ(status(w.circ_unload_table[3]), status_hidden);  // beyond the steps
  }
}

TEST_F(WidgetStates, MethodPageAndExportDialogOfferOnlyWhatApplies) {
  TaskModel& t = task_model;
  const MethodPageWidgets& m = method_page_widgets;
  // In mode 1 the caption stays visible but greyed while its entry disappears; in mode 2 both are
  // active.
  for (const std::int32_t z_mode : {1, 2}) {
    t.z_mode = z_mode;
    update(3);
    EXPECT_EQ(status(m.ground_elevation_caption), z_mode == 1 ? status_greyed : status_active);
    EXPECT_EQ(status(m.ground_elevation_entry), z_mode == 1 ? status_hidden : status_active);
    EXPECT_EQ(status(m.code_combo), status_hidden);
  }
  const ExportDialogWidgets& e = export_dialog_widgets;
  t.rect_area_count = 3;
  t.circ_area_count = 2;
  // Target 2 hides the corner entry and offers the direction, target 1 hides the direction and
  // offers the rectangular area, even though none is chosen yet.
  t.export_target = 2;
  t.export_rect_area = 0;  // no area chosen yet
  t.export_circ_area = 1;
  update(4);
  EXPECT_EQ(status(e.from_corner_entry), status_hidden);
  EXPECT_EQ(status(e.to_corner_label), status_greyed);
  EXPECT_EQ(status(e.direction_entry), status_active);
  EXPECT_FALSE(gui::is_reachable(e.from_corner_entry));
  t.export_target = 1;
  update(4);
  EXPECT_EQ(status(e.direction_entry), status_hidden);
  EXPECT_EQ(status(e.rect_area_entry), status_active);
}

TEST_F(WidgetStates, OutputPageOffersPicturesOnlyWithSomethingToDraw) {
  TaskModel& t = task_model;
  const OutputPageWidgets& o = output_page_widgets;
  // Switched on beforehand to show that the update turns them off in the model too: with no
  // isolines both change from 1 to 2.
  t.output_flags[pic_isolines] = 1;
  t.graphic_large[4] = 1;
  t.layer_count = 2;  // Poisson ratios all 0
  t.method = 1;
  update(7);
  EXPECT_EQ(t.output_flags[pic_isolines], 2);
  EXPECT_EQ(t.graphic_large[4], 2);
  EXPECT_EQ(status(o.isolines_graphic_toggle), status_greyed);
  EXPECT_EQ(status(o.isolines_graphic_large_toggle), status_hidden);
  EXPECT_EQ(status(o.evaluation_toggle), status_greyed);
  EXPECT_EQ(status(o.moduli_toggle), status_greyed);

  t.layer_poisson[2] = 0.3f;
  t.isoline_count = 1;
  // Set to 1 again, because the first update left both at 2.
  t.output_flags[pic_isolines] = 1;
  t.graphic_large[4] = 1;
  update(7);
  EXPECT_NE(status(o.moduli_toggle), status_greyed);
  EXPECT_NE(status(o.isolines_graphic_toggle), status_greyed);
  EXPECT_EQ(status(o.isolines_graphic_scale_entry), status_active);
  // The Poisson ratio is still there, so it is the method alone that greys the moduli picture now.
  t.method = 2;
  update(7);
  EXPECT_EQ(status(o.moduli_toggle), status_greyed);
}

// Samples widgets from the menu, toolbar, notebook and text page; the entry for a new task must
// stay reachable, as the way out of this state.
TEST_F(WidgetStates, WithoutATaskNothingOfTheTaskCanBeReached) {
  disable_task_widgets();
  const InputNotebookWidgets& n = input_notebook_widgets;
  for (const std::int32_t w :
       {main_menu_widgets.save_entry, main_menu_widgets.check_input_entry, toolbar_widgets.save_button,
        toolbar_widgets.undo_button, toolbar_widgets.edit_graphic_button, n.texts_page, n.calculation_page,
        texts_page_widgets.project_title_entry, texts_page_widgets.description_array,
        main_window_widgets.geometry_caption})
    EXPECT_FALSE(gui::is_reachable(w)) << w;
  EXPECT_EQ(status(profile_page_widgets.copy_previous_levels_button[1]), status_hidden);
  EXPECT_TRUE(gui::is_reachable(main_menu_widgets.new_task_entry));
}

// Run before the pages exist, the state routines touch no widget.
TEST(WidgetStatesBeforeThePages, ChangeNothing) {
  // Starts the GUI without building a window, so an empty handle list at the end shows that the
  // routines ran through without creating a widget.
  GMINITIALIZEMENU();
  task_model = TaskModel{};
  for (std::int32_t mode : {0, 1, 2, 3, 4, 7}) update_input_widget_states(mode);
  for (std::int32_t mode = 0; mode <= 20; ++mode) refresh_table_cell_states(mode);
  disable_task_widgets();
  EXPECT_TRUE(gui::widget_handles().empty());
}

}  // namespace
