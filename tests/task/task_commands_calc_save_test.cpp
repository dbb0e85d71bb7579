// The calculate, save, save-as, show and print commands as the menus call
// them: on the whole main window, the boxes and browsers answered by a
// scripted responder, the task and its reports in a fresh folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/run_calculation.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/results_window_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/clock.h"
#include "kit/system/data_folder_lock.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "report/input_report.h"
#include "shell/event_loop.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "task/show_report.h"
#include "task/task_commands.h"
#include "task/task_data/project_texts.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
namespace gui = kit::gui;
using Args = std::vector<std::string>;

ProgramState& ps = program_state;

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void touch(const fs::path& p) { std::ofstream(p) << "{\\rtf1 }"; }

// What the main loop does with the actions waiting.
void take_events() {
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(ps.current_action));
}

std::int32_t boxes_titled(const gui::ScriptedResponder& responder, std::string_view title) {
  return static_cast<std::int32_t>(std::count_if(responder.boxes().begin(), responder.boxes().end(),
                                                 [&](const gui::BoxRequest& b) { return b.title == title; }));
}

// The text in double quotes. Appended: a literal plus a temporary string
// makes GCC 12 at -O3 warn wrongly of overlapping copies.
std::string in_quotes(const std::string& text) { return std::string(1, '"').append(text).append(1, '"'); }

void put_registry(std::string_view name, std::string_view text) {
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, name, 1, text, status);
}

std::string registry_value(std::string_view name) {
  FixedText<512> text;
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, registry_key, name, type, text, status);
  return text.str();
}

// The main window as the start-up leaves it, the example task in its
// widgets and saved as haus.qvd (taken from the widgets, as a save does) in
// a fresh folder, with the data folder (the report's work copy) inside it.
class TaskCommands : public ::testing::Test {
 public:
  void SetUp() override {
    folder_ = test_env::fresh_folder("commands");
    transfer_fixture::load_example_task();
    program_settings.data_root.assign((folder_ / "daten").string());
    fs::create_directories(folder_ / "daten");
    open_task("haus.qvd");
    collect_input_texts();
    write_task_file();
    ps.batch_mode = 0;
    ps.input_modified = 0;
    ps.report_available = 0;
    undo_buffer.undo_button = toolbar_widgets.undo_button;
    // picture 11 of a batch run appends its line to the current directory
    cwd_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(cwd_);
    gui::set_event_source(nullptr);
    kit::set_clock_source({});
  }

  void open_task(const std::string& name) { task_paths.task_path.assign(path_of(name)); }
  std::string path_of(const std::string& name) const { return (folder_ / name).string(); }
  // The folder as the program holds what the browser chose in it: on the
  // host root's drive.
  std::string program_folder() const { return kit::program_path_of(folder_.string(), 512).path; }
  fs::path work_copy() const { return folder_ / "daten" / "VAXO.rtf"; }

  std::vector<std::string> box_titles() const {
    std::vector<std::string> titles;
    for (const gui::BoxRequest& b : program_.responder.boxes()) titles.push_back(b.title);
    return titles;
  }
  const gui::BoxRequest* browser() const {
    for (const gui::BoxRequest& b : program_.responder.boxes())
      if (b.kind == gui::BoxKind::file_browser) return &b;
    return nullptr;
  }

  transfer_fixture::Program program_;
  fs::path folder_;
  fs::path cwd_;
};

// ---- Calculating ----

// What the main window shows while the run polls for its cancel button;
// cancels at the first point when asked to.
class RunWatcher : public gui::EventSource {
 public:
  explicit RunWatcher(bool cancel) : cancel_(cancel) {}
  void poll() override {
    const CalculationPageWidgets& c = calculation_page_widgets;
    if (!seen_) {
      seen_ = true;
      button_ = gui::find_widget(c.start_button)->text;
      state_ = gui::status_field(main_window_widgets.status_bar, 0);
      page_ = gui::find_widget(input_notebook_widgets.input_notebook)->chosen_page;
    }
    const gui::Widget* counter = gui::find_widget(c.point_number_entry);
    if (cancel_ && !posted_ && counter->value >= 1.0) {
      gui::post_identifier(c.start_button, c.start_button);
      posted_ = true;
    }
  }
  bool wait() override { return false; }

  bool seen_ = false;
  std::string button_, state_;
  std::int32_t page_ = 0;

 private:
  bool cancel_;
  bool posted_ = false;
};

void expect_idle_window() {
  const CalculationPageWidgets& c = calculation_page_widgets;
  EXPECT_EQ(gui::find_widget(c.start_button)->text, "Start Berechnung");
  EXPECT_EQ(gui::status_field(main_window_widgets.status_bar, 0), "Bereit");
  EXPECT_EQ(gui::find_widget(c.pause_toggle)->toggle_state, 0);
  EXPECT_EQ(ps.pause_after_graphics, 2);
  EXPECT_EQ(gui::find_widget(input_notebook_widgets.input_notebook)->chosen_page, input_notebook_widgets.calculation_page);
}

TEST_F(TaskCommands, CalculateRunsInTheCalculatingStateAndEndsIdleWhateverTheOutcome) {
  struct Case {
    const char* name;
    std::function<void(TaskCommands&)> prepare;
    bool cancel;
    CalcRunOutcome outcome;
    bool report;
  };
  const Case cases[] = {
      {"completed", [](TaskCommands&) {}, false, CalcRunOutcome::completed, true},
      {"input errors",
       [](TaskCommands&) {
         // every profile on one line: the ground has no extent
         for (std::int32_t p = 1; p <= task_model.profile_count; ++p) task_model.profile_y[p] = 7.0f;
         std::int32_t mode = 1;
         fill_input_widgets(mode);
       },
       false, CalcRunOutcome::input_errors, false},
      {"cancelled", [](TaskCommands&) {}, true, CalcRunOutcome::cancelled, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transfer_fixture::load_example_task();
    open_task("haus.qvd");
    c.prepare(*this);
    GMSETTOGGLESWITCH(calculation_page_widgets.pause_toggle, 1);
    ps.pause_after_graphics = 1;
    ps.input_modified = 0;
    RunWatcher watcher(c.cancel);
    gui::set_event_source(&watcher);
    handle_calculate_task();
    gui::set_event_source(nullptr);
    // What the run queued for the program itself (the results window's
    // layout) goes to its handler, as the event loop does before the next
    // command.
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(ps.current_action));

    EXPECT_EQ(last_calc_run_outcome, c.outcome);
    EXPECT_EQ(fs::exists(folder_ / "haus.rtf") && ps.report_available == 1, c.report);
    if (c.outcome != CalcRunOutcome::input_errors) {
      // the check fails before the run polls anything
      EXPECT_TRUE(watcher.seen_);
      EXPECT_EQ(watcher.button_, "Abbruch Berechnung");
      EXPECT_EQ(watcher.state_, "Berechnung läuft ...");
      EXPECT_EQ(watcher.page_, input_notebook_widgets.calculation_page);
    }
    expect_idle_window();
    EXPECT_EQ(ps.input_modified, 0);
  }
}

