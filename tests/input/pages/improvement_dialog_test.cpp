// The soil-improvement dialogs filled from one area and read back into it.
#include "input/pages/soil_improvement_dialogs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "input/pages/improvement_widget_states.h"
#include "input/transfer/soil_layers.h"
#include "kit/gui/model.h"
#include "numerics/column_field.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/improvement_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using improvement_fixture::dialog_of;
using improvement_fixture::open_dialog;
using page_fixture::take_events;

struct ImprovementDialog : page_fixture::PageHandlers {
  void SetUp() override {
    page_fixture::PageHandlers::SetUp();
    improvement_fixture::improve_example_task();
  }
  static void read(int32_t area) {
    int32_t n = area > 0 ? area : -area;
    if (area > 0)
      read_rect_improvement_dialog(n);
    else
      read_circ_improvement_dialog(n);
  }
  static void set(int32_t entry, double value) { GMSETVALUESETTING_REAL(entry, value); }
};

// The entry then shows the whole number kept, so that the next read finds
// no change.
TEST_F(ImprovementDialog, ACountIsTruncatedTowardZeroAndTheEntryShowsIt) {
  for (const double typed : {2.9, -2.9}) {
    for (const int32_t area : {2, -1}) {
      SCOPED_TRACE(std::to_string(typed) + " in area " + std::to_string(area));
      open_dialog(area);
      const int32_t entry = improvement_dialog_view(area).column_count_entry;
      set(entry, typed);
      read(area);
      EXPECT_EQ(area_improvement(area).column_count, typed > 0 ? 2 : -2);
      EXPECT_EQ(gui::held_value(entry), typed > 0 ? 2.0 : -2.0);
      EXPECT_EQ(area_improvement(area).improved, typed > 0 ? 2 : 1) << "no fill, no columns";
    }
  }
}

struct HeadCase {
  int32_t z_mode;
  double typed;
  float stored;
  double shown_next;
};

TEST_F(ImprovementDialog, AColumnHeadAtOrAboveTheBaseGoesJustBelowIt) {
  // Area 2 has its base at 1.50 m.
  const HeadCase cases[] = {
      {1, 1.50, 1.502f, 1.502}, {1, 1.40, 1.402f, 1.402}, {1, 1.60, 1.60f, 1.60}, {2, 98.50, 1.502f, 98.498},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.typed);
    task_model.z_mode = c.z_mode;
    task_model.ground_elevation = 100.0f;
    open_dialog(2);
    const int32_t entry = rect_improvement_dialog_widgets.column_top_entry;
    set(entry, c.typed);
    read(2);
    EXPECT_FLOAT_EQ(task_model.rect_column_top[2], c.stored);
    open_dialog(2);
    EXPECT_NEAR(gui::held_value(entry), c.shown_next, 1e-4);
  }
}

// A head the read leaves as stored (from a task file, say) goes below the
// base when it lies at the base; one above the base stays where it is. In
// both cases later reads change nothing and record nothing.
TEST_F(ImprovementDialog, AStoredHeadAtTheBaseGoesJustBelowItAndOneAboveItStays) {
  struct Case {
    float stored;
    float after;
  };
  // Area 2 has its base at 1.50 m.
  const Case cases[] = {{1.5f, 1.502f}, {1.4995f, 1.5015f}, {1.0f, 1.0f}};
  const int32_t entry = rect_improvement_dialog_widgets.column_top_entry;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    task_model.rect_column_top[2] = c.stored;
    open_dialog(2);
    EXPECT_FLOAT_EQ(task_model.rect_column_top[2], c.after);
    EXPECT_NEAR(gui::held_value(entry), c.after, 1e-6);
    const int32_t entries = undo_buffer.undo_count;
    read(2);
    read(2);
    EXPECT_FLOAT_EQ(task_model.rect_column_top[2], c.after);
    EXPECT_EQ(undo_buffer.undo_count, entries);
  }
}

