// A task entered by hand in the main window, from an empty task: a layer,
// four profiles and their mesh, a rectangle, a circle and a load step with a
// load on each. After every action the data and every widget agree and the
// page checks stay silent; then one undo per action goes back, state by
// state, to the empty task.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "forms/cell_choice_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/pages/page_frame.h"
#include "input/transfer/input_transfer.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "task/input_check.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace {

using std::int32_t;
using namespace page_fixture;

// A number as the readers take it: an empty entry or cell reads as 0.
std::string as_read(const std::string& text, bool numeric, double value) {
  if (text.empty() || numeric) return std::to_string(text.empty() ? 0.0 : value);
  return text;
}

template <class Handles>
bool one_of(const Handles& handles, int32_t h) {
  return std::find(handles.begin(), handles.end(), h) != handles.end();
}

// What every widget shows, as the readers take it: its text or number,
// choice and toggle, and every cell of a table. Left out: the curve tables
// of the layers, which hold derived curves, and the titles of the profile
// pages, whose free page is marked only by a fill or an undo.
std::vector<std::string> widget_contents() {
  std::vector<std::string> contents;
  const LayerPageWidgets& l = layer_page_widgets;
  for (const int32_t h : gui::widget_handles()) {
    if (one_of(l.load_curve_table, h) || one_of(l.unload_curve_table, h) ||
        one_of(profile_page_widgets.profile_page_panel, h))
      continue;
    const gui::Widget* w = gui::find_widget(h);
    std::ostringstream s;
    const bool value_entry = w->kind == WidgetKind::value_entry;
    s << h << ": " << (value_entry ? as_read(w->value_empty ? "" : "x", true, w->value) : gui::shown_text(h))
      << " | " << w->chosen << " | " << w->toggle_state;
    const gui::Table& table = w->table;
    for (int32_t r = 1; r <= table.rows; ++r)
      for (int32_t c = 1; c <= table.columns; ++c) {
        const gui::Cell& cell = table.cells[table.cell_index(c, r)];
        s << " | " << as_read(cell.text, cell.numeric, cell.value);
      }
    contents.push_back(s.str());
  }
  return contents;
}

// The task without the derived curves of its layers and without the rows
// of the triangle table past its count, which no reader clears.
std::unique_ptr<TaskModel> comparable(const TaskModel& task) {
  auto copy = std::make_unique<TaskModel>(task);
  for (auto* corners : {&copy->triangle_profile_1, &copy->triangle_profile_2, &copy->triangle_profile_3})
    std::fill(corners->begin() + 1 + copy->triangle_count, corners->end(), 0);
  for (auto* points : {&copy->layer_load_curve_points, &copy->layer_unload_curve_points}) points->fill(0);
  for (auto* values : {&copy->layer_load_sigma, &copy->layer_load_strain, &copy->layer_unload_sigma,
                       &copy->layer_unload_strain})
    for (auto& row : *values) row.fill(0.0f);
  return copy;
}

std::string differing_fields(const TaskModel& expected, const TaskModel& actual) {
  return task_difference::fields_that_differ(*comparable(expected), *comparable(actual));
}

// One step of the user. An edit is one change to undo; a page change
// records nothing.
struct Step {
  std::string what;
  std::function<bool()> act;
  bool edits = true;
};

struct HandEnteredTask : PageHandlers {
  const InputNotebookWidgets& notebook = input_notebook_widgets;
  const LayerPageWidgets& layers = layer_page_widgets;
  const ProfilePageWidgets& profiles = profile_page_widgets;
  const LoadAreasPageWidgets& areas = load_areas_page_widgets;
  const LoadStepPageWidgets& step_pages = load_step_page_widgets;
  const TaskModel& t = task_model;

  // As "Aufgabe neu" leaves a task that is not the example: the data
  // cleared and filled in, the pages active, nothing to undo.
  void SetUp() override {
    PageHandlers::SetUp();
    int32_t clear = 0;
    init_task_defaults(clear);
    enable_task_widgets();
    take_events();
    undo_buffer.undo_count = 0;
    undo_buffer.undo_text_count = 0;
    program_state.input_modified = 0;
  }