// A description line typed longer than 66 characters is told as cut and
// is cut: the page filled again, the saved task, the task opened again and
// its report all hold the 66 characters the cell shows.
TEST_F(TaskCommands, ALongDescriptionLineIsCutInTheTaskAsTheBoxSays) {
  const std::int32_t lines = texts_page_widgets.description_array;
  const std::string typed = std::string(60, 'a') + std::string(21, 'b');
  const std::string cut = typed.substr(0, 66);
  const std::string more = typed.substr(0, 67);
  ASSERT_TRUE(gui::type_cell(lines, 1, 2, typed));
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(ps.current_action));
  ASSERT_EQ(box_titles(), std::vector<std::string>{"Eingabefehler"});
  ASSERT_EQ(gui::cell_text(lines, 1, 2), cut);

  // filled again from the task, as a change of the font size does
  std::int32_t mode = 1;
  fill_input_widgets(mode);
  EXPECT_EQ(gui::cell_text(lines, 1, 2), cut);

  handle_save_task();
  const std::string saved = content(folder_ / "haus.qvd");
  EXPECT_NE(saved.find(cut), std::string::npos);
  EXPECT_EQ(saved.find(more), std::string::npos);

  reset_task_and_colour_scheme();
  read_task_file();
  EXPECT_EQ(gui::cell_text(lines, 1, 2), cut);

  handle_calculate_task();
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(ps.current_action));
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  const std::string report = content(folder_ / "haus.rtf");
  EXPECT_NE(report.find(cut), std::string::npos);
  EXPECT_EQ(report.find(more), std::string::npos);
}

// A cancelled run leaves no report; the results window, which opens after
// it as after every run, shows none of the earlier run's report as if it
// were this run's, and its chapter tree leads to none of its chapters.
TEST_F(TaskCommands, ACancelledRunShowsNoReportOfAnEarlierRun) {
  const std::int32_t viewer = results_window_widgets.report_text;
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "completed");
    RunWatcher watcher(cancel);
    gui::set_event_source(&watcher);
    handle_calculate_task();
    gui::set_event_source(nullptr);
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(ps.current_action));
    EXPECT_TRUE(kit::window_shown(results_window_widgets.results_window));
    const std::string shown = gui::shown_text(viewer);
    const bool told = shown.find("Die Berechnung wurde abgebrochen. Es liegen keine Ergebnisse vor.") != std::string::npos;
    EXPECT_EQ(told, cancel);
    EXPECT_EQ(ps.heading_count > 0, !cancel);
    EXPECT_EQ(last_calc_run_outcome, cancel ? CalcRunOutcome::cancelled : CalcRunOutcome::completed);
  }
}

// Changed input is offered for saving before the run (batch runs save
// without asking); input the user did not save stays changed.
TEST_F(TaskCommands, CalculateSavesChangedInputOnlyWhenAnsweredOrInBatch) {
  const struct {
    std::int32_t batch_mode;
    std::int32_t modified;
    std::int32_t answer;  // 0: no question expected
    bool saved;
    std::int32_t modified_after;
  } cases[] = {
      {0, 0, 0, false, 0}, {0, 1, 6, true, 0}, {0, -1, 6, true, 0}, {0, 1, 7, false, declined_at_calculation},
      {0, declined_at_calculation, 0, false, declined_at_calculation},
      {1, 1, 0, true, 0},  {1, 0, 0, false, 0}, {2, -1, 0, true, 0}, {2, 0, 0, false, 0},
  };
  // a batch run waits two seconds before it ends: let them pass at once
  std::int64_t seconds = 1'800'000'000;
  kit::set_clock_source([&seconds] { return kit::ClockReading{++seconds, 0}; });
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "batch " << c.batch_mode << ", modified " << c.modified);
    gui::ScriptedResponder responder;
    gui::ResponderScope scope(responder);
    if (c.answer != 0) responder.answer(c.answer);
    fs::remove(folder_ / "haus.qvd");
    ps.batch_mode = c.batch_mode;
    ps.input_modified = c.modified;
    handle_calculate_task();
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
    std::int32_t questions = 0;
    for (const gui::BoxRequest& b : responder.boxes()) questions += b.title == "Daten speichern" ? 1 : 0;
    EXPECT_EQ(questions, c.answer != 0 ? 1 : 0);
    EXPECT_EQ(fs::exists(folder_ / "haus.qvd"), c.saved);
    EXPECT_EQ(ps.input_modified, c.modified_after);
    EXPECT_EQ(responder.unscripted(), 0);
  }
}