// Levels shown as elevations do not come back bit for bit from their
// entries (100 - (100 - 2.3) is not 2.3 in 4 bytes): a read of an entry
// the user left as it was keeps the stored depth.
TEST_F(ImprovementDialog, AnUntouchedLevelKeepsItsDepthWithElevations) {
  TaskModel& t = task_model;
  t.z_mode = 2;
  t.ground_elevation = 100.0f;
  float* const levels[] = {&t.rect_fill_top[1], &t.rect_fill_bottom[1], &t.rect_column_top[1],
                           &t.rect_column_bottom[1]};
  const float depths[] = {1.1f, 2.3f, 2.7f, 8.1f};
  for (std::size_t i = 0; i < std::size(depths); ++i) *levels[i] = depths[i];
  open_dialog(1);
  read(1);
  for (std::size_t i = 0; i < std::size(depths); ++i) EXPECT_EQ(*levels[i], depths[i]) << i;
}

TEST_F(ImprovementDialog, TheFillSwitchedOffOnAnAreaWithoutColumnsLeavesItUnimproved) {
  TaskModel& t = task_model;
  t.rect_column_count[1] = 0;
  open_dialog(1);
  ASSERT_EQ(t.rect_improved[1], 2);
  ASSERT_TRUE(gui::click(rect_improvement_dialog_widgets.fill_toggle));
  read(1);
  EXPECT_EQ(t.rect_fill_present[1], 2);
  EXPECT_EQ(t.rect_improved[1], 1);
  EXPECT_FALSE(gui::is_reachable(rect_improvement_dialog_widgets.fill_top_entry));
  undo_last_change();
  EXPECT_EQ(t.rect_fill_present[1], 1);
  EXPECT_EQ(t.rect_improved[1], 2) << "the flag comes back with the fill";
}

TEST_F(ImprovementDialog, AToggleValueOtherThanOneShowsOffAndReadsBackAsTwo) {
  TaskModel& t = task_model;
  // The dialog shows area 1 with fill and overburden on first.
  open_dialog(1);
  t.circ_fill_present[1] = 0;
  t.circ_overburden[1] = 0;
  t.circ_column_count[1] = 2;
  t.circ_improved[1] = 2;
  t.rect_fill_present[2] = 0;
  t.rect_overburden[2] = 0;
  for (const int32_t area : {2, -1}) {
    SCOPED_TRACE(area);
    const ImprovementDialogView v = improvement_dialog_view(area);
    GMSETTOGGLESWITCH(v.head.fill_toggle, 1);
    GMSETTOGGLESWITCH(v.overburden_toggle, 1);
    open_dialog(area);
    EXPECT_EQ(gui::find_widget(v.head.fill_toggle)->toggle_state, 0);
    EXPECT_EQ(gui::find_widget(v.overburden_toggle)->toggle_state, 0);
    EXPECT_EQ(area_improvement(area).fill_present, 2);
    EXPECT_EQ(area_improvement(area).overburden, 2);
  }
  EXPECT_EQ(t.rect_improved[2], 1) << "opening gave the area no fill";
}

struct ShareCase {
  const char* name;
  int32_t area;
  int32_t count, kind;
  double typed;  // into the edge share entry
  bool widening_changed;
  double expected;  // < 0: the suggested share
};

TEST_F(ImprovementDialog, TheEdgeShareIsSuggestedForPlasticColumnsOnly) {
  const ShareCase cases[] = {
      {"zero, columns of kind 1", 1, 3, 1, 0.0, false, 0.0},
      {"zero, columns of kind 3", 1, 3, 3, 0.0, false, 0.0},
      {"zero, no columns", 1, 0, 2, 0.0, false, 0.0},
      {"zero, four plastic columns of a circle", -1, 4, 2, 0.0, false, 0.5},
      {"zero, plastic columns of a rectangle", 1, 3, 2, 0.0, false, -1.0},
      {"a widening of kind 1 columns", 1, 3, 1, 0.3, true, 0.3},
      {"a widening of plastic columns", 1, 3, 2, 0.3, true, -1.0},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AreaImprovement m = area_improvement(c.area);
    m.improved = 2;
    m.column_count = c.count;
    m.column_kind = c.kind;
    m.edge_share = 0.3f;
    open_dialog(c.area);
    const ImprovementDialogView v = improvement_dialog_view(c.area);
    set(v.edge_share_entry, c.typed);
    if (c.widening_changed) set(v.widening_entries[0], static_cast<double>(*m.widening[0]) + 1.0);
    read(c.area);
    float suggested = 0.0f;
    compute_edge_column_share(c.area > 0 ? 1 : 2, c.area > 0 ? c.area : -c.area, suggested);
    ASSERT_GT(c.kind != 2 || c.count == 0 ? 1.0f : suggested, 0.0f);
    const double expected = c.expected < 0.0 ? static_cast<double>(suggested) : c.expected;
    EXPECT_NEAR(m.edge_share, expected, 1e-6);
    EXPECT_NEAR(gui::held_value(v.edge_share_entry), expected, 1e-6);
  }
}