  // The widgets read back give the data, and the data filled in give the
  // widgets; neither records anything.
  void expect_data_and_widgets_agree() {
    const auto data = std::make_unique<TaskModel>(task_model);
    const std::vector<std::string> shown_before = widget_contents();
    const int32_t entries = undo_buffer.undo_count;
    reread_without_undo([] { read_input_widgets(); });
    EXPECT_EQ(differing_fields(*data, task_model), "") << "read from the widgets";
    reread_without_undo([] {
      int32_t mode = 1;
      fill_input_widgets(mode);
    });
    const std::vector<std::string> shown_after = widget_contents();
    ASSERT_EQ(shown_after.size(), shown_before.size());
    for (std::size_t i = 0; i < shown_after.size(); ++i) EXPECT_EQ(shown_after[i], shown_before[i]) << "filled in";
    EXPECT_EQ(undo_buffer.undo_count, entries);
    take_events();
  }
};

TEST_F(HandEnteredTask, EveryActionShowsItsDataAndOneUndoEachGoesBackToTheEmptyTask) {
  const auto go_to = [](int32_t page) { return [page] { return gui::choose_page(page); }; };
  const auto value = [](int32_t entry, const char* text) { return [=] { return gui::type_value(entry, text); }; };
  const auto cell = [](int32_t table, int32_t column, int32_t row, const char* text) {
    return [=] { return gui::type_cell(table, column, row, text); };
  };
  // A load typed and confirmed in its cell.
  const auto confirmed = [](int32_t table, const char* text) {
    return [=] {
      if (!gui::type_cell(table, 1, 1, text)) return false;
      ActionStateRecord state;
      state.widget = table;
      state.column = 1;
      state.row = 1;
      gui::post_action(table, state);
      return true;
    };
  };
  std::vector<Step> steps = {
      {"page Schichten", go_to(notebook.layers_page), false},
      {"unit weight", value(layers.unit_weight_entry[1], "19")},
      {"layer name", [this] { return gui::type_text(layers.layer_name_entry[1], "Sand"); }},
      {"buoyant weight", value(layers.buoyant_weight_entry[1], "11")},
      {"Es loading", value(layers.modulus_load_entry[1], "10000")},
      {"Es unloading", value(layers.modulus_unload_entry[1], "30000")},
      {"page Profile", go_to(notebook.profiles_page), false},
  };
  // Four profiles at the corners of a square of 100 m, off the origin: a
  // profile there that its levels alone make used is counted only by the
  // next full read, and an undo of that level keeps it (left open).
  const char* const xs[] = {"10", "110", "110", "10"};
  const char* const ys[] = {"10", "10", "110", "110"};
  for (int32_t p = 1; p <= 4; ++p) {
    const std::string n = std::to_string(p);
    const int32_t levels = profiles.level_table[p];
    steps.push_back({"page of profile " + n, go_to(profiles.profile_page_panel[p]), false});
    steps.push_back({"x " + n, value(profiles.profile_x_entry[p], xs[p - 1])});
    steps.push_back({"y " + n, value(profiles.profile_y_entry[p], ys[p - 1])});
    steps.push_back({"ground surface " + n, cell(levels, 1, 1, "0"), false});  // as it was
    steps.push_back({"groundwater " + n, cell(levels, 1, 2, "2")});
    steps.push_back({"groundwater after " + n, cell(levels, 1, 3, "2")});
    steps.push_back({"layer bottom " + n, cell(levels, 1, 4, "20")});
  }
  const int32_t rect = areas.rect_area_table;
  const int32_t circ = areas.circ_area_table;
  const std::vector<Step> rest = {
      {"page Netz", go_to(notebook.mesh_page), false},
      {"Dreiecksnetz generieren", [] { return gui::click(mesh_page_widgets.generate_mesh_button); }},
      {"page Lastflächen", go_to(notebook.load_areas_page), false},
      {"rectangle x1", cell(rect, 1, 1, "30")},
      {"rectangle y1", cell(rect, 2, 1, "30")},
      {"rectangle x2", cell(rect, 3, 1, "50")},
      {"rectangle y2", cell(rect, 4, 1, "30")},
      {"rectangle x4", cell(rect, 5, 1, "30")},
      {"rectangle y4", cell(rect, 6, 1, "60")},
      {"page Kreisflächen", go_to(areas.circ_areas_page), false},
      {"circle x", cell(circ, 1, 1, "80")},
      {"circle y", cell(circ, 2, 1, "80")},
      {"circle radius", cell(circ, 3, 1, "10")},
      {"page Schritte", go_to(notebook.load_steps_page), false},
      {"step kind 2", [] { return gui::choose_entry(cell_choice_widgets.step_kind_combos[1], 2); }},
      {"page of step 1", go_to(step_pages.step_page_panel[1]), false},
      {"rectangle load", confirmed(step_pages.rect_load_table[1], "100")},
      {"circle load", confirmed(step_pages.circ_load_table[1], "80")},
      {"page Listen", go_to(notebook.lists_page), false},
  };
  steps.insert(steps.end(), rest.begin(), rest.end());

  // The task after each edit, the empty task first.
  std::vector<std::unique_ptr<TaskModel>> states;
  std::vector<std::string> edits;
  states.push_back(std::make_unique<TaskModel>(task_model));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int32_t entries = undo_buffer.undo_count;
    ASSERT_TRUE(step.act());
    take_events();
    ASSERT_TRUE(responder.boxes().empty()) << box_texts().front();
    if (step.edits) {
      EXPECT_GT(undo_buffer.undo_count, entries);
      states.push_back(std::make_unique<TaskModel>(task_model));
      edits.push_back(step.what);
    } else {
      EXPECT_EQ(undo_buffer.undo_count, entries);
    }
    expect_data_and_widgets_agree();
  }

  // The task as entered.
  const std::vector<std::pair<float, float>> entered = {
      {t.layer_count, 1},           {t.profile_count, 4},           {t.triangle_count, 2},
      {t.rect_area_count, 1},       {t.circ_area_count, 1},         {t.load_step_count, 1},
      {t.load_step_kind[1], 2},     {t.layer_load_sigma[1][2], 10000}, {t.profile_level[4][1], 20},
      {t.rect_corner_y[3][1], 60},  {t.rect_load_v[1][1], 100},     {t.circ_load_v[1][1], 80},
  };
  for (std::size_t i = 0; i < entered.size(); ++i) EXPECT_EQ(entered[i].first, entered[i].second) << i;
  // Listen and the unloading cells show them.
  EXPECT_EQ(gui::cell_text(lists_page_widgets.layer_names_table, 1, 1), "Sand");
  EXPECT_EQ(gui::cell_value(lists_page_widgets.profile_levels_table, 3, 1), 110.0);
  for (const auto& [toggle, table] :
       {std::pair{cell_choice_widgets.rect_unload_toggles[1][1], step_pages.rect_unload_table[1]},
        std::pair{cell_choice_widgets.circ_unload_toggles[1][1], step_pages.circ_unload_table[1]}}) {
    EXPECT_EQ(gui::find_widget(toggle)->host_table, table);
    EXPECT_EQ(gui::find_widget(toggle)->host_row, 1);
  }
  program_state.error_state = 0;
  check_input_data(check_part_all, 0);
  EXPECT_LE(program_state.error_state, 0);
  EXPECT_TRUE(responder.boxes().empty());

  // One undo per edit, back to the empty task; then nothing changes.
  for (std::size_t i = edits.size(); i-- > 0;) {
    SCOPED_TRACE("undo " + edits[i]);
    undo_last_change();
    take_events();
    EXPECT_EQ(differing_fields(*states[i], task_model), "");
    expect_data_and_widgets_agree();
  }
  undo_last_change();
  take_events();
  EXPECT_EQ(differing_fields(*states.front(), task_model), "");
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

}  // namespace
