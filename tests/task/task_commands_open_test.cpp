// The commands that create, open and delete tasks, driven as the menu
// entries call them, with the boxes answered by a script.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "input/transfer/input_transfer.h"
#include "forms/layer_page_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "shell/event_loop.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "forms/profile_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/recent_tasks.h"
#include "task/task_commands.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace gui = kit::gui;
namespace fs = std::filesystem;
using gui::BoxKind;

class OpenTaskCommands : public ::testing::Test {
 protected:
  transfer_fixture::Program program;
  fs::path folder = test_env::fresh_folder("tasks");

  OpenTaskCommands() {
    read_recent_task_list();  // as the start-up does: no list file yet, no task in it
    transfer_fixture::load_example_task();
    program_state.main_window_width = 1600;
    std::ofstream(kit::host_path("c:\\ProgramData\\Kolvane\\kolfoot.rtf")) << "Fuss 1\nFuss 2\n";
  }

  // The program's path of a file in the test folder.
  // The program's path of a file in the folder (on the host root's drive),
  // and the host path that the user sees of it.
  std::string program_folder() const { return kit::program_path_of(folder.string(), 512).path; }
  std::string path_of(const std::string& name) const { return program_folder() + "\\" + name; }
  std::string shown_of(const std::string& name) const { return (folder / name).string(); }

  // A task file on disk, and the program with it open, as its reading
  // leaves it: no error pending, nothing changed, nothing to undo.
  void open_saved_task(const std::string& name) {
    transfer_fixture::load_example_task();
    task_paths.task_path.assign(path_of(name));
    write_task_file();
    program_state.error_state = 0;
    program_state.input_modified = 0;
    empty_undo_buffer();
  }

  // The user moves the first boring; the page reads it back.
  void change_input() {
    ASSERT_TRUE(gui::type_value(profile_page_widgets.profile_x_entry[1], "12.5"));
    read_input_widgets();
    ASSERT_EQ(program_state.input_modified, 1);
    ASSERT_GT(undo_buffer.undo_count, 0);
  }

  static std::vector<std::string> titles(const gui::ScriptedResponder& responder, BoxKind kind) {
    std::vector<std::string> found;
    for (const auto& b : responder.boxes())
      if (b.kind == kind) found.push_back(b.title);
    return found;
  }

  static std::string vaxo_root() { return kit::registry_text(registry_key, "VaxoRoot").value_or("(none)"); }
  static std::string status_text() { return gui::status_field(main_window_widgets.status_bar, 1); }
  static std::string title_text() { return gui::find_widget(main_window_widgets.master_window)->text; }