// "Daten speichern" is asked once for a change: after "Nein" and the run the
// next start asks nothing, and the file stays as it was; a new change asks
// again.
TEST_F(TaskCommands, TheSaveQuestionOfTheCalculationIsAskedOnceForAChange) {
  const std::string saved = content(folder_ / "haus.qvd");
  const auto start = [this] {
    last_calc_run_outcome = CalcRunOutcome::none;
    ASSERT_TRUE(gui::click(calculation_page_widgets.start_button));
    take_events();
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  };
  const auto change = [](const char* title) {
    ASSERT_TRUE(gui::type_text(texts_page_widgets.project_title_entry, title));
    take_events();
    ASSERT_NE(ps.input_modified, 0);
  };
  change("Setzung Neubau");
  program_.responder.answer(answer_no);
  start();
  EXPECT_EQ(boxes_titled(program_.responder, "Daten speichern"), 1);
  // the user closes the results window the run showed
  ASSERT_TRUE(kit::window_shown(results_window_widgets.results_window));
  ASSERT_TRUE(gui::close_window(results_window_widgets.results_window));
  take_events();
  start();
  EXPECT_EQ(boxes_titled(program_.responder, "Daten speichern"), 1) << "asked again with nothing changed";
  EXPECT_TRUE(content(folder_ / "haus.qvd") == saved);
  // still unsaved: closing or opening asks before it is lost
  EXPECT_EQ(ps.input_modified, declined_at_calculation);

  change("Setzung Altbau");
  program_.responder.answer(answer_no);
  start();
  EXPECT_EQ(boxes_titled(program_.responder, "Daten speichern"), 2);
  EXPECT_TRUE(content(folder_ / "haus.qvd") == saved);
  EXPECT_EQ(program_.responder.unscripted(), 0);
}

// A layer given by E and a Poisson ratio of 0.5 has no constrained modulus:
// saving it on the way into the run is no failed save, and the run stops
// with the check's own message for the layer.
TEST_F(TaskCommands, SaveBeforeTheRunOfALayerWithPoissonHalfLeavesTheStopToTheCheck) {
  const std::string saved_before = content(folder_ / "haus.qvd");
  task_model.layer_stiffness_kind[1] = 3;
  task_model.layer_poisson[1] = 0.5f;
  std::int32_t mode = 1;
  fill_input_widgets(mode);
  ps.input_modified = 1;
  program_.responder.answer(6);
  handle_calculate_task();
  EXPECT_NE(content(folder_ / "haus.qvd"), saved_before);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::input_errors);
  bool listed = false;
  for (std::int32_t i = 1; i <= error_list.error_count; ++i)
    listed = listed || (error_list.error_codes[i] == 5991 && error_list.error_ivalues[i] == 1);
  EXPECT_TRUE(listed);
  EXPECT_EQ(box_titles().front(), "Daten speichern");
  expect_idle_window();
}

// A run that does not take place leaves no completed outcome from before,
// so that a batch run ends as failed.
TEST_F(TaskCommands, SkippedRunIsNoCompletedRun) {
  const struct {
    const char* name;
    std::function<void(TaskCommands&)> prepare;
    const char* box;
  } cases[] = {
      {"task file not read",
       [](TaskCommands& t) {
         task_paths.task_path.clear();
         t.program_.responder.choose_file(t.path_of("fehlt.qvd"));
       },
       "Fehler beim Datei öffenen"},
      // a file cut inside its last record, with the report of an earlier run
      {"task file damaged",
       [](TaskCommands& t) {
         fs::copy_file(t.folder_ / "haus.qvd", t.folder_ / "kaputt.qvd");
         fs::resize_file(t.folder_ / "kaputt.qvd", fs::file_size(t.folder_ / "haus.qvd") - 2);
         touch(t.folder_ / "kaputt.rtf");
         task_paths.task_path.clear();
         t.program_.responder.choose_file(t.path_of("kaputt.qvd"));
       },
       "Aufgabendatei beschädigt"},
      // a file that is no task, with the user's letter of the same name
      {"file that is no task",
       [](TaskCommands& t) {
         std::ofstream(t.folder_ / "Gutachten.docx") << "PK kein Auftrag";
         std::ofstream(t.folder_ / "Gutachten.rtf") << "{\\rtf1 Brief an den Bauherrn}";
         task_paths.task_path.clear();
         t.program_.responder.choose_file(t.path_of("Gutachten.docx"));
       },
       "Aufgabendatei beschädigt"},
      {"report held by another program",
       [](TaskCommands& t) {
         t.open_task("haus.qvd");
         fs::create_directories(t.folder_ / "haus.rtf");
         ps.input_modified = 1;
         ps.batch_mode = 1;
       },
       "Fehler beim Datei öffenen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(*this);
    const bool chosen = task_paths.task_path.empty();
    last_calc_run_outcome = CalcRunOutcome::completed;
    handle_calculate_task();
    // A file the browser gave and the reader refused is no open task.
    if (chosen) {
      EXPECT_TRUE(task_paths.task_path.empty());
    }
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::none);
    EXPECT_NE(calc_run_exit_status(), 0);
    EXPECT_EQ(ps.error_state, 0);
    EXPECT_EQ(box_titles().back(), c.box);
    expect_idle_window();
  }
  // What stands beside a file that was refused is the user's.
  EXPECT_EQ(content(folder_ / "kaputt.rtf"), "{\\rtf1 }");
  EXPECT_EQ(content(folder_ / "Gutachten.rtf"), "{\\rtf1 Brief an den Bauherrn}");

  // Nor is the refused file saved into afterwards: a save asks where.
  task_paths.task_path.clear();
  program_.responder.choose_file(path_of("Gutachten.docx"));
  handle_calculate_task();
  EXPECT_TRUE(task_paths.task_path.empty());
  program_.responder.choose_file(path_of("neu.qvd"));
  ps.input_modified = 1;
  handle_save_task();
  EXPECT_EQ(content(folder_ / "Gutachten.docx"), "PK kein Auftrag");
  EXPECT_EQ(content(folder_ / "Gutachten.rtf"), "{\\rtf1 Brief an den Bauherrn}");
  EXPECT_TRUE(fs::exists(folder_ / "neu.qvd"));
}

