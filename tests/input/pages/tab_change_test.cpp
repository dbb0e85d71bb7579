// The page change: the page left is checked, the page entered shows its
// help, its help picture and its picture.
#include "input/pages/input_tab_change.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/messages.h"
#include "forms/cell_choice_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/input/transfer/task_difference.h"

namespace {

using std::int32_t;
using page_fixture::shown;
using page_fixture::take_events;
namespace gui = kit::gui;

const InputNotebookWidgets& nb = input_notebook_widgets;
constexpr int32_t untouched = 77;  // selected_item and dialog_state before the change

int32_t front_page(int32_t tab_box) { return gui::find_widget(tab_box)->chosen_page; }

struct TabChange : page_fixture::PageHandlers {
  // Nothing shown yet, no page to check, the selection marked.
  void forget_what_is_shown() {
    program_settings.last_help_key.clear();
    program_state.last_library_picture = 0;
    program_state.last_library_group = -1;
    program_state.picture_id = 0;
    program_state.selected_item = untouched;
    program_state.dialog_state = untouched;
    program_state.current_input_page = 0;
  }
  void enter(int32_t page) {
    ASSERT_TRUE(gui::choose_page(page)) << page;
    take_events();
  }
  // The messages the page checks listed, each check telling its own again.
  std::vector<int32_t> listed_codes() const {
    std::vector<int32_t> codes;
    for (int32_t i = 1; i <= error_list.error_count; ++i) codes.push_back(error_list.error_codes[i]);
    return codes;
  }
};

using Handle = int32_t (*)();
using Prepare = void (*)(TaskModel&);

struct PageCase {
  const char* name;
  Handle page;
  Prepare prepare;  // nullptr: the example task as it starts
  const char* help;  // "" nothing shown
  int32_t picture, group;
  int32_t selected_item, dialog_state;
  int32_t picture_drawn;  // 0 nothing drawn
  Handle tab_box = nullptr;  // its page in front afterwards (`front`),
  Handle front = nullptr;    // after `away` was
  Handle away = nullptr;
};

const LayerPageWidgets& lw = layer_page_widgets;
const ProfilePageWidgets& pw = profile_page_widgets;
const LoadAreasPageWidgets& la = load_areas_page_widgets;
const LoadStepsPageWidgets& ls = load_steps_page_widgets;
const EvaluationPageWidgets& ev = evaluation_page_widgets;

// The example task: layer 1 of kind 1, profiles 1 to 4, one rectangular
// area, load step 1 of kind 2. Pictures drawn: 1 curves, 2 profile plan,
// 4 mesh, 5 load areas, 6 calculation points, 7 sections, 8 overview.
const PageCase page_cases[] = {
    {"Texte", [] { return nb.texts_page; }, nullptr, "[HELP AllgemText]", 17, 0, untouched, untouched, 8},
    {"Schichten", [] { return nb.layers_page; }, nullptr, "[HELP Bez]", 18, 1, untouched, untouched, 8,
     [] { return lw.layer_tab_box; }, [] { return lw.layer_page_panel[1]; }, [] { return lw.layer_page_panel[2]; }},
    {"layer 1 of kind 2", [] { return lw.layer_page_panel[1]; }, [](TaskModel& t) { t.layer_stiffness_kind[1] = 2; },
     "[HELP Bez]", 18, 1, 1, untouched, 1},
    {"Schichten, layer 1 of kind 3", [] { return nb.layers_page; }, [](TaskModel& t) { t.layer_stiffness_kind[1] = 3; },
     "[HELP Bez]", 18, 1, untouched, untouched, 8},
    {"layer 2 of 1", [] { return lw.layer_page_panel[2]; }, nullptr, "", 0, -1, untouched, untouched, 0},
    {"Profile", [] { return nb.profiles_page; }, nullptr, "[HELP BezPro]", 24, 1, 1, untouched, 2,
     [] { return pw.profile_tab_box; }, [] { return pw.profile_page_panel[1]; }, [] { return pw.profile_page_panel[2]; }},
    {"profile 3", [] { return pw.profile_page_panel[3]; }, nullptr, "[HELP BezPro]", 24, 1, 3, untouched, 2},
    {"profile 5 of 4", [] { return pw.profile_page_panel[5]; }, nullptr, "", 0, -1, untouched, untouched, 0},
    {"Netz", [] { return nb.mesh_page; }, nullptr, "[HELP Netz]", 1, 1, untouched, untouched, 4},
    {"Flächen", [] { return nb.load_areas_page; }, nullptr, "[HELP Recht]", 3, 1, untouched, untouched, 5,
     [] { return la.load_area_tabs; }, [] { return la.rect_areas_page; }, [] { return la.circ_areas_page; }},
    {"rechteckige", [] { return la.rect_areas_page; }, nullptr, "[HELP Recht]", 3, 1, untouched, untouched, 5},
    {"kreisförmige", [] { return la.circ_areas_page; }, nullptr, "[HELP Kreis]", 4, 1, untouched, untouched, 5},
    {"Schritte, step 1 loads", [] { return nb.load_steps_page; }, nullptr, "[HELP Schritt]", 6, 1, 0, 0, 5},
    {"Art, step 1 unloads", [] { return ls.step_kinds_page; }, [](TaskModel& t) { t.load_step_kind[1] = 4; },
     "[HELP Schritt]", 6, 3, 0, 0, 5},
    {"Art, step 1 of kind 5", [] { return ls.step_kinds_page; }, [](TaskModel& t) { t.load_step_kind[1] = 5; },
     "[HELP Schritt]", 6, 2, 0, 0, 5},
    {"Schritte, step 1 without kind", [] { return nb.load_steps_page; }, [](TaskModel& t) { t.load_step_kind[1] = 0; },
     "[HELP Schritt]", 0, -1, 0, 0, 5},
    {"step 1 loads rectangles", [] { return load_step_page_widgets.step_page_panel[1]; }, nullptr, "[HELP Belrec]", 7,
     1, 0, 0, 5},
    {"step 1 loads circles only", [] { return load_step_page_widgets.step_page_panel[1]; },
     [](TaskModel& t) { t.rect_area_count = 0; }, "[HELP Belkre]", 8, 1, 0, 0, 5},
    {"step 1 of kind 6", [] { return load_step_page_widgets.step_page_panel[1]; },
     [](TaskModel& t) { t.load_step_kind[1] = 6; }, "[HELP Schritt]", 6, 2, 0, 0, 5},
    {"step 2 of 1", [] { return load_step_page_widgets.step_page_panel[2]; }, nullptr, "", 0, -1, untouched, untouched,
     0},
    {"Auswertung", [] { return nb.evaluation_page; }, nullptr, "[HELP BerPun]", 11, 1, 1, 0, 6,
     [] { return ev.evaluation_tabs; }, [] { return ev.points_page; }, [] { return ev.sections_page; }},
    {"Auswertung without points", [] { return nb.evaluation_page; }, [](TaskModel& t) { t.point_count = 0; },
     "[HELP BerPun]", 11, 1, 1, 0, 6},
    {"Berechnungspunkte", [] { return ev.points_page; }, nullptr, "[HELP BerPun]", 11, 1, 1, 0, 6},
    {"Isolinien", [] { return ev.isolines_page; }, nullptr, "[HELP Iso]", 11, 1, 1, -1, 5},
    {"Vertikalschnitte", [] { return ev.sections_page; }, nullptr, "[HELP VSchnx]", 29, 2, 1, untouched, 7},
    {"Ausgabe", [] { return nb.output_page; }, nullptr, "[HELP Ausg1]", 17, 1, 0, 0, 8},
    {"Listen", [] { return nb.lists_page; }, nullptr, "[HELP Bez]", 18, 1, 0, 0, 2},
    {"Verfahren", [] { return nb.method_page; }, nullptr, "", 0, -1, untouched, untouched, 0},
    {"Rechnen", [] { return nb.calculation_page; }, nullptr, "", 0, -1, untouched, untouched, 0},
};

TEST_F(TabChange, EachPageShowsItsHelpItsPictureAndItsPlan) {
  const auto example = std::make_unique<TaskModel>(task_model);
  for (const PageCase& c : page_cases) {
    SCOPED_TRACE(c.name);
    task_model = *example;
    if (c.prepare) c.prepare(task_model);
    if (c.away) GMSETWIDGETSTATUS(c.away(), status_chosen);
    forget_what_is_shown();
    enter(c.page());
    EXPECT_EQ(shown().help_key, c.help);
    EXPECT_EQ(shown().library_picture, c.picture);
    EXPECT_EQ(shown().library_group, c.group);
    EXPECT_EQ(shown().picture_id, c.picture_drawn);
    EXPECT_EQ(program_state.selected_item, c.selected_item);
    EXPECT_EQ(program_state.dialog_state, c.dialog_state);
    if (c.tab_box) {
      EXPECT_EQ(front_page(c.tab_box()), c.front());
    }
  }
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

// Leaving a main page checks it, also when the page entered in between
// (Texte) is none; the page entered from there is checked on leaving it.
// A page the check brings back to the front stays there: it queues no
// page change of its own.
TEST_F(TabChange, TheMainPageLeftIsCheckedAndAPageWithAnErrorComesBack) {
  enter(nb.layers_page);
  TaskModel& t = task_model;
  t.layer_unit_weight[1] = -1.0f;  // an error of the layer check
  t.profile_count = 2;             // one of the profile check only
  t.profile_y[2] = 50.0f;
  error_list.error_count = 0;
  const std::size_t boxes_before = responder.boxes().size();
  std::vector<int32_t> after_texts;
  for (const int32_t page : {nb.texts_page, nb.profiles_page}) {
    clear_reported_messages(1);
    enter(page);
    EXPECT_TRUE(gui::pending_callbacks().empty());
    EXPECT_EQ(front_page(nb.input_notebook), nb.layers_page);
    if (page == nb.texts_page) after_texts = listed_codes();
  }
  EXPECT_EQ(after_texts, std::vector<int32_t>{5014});
  EXPECT_EQ(listed_codes(), (std::vector<int32_t>{5014, 5014}));
  EXPECT_EQ(program_state.current_input_page, nb.profiles_page);
  EXPECT_EQ(responder.boxes().size(), boxes_before + 2);
}

TEST_F(TabChange, ALayerPageBeyondTheLayersDrawsNothingYetTheLayersAreChecked) {
  enter(nb.layers_page);
  TaskModel& t = task_model;
  t.layer_count = 3;
  for (const std::size_t i : {2u, 3u}) {
    t.layer_stiffness_kind[i] = 1;
    t.layer_unit_weight[i] = i == 2 ? -1.0f : 20.0f;
    t.layer_buoyant_weight[i] = 10.0f;
    t.layer_modulus_load[i] = t.layer_modulus_unload[i] = 10000.0f;
  }
  clear_reported_messages(1);
  error_list.error_count = 0;
  forget_what_is_shown();
  program_state.current_input_page = nb.layers_page;
  enter(lw.layer_page_panel[5]);
  EXPECT_EQ(shown().help_key, "");
  EXPECT_EQ(shown().library_picture, 0);
  EXPECT_EQ(shown().picture_id, 0);
  EXPECT_EQ(program_state.current_layer_page, lw.layer_page_panel[5]);
  EXPECT_EQ(program_state.current_input_page, nb.layers_page);
  EXPECT_EQ(listed_codes(), std::vector<int32_t>{5014});
}

// The step page of an unloading step: the help picture shows the flag of
// area 1 as stored, then every flag never set becomes "nein" and each
// toggle shows its area's flag.
TEST_F(TabChange, AnUnloadingStepPageMakesUnsetFlagsNo) {
  struct Case {
    const char* name;
    int32_t rect_areas, circ_areas;
    int32_t encloses;  // of area 1 of the kind the picture shows
    const char* help;
    int32_t picture;
  };
  const Case cases[] = {
      {"rectangle enclosing", 2, 1, 1, "[HELP Entrec]", 9},
      {"rectangle enclosing none", 2, 1, 0, "[HELP Entrec]", 10},
      {"circles only", 0, 2, 0, "[HELP Entkre]", 10},
  };
  const auto example = std::make_unique<TaskModel>(task_model);
  const CellChoiceWidgets& c = cell_choice_widgets;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TaskModel& t = task_model;
    t = *example;
    t.load_step_kind[1] = 3;
    t.rect_area_count = k.rect_areas;
    t.circ_area_count = k.circ_areas;
    t.rect_encloses_unloaded[1] = t.circ_encloses_unloaded[1] = k.encloses;
    // Area 1 of either kind never set, area 2 "ja"; a toggle showing the
    // opposite of each.
    const auto unset_and_yes = [](auto& flags) {
      flags[1][1] = 0;
      flags[2][1] = 1;
    };
    unset_and_yes(t.rect_unload_flag);
    unset_and_yes(t.circ_unload_flag);
    for (const int32_t toggle : {c.rect_unload_toggles[1][1], c.circ_unload_toggles[1][1]}) GMSETTOGGLESWITCH(toggle, 1);
    for (const int32_t toggle : {c.rect_unload_toggles[1][2], c.circ_unload_toggles[1][2]}) GMSETTOGGLESWITCH(toggle, 0);
    forget_what_is_shown();
    enter(load_step_page_widgets.step_page_panel[1]);
    EXPECT_EQ(shown().help_key, k.help);
    EXPECT_EQ(shown().library_picture, k.picture);
    EXPECT_EQ(shown().library_group, 0);
    EXPECT_EQ(shown().picture_id, 5);
    const int32_t rect_flags[] = {t.rect_unload_flag[1][1], t.rect_unload_flag[2][1]};
    const int32_t circ_flags[] = {t.circ_unload_flag[1][1], t.circ_unload_flag[2][1]};
    EXPECT_EQ(rect_flags[0], k.rect_areas >= 1 ? 2 : 0);
    EXPECT_EQ(rect_flags[1], 1);
    EXPECT_EQ(circ_flags[0], 2);
    EXPECT_EQ(circ_flags[1], 1);
    for (int32_t a = 1; a <= k.rect_areas; ++a) {
      const gui::Widget* toggle = gui::find_widget(c.rect_unload_toggles[1][static_cast<std::size_t>(a)]);
      EXPECT_EQ(toggle->toggle_state, a == 2 ? 1 : 0) << "rectangle " << a;
      EXPECT_EQ(toggle->text, a == 2 ? "ja" : "nein") << "rectangle " << a;
    }
    for (int32_t a = 1; a <= k.circ_areas; ++a) {
      const gui::Widget* toggle = gui::find_widget(c.circ_unload_toggles[1][static_cast<std::size_t>(a)]);
      EXPECT_EQ(toggle->toggle_state, a == 2 ? 1 : 0) << "circle " << a;
      EXPECT_EQ(toggle->text, a == 2 ? "ja" : "nein") << "circle " << a;
    }
    EXPECT_EQ(undo_buffer.undo_count, 0);
  }
}

// What the check of the page left repairs, the pages show: a reading of the
// whole window afterwards records nothing and finds the task as it is (a
// vertical load under a horizontal one alone, a unit weight of 0, an
// isoline area no longer there, typed; an improvement text too long, from
// a task file, as the entry takes no more than the check keeps).
TEST_F(TabChange, WhatTheCheckOfThePageLeftRepairsThePagesShow) {
  const MethodPageWidgets& mw = method_page_widgets;
  const auto confirm_cell = [](int32_t table, int32_t column, int32_t row, const char* text) {
    ASSERT_TRUE(gui::type_cell(table, column, row, text));
    ActionStateRecord state;
    state.widget = table;
    state.column = column;
    state.row = row;
    gui::post_action(table, state);
    take_events();
  };
  struct Case {
    const char* name;
    std::vector<int32_t> pages;  // entered in turn; the first is left
    std::function<void()> act;   // on the last page entered
    std::function<void()> expect_shown;
  };
  const int32_t loads = load_step_page_widgets.rect_load_table[1];
  const Case cases[] = {
      {"a horizontal load alone", {nb.load_steps_page, load_step_page_widgets.step_page_panel[1]},
       [&] {
         confirm_cell(loads, 1, 1, "0");
         confirm_cell(loads, 2, 1, "10");
         confirm_cell(loads, 3, 1, "1");
         confirm_cell(loads, 4, 1, "2");
       },
       [&] { EXPECT_FLOAT_EQ(static_cast<float>(gui::cell_value(loads, 1, 1)), 0.005f); }},
      {"a unit weight of 0", {nb.layers_page, lw.layer_page_panel[1]},
       [] {
         ASSERT_TRUE(gui::type_value(lw.buoyant_weight_entry[1], "0"));
         take_events();
       },
       [] { EXPECT_FLOAT_EQ(static_cast<float>(gui::held_value(lw.buoyant_weight_entry[1])), 0.001f); }},
      {"an isoline area no longer there", {nb.evaluation_page},
       [] {
         ASSERT_TRUE(gui::type_cell(ev.isoline_table, 1, 1, "1,3"));
         take_events();
       },
       [] { EXPECT_EQ(gui::cell_text(ev.isoline_table, 1, 1), "A"); }},
      {"an improvement text too long", {nb.method_page},
       [&] {
         task_model.improvement_text.assign(std::string(70, 'x'));
         GMSETTEXTSETTING(mw.improvement_text_entry, task_model.improvement_text.view());
       },
       [&] { EXPECT_EQ(gui::shown_text(mw.improvement_text_entry), std::string(60, 'x')); }},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) {
      ASSERT_NO_FATAL_FAILURE(SetUp());
    }
    first = false;
    // The example task as its pages give it.
    collect_input_texts();
    ASSERT_EQ(undo_buffer.undo_count, 0);
    for (const int32_t page : c.pages) enter(page);
    ASSERT_NO_FATAL_FAILURE(c.act());
    const int32_t done = undo_buffer.undo_count;
    enter(nb.texts_page);
    c.expect_shown();
    EXPECT_EQ(undo_buffer.undo_count, done) << "the repair is no change of the user's";
    const auto checked = std::make_unique<TaskModel>(task_model);
    collect_input_texts();
    EXPECT_EQ(undo_buffer.undo_count, done);
    EXPECT_EQ(task_difference::fields_that_differ(*checked, task_model), "");
  }
}

}  // namespace