  std::vector<std::string> files_in_folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OpenTaskCommands, NewTaskNamesTheExampleTaskWithTheExtensionAppendedUnlessExact) {
  struct Case {
    std::string typed, task;
  };
  const Case cases[] = {{"neu", "neu.qvd"},
                        {"neu.QVD", "neu.QVD"},
                        {"neu.txt", "neu.txt.qvd"},
                        {"x.Qvd", "x.Qvd.qvd"},
                        {"x.qvd", "x.qvd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    task_paths.task_path.clear();
    task_model.profile_count = 7;
    program.responder.choose_file(folder.string() + "/" + c.typed);
    handle_new_task();
    EXPECT_EQ(task_paths.task_path.str(), path_of(c.task));
    EXPECT_EQ(recent_task_list.recent_task_paths[1].str(), path_of(c.task));
    EXPECT_EQ(status_text(), "Verzeichnis: " + folder.string() + "   Datei: " + c.typed);
    EXPECT_EQ(title_text(), "Kolvane Vaxoprogramm [" + shown_of(c.task) + "]");
  }
  EXPECT_TRUE(files_in_folder().empty()) << "the first save writes the file";
  EXPECT_EQ(vaxo_root(), folder.string());
  EXPECT_EQ(footer_lines.footer_line_count, 2);
  EXPECT_EQ(footer_lines.footer_lines[2].str(), "Fuss 2");
  EXPECT_EQ(task_model.profile_count, 4) << "the example task";
  EXPECT_TRUE(gui::is_reachable(main_menu_widgets.save_entry));
  EXPECT_EQ(program.responder.unscripted(), 0);
}

TEST_F(OpenTaskCommands, NewTaskAcknowledgedCopiesTheOpenTaskAsShownIntoTheNewFile) {
  open_saved_task("alt.qvd");
  const auto old_file = fs::file_size(folder / "alt.qvd");
  change_input();
  program.responder.answer(answer_ok).choose_file(folder.string() + "/kopie");
  handle_new_task();
  EXPECT_EQ(task_paths.task_path.str(), path_of("kopie.qvd"));
  EXPECT_EQ(fs::file_size(folder / "alt.qvd"), old_file);
  EXPECT_EQ(program_state.input_modified, 0);
  read_task_file();
  EXPECT_EQ(task_model.profile_x[1], 12.5f);
  EXPECT_EQ(recent_task_list.recent_task_count, 0) << "the list stays as it was";
}

// A task read from a file that ended early (an older file) is told so in
// every check and run of it. The task that takes its place through the
// window owes nothing to that file, also a copy of it under a new name,
// which holds every section: its check tells nothing of the former file.
TEST_F(OpenTaskCommands, ATaskThatTakesThePlaceOfAnOlderFilesTaskIsNotToldOfIt) {
  const MainMenuWidgets& m = main_menu_widgets;
  const auto take_events = [] {
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  };
  const auto click = [&](std::int32_t widget) {
    ASSERT_TRUE(gui::click(widget));
    take_events();
  };
  // The warnings of a full check of the task, as the input test lists them.
  const auto told_of_older_file = [&] {
    click(m.check_input_entry);
    for (std::int32_t i = 1; i <= error_list.error_count; ++i)
      if (error_list.error_codes[i] == -5320) return true;
    return false;
  };
  // The example task written whole, and cut before its last record.
  open_saved_task("ganz.qvd");
  std::string bytes;
  ASSERT_TRUE(kit::read_whole_file(path_of("ganz.qvd"), bytes));
  std::uint32_t last = 0;
  std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
  std::ofstream(folder / "kurz.qvd", std::ios::binary) << bytes.substr(0, bytes.size() - last - 8);
  task_paths.task_path.clear();

  const struct {
    const char* name;
    std::int32_t widget;
    std::int32_t notice;  // the answer to "Daten speichern", 0 for none
    const char* chosen;
    const char* task;
  } cases[] = {
      {"Aufgabe neu, copy", m.new_task_entry, answer_ok, "kopie", "kopie.qvd"},
      {"Aufgabe neu, example", m.new_task_entry, answer_cancel, "neu", "neu.qvd"},
      {"Aufgabe modifizieren, a whole file", m.open_task_entry, 0, "ganz.qvd", "ganz.qvd"},
      {"Aufgabe speichern unter", m.save_as_entry, 0, "anders", "anders.qvd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.task) != "ganz.qvd") fs::remove(folder / c.task);
    program.responder.choose_file((folder / "kurz.qvd").string());
    click(m.open_task_entry);
    ASSERT_EQ(task_paths.task_path.str(), path_of("kurz.qvd"));
    ASSERT_EQ(program.responder.boxes().back().title, "Aufgabendatei endete vorzeitig");
    ASSERT_TRUE(told_of_older_file());

    if (c.notice != 0) program.responder.answer(c.notice);
    program.responder.choose_file((folder / c.chosen).string());
    click(c.widget);
    ASSERT_EQ(task_paths.task_path.str(), path_of(c.task));
    EXPECT_FALSE(told_of_older_file());
    EXPECT_EQ(program.responder.unused_answers(), 0u);
  }
  // The copy is written whole: read again, it is no older file.
  const std::size_t boxes = program.responder.boxes().size();
  program.responder.choose_file((folder / "kopie.qvd").string());
  click(m.open_task_entry);
  ASSERT_EQ(task_paths.task_path.str(), path_of("kopie.qvd"));
  for (std::size_t i = boxes; i < program.responder.boxes().size(); ++i)
    EXPECT_NE(program.responder.boxes()[i].title, "Aufgabendatei endete vorzeitig");
  EXPECT_FALSE(told_of_older_file());
}

// A Poisson ratio of 0.5 typed on a layer page of E and nu is the check's
// concern: the next opening still finds the task open, and offers its
// changed input for saving.
TEST_F(OpenTaskCommands, APoissonRatioOfOneHalfTypedOnALayerPageLeavesNoPendingError) {
  open_saved_task("alt.qvd");
  const LayerPageWidgets& l = layer_page_widgets;
  const auto take_events = [] {
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  };
  ASSERT_TRUE(gui::choose_entry(l.stiffness_kind_combo[1], 3));
  take_events();  // the entry of nu opens with the kind
  ASSERT_TRUE(gui::type_value(l.poisson_entry[1], "0.5"));
  take_events();
  ASSERT_EQ(task_model.layer_stiffness_kind[1], 3);
  ASSERT_EQ(task_model.layer_poisson[1], 0.5f);
  EXPECT_NE(program_state.error_state, 1);

  program.responder.answer(7).cancel_file();
  std::int32_t mode = 0;
  handle_open_task(mode);
  EXPECT_EQ(titles(program.responder, BoxKind::message), std::vector<std::string>{"Daten speichern"});
  EXPECT_EQ(task_paths.task_path.str(), path_of("alt.qvd"));
  EXPECT_EQ(program_state.input_modified, 1);
}

// A folder and name that together are too long for the task path are
// refused in both ways: the open task stays open as it was, with its
// changed input, and nothing goes on under a blank path.
TEST_F(OpenTaskCommands, NewTaskWithAPathTooLongForTheProgramIsRefusedAndKeepsTheOpenTask) {
  const struct {
    const char* name;
    std::int32_t notice_answer;  // answer_ok: the copy way
  } cases[] = {{"copy", answer_ok}, {"example", 2}};
  // The folder alone fits; with the name the path is longer than 512.
  const std::size_t base = folder.string().size();
  ASSERT_LT(base, 400u);
  const std::string deep = folder.string() + "/" + std::string(200, 'd') + "/" + std::string(480 - base - 202, 'e');
  const std::string chosen = deep + "/" + std::string(60, 'n') + ".qvd";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_saved_task("alt.qvd");
    add_recent_task(1);
    const std::int32_t recent = recent_task_list.recent_task_count;
    const std::string title = title_text();
    change_input();
    gui::ScriptedResponder answers;
    gui::ResponderScope scope(answers);
    answers.answer(c.notice_answer);
    if (c.notice_answer != answer_ok) answers.answer(7);  // the changed input not saved
    answers.choose_file(chosen);
    handle_new_task();  // no fatal end

    ASSERT_FALSE(answers.boxes().empty());
    EXPECT_EQ(answers.boxes().back().title, "Dateiauswahl");
    EXPECT_NE(answers.boxes().back().text.find("Der Pfad ist für das Programm zu lang"), std::string::npos);
    EXPECT_EQ(task_paths.task_path.str(), path_of("alt.qvd"));
    EXPECT_EQ(title_text(), title);
    EXPECT_EQ(program_state.input_modified, 1);
    EXPECT_EQ(task_model.profile_x[1], 12.5f);
    EXPECT_EQ(recent_task_list.recent_task_count, recent);
    EXPECT_EQ(recent_task_list.recent_task_paths[1].str(), path_of("alt.qvd"));
    EXPECT_EQ(files_in_folder(), std::vector<std::string>{"alt.qvd"});
  }
}

// A command cancelled at its browser leaves the changed input as it found
// it: still offered for saving at the end, still undoable.
TEST_F(OpenTaskCommands, CancelAtTheBrowserKeepsChangedInputAndItsUndo) {
  struct Case {
    const char* command;
    std::vector<std::int32_t> answers;  // before the browser
    std::vector<std::string> questions;
  };
  const Case cases[] = {
      {"new, copy", {answer_ok}, {"Daten speichern"}},
      {"new, example", {answer_cancel, answer_no}, {"Daten speichern", "Daten speichern"}},
      {"open", {answer_no}, {"Daten speichern"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    gui::ScriptedResponder responder;
    gui::ResponderScope scope(responder);
    open_saved_task("a.qvd");
    change_input();
    const std::int32_t undo_count = undo_buffer.undo_count;
    for (const std::int32_t a : c.answers) responder.answer(a);
    responder.cancel_file();
    if (std::string(c.command) == "open") {
      std::int32_t mode = 0;
      handle_open_task(mode);
    } else {
      handle_new_task();
    }
    EXPECT_EQ(titles(responder, BoxKind::message), c.questions);
    EXPECT_EQ(responder.unused_answers(), 0u);
    EXPECT_EQ(program_state.input_modified, 1);
    EXPECT_EQ(undo_buffer.undo_count, undo_count);
    EXPECT_EQ(task_paths.task_path.str(), path_of("a.qvd"));
  }
}

TEST_F(OpenTaskCommands, OpenFromTheCommandLineStoresTheLastFolderBeforeReading) {
  open_saved_task("a.qvd");
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, "VaxoRoot", 1, std::string_view("c:\\alt"), status);
  program_settings.program_roots[program_root_vaxo].assign("c:\\alt");
  project_texts.project_title.assign("im Speicher");
  std::int32_t mode = 1;
  handle_open_task(mode);
  EXPECT_TRUE(program.responder.boxes().empty()) << "no browser, no question";
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_NE(project_texts.project_title.str(), "im Speicher");
  // The reading loads the settings again: the folder survives only when it
  // was in the registry before.
  EXPECT_EQ(program_settings.program_roots[program_root_vaxo].str(), program_folder());
  EXPECT_EQ(vaxo_root(), folder.string());
  EXPECT_EQ(recent_task_list.recent_task_paths[1].str(), path_of("a.qvd"));
  EXPECT_EQ(status_text(), "Verzeichnis: " + folder.string() + "   Datei: a.qvd");
}

TEST_F(OpenTaskCommands, TaskThatCannotBeReadIsDroppedAndAskedForOnlyWithAUser) {
  for (const std::int32_t batch : {1, 0}) {
    SCOPED_TRACE(batch);
    gui::ScriptedResponder responder;
    gui::ResponderScope scope(responder);
    program_state.batch_mode = batch;
    program_state.error_state = 0;
    task_paths.task_path.assign(path_of("fehlt.qvd"));
    if (batch == 0) responder.cancel_file();
    std::int32_t mode = 1;
    handle_open_task(mode);
    std::int32_t browsers = 0;
    std::string named;
    for (const auto& b : responder.boxes()) {
      browsers += b.kind == BoxKind::file_browser ? 1 : 0;
      if (b.kind == BoxKind::error && b.text.find(shown_of("fehlt.qvd")) != std::string::npos) named = b.title;
    }
    EXPECT_EQ(browsers, batch == 0 ? 1 : 0);
    EXPECT_EQ(named.empty(), batch == 0) << "a batch run names the file it cannot calculate";
    EXPECT_EQ(program_state.batch_mode, 0);
    EXPECT_EQ(program_state.error_state, 1);
    EXPECT_TRUE(task_paths.task_path.empty());
    EXPECT_EQ(title_text(), "Kolvane Vaxoprogramm");
    EXPECT_EQ(recent_task_list.recent_task_count, 0);
  }
}

// What stands under the task's name and is no file (a folder, a named pipe,
// never opened) is named so wherever the window opens a task; a missing
// task keeps its box. Either way the program asks for another task.
TEST_F(OpenTaskCommands, AFolderOrAPipeAsTheTaskIsNamedAsNoFileWhereverItIsOpened) {
  fs::create_directory(folder / "ordner.qvd");
  ASSERT_EQ(::mkfifo((folder / "rohr.qvd").c_str(), 0600), 0);
  enum class Way { command_line, browser, recent_list };
  const struct {
    const char* name;
    bool there;
  } tasks[] = {{"ordner.qvd", true}, {"rohr.qvd", true}, {"fehlt.qvd", false}};
  for (const auto& t : tasks) {
    for (const Way way : {Way::command_line, Way::browser, Way::recent_list}) {
      // The list keeps no task whose file is gone.
      if (way == Way::recent_list && !t.there) continue;
      SCOPED_TRACE(std::string(t.name) + " way " + std::to_string(static_cast<int>(way)));
      gui::ScriptedResponder responder;
      gui::ResponderScope scope(responder);
      program_state.batch_mode = 0;
      program_state.error_state = 0;
      task_paths.task_path.clear();
      if (way == Way::recent_list) {
        task_paths.task_path.assign(path_of(t.name));
        add_recent_task(0);
        task_paths.task_path.clear();
        GMDRAWWINDOW(recent_tasks_dialog_widgets.dialog);
        std::int32_t k = 1;
        handle_recent_task_dialog(k);
      } else {
        std::int32_t mode = 0;
        if (way == Way::command_line) {
          task_paths.task_path.assign(path_of(t.name));
          mode = 1;
        } else {
          responder.choose_file(shown_of(t.name));
        }
        responder.cancel_file();
        handle_open_task(mode);
      }
      std::vector<std::string> errors;
      for (const auto& b : responder.boxes())
        if (b.kind == BoxKind::error) errors.push_back(b.title + ": " + b.text);
      ASSERT_EQ(errors.size(), 1u);
      if (t.there) {
        EXPECT_EQ(errors[0], "Aufgabe ist keine Datei: Unter dem Namen der Aufgabe steht ein Ordner, eine benannte "
                             "Pipe, ein|Socket oder ein Ger\u00e4t; die Aufgabe ist keine Datei und wird nicht ge\u00f6ffnet:|" +
                                 shown_of(t.name) + "|Bitte den Namen einer Aufgabendatei angeben.|");
      } else {
        EXPECT_EQ(errors[0], "Fehler beim Datei \u00f6ffenen: Die Datei ist nicht vorhanden.||Geben Sie den "
                             "Dateinamen nochmals an.");
      }
      EXPECT_EQ(program_state.error_state, 1);
      EXPECT_EQ(program.responder.unscripted(), 0);
    }
  }
}

TEST_F(OpenTaskCommands, DeleteRemovesTheTaskAndOnlyItsReport) {
  struct Case {
    std::string task;
    std::vector<std::string> files;  // besides the task
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"a.qvd", {"a.rtf", "a.txt"}, {"a.txt"}},
      {"b.QVD", {"b.rtf", "b.qvd"}, {"b.qvd"}},
      {"x.rtf", {"x.qvd"}, {"x.qvd"}},            // the task is its own report name
      {"ohne", {"ohne.rtf", "ortf"}, {"ortf"}},   // no extension
      {"c.qvd", {}, {}},                          // never calculated: nothing made to delete it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    folder = test_env::fresh_folder("tasks");
    open_saved_task(c.task);
    for (const auto& f : c.files) std::ofstream(folder / f) << "x";
    add_recent_task(0);
    GMSETWIDGETSTATUS(input_notebook_widgets.layers_page, 2);
    set_main_window_title(task_paths.task_path, main_window_widgets.master_window);  // as the opening left it
    // The export dialog left its trace in the load-area plan.
    program_state.dialog_state = 11;
    program.responder.answer(answer_yes);
    handle_delete_task();
    // Nothing names or marks the deleted file: the title names no task, and
    // no later drawing of the plan traces the export's section.
    EXPECT_EQ(title_text(), "Kolvane Vaxoprogramm");
    EXPECT_EQ(program_state.dialog_state, 0);
    EXPECT_EQ(gui::find_widget(input_notebook_widgets.input_notebook)->chosen_page, input_notebook_widgets.texts_page);
    EXPECT_EQ(files_in_folder(), c.kept);
    EXPECT_TRUE(task_paths.task_path.empty());
    EXPECT_EQ(recent_task_list.recent_task_count, 0);
    EXPECT_EQ(status_text(), "");
    EXPECT_FALSE(gui::is_reachable(main_menu_widgets.save_entry));
  }
}

TEST_F(OpenTaskCommands, DeleteDeclinedKeepsTaskFilesAndCommands) {
  open_saved_task("a.qvd");
  std::ofstream(folder / "a.rtf") << "x";
  enable_task_widgets();
  program.responder.answer(answer_no);
  handle_delete_task();
  EXPECT_EQ(files_in_folder(), (std::vector<std::string>{"a.qvd", "a.rtf"}));
  EXPECT_EQ(task_paths.task_path.str(), path_of("a.qvd"));
  EXPECT_TRUE(gui::is_reachable(main_menu_widgets.save_entry));
}

TEST_F(OpenTaskCommands, RecentTaskAsksBeforeChangedInputIsLeft) {
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed);
    gui::ScriptedResponder responder;
    gui::ResponderScope scope(responder);
    open_saved_task("b.qvd");
    add_recent_task(0);
    open_saved_task("a.qvd");
    add_recent_task(0);
    if (changed) {
      change_input();
      responder.answer(answer_no);
    }
    std::int32_t k = 2;
    handle_recent_task_tree(k);
    EXPECT_EQ(titles(responder, BoxKind::message), changed ? std::vector<std::string>{"Daten speichern"} : std::vector<std::string>{});
    EXPECT_EQ(task_paths.task_path.str(), path_of("b.qvd"));
    EXPECT_EQ(recent_task_list.recent_task_paths[1].str(), path_of("b.qvd"));
    EXPECT_EQ(program_state.input_modified, 0);
    EXPECT_EQ(vaxo_root(), folder.string());
  }
}