TEST_F(TaskCommands, CalculateWithoutOpenTaskCalculatesTheChosenFileUnderItsOwnName) {
  fs::rename(folder_ / "haus.qvd", folder_ / "haus.dat");
  task_paths.task_path.clear();
  put_registry("VaxoRoot", "C:\\vorher");

  // cancelled: nothing happens
  program_.responder.cancel_file();
  handle_calculate_task();
  EXPECT_TRUE(task_paths.task_path.empty());
  EXPECT_EQ(registry_value("VaxoRoot"), "C:\\vorher");
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::none);
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->title, "Aufgabe berechnen");
  EXPECT_EQ(browser()->mode, 0);

  // chosen: read and calculated at once, without a question
  program_.responder.choose_file((folder_ / "haus.dat").string());
  handle_calculate_task();
  EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\haus.dat");
  EXPECT_EQ(gui::status_field(main_window_widgets.status_bar, 1),
            "Verzeichnis: " + folder_.string() + "   Datei: haus.dat");
  EXPECT_EQ(registry_value("VaxoRoot"), folder_.string());
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(box_titles(), (std::vector<std::string>{"Aufgabe berechnen", "Aufgabe berechnen"}));
  // the browser offers the name it returned last
  EXPECT_EQ(program_.responder.boxes().back().file_name, "");
  program_.responder.cancel_file();
  task_paths.task_path.clear();
  handle_calculate_task();
  EXPECT_EQ(program_.responder.boxes().back().file_name, "haus.dat");
}

// A task file named like its report ("*.rtf") is calculated by no command:
// its report would take the task file's name. Every command that writes a
// report leaves the file as it was and writes nothing beside it or in the
// data folder; the calculating ones say why before the run, without asking
// to save first. Under a ".qvd" name the same file calculates.
TEST_F(TaskCommands, ATaskNamedLikeItsReportIsCalculatedByNoCommand) {
  // Beside the task, in the current folder and in the data folder (the
  // work copy and the work files); the data folder's lock, an empty file
  // that stays once a command held it, is no file of a run.
  const auto files = [this] {
    std::vector<std::string> names;
    for (const fs::path& root : {folder_, kit::host_path(report_work_copy_path()).parent_path()})
      for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().filename() != kit::data_folder_lock_name) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto open_through_the_menu = [&](const char* name) {
    program_.responder.choose_file(path_of(name));
    ASSERT_TRUE(gui::click(main_menu_widgets.open_task_entry));
    take_events();
    ASSERT_EQ(task_paths.task_path.str(), program_folder() + "\\" + name);
  };
  fs::rename(folder_ / "haus.qvd", folder_ / "Aufgabe.rtf");
  const std::string task = content(folder_ / "Aufgabe.rtf");
  task_paths.task_path.clear();
  open_through_the_menu("Aufgabe.rtf");
  const std::vector<std::string> before = files();

  const struct {
    const char* name;
    std::int32_t widget;
    bool calculates;  // refused before the run
    bool chosen;      // no task open: the command's browser chooses the file
    std::int32_t modified;
  } commands[] = {
      {"Aufgabe berechnen", main_menu_widgets.calculate_entry, true, false, 0},
      {"calculate button", toolbar_widgets.calculate_button, true, false, 0},
      {"Start Berechnung", calculation_page_widgets.start_button, true, false, 0},
      {"Start Berechnung, input changed", calculation_page_widgets.start_button, true, false, 1},
      {"Aufgabe berechnen, no task open", main_menu_widgets.calculate_entry, true, true, 0},
      {"Test der Eingabedaten", main_menu_widgets.check_input_entry, false, false, 0},
      {"Eingabeliste", toolbar_widgets.results_button, false, false, 1},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    if (c.chosen) {
      task_paths.task_path.clear();
      program_.responder.choose_file(path_of("Aufgabe.rtf"));
    }
    if (c.widget == toolbar_widgets.results_button) program_.responder.answer(answer_ok);
    ps.input_modified = c.modified;
    last_calc_run_outcome = CalcRunOutcome::completed;
    const std::size_t boxes = program_.responder.boxes().size();
    ASSERT_TRUE(gui::click(c.widget));
    take_events();

    EXPECT_TRUE(content(folder_ / "Aufgabe.rtf") == task) << "the task file was written over";
    EXPECT_EQ(files(), before);
    if (!c.calculates) continue;
    EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\Aufgabe.rtf");
    const std::vector<gui::BoxRequest>& shown = program_.responder.boxes();
    EXPECT_EQ(shown.size(), boxes + (c.chosen ? 2 : 1));
    EXPECT_EQ(shown.back().title, "Aufgabe nicht berechnet: Name eines Berichts");
    EXPECT_NE(shown.back().text.find("überschreiben"), std::string::npos) << shown.back().text;
    EXPECT_NE(shown.back().text.find(path_of("Aufgabe.rtf")), std::string::npos) << shown.back().text;
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::none);
    EXPECT_NE(calc_run_exit_status(), 0);
    EXPECT_EQ(ps.error_state, 0);
    EXPECT_EQ(ps.report_available, 0);
    EXPECT_EQ(ps.input_modified, c.modified) << "changed input stays offered for saving";
    EXPECT_EQ(gui::find_widget(calculation_page_widgets.start_button)->text, "Start Berechnung");
    EXPECT_EQ(gui::status_field(main_window_widgets.status_bar, 0), "Bereit");
  }

  // The same file under the name the box asks for is calculated.
  ps.input_modified = 0;
  fs::rename(folder_ / "Aufgabe.rtf", folder_ / "Aufgabe.qvd");
  open_through_the_menu("Aufgabe.qvd");
  ASSERT_TRUE(gui::click(calculation_page_widgets.start_button));
  take_events();
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_TRUE(content(folder_ / "Aufgabe.qvd") == task);
  EXPECT_EQ(content(folder_ / "Aufgabe.rtf").rfind("{\\rtf1", 0), 0u);
  EXPECT_TRUE(fs::exists(kit::host_path(report_work_copy_path())));
}