TEST_F(ImprovementDialog, AReadOfWhatTheDialogShowsRecordsNothing) {
  for (const int32_t z_mode : {1, 2}) {
    for (const int32_t area : {1, -1}) {
      SCOPED_TRACE(std::to_string(z_mode) + " / " + std::to_string(area));
      task_model.z_mode = z_mode;
      task_model.ground_elevation = 100.0f;
      task_model.circ_edge_share[1] = 0.25f;
      // Above the circle's base (1 m), never entered: it stays where it is.
      task_model.circ_column_top[1] = 0.5f;
      task_model.circ_column_count[1] = 2;
      task_model.circ_improved[1] = 2;
      open_dialog(area);
      undo_buffer.undo_count = 0;
      program_state.input_modified = 0;
      read(area);
      open_dialog(area);
      read(area);
      EXPECT_EQ(task_model.circ_column_top[1], 0.5f);
      EXPECT_EQ(undo_buffer.undo_count, 0);
      EXPECT_EQ(program_state.input_modified, 0);
    }
  }
}

TEST_F(ImprovementDialog, AChangeIsTheAreasOwnAndUndoRestoresItWhateverTheDialogShows) {
  TaskModel& t = task_model;
  open_dialog(1);
  const RectImprovementDialogWidgets& w = rect_improvement_dialog_widgets;
  ASSERT_TRUE(gui::type_value(w.fill_unit_weight_entry, "21.5"));
  ASSERT_TRUE(gui::type_cell(w.column_value_table, 2, 2, "95000"));
  take_events();
  ASSERT_EQ(t.rect_fill_unit_weight[1], 21.5f);
  ASSERT_EQ(t.rect_col_modulus_load[1][1], 95000.0f);
  EXPECT_EQ(program_state.input_modified, 1);

  // Area 2 in the dialog; a table event elsewhere changed the selection.
  open_dialog(2);
  program_state.selected_item = 1;
  const float area_2_weight = t.rect_fill_unit_weight[2];
  undo_last_change();
  EXPECT_EQ(t.rect_col_modulus_load[1][1], 80000.0f);
  undo_last_change();
  EXPECT_EQ(t.rect_fill_unit_weight[1], 19.0f);
  EXPECT_EQ(t.rect_fill_unit_weight[2], area_2_weight);
  EXPECT_EQ(gui::held_value(w.fill_unit_weight_entry), static_cast<double>(area_2_weight));
  EXPECT_EQ(improvement_dialog_area(), 2);
}

TEST_F(ImprovementDialog, UndoShowsTheRestoredValuesInTheDialogOfTheirArea) {
  task_model.circ_improved[1] = 2;
  task_model.circ_fill_present[1] = 1;
  open_dialog(-1);
  const CircImprovementDialogWidgets& w = circ_improvement_dialog_widgets;
  ASSERT_TRUE(gui::type_value(w.fill_poisson_entry, "0.35"));
  take_events();
  ASSERT_EQ(task_model.circ_fill_poisson[1], 0.35f);
  undo_last_change();
  EXPECT_EQ(task_model.circ_fill_poisson[1], 0.0f);
  EXPECT_EQ(gui::held_value(w.fill_poisson_entry), 0.0);
}

struct FollowCase {
  const char* name;
  bool insert;
  int32_t kind, row;
  int32_t area_after;  // of the dialog of rectangle 2 or circle 2
};

