// Page "Ausgabe": every widget read back with its help section, and the
// two buttons that set the report's chapters and pictures as a group.
#include "input/pages/output_page_handler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "input/transfer/input_transfer.h"
#include "input/transfer/output_options.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace {

using std::int32_t;
using page_fixture::shown;
using page_fixture::take_events;
namespace gui = kit::gui;
using O = OutputPageWidgets;

const OutputPageWidgets& op = output_page_widgets;

struct OutputPageHandler : page_fixture::PageHandlers {
  void click(int32_t widget) {
    ASSERT_TRUE(gui::click(widget)) << widget;
    take_events();
  }
  // Every option of the page with the state its widget shows.
  std::vector<int32_t> options() const {
    std::vector<int32_t> held;
    for (const OutputWidget& w : output_widgets_in_order()) held.push_back(output_option_of(w));
    return held;
  }
};

// The flags the two buttons set, by their toggles.
struct PresetFlag {
  int32_t O::*toggle;
  int32_t flag;
};
constexpr PresetFlag preset_flags[] = {
    {&O::layer_values_toggle, out_soil_parameters},
    {&O::profiles_toggle, out_profiles},
    {&O::mesh_toggle, out_mesh},
    {&O::load_areas_toggle, out_load_areas},
    {&O::improvement_toggle, out_improvement},
    {&O::load_steps_toggle, out_load_steps},
    {&O::evaluation_toggle, out_evaluation},
    {&O::method_toggle, out_method},
    {&O::moduli_toggle, out_moduli},
    {&O::grid_settlements_toggle, out_grid_settlements},
    {&O::characteristic_settlements_toggle, out_characteristic_settlements},
    {&O::calc_point_settlements_toggle, out_calc_point_settlements},
    {&O::mean_settlements_toggle, out_mean_settlements},
    {&O::mesh_graphic_toggle, pic_profiles_mesh},
    {&O::areas_graphic_toggle, pic_profiles_load_areas},
    {&O::evaluation_graphic_toggle, pic_profiles_evaluation},
    {&O::point_curves_graphic_toggle, pic_calc_point_curves},
    {&O::isolines_graphic_toggle, pic_isolines},
    {&O::sections_graphic_toggle, pic_vertical_sections},
    {&O::input_summary_toggle, out_input_summary},
    {&O::results_summary_toggle, out_results_summary},
};

bool is_preset_flag(const OutputWidget& w) {
  if (w.field != OutputField::flag) return false;
  for (const PresetFlag& p : preset_flags)
    if (p.flag == w.index) return true;
  return false;
}

const std::set<int32_t> every_chapter = {out_soil_parameters, out_profiles, out_load_areas, out_improvement,
                                         out_load_steps, out_evaluation, out_method, out_moduli,
                                         out_characteristic_settlements, out_calc_point_settlements,
                                         out_mean_settlements, pic_profiles_mesh, pic_profiles_load_areas,
                                         pic_profiles_evaluation, pic_calc_point_curves, pic_isolines,
                                         pic_vertical_sections};

// The example task has "Dreiecksnetz", "Setzungen Rasterpunkte" and the
// summaries off; each case starts from it.
TEST_F(OutputPageHandler, TheButtonsSetTheChaptersPicturesAndSummaries) {
  struct Case {
    const char* name;
    std::vector<int32_t O::*> clicks;
    std::set<int32_t> on;  // of the flags the buttons set; the others off
  };
  std::set<int32_t> long_with_mesh = every_chapter;
  long_with_mesh.insert({out_mesh, out_grid_settlements});
  const Case cases[] = {
      {"Kurzausdruck", {&O::short_print_button}, {out_input_summary, out_results_summary}},
      {"Langausdruck after Kurzausdruck", {&O::short_print_button, &O::long_print_button}, every_chapter},
      {"Langausdruck with Dreiecksnetz and Rasterpunkte on",
       {&O::mesh_toggle, &O::grid_settlements_toggle, &O::input_summary_toggle, &O::long_print_button},
       long_with_mesh},
  };
  const auto example = std::make_unique<TaskModel>(task_model);
  // What the buttons leave: colours, large formats and scales.
  click(op.areas_graphic_large_toggle);
  ASSERT_TRUE(gui::type_value(op.areas_graphic_scale_entry, "250"));
  take_events();
  click(op.colour_toggle);
  const std::vector<int32_t> kept = options();
  ASSERT_EQ(task_model.graphic_scale[2], 250);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const PresetFlag& p : preset_flags) {
      task_model.output_flags[static_cast<std::size_t>(p.flag)] = example->output_flags[static_cast<std::size_t>(p.flag)];
      GMSETTOGGLESWITCH(op.*p.toggle, example->output_flags[static_cast<std::size_t>(p.flag)] == 1 ? 1 : 0);
    }
    for (const auto widget : c.clicks) click(op.*widget);
    for (const PresetFlag& p : preset_flags) {
      const bool on = c.on.contains(p.flag);
      EXPECT_EQ(task_model.output_flags[static_cast<std::size_t>(p.flag)], on ? 1 : 2) << "flag " << p.flag;
      EXPECT_EQ(gui::find_widget(op.*p.toggle)->toggle_state, on ? 1 : 0) << "flag " << p.flag;
    }
    std::size_t i = 0;
    for (const OutputWidget& w : output_widgets_in_order()) {
      if (!is_preset_flag(w)) {
        EXPECT_EQ(output_option_of(w), kept[i]) << "option " << i + 1 << " of the page";
      }
      ++i;
    }
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// A press is one undo step; a press that changes nothing records nothing.
TEST_F(OutputPageHandler, APressIsOneUndoGroupAndARepeatedPressRecordsNothing) {
  const std::vector<int32_t> before = options();
  click(op.short_print_button);
  const int32_t recorded = undo_buffer.undo_count;
  ASSERT_GT(recorded, 1);
  std::set<int32_t> groups;
  for (int32_t e = 1; e <= recorded; ++e) groups.insert(undo_buffer.undo_entries[static_cast<std::size_t>(e)].undo_group);
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_NE(*groups.begin(), 0);
  EXPECT_EQ(program_state.input_modified, 1);

  program_state.input_modified = 0;
  click(op.short_print_button);
  EXPECT_EQ(undo_buffer.undo_count, recorded);
  EXPECT_EQ(program_state.input_modified, 0);

  undo_last_change();
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(options(), before);
  for (const PresetFlag& p : preset_flags)
    EXPECT_EQ(gui::find_widget(op.*p.toggle)->toggle_state,
              task_model.output_flags[static_cast<std::size_t>(p.flag)] == 1 ? 1 : 0)
        << "flag " << p.flag;
}