// A read-only report beside the task (no write permission bit: root would
// write it too) is refused by every calculating command before the run and
// before the question to save: the box of a report without write
// permission names it, and the file keeps its bytes and its mode. Once it
// may be written, the next calculation replaces it and removes the
// temporary file that a killed report left beside it, and only that.
TEST_F(TaskCommands, AReadOnlyReportIsRefusedBeforeTheRunAndTheNextReportRemovesAKilledOnesFile) {
  const fs::path report = folder_ / "haus.rtf";
  const std::string letter = "{\\rtf1 Bericht vom Vorjahr}";
  std::ofstream(report, std::ios::binary) << letter;
  fs::permissions(report, fs::perms(0444));
  const struct {
    const char* name;
    std::int32_t widget;
    bool chosen;  // no task open: the command's browser chooses the file
    std::int32_t modified;
  } commands[] = {
      {"Aufgabe berechnen", main_menu_widgets.calculate_entry, false, 0},
      {"Start Berechnung, input changed", calculation_page_widgets.start_button, false, 1},
      {"Aufgabe berechnen, no task open", main_menu_widgets.calculate_entry, true, 0},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    if (c.chosen) {
      task_paths.task_path.clear();
      program_.responder.choose_file(path_of("haus.qvd"));
    }
    ps.input_modified = c.modified;
    last_calc_run_outcome = CalcRunOutcome::completed;
    const std::size_t boxes = program_.responder.boxes().size();
    ASSERT_TRUE(gui::click(c.widget));
    take_events();

    EXPECT_EQ(content(report), letter);
    EXPECT_EQ(fs::status(report).permissions(), fs::perms(0444));
    if (c.chosen) {
      EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\haus.qvd");
    }
    const std::vector<gui::BoxRequest>& shown = program_.responder.boxes();
    ASSERT_EQ(shown.size(), boxes + (c.chosen ? 2 : 1));
    EXPECT_EQ(shown.back().title, "Bericht nicht geschrieben: keine Schreibberechtigung");
    EXPECT_NE(shown.back().text.find(path_of("haus.rtf")), std::string::npos) << shown.back().text;
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::report_failed);
    EXPECT_NE(calc_run_exit_status(), 0);
    EXPECT_EQ(ps.report_available, 0);
    EXPECT_FALSE(fs::exists(work_copy()));
    EXPECT_EQ(ps.input_modified, c.modified) << "changed input stays offered for saving";
    EXPECT_EQ(gui::find_widget(calculation_page_widgets.start_button)->text, "Start Berechnung");
  }

  fs::permissions(report, fs::perms(0644));
  std::ofstream(folder_ / "haus.rtf.kolvane-tmp-a1B2c3") << "halber Bericht";
  std::ofstream(folder_ / "haus.rtf.kolvane-tmp-a1B2c3.alt") << "kein Bericht";
  ps.input_modified = 0;
  ASSERT_TRUE(gui::click(main_menu_widgets.calculate_entry));
  take_events();
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_EQ(content(report).rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(content(report), letter);
  EXPECT_FALSE(fs::exists(folder_ / "haus.rtf.kolvane-tmp-a1B2c3"));
  EXPECT_EQ(content(folder_ / "haus.rtf.kolvane-tmp-a1B2c3.alt"), "kein Bericht");
}

// ---- Saving ----

// Only the report the writer names beside the task and its work copy go;
// neither the task file nor any other file, and none is created.
TEST_F(TaskCommands, SaveRemovesOnlyTheReportFiles) {
  const struct {
    const char* task;
    std::vector<std::string> present;
    std::vector<std::string> removed;
  } cases[] = {
      {"haus.qvd", {"haus.rtf", "haus.txt", "hrtf"}, {"haus.rtf"}},
      {"haus", {"haus.rtf", "hrtf"}, {"haus.rtf"}},
      {"bericht.rtf", {"bericht.qvd"}, {}},
      {"leer.qvd", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    open_task(c.task);
    for (const std::string& f : c.present) touch(folder_ / f);
    touch(work_copy());
    ps.report_available = 1;
    ps.input_modified = 1;
    undo_buffer.undo_count = 3;
    const std::int64_t registry_writes = kit::registry_file_writes();
    handle_save_task();
    EXPECT_EQ(kit::registry_file_writes(), registry_writes);  // no settings written
    EXPECT_TRUE(fs::exists(folder_ / c.task));
    for (const std::string& f : c.present) {
      const bool removed = std::find(c.removed.begin(), c.removed.end(), f) != c.removed.end();
      EXPECT_EQ(fs::exists(folder_ / f), !removed) << f;
    }
    EXPECT_FALSE(fs::exists(work_copy()));
    EXPECT_FALSE(fs::exists(folder_ / "leer.rtf"));
    EXPECT_EQ(ps.report_available, 0);
    EXPECT_EQ(ps.input_modified, 0);
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(gui::find_widget(toolbar_widgets.undo_button)->status, 0);
    EXPECT_EQ(browser(), nullptr);
  }
  EXPECT_TRUE(box_titles().empty());
}

// A save leaves nothing to undo, so the buffer has room for as many changed
// texts after it as at the start: no "buffer full" after a save of a task
// whose texts were changed often, and an undo of the changes made since (no
// group holds them) comes back to the title saved.
TEST_F(TaskCommands, SaveLeavesRoomForAsManyChangedTextsAsAtTheStart) {
  const std::int32_t title = texts_page_widgets.project_title_entry;
  const auto change_title = [title](int i) {
    ASSERT_TRUE(gui::type_text(title, "Titel " + std::to_string(i)));
    read_text_entry_tracked(title, project_texts.project_title, record_changes);
  };
  for (int i = 1; i <= 600; ++i) change_title(i);
  handle_save_task();
  for (int i = 601; i <= 1200; ++i) change_title(i);
  EXPECT_TRUE(box_titles().empty());
  EXPECT_EQ(undo_buffer.undo_count, 600);
  undo_last_change();
  EXPECT_EQ(gui::shown_text(title), "Titel 600");
  EXPECT_EQ(undo_buffer.undo_count, 0);
}

TEST_F(TaskCommands, SaveOfAReportThatCannotBeOpenedKeepsItAndFails) {
  fs::create_directories(folder_ / "haus.rtf");
  touch(work_copy());
  ps.report_available = 1;
  fs::remove(folder_ / "haus.qvd");
  handle_save_task();
  EXPECT_TRUE(fs::exists(folder_ / "haus.qvd"));
  EXPECT_EQ(box_titles(), (std::vector<std::string>{"Fehler beim Datei öffenen"}));
  EXPECT_EQ(ps.error_state, 1);
  EXPECT_EQ(ps.report_available, 1);
  EXPECT_TRUE(fs::exists(work_copy()));
}

// Without an open task the save asks for a name; the extension is added
// exactly unless the name ends in .qvd or .QVD.
TEST_F(TaskCommands, SaveWithoutOpenTaskAsksForTheName) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"neu", "neu.qvd"}, {"neu.QVD", "neu.QVD"}, {"neu.txt", "neu.txt.qvd"}, {"x.Qvd", "x.Qvd.qvd"}};
  // the title typed into its entry goes into the file; the one in memory
  // stays as it was
  const std::string title = project_texts.project_title.str();
  gui::type_text(texts_page_widgets.project_title_entry, "Neuer Titel");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    task_paths.task_path.clear();
    ps.input_modified = 1;
    program_.responder.choose_file((folder_ / c.typed).string());
    handle_save_task();
    EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\" + c.saved);
    EXPECT_TRUE(fs::exists(folder_ / c.saved));
    EXPECT_EQ(ps.input_modified, 0);
    EXPECT_EQ(program_settings.program_roots[program_root_vaxo].str(), program_folder());
    EXPECT_EQ(registry_value("VaxoRoot"), folder_.string());
    EXPECT_EQ(program_.responder.boxes().back().title, "Aufgabe speichern");
    EXPECT_EQ(program_.responder.boxes().back().mode, 1);
  }
  EXPECT_EQ(project_texts.project_title.str(), title);
}