TEST_F(OpenTaskCommands, RecentTaskFromTheWindowOpensItAndClosesTheWindow) {
  open_saved_task("b.qvd");
  add_recent_task(0);
  task_paths.task_path.assign(path_of("weg.qvd"));
  add_recent_task(0);
  task_paths.task_path.clear();
  GMDRAWWINDOW(recent_tasks_dialog_widgets.dialog);
  std::int32_t k = 2;
  handle_recent_task_dialog(k);
  EXPECT_EQ(task_paths.task_path.str(), path_of("b.qvd"));
  EXPECT_FALSE(gui::find_widget(recent_tasks_dialog_widgets.dialog)->visible);
  EXPECT_EQ(recent_task_list.recent_task_count, 1) << "the task whose file is gone leaves the list";
  EXPECT_EQ(title_text(), "Kolvane Vaxoprogramm [" + shown_of("b.qvd") + "]");
  EXPECT_TRUE(program.responder.boxes().empty());
}

// The list file holds each path between quotes as it is, quotes in it too.
TEST_F(OpenTaskCommands, ARecentTaskInAFolderWithAQuoteIsFoundAgainAndOpens) {
  fs::create_directory(folder / "Projekt \"Nord\"");
  const std::string quoted = "Projekt \"Nord\"\\a.qvd";
  open_saved_task(quoted);
  add_recent_task(0);
  open_saved_task("b.qvd");
  add_recent_task(0);
  read_recent_task_list();
  ASSERT_EQ(recent_task_list.recent_task_count, 2);
  EXPECT_EQ(recent_task_list.recent_task_paths[2].str(), path_of(quoted));
  GMDRAWWINDOW(recent_tasks_dialog_widgets.dialog);
  std::int32_t k = 2;
  handle_recent_task_dialog(k);
  EXPECT_EQ(task_paths.task_path.str(), path_of(quoted));
  EXPECT_EQ(title_text(), "Kolvane Vaxoprogramm [" + shown_of("Projekt \"Nord\"/a.qvd") + "]");
  EXPECT_EQ(recent_task_list.recent_task_paths[1].str(), path_of(quoted));
  EXPECT_TRUE(program.responder.boxes().empty());
}

TEST_F(OpenTaskCommands, PathToggleShortensBothTreesAndKeepsTheInputState) {
  open_saved_task("a.qvd");
  add_recent_task(0);
  recent_task_list.path_display_option = 1;
  fill_recent_task_trees(1);
  fill_recent_task_trees(2);
  change_input();
  const std::int32_t toggle = recent_tasks_panel_widgets.full_path_toggle;
  GMSETTOGGLESWITCH(toggle, 0);
  std::int32_t k = 0;
  handle_recent_task_tree(k);
  EXPECT_EQ(recent_task_list.path_display_option, 2);
  EXPECT_EQ(program_state.input_modified, 1);
  const std::string label = "\u2026/a.qvd";
  for (const std::int32_t entry : {recent_task_list.recent_panel_entries[1], recent_task_list.recent_dialog_entries[1]})
    EXPECT_EQ(gui::find_widget(entry)->text, label);
  std::int32_t on = -1;
  GMENQTOGGLESWITCH(recent_tasks_dialog_widgets.full_path_toggle, on);
  EXPECT_EQ(on, 0);
  recent_task_list.path_display_option = 0;
  read_recent_task_list();
  EXPECT_EQ(recent_task_list.path_display_option, 2);
}

}  // namespace