// The help section by widget; the buttons show none, and the page shows no
// help picture. Each case follows one of another help section.
TEST_F(OutputPageHandler, EachWidgetShowsTheHelpOfItsGroup) {
  struct Case {
    int32_t O::*widget;
    bool focus;  // the focus enters it; else a click
    const char* help;
  };
  const Case cases[] = {
      {&O::improvement_toggle, false, "[HELP Ausg1]"},
      {&O::areas_graphic_large_toggle, false, "[HELP Ausg2]"},
      {&O::characteristic_settlements_toggle, false, "[HELP Ausg3]"},
      {&O::evaluation_graphic_scale_entry, true, "[HELP Ausg2]"},
      {&O::sections_graphic_toggle, false, "[HELP Ausg4]"},
      {&O::colour_toggle, false, "[HELP Ausg5]"},
      {&O::isolines_graphic_scale_entry, true, "[HELP Ausg4]"},
      {&O::results_summary_toggle, false, "[HELP Ausg6]"},
      {&O::short_print_button, false, "[HELP Ausg6]"},
      {&O::mesh_toggle, false, "[HELP Ausg1]"},
      {&O::long_print_button, false, "[HELP Ausg1]"},
  };
  // Scale entries take input in large format only.
  click(op.evaluation_graphic_large_toggle);
  click(op.isolines_graphic_large_toggle);
  const int32_t picture = shown().library_picture;
  const int32_t group = shown().library_group;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help);
    if (c.focus) {
      ASSERT_TRUE(gui::focus(op.*c.widget));
      take_events();
    } else {
      click(op.*c.widget);
    }
    EXPECT_EQ(shown().help_key, c.help);
    EXPECT_EQ(program_state.active_widget, op.*c.widget);
  }
  EXPECT_EQ(shown().library_picture, picture);
  EXPECT_EQ(shown().library_group, group);
}

// A flag stored as neither on nor off (a task written elsewhere) shows off;
// reading the page, as its events and the commands do, leaves it as it is
// and records nothing. A click on it is one undo entry, and its undo gives
// the stored value back.
TEST_F(OutputPageHandler, AFlagStoredAsNeitherOnNorOffIsReadUnchangedAndUndoneToItsValue) {
  task_model.output_flags[colour_pictures] = 3;
  task_model.output_flags[out_mesh] = 7;
  task_model.graphic_large[3] = 1;  // its scale takes the focus
  int32_t mode = 1;
  fill_input_widgets(mode);
  take_events();
  empty_undo_buffer();
  program_state.input_modified = 0;
  ASSERT_EQ(gui::find_widget(op.colour_toggle)->toggle_state, 0);

  for (int32_t read = 0; read < 2; ++read) {
    ASSERT_TRUE(gui::focus(op.evaluation_graphic_scale_entry));
    take_events();
    collect_input_texts();
  }
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(task_model.output_flags[colour_pictures], 3);
  EXPECT_EQ(task_model.output_flags[out_mesh], 7);

  click(op.colour_toggle);
  EXPECT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(task_model.output_flags[colour_pictures], 1);
  click(toolbar_widgets.undo_button);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(gui::find_widget(op.colour_toggle)->toggle_state, 0);
  EXPECT_EQ(task_model.output_flags[colour_pictures], 3);
  EXPECT_EQ(task_model.output_flags[out_mesh], 7);
}

}  // namespace