// A browser cancelled writes nothing and loses nothing: the input stays
// changed and the undo entries stay, whatever was chosen before.
TEST_F(TaskCommands, CancelledBrowserKeepsTheChangedInput) {
  const struct {
    const char* name;
    std::function<void()> command;
    bool open_task;
  } cases[] = {
      {"save", [] { handle_save_task(); }, false},
      {"save as", [] { handle_save_task_as(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // a first use that chose a name
    task_paths.task_path.clear();
    if (c.open_task) open_task("haus.qvd");
    program_.responder.choose_file(path_of("erst.qvd"));
    c.command();
    ASSERT_TRUE(fs::exists(folder_ / "erst.qvd"));
    fs::remove(folder_ / "erst.qvd");

    task_paths.task_path.clear();
    if (c.open_task) open_task("haus.qvd");
    const std::string before = task_paths.task_path.str();
    const std::string location = gui::status_field(main_window_widgets.status_bar, 1);
    ps.input_modified = 1;
    undo_buffer.undo_count = 2;
    program_.responder.cancel_file();
    c.command();
    EXPECT_EQ(task_paths.task_path.str(), before);
    EXPECT_FALSE(fs::exists(folder_ / "erst.qvd"));
    EXPECT_EQ(ps.input_modified, 1);
    EXPECT_EQ(undo_buffer.undo_count, 2);
    EXPECT_EQ(registry_value("VaxoRoot"), folder_.string());
    // The status bar is left as it was, and the title names the open task.
    if (c.open_task) {
      EXPECT_EQ(gui::status_field(main_window_widgets.status_bar, 1), location);
      EXPECT_NE(gui::find_widget(main_window_widgets.master_window)->text.find("haus.qvd"), std::string::npos);
    }
  }
}

TEST_F(TaskCommands, SaveAsContinuesWithTheNewFileAndLeavesTheReports) {
  touch(folder_ / "haus.rtf");
  touch(work_copy());
  ps.report_available = 1;
  ps.input_modified = 1;
  fs::create_directories(folder_ / "neu");
  program_.responder.choose_file((folder_ / "neu" / "kopie").string());
  handle_save_task_as();
  EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\neu\\kopie.qvd");
  EXPECT_EQ(content(folder_ / "neu" / "kopie.qvd"), content(folder_ / "haus.qvd"));
  EXPECT_EQ(ps.input_modified, 0);
  EXPECT_EQ(gui::status_field(main_window_widgets.status_bar, 1),
            "Verzeichnis: " + (folder_ / "neu").string() + "   Datei: kopie");
  EXPECT_EQ(registry_value("VaxoRoot"), (folder_ / "neu").string());
  EXPECT_TRUE(fs::exists(folder_ / "haus.rtf"));
  EXPECT_TRUE(fs::exists(work_copy()));
  EXPECT_EQ(ps.report_available, 1);
  EXPECT_EQ(program_.responder.boxes().back().title, "Aufgabe speichern unter ...");
  EXPECT_EQ(program_.responder.boxes().back().file_name, path_of("haus.qvd"));
}

// What a save derives and keeps in the task, the pages show: the
// straight-line curves of a layer whose modulus was typed on page "Listen".
// A reading of the window after the save records nothing, so the task
// stays saved.
TEST_F(TaskCommands, ASaveLeavesThePagesShowingWhatItWrote) {
  ASSERT_TRUE(gui::choose_page(input_notebook_widgets.lists_page));
  take_events();
  ASSERT_TRUE(gui::type_cell(lists_page_widgets.layer_values_table, 3, 1, "12000"));
  take_events();
  ASSERT_EQ(task_model.layer_modulus_load[1], 12000.0f);
  ASSERT_TRUE(gui::click(main_menu_widgets.save_entry));
  take_events();
  ASSERT_EQ(ps.input_modified, 0);
  EXPECT_EQ(task_model.layer_load_sigma[1][2], 12000.0f);
  collect_input_texts();
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(ps.input_modified, 0);
  EXPECT_EQ(task_model.layer_load_sigma[1][2], 12000.0f);
}

// A task whose areas were typed in the window is saved as it is read
// again: saved by the menu, opened and saved under another name unchanged,
// it writes the same bytes, with soil improvement off (its areas then read
// as unimproved) and on. New areas come from rows typed after the last
// area, and from a row the button "Fläche einfügen" made and that was then
// typed in.
TEST_F(TaskCommands, ATaskWithTypedAreasIsSavedAsItIsReadAgain) {
  const LoadAreasPageWidgets& a = load_areas_page_widgets;
  const auto type_row = [](std::int32_t table, std::int32_t row, const std::vector<const char*>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      ASSERT_TRUE(gui::type_cell(table, static_cast<std::int32_t>(c + 1), row, cells[c]));
      take_events();
    }
  };
  const auto insert_before = [](std::int32_t table, std::int32_t button, std::int32_t row) {
    ASSERT_TRUE(gui::select_cell(table, 1, row));
    take_events();
    ASSERT_TRUE(gui::click(button));
    take_events();
  };
  const struct {
    const char* name;
    std::int32_t improvement;  // entry of the combo on page "Verfahren"
    bool inserted;
  } cases[] = {
      {"soil improvement off, rows typed after the last area", 1, false},
      {"soil improvement on, rows typed after the last area", 2, false},
      {"soil improvement off, a row inserted and typed", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transfer_fixture::load_example_task();
    open_task("haus.qvd");
    collect_input_texts();
    write_task_file();
    // A title of its own: the reader names a task without one by its folder.
    ASSERT_TRUE(gui::type_text(texts_page_widgets.project_title_entry, "Halle"));
    take_events();
    ASSERT_TRUE(gui::choose_entry(method_page_widgets.improvement_combo, c.improvement));
    take_events();
    ASSERT_TRUE(gui::choose_page(input_notebook_widgets.load_areas_page));
    take_events();
    if (c.inserted) {
      ASSERT_NO_FATAL_FAILURE(insert_before(a.rect_area_table, a.insert_rect_area_button, 1));
    }
    ASSERT_NO_FATAL_FAILURE(type_row(a.rect_area_table, c.inserted ? 1 : 2,
                                     {"20", "20", "25", "20", "20", "26", "1", "2", "2"}));
    ASSERT_NO_FATAL_FAILURE(type_row(a.circ_area_table, 1, {"30", "30", "3", "1", "2", "4"}));
    ASSERT_NO_FATAL_FAILURE(type_row(a.circ_area_table, 2, {"40", "30", "2", "0", "1", "4"}));
    ASSERT_EQ(task_model.rect_area_count, 2);
    ASSERT_EQ(task_model.circ_area_count, 2);

    ASSERT_TRUE(gui::click(main_menu_widgets.save_entry));
    take_events();
    const std::string saved = content(folder_ / "haus.qvd");
    program_.responder.choose_file(path_of("haus.qvd"));
    ASSERT_TRUE(gui::click(main_menu_widgets.open_task_entry));
    take_events();
    program_.responder.choose_file(path_of("kopie.qvd"));
    ASSERT_TRUE(gui::click(main_menu_widgets.save_as_entry));
    take_events();
    EXPECT_TRUE(content(folder_ / "kopie.qvd") == saved) << "the file read is written again";
    EXPECT_EQ(program_.responder.unused_answers(), 0u);
    fs::remove(folder_ / "kopie.qvd");
  }
}

// No file is replaced without a question: a save under the name of
// another existing file (the name completed as it is written) asks first;
// "Nein" leaves that file byte for byte and shows the browser again with
// the folder and name chosen, "Ja" writes it. The open task's own file and
// a file of another name than the one written ask nothing.
TEST_F(TaskCommands, SavingOverAnotherExistingFileAsksBeforeReplacingIt) {
  const std::string task = content(folder_ / "haus.qvd");
  const struct {
    const char* name;
    bool save_as;     // else a save with no task open
    const char* typed;
    const char* existing;  // beside the open task haus.qvd
    const char* written;
    bool asks;
  } cases[] = {
      {"save as, the name completed", true, "andere", "andere.qvd", "andere.qvd", true},
      {"save as, the whole name", true, "andere.qvd", "andere.qvd", "andere.qvd", true},
      {"save without open task", false, "andere", "andere.qvd", "andere.qvd", true},
      {"save as, another file than the one written", true, "andere", "andere", "andere.qvd", false},
      {"save as, the open task's own file", true, "haus", "haus.qvd", "haus.qvd", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"andere", "andere.qvd"}) fs::remove(folder_ / name);
    const fs::path existing = folder_ / c.existing;
    if (!fs::exists(existing)) std::ofstream(existing, std::ios::binary) << "andere Aufgabe";
    const std::string before = content(existing);
    const auto command = [&] {
      task_paths.task_path.clear();
      if (c.save_as) open_task("haus.qvd");
      c.save_as ? handle_save_task_as() : handle_save_task();
    };
    gui::ScriptedResponder& responder = program_.responder;
    const std::size_t boxes = responder.boxes().size();
    const std::int32_t asked_before = boxes_titled(responder, "Datei ersetzen");

    if (c.asks) {
      responder.choose_file((folder_ / c.typed).string()).answer(answer_no).cancel_file();
      command();
      ASSERT_EQ(responder.boxes().size(), boxes + 3);
      const gui::BoxRequest& question = responder.boxes()[boxes + 1];
      EXPECT_EQ(question.title, "Datei ersetzen");
      EXPECT_EQ(question.text,
                "Die Datei|" + (folder_ / c.written).string() + "|existiert bereits. Soll sie ersetzt werden?");
      EXPECT_EQ(question.buttons, buttons_yes_no);
      const gui::BoxRequest& again = responder.boxes()[boxes + 2];
      EXPECT_EQ(again.kind, gui::BoxKind::file_browser);
      EXPECT_EQ(again.file_name, c.typed);
      EXPECT_EQ(again.folder, folder_.string());
      EXPECT_TRUE(content(existing) == before) << "replaced after Nein";
      responder.choose_file((folder_ / c.typed).string()).answer(answer_yes);
    } else {
      responder.choose_file((folder_ / c.typed).string());
    }
    command();
    EXPECT_EQ(boxes_titled(responder, "Datei ersetzen") - asked_before, c.asks ? 2 : 0);
    EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\" + c.written);
    // a task file, not the text of the other file
    EXPECT_EQ(content(folder_ / c.written).size(), task.size());
    if (std::string(c.existing) != c.written) {
      EXPECT_TRUE(content(existing) == before);
    }
    EXPECT_EQ(responder.unused_answers(), 0u);
  }
  EXPECT_EQ(program_.responder.unscripted(), 0);
}

// ---- Showing and printing ----

// A script standing in for a word processor: writes its arguments, one a
// line, into a file of its own.
class ArgumentRecorder {
 public:
  explicit ArgumentRecorder(const fs::path& folder) : script_(folder / "word prozessor.sh"), out_(folder / "args") {
    std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out_.string()
                           << ".part\"\nmv \"" << out_.string() << ".part\" \"" << out_.string() << "\"\n";
    ::chmod(script_.c_str(), 0755);
  }
  const fs::path& script() const { return script_; }
  // The arguments of the one start, waited for while the program runs on
  // its own; empty when nothing was started.
  Args arguments(bool started) const {
    if (started) {
      EXPECT_TRUE(test_env::wait_in_folder(out_.parent_path(), [this] { return fs::exists(out_); }));
    }
    Args args;
    std::istringstream in(content(out_));
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
  }

 private:
  fs::path script_;
  fs::path out_;
};

TEST_F(TaskCommands, ShowAndPrintHandTheReportAsOneArgument) {
  ArgumentRecorder recorder(folder_);
  open_task("Bau 1; \"x\" & y.qvd");
  const std::string report = path_of("Bau 1; \"x\" & y.rtf");
  touch(report);
  const struct {
    const char* name;
    std::function<void()> command;
    const char* choice;
    const char* value;
    std::string command_text;
    Args expected;
  } cases[] = {
      {"show, user's command", [] { handle_show_report(); }, "1", "RtfOpen",
       in_quotes(recorder.script().string()) + " -v \"%1\"", {"-v", report}},
      {"print, user's command", [] { handle_print_report(); }, "1", "RtfPrnt",
       in_quotes(recorder.script().string()) + " /p", {"/p", report}},
      // the kit's association names no word processor: the user's one opens
      // the file, and the program waits for it
      {"print, word processor", [] { handle_print_report(); }, "0", "wordRoot",
       in_quotes(recorder.script().string()), {report}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_ / "args");
    put_registry("RtfCommand", c.choice);
    put_registry(c.value, c.command_text);
    program_settings.word_root.assign(c.value == std::string("wordRoot") ? c.command_text : "");
    for (const std::int32_t available : {0, 1}) {
      ps.report_available = available;
      c.command();
      EXPECT_EQ(recorder.arguments(available == 1), available == 1 ? c.expected : Args{});
      EXPECT_EQ(box_titles().size(), 1u);
    }
    EXPECT_EQ(box_titles().back(), "Fehler beim Word-Aufruf");
    EXPECT_EQ(task_paths.task_path.str(), path_of("Bau 1; \"x\" & y.qvd"));
    program_.responder = gui::ScriptedResponder();
  }
}

// A task path with one leading backslash is a local path: the report is
// found beside it, and the path stays as it is for the next save.
TEST_F(TaskCommands, LeadingBackslashIsALocalPath) {
  ArgumentRecorder recorder(folder_);
  std::string windows_path = path_of("haus.qvd");
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  ASSERT_EQ(windows_path.front(), '\\');
  task_paths.task_path.assign(windows_path);
  touch(folder_ / "haus.rtf");
  ps.report_available = 1;
  put_registry("RtfCommand", "0");
  program_settings.word_root.assign(in_quotes(recorder.script().string()));
  handle_print_report();
  EXPECT_EQ(recorder.arguments(true), Args{path_of("haus.rtf")});
  EXPECT_EQ(task_paths.task_path.str(), windows_path);
}

TEST(ReportPrintCommand, FormsOfTheRecognisedWordProcessors) {
  constexpr std::string_view report = "C:\\Daten\\Bau 1\\haus.rtf";
  const std::string r(report);
  const struct {
    const char* choice;  // "RtfCommand"
    const char* print;   // "RtfPrnt"
    const char* association;
    const char* word_root;
    Args expected;
    bool wait = false;
    bool by_hand = false;
  } cases[] = {
      {"1", "C:\\Prog\\druck.exe %1", "", "", {"C:\\Prog\\druck.exe", r}},
      {"1", "\"C:\\Prog\\druck.exe\" /p", "", "", {"C:\\Prog\\druck.exe", "/p", r}},
      {"1", "", "", "", {}},
      {"0", "", "\"C:\\Office\\WINWORD.EXE\" /n \"%1\" /dde", "", {"C:\\Office\\WINWORD.EXE", "/n", r, "/mFilePrintDefault"}},
      {"0", "", "C:\\Office\\winword.exe", "", {"C:\\Office\\winword.exe", r, "/mFilePrintDefault"}},
      {"0", "", "\"C:\\LO\\swriter.exe\" -o \"%1\" -o", "", {"C:\\LO\\swriter.exe", "-p", r}},
      {"0", "", "\"C:\\LO\\swriter.exe\" -o", "", {"C:\\LO\\swriter.exe", "-p", r}},
      // Word and swriter: printed as swriter
      {"0", "", "\"C:\\Word\\swriter.exe\" -o %1", "", {"C:\\Word\\swriter.exe", "-p", r}},
      {"0", "", "\"C:\\View\\WordView.exe\" \"%1\"", "", {"C:\\View\\WordView.exe", r}, false, true},
      {"0", "", "xdg-open \"%1\"", "\"C:\\Office\\WINWORD.EXE\"", {"C:\\Office\\WINWORD.EXE", r, "/mFilePrintDefault"}},
      {"0", "", "xdg-open \"%1\"", "\"C:\\Prog\\edit.exe\"", {"C:\\Prog\\edit.exe", r}, true},
      {"0", "", "xdg-open \"%1\"", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.choice << " " << c.print << " " << c.association << " " << c.word_root);
    put_registry("RtfCommand", c.choice);
    put_registry("RtfPrnt", c.print);
    program_settings.word_root.assign(c.word_root);
    const ReportPrintCommand command = report_print_command(report, c.association);
    EXPECT_EQ(command.arguments, c.expected);
    EXPECT_EQ(command.wait, c.wait);
    EXPECT_EQ(command.by_hand, c.by_hand);
  }
}

TEST_F(TaskCommands, ShowWithoutOpenTaskReadsTheChosenTask) {
  task_paths.task_path.clear();
  program_.responder.cancel_file();
  handle_show_report();
  EXPECT_TRUE(task_paths.task_path.empty());
  EXPECT_EQ(box_titles(), (std::vector<std::string>{"Angaben und Ergebnisse anzeigen"}));

  ps.report_available = 0;
  program_.responder.choose_file(path_of("haus"));
  handle_show_report();
  EXPECT_EQ(task_paths.task_path.str(), program_folder() + "\\haus.qvd");
  EXPECT_EQ(ps.error_state, 0);
  EXPECT_EQ(box_titles().back(), "Fehler beim Word-Aufruf");
}

}  // namespace
