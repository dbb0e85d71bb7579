// Ctrl+C and Ctrl+V on every page of the input notebook, as the view
// delivers them: the user chooses the page, enters a widget (a cell
// clicked, an entry given the focus), presses Ctrl+C, enters another and
// presses Ctrl+V. What is pasted is what the user copied on that page,
// never a cell of a page left before.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/undo_buffer.h"
#include "forms/layer_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/model.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/support/program_start.h"
#include "task/task_commands.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/task_difference.h"

namespace {

namespace gui = kit::gui;
using page_fixture::take_events;
using std::int32_t;

constexpr int32_t ctrl_c = 3;
constexpr int32_t ctrl_v = 22;

const InputNotebookWidgets& nb = input_notebook_widgets;
const TextsPageWidgets& tx = texts_page_widgets;
const LoadAreasPageWidgets& la = load_areas_page_widgets;

// A widget the user enters: a cell of a table, or an entry (column 0).
struct Spot {
  const int32_t* widget;
  int32_t column = 0;
  int32_t row = 0;
};

bool is_table(int32_t widget) {
  const gui::Widget* w = gui::find_widget(widget);
  return w && (w->kind == WidgetKind::value_array || w->kind == WidgetKind::text_array);
}

std::string shown(const Spot& s) {
  return is_table(*s.widget) ? gui::cell_text(*s.widget, s.column, s.row) : gui::shown_text(*s.widget);
}

void enter(const Spot& s) {
  if (is_table(*s.widget))
    ASSERT_TRUE(gui::select_cell(*s.widget, s.column, s.row));
  else
    ASSERT_TRUE(gui::focus(*s.widget));
  take_events();
}

void press(int32_t key) {
  ASSERT_TRUE(gui::press_key(key));
  take_events();
}

// The user chooses the page when the screen shows the one before: a view
// following the model moves the focus into the page chosen before the user
// acts there.
void choose(const std::vector<const int32_t*>& pages) {
  for (const int32_t* page : pages) {
    ASSERT_TRUE(gui::choose_page(*page)) << *page;
    take_events();
    if (gui::EventSource* screen = gui::event_source()) screen->poll();
    take_events();
  }
}

class PageClipboard : public page_fixture::PageHandlers {
 protected:
  // The example task as a fresh start shows it, nothing changed.
  static void start_afresh() {
    program_state.input_modified = 0;
    ASSERT_TRUE(test_env::start_program_afresh(""));
    take_events();
    enable_task_widgets();
  }
  // The user last worked in a cell of page "Flächen".
  static void work_on_load_areas() {
    choose({&nb.load_areas_page, &la.rect_areas_page});
    enter({&la.rect_area_table, 7, 1});
  }
};

// Where the user copies from and pastes into, on each page and sub-page.
struct ClipboardCase {
  const char* name;
  std::vector<const int32_t*> pages;
  std::function<void()> prepare;  // what the user does first on the page
  Spot from;
  const char* typed;  // into `from` before copying; nullptr: as it is
  Spot to;
};

void nothing() {}

// The scale entries of two pictures are usable once both are printed in
// the large format.
void print_plans_large() {
  const OutputPageWidgets& op = output_page_widgets;
  for (const int32_t toggle : {op.mesh_graphic_toggle, op.mesh_graphic_large_toggle, op.areas_graphic_toggle,
                               op.areas_graphic_large_toggle}) {
    if (gui::find_widget(toggle)->toggle_state == 1) continue;
    ASSERT_TRUE(gui::click(toggle));
    take_events();
  }
}

// A layer given by its compression curves.
void layer_by_curves() {
  ASSERT_TRUE(gui::choose_entry(layer_page_widgets.stiffness_kind_combo[1], 2));
  take_events();
}

void type_into(const Spot& s, const char* text) {
  if (!text) return;
  const gui::Widget* w = gui::find_widget(*s.widget);
  ASSERT_NE(w, nullptr);
  if (is_table(*s.widget))
    ASSERT_TRUE(gui::type_cell(*s.widget, s.column, s.row, text));
  else if (w->kind == WidgetKind::value_entry)
    ASSERT_TRUE(gui::type_value(*s.widget, text));
  else
    ASSERT_TRUE(gui::type_text(*s.widget, text));
  take_events();
}

// The title and the description lines of the task.
std::vector<std::string> task_texts() {
  std::vector<std::string> texts{std::string(project_texts.project_title.trimmed())};
  for (std::size_t i = 1; i < description_slots; ++i)
    texts.emplace_back(project_texts.description_lines[i].trimmed());
  return texts;
}

// What the paste wrote is in the task at once, taken as typing there is
// taken: a full reading (as a save, a calculation or an export starts
// with) finds nothing to take or to record, and one undo gives the task
// back as it was before the paste.
void expect_taken_as_typed(const TaskModel& before, const std::vector<std::string>& texts_before) {
  const int32_t entries = undo_buffer.undo_count;
  const int32_t modified = program_state.input_modified;
  const auto pasted = std::make_unique<TaskModel>(task_model);
  const std::vector<std::string> texts = task_texts();
  collect_input_texts();
  EXPECT_EQ(undo_buffer.undo_count, entries);
  EXPECT_EQ(program_state.input_modified, modified);
  EXPECT_EQ(task_difference::fields_that_differ(*pasted, task_model), "");
  EXPECT_EQ(task_texts(), texts);
  ASSERT_TRUE(gui::click(main_menu_widgets.undo_entry));
  take_events();
  EXPECT_EQ(task_difference::fields_that_differ(before, task_model), "");
  EXPECT_EQ(task_texts(), texts_before);
}

TEST_F(PageClipboard, WhatIsPastedIsWhatWasCopiedOnThePage) {
  const LayerPageWidgets& lw = layer_page_widgets;
  const ProfilePageWidgets& pw = profile_page_widgets;
  const MethodPageWidgets& mp = method_page_widgets;
  const ListsPageWidgets& lp = lists_page_widgets;
  const LoadStepPageWidgets& sw = load_step_page_widgets;
  const EvaluationPageWidgets& ev = evaluation_page_widgets;
  const OutputPageWidgets& op = output_page_widgets;
  const MeshPageWidgets& mesh = mesh_page_widgets;
  const ClipboardCase cases[] = {
      {"Texte: the project title into a description line", {&nb.texts_page}, nothing,
       {&tx.project_title_entry}, "Wohnhaus Nord", {&tx.description_array, 1, 6}},
      {"Texte: a description line into another", {&nb.texts_page}, nothing, {&tx.description_array, 1, 1},
       "Baugrund Sand", {&tx.description_array, 1, 6}},
      {"Texte: a description line into the project title", {&nb.texts_page}, nothing,
       {&tx.description_array, 1, 2}, "Gründung", {&tx.project_title_entry}},
      {"Verfahren: an entry into another", {&nb.method_page}, nothing, {&mp.stress_ratio_entry}, nullptr,
       {&mp.strip_width_entry}},
      {"Schichten: an entry into another", {&nb.layers_page, &lw.layer_page_panel[1]}, nothing,
       {&lw.unit_weight_entry[1]}, nullptr, {&lw.buoyant_weight_entry[1]}},
      {"Schichten: a curve point", {&nb.layers_page, &lw.layer_page_panel[1]}, layer_by_curves,
       {&lw.load_curve_table[1], 2, 2}, nullptr, {&lw.load_curve_table[1], 1, 2}},
      {"Profile: an entry into another", {&nb.profiles_page, &pw.profile_page_panel[1]}, nothing,
       {&pw.profile_x_entry[1]}, "12.5", {&pw.profile_y_entry[1]}},
      {"Profile: a level", {&nb.profiles_page, &pw.profile_page_panel[1]}, nothing, {&pw.level_table[1], 1, 1},
       nullptr, {&pw.level_table[1], 1, 2}},
      {"Netz: a triangle corner", {&nb.mesh_page}, nothing, {&mesh.triangle_table, 1, 1}, nullptr,
       {&mesh.triangle_table, 3, 2}},
      {"Flächen: a rectangle", {&nb.load_areas_page, &la.rect_areas_page}, nothing, {&la.rect_area_table, 3, 1},
       nullptr, {&la.rect_area_table, 1, 1}},
      {"Flächen: a circle", {&nb.load_areas_page, &la.circ_areas_page}, nothing, {&la.circ_area_table, 1, 1},
       "15", {&la.circ_area_table, 2, 1}},
      {"Lastschritte: a load", {&nb.load_steps_page, &sw.step_page_panel[1]}, nothing,
       {&sw.rect_load_table[1], 1, 1}, nullptr, {&sw.rect_load_table[1], 2, 1}},
      {"Auswertung: a point", {&nb.evaluation_page, &ev.points_page}, nothing, {&ev.point_table, 1, 1}, nullptr,
       {&ev.point_table, 2, 2}},
      {"Auswertung: an isoline", {&nb.evaluation_page, &ev.isolines_page}, nothing, {&ev.isoline_table, 3, 1},
       nullptr, {&ev.isoline_table, 5, 1}},
      {"Auswertung: a section", {&nb.evaluation_page, &ev.sections_page}, nothing, {&ev.section_x_table, 1, 1},
       nullptr, {&ev.section_y_table, 1, 1}},
      {"Ausgabe: a scale into another", {&nb.output_page}, print_plans_large, {&op.mesh_graphic_scale_entry},
       "250", {&op.areas_graphic_scale_entry}},
      {"Listen: a layer name", {&nb.lists_page}, nothing, {&lp.layer_names_table, 1, 1}, nullptr,
       {&lp.layer_names_table, 1, 2}},
      {"Listen: a layer value", {&nb.lists_page}, nothing, {&lp.layer_values_table, 1, 1}, nullptr,
       {&lp.layer_values_table, 3, 1}},
      {"Listen: a profile level", {&nb.lists_page}, nothing, {&lp.profile_levels_table, 2, 1}, nullptr,
       {&lp.profile_levels_table, 1, 1}},
  };
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    start_afresh();
    work_on_load_areas();
    const std::string left = gui::cell_text(la.rect_area_table, 7, 1);
    choose(c.pages);
    c.prepare();
    type_into(c.from, c.typed);
    enter(c.from);
    const std::string copied = shown(c.from);
    ASSERT_NE(shown(c.to), copied) << "a paste that changes nothing proves nothing";
    press(ctrl_c);
    enter(c.to);
    const auto before = std::make_unique<TaskModel>(task_model);
    const std::vector<std::string> texts_before = task_texts();
    press(ctrl_v);
    EXPECT_EQ(shown(c.to), copied);
    EXPECT_EQ(shown(c.from), copied);
    EXPECT_EQ(gui::cell_text(la.rect_area_table, 7, 1), left) << "the page left is not written";
    expect_taken_as_typed(*before, texts_before);
  }
}