TEST_F(ImprovementDialog, AnOpenDialogFollowsItsAreaThroughInsertsAndDeletes) {
  task_model.circ_area_count = 3;
  const FollowCase cases[] = {
      {"insert before it", true, 1, 1, 3},  {"insert at it", true, 1, 2, 3},
      {"insert after it", true, 1, 3, 2},   {"insert of the other kind", true, 2, 1, 2},
      {"delete before it", false, 1, 1, 1}, {"delete after it", false, 1, 3, 2},
      {"delete it", false, 1, 2, 0},        {"delete of the other kind", false, 2, 2, 2},
  };
  for (const bool rect : {true, false}) {
    for (const FollowCase& c : cases) {
      SCOPED_TRACE(std::string(rect ? "rectangle: " : "circle: ") + c.name);
      task_model.rect_area_count = 3;
      const int32_t area = rect ? 2 : -2;
      open_dialog(area);
      const int32_t kind = rect ? c.kind : 3 - c.kind;
      if (c.insert)
        follow_area_insert_in_improvement_dialog(kind, c.row);
      else
        follow_area_delete_in_improvement_dialog(kind, c.row);
      const int32_t expected = rect ? c.area_after : -c.area_after;
      EXPECT_EQ(improvement_dialog_area(), expected);
      const int32_t window = dialog_of(area).improvement_dialog;
      EXPECT_EQ(gui::find_widget(window)->visible, c.area_after != 0);
      if (c.area_after != 0 && c.area_after != 2) {
        EXPECT_EQ(gui::find_widget(window)->text, std::string("Bodenverbesserung ") +
                                                      (rect ? "rechteckige" : "kreisförmige") + " Lastfläche " +
                                                      std::to_string(c.area_after));
      }
      GMREMOVEWINDOW(window);
    }
  }
  EXPECT_EQ(improvement_dialog_title(3), cp1252("Bodenverbesserung rechteckige Lastfläche 3"));
  EXPECT_EQ(improvement_dialog_title(-25), cp1252("Bodenverbesserung kreisförmige Lastfläche25"));
}

TEST_F(ImprovementDialog, OnlyAnOpenDialogOfAnExistingAreaIsOne) {
  int32_t n = 2;
  fill_rect_improvement_dialog(n);
  EXPECT_EQ(improvement_dialog_area(), 0) << "filled, not shown";
  open_dialog(2);
  EXPECT_EQ(improvement_dialog_area(), 2);
  open_dialog(-1);
  EXPECT_EQ(improvement_dialog_area(), -1) << "the dialog opened last";
  EXPECT_EQ(open_improvement_area(1), 2);
  ASSERT_TRUE(gui::close_window(circ_improvement_dialog_widgets.improvement_dialog));
  take_events();
  EXPECT_EQ(improvement_dialog_area(), 2);
  task_model.rect_area_count = 1;
  EXPECT_EQ(improvement_dialog_area(), 0) << "beyond the table's count";
}

TEST_F(ImprovementDialog, ALayerInsertedShowsTheMovedRowsInTheOpenDialog) {
  open_dialog(1);
  const int32_t table = rect_improvement_dialog_widgets.column_value_table;
  int32_t before = 1;
  insert_soil_layer(before);
  ASSERT_EQ(task_model.layer_count, 2);
  for (const int32_t row : {2, 3})
    EXPECT_EQ(gui::cell_value(table, 2, row), static_cast<double>(task_model.rect_col_modulus_load[1][row - 1]));
  EXPECT_EQ(gui::cell_value(table, 2, 3), 80000.0);
}

TEST_F(ImprovementDialog, ANumberTheFieldCannotHoldKeepsTheValueWithOneBox) {
  open_dialog(1);
  const RectImprovementDialogWidgets& w = rect_improvement_dialog_widgets;
  set(w.fill_modulus_load_entry, 1.0e40);
  ASSERT_TRUE(gui::type_cell(w.column_value_table, 1, 2, "0,6"));
  undo_buffer.undo_count = 0;
  read(1);
  EXPECT_EQ(task_model.rect_fill_modulus_load[1], 0.0f);
  EXPECT_EQ(task_model.rect_col_d[1][1], 0.6f);
  EXPECT_EQ(gui::held_value(w.fill_modulus_load_entry), 0.0);
  ASSERT_EQ(responder.boxes().size(), 1u) << box_texts().front();
  EXPECT_EQ(responder.boxes()[0].title, "Eingabefehler");
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

}  // namespace
