// Page "Ausgabe" read into the output options of the task.
#include "input/transfer/output_options.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/undo_buffer.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;

// The page as built, read once for a task with a point, an isoline setting
// and a section, so that every option is offered; nothing to undo.
struct OutputPage : transfer_fixture::Program {
  OutputPage() {
    TaskModel& t = task_model;
    t.point_count = t.isoline_count = t.section_y_count = 1;
    read_output_options();
    undo_buffer.undo_count = 0;
    program_state.input_modified = 0;
  }
};

const OutputPageWidgets& page = output_page_widgets;

TEST(OutputOptions, AChangeMarksTheInputOnlyWhereTheTaskHasSomethingToShow) {
  using O = OutputPageWidgets;
  enum Holds { nothing, a_point, an_isoline, a_section };
  const struct Case {
    const char* name;
    int32_t O::*toggle;
    int32_t flag;
    Holds holds;
    bool modified;
  } cases[] = {
      {"point settlements without points", &O::calc_point_settlements_toggle, out_calc_point_settlements, nothing, false},
      {"point settlements with a point", &O::calc_point_settlements_toggle, out_calc_point_settlements, a_point, true},
      {"point curves without points", &O::point_curves_graphic_toggle, pic_calc_point_curves, an_isoline, false},
      {"point curves with a point", &O::point_curves_graphic_toggle, pic_calc_point_curves, a_point, true},
      {"isolines without settings", &O::isolines_graphic_toggle, pic_isolines, a_point, false},
      {"isolines with a setting", &O::isolines_graphic_toggle, pic_isolines, an_isoline, true},
      {"sections without sections", &O::sections_graphic_toggle, pic_vertical_sections, an_isoline, false},
      {"sections with a section", &O::sections_graphic_toggle, pic_vertical_sections, a_section, true},
      {"profiles whatever the task holds", &O::profiles_toggle, out_profiles, nothing, true},
  };
  for (const Case& c : cases) {
    OutputPage p;
    // What the task holds now, the page still offering every option.
    TaskModel& t = task_model;
    t.point_count = c.holds == a_point ? 1 : 0;
    t.isoline_count = c.holds == an_isoline ? 1 : 0;
    t.section_y_count = c.holds == a_section ? 1 : 0;
    t.section_x_count = 0;
    const int32_t before = t.output_flags[static_cast<std::size_t>(c.flag)];
    ASSERT_TRUE(gui::click(page.*c.toggle)) << c.name;
    read_output_options();
    EXPECT_EQ(program_state.input_modified, c.modified ? 1 : 0) << c.name;
    // Stored and undoable all the same.
    EXPECT_EQ(undo_buffer.undo_count, 1) << c.name;
    if (c.flag != pic_isolines || c.holds == an_isoline) {
      EXPECT_NE(t.output_flags[static_cast<std::size_t>(c.flag)], before) << c.name;
    }
  }
}

TEST(OutputOptions, AScaleIsStoredAsAWholeNumber) {
  OutputPage p;
  ASSERT_TRUE(gui::click(page.areas_graphic_large_toggle));
  read_output_options();
  ASSERT_TRUE(gui::type_value(page.areas_graphic_scale_entry, "2500.7"));
  read_output_options();
  EXPECT_EQ(task_model.graphic_large[2], 1);
  EXPECT_EQ(task_model.graphic_scale[2], 2500);
  EXPECT_EQ(program_state.input_modified, 1);
}

TEST(OutputOptions, ThePageFollowsTheNewOptionsAtOnce) {
  OutputPage p;
  ASSERT_EQ(task_model.output_flags[pic_profiles_load_areas], 1);
  ASSERT_TRUE(gui::click(page.areas_graphic_large_toggle));
  read_output_options();
  EXPECT_TRUE(gui::is_reachable(page.areas_graphic_scale_entry));
  // A picture switched off hides its large format and its scale.
  ASSERT_TRUE(gui::click(page.areas_graphic_toggle));
  read_output_options();
  EXPECT_EQ(task_model.output_flags[pic_profiles_load_areas], 2);
  EXPECT_FALSE(gui::is_reachable(page.areas_graphic_large_toggle));
  EXPECT_FALSE(gui::is_reachable(page.areas_graphic_scale_entry));
}

}  // namespace

namespace {

// A flag that is neither on nor off (a task of another program, the kept
// "groß" of the point curves at start-up) shows its toggle off, whatever
// the task before showed, and keeps its value until the user switches it.
TEST(OutputOptions, AFlagNeitherOnNorOffShowsOffAndKeepsItsValue) {
  OutputPage p;
  TaskModel& t = task_model;
  t.output_flags[colour_pictures] = 1;
  int32_t mode = 1;
  fill_input_widgets(mode);
  ASSERT_EQ(gui::find_widget(page.colour_toggle)->toggle_state, 1);
  t.output_flags[colour_pictures] = 0;
  t.graphic_large[6] = 0;
  fill_input_widgets(mode);
  EXPECT_EQ(gui::find_widget(page.colour_toggle)->toggle_state, 0);
  undo_buffer.undo_count = 0;
  program_state.input_modified = 0;
  read_output_options();
  EXPECT_EQ(t.output_flags[colour_pictures], 0);
  EXPECT_EQ(t.graphic_large[6], 0);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
  ASSERT_TRUE(gui::click(page.colour_toggle));
  read_output_options();
  EXPECT_EQ(t.output_flags[colour_pictures], 1);
  EXPECT_EQ(undo_buffer.undo_count, 1);
}

}  // namespace