// Nothing copied since the start: a paste leaves the title, a number entry
// and a cell as they are, in the window and in the task.
TEST_F(PageClipboard, NothingCopiedPastesNothing) {
  const MethodPageWidgets& mp = method_page_widgets;
  const struct {
    const char* name;
    std::vector<const int32_t*> pages;
    Spot into;
    const char* typed;
  } cases[] = {
      {"the project title", {&nb.texts_page}, {&tx.project_title_entry}, "Kies, sandig; Körnung 0/32"},
      {"a description line", {&nb.texts_page}, {&tx.description_array, 1, 2}, "Auffüllung"},
      {"a number entry", {&nb.method_page}, {&mp.stress_ratio_entry}, "1,5"},
      {"a cell", {&nb.load_areas_page, &la.rect_areas_page}, {&la.rect_area_table, 1, 1}, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start_afresh();
    choose(c.pages);
    type_into(c.into, c.typed);
    enter(c.into);
    const std::string typed = shown(c.into);
    const auto before = std::make_unique<TaskModel>(task_model);
    const std::vector<std::string> texts = task_texts();
    const int32_t entries = undo_buffer.undo_count;
    press(ctrl_v);
    EXPECT_EQ(shown(c.into), typed);
    EXPECT_EQ(task_difference::fields_that_differ(*before, task_model), "");
    EXPECT_EQ(task_texts(), texts);
    EXPECT_EQ(undo_buffer.undo_count, entries);
  }
}

// On the page chosen next, before the user entered a widget there, a copy
// takes nothing and a paste writes nowhere, whichever way it is given; once
// a cell is entered the text copied on the page left goes there.
TEST_F(PageClipboard, APageLeftIsNeitherCopiedNorPastedInto) {
  struct Way {
    const char* name;
    int32_t key;            // 0: a click on `widget`
    const int32_t* widget;
  };
  const Way ways[] = {{"Strg+V", ctrl_v, nullptr},
                      {"menu entry", 0, &main_menu_widgets.paste_entry},
                      {"toolbar button", 0, &toolbar_widgets.paste_button}};
  const auto paste = [](const Way& w) {
    if (w.key != 0)
      press(w.key);
    else
      ASSERT_TRUE(gui::click(*w.widget));
    take_events();
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    start_afresh();
    choose({&nb.load_areas_page, &la.rect_areas_page});
    enter({&la.rect_area_table, 3, 1});
    const std::string copied = gui::cell_text(la.rect_area_table, 3, 1);
    press(ctrl_c);
    enter({&la.rect_area_table, 1, 1});
    const std::string kept = gui::cell_text(la.rect_area_table, 1, 1);
    ASSERT_NE(kept, copied);

    choose({&nb.texts_page});
    paste(w);
    EXPECT_EQ(gui::cell_text(la.rect_area_table, 1, 1), kept);
    press(ctrl_c);
    enter({&tx.description_array, 1, 3});
    paste(w);
    EXPECT_EQ(gui::cell_text(tx.description_array, 1, 3), copied);
  }
}

}  // namespace
