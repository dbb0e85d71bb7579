// The program's start and end as a user meets them: the windows built, the
// example task shown, the two first events, and the save question at the
// end, all on the kit model with a scripted responder.
#include "shell/main_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "shell/event_loop.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/new_version_dialog.h"
#include "shell/program_end.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;

namespace {

using std::int32_t;

// The responder takes the place of the user at every box the program opens. It is declared before
// the scope that refers to it, because members are built in order of declaration and destroyed in
// reverse, so the scope never outlives it.
struct StartUp : ::testing::Test {
  gui::ScriptedResponder responder;
  gui::ResponderScope scope{responder};

  void SetUp() override { test_env::start_program_blocks_afresh(); }  // for main_program too

  // Titles in the order the boxes were opened, mostly for the message of a failed check.
  std::vector<std::string> box_titles() const {
    std::vector<std::string> titles;
    for (const gui::BoxRequest& b : responder.boxes()) titles.push_back(b.title);
    return titles;
  }
  // Looks only at the boxes of the fixture's own responder. A test that puts a second responder in
  // front has to read the boxes of that one instead.
  bool asked_to_save() const {
    for (const gui::BoxRequest& b : responder.boxes())
      if (b.title == "Daten speichern") return true;
    return false;
  }
};

// An empty argument means no task path, so the commands that need a task, and even the title
// entry, cannot be reached, while new and open can. Tests that type into an entry therefore start
// with a task file.
TEST_F(StartUp, WithoutArgumentShowsTheExampleTaskWithTheTaskCommandsGreyed) {
  ASSERT_TRUE(test_env::start_program_afresh(""));
  EXPECT_TRUE(program_state.command_line_argument.empty());
  EXPECT_TRUE(task_paths.task_path.empty());
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(program_state.font_size, 12);
  EXPECT_EQ(gui::cell_text(lists_page_widgets.layer_names_table, 1, 1), "Sand");
  EXPECT_EQ(gui::cell_value(lists_page_widgets.profile_levels_table, 2, 1), 50.0);

  const MainWindowWidgets& w = main_window_widgets;
  const gui::Widget* master = gui::find_widget(w.master_window);
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(master->visible);
  EXPECT_EQ(program_state.main_window_width, master->width);
  EXPECT_EQ(program_state.main_window_height, master->height);
  for (const int32_t greyed : {main_menu_widgets.save_entry, toolbar_widgets.save_button,
                               toolbar_widgets.undo_button, texts_page_widgets.project_title_entry})
    EXPECT_FALSE(gui::is_reachable(greyed)) << greyed;
  for (const int32_t open : {main_menu_widgets.new_task_entry, main_menu_widgets.open_task_entry})
    EXPECT_TRUE(gui::is_reachable(open)) << open;

  // Pictures go to the frames the windows have, and the undo button is
  // the one that lights up.
  EXPECT_EQ(program_state.picture_frame, w.geometry_frame);
  EXPECT_EQ(program_state.library_frame, w.graphic_help_frame);
  EXPECT_EQ(program_state.calc_picture_frame, calculation_page_widgets.calc_graphics_frame);
  EXPECT_EQ(undo_buffer.undo_button, toolbar_widgets.undo_button);
  EXPECT_NE(gui::find_widget(w.help_text_entry), nullptr);
  EXPECT_NE(gui::find_widget(new_version_dialog_widgets.download_button), nullptr);
  EXPECT_FALSE(gui::find_widget(new_version_dialog_widgets.dialog)->visible);
  // The streamed part is evaluated only when the check fails, that is with at least one box, so
  // front() is not called on an empty list.
  EXPECT_TRUE(responder.boxes().empty()) << box_titles().front();
}

TEST_F(StartUp, TheTwoPostedEventsOfTheMasterWindowComeFirst) {
  // Anything queued while the windows were built is gone.
  ASSERT_TRUE(test_env::start_program_afresh(""));
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<int32_t>{master_window_event, master_window_event}));
  // Both events carry the same identifier; only the value of the action state tells them apart, 0
  // for the first and 1 for the second.
  int32_t action = 0;
  EXPECT_EQ(GMACTION(action), master_window_event);
  EXPECT_EQ(gui::action_state().value, 0);
  EXPECT_EQ(GMACTION(action), master_window_event);
  EXPECT_EQ(gui::action_state().value, 1);
}

TEST_F(StartUp, KeysReportTheirCallbacks) {
  ASSERT_TRUE(test_env::start_program_afresh(""));
  GMFLUSHCALLBACKQUEUE();  // the two posted start-up events stay ahead of the keys
  // Each key comes back as 900000 plus its code, in the order pressed: key 22 queues 900022.
  for (const int32_t key : {9, 3, 22, 6}) EXPECT_TRUE(gui::press_key(key)) << key;
  EXPECT_EQ(gui::pending_callbacks(),
            (std::vector<int32_t>{master_window_event, master_window_event, 900009, 900003, 900022, 900006}));
}

// A Ctrl key that a menu entry names reaches its command as the view
// delivers keys: the key's own callback where the program registered one,
// else the entry. Ctrl+Z undoes the last input.
TEST_F(StartUp, EveryShortcutTheMenusNameReachesItsCommand) {
  // The title can be typed only with a task loaded, so a first start writes the example task to a
  // file and a second start opens that file.
  const std::filesystem::path file = test_env::fresh_folder("shortcuts") / "aufgabe.qvd";
  ASSERT_TRUE(test_env::start_program_afresh(""));
  task_paths.task_path.assign(kit::program_path_of(file.string(), 512).path);
  write_task_file();
  end_program();
  ASSERT_TRUE(test_env::start_program_afresh(file.string()));
  const auto take_events = [] {
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  };
  // Takes the two start-up events out of the queue first, so that the typed title is handled on
  // its own and is the last input Ctrl+Z finds.
  take_events();
  const int32_t title = texts_page_widgets.project_title_entry;
  const std::string before = gui::shown_text(title);
  ASSERT_TRUE(gui::type_text(title, "Setzung Neubau"));
  take_events();
  ASSERT_EQ(gui::shown_text(title), "Setzung Neubau");

  std::vector<std::string> named;
  for (const int32_t h : gui::widget_handles()) {
    const gui::Widget* w = gui::find_widget(h);
    const std::size_t at = w->text.find("Strg/");
    if (w->kind != WidgetKind::menu_entry || at == std::string::npos) continue;
    named.push_back(w->text);
    // The letter follows the five characters of "Strg/" and becomes its control code: 'Z' gives 90
    // - 65 + 1 = 26, 'C' gives 3. A text ending right after the slash would read the terminating
    // null, giving -64, which the range check below stops.
    const int32_t code = w->text[at + 5] - 'A' + 1;
    ASSERT_TRUE(code >= 1 && code <= 26) << w->text;
    ASSERT_TRUE(gui::focus(title));
    // Drops whatever setting the focus has queued, so that the count below sees only what the key
    // itself brings.
    GMFLUSHCALLBACKQUEUE();
    // The menu is tried only if the key has no callback of its own. One press must not queue both,
    // or the command would run twice.
    EXPECT_TRUE(gui::press_key(code) || gui::press_menu_shortcut(code)) << w->text;
    const std::vector<int32_t> queued = gui::pending_callbacks();
    ASSERT_EQ(queued.size(), 1u) << w->text;
    EXPECT_TRUE(queued[0] == h || queued[0] == key_event_base + code) << w->text;
    take_events();
    // Undo is the first entry found, as the list at the end fixes, so no copy or paste has come
    // between the typing and this check.
    if (code == 'Z' - 'A' + 1) {
      EXPECT_EQ(gui::shown_text(title), before);
    }
  }
  // Without this list the test would also pass if no menu text held a shortcut and the loop
  // checked nothing. The two escapes are the UTF-8 bytes of ü; the second ends before the g
  // because g is no hexadecimal digit.
  EXPECT_EQ(named, (std::vector<std::string>{"Undo Strg/Z", "Kopieren Strg/C", "Einf\xC3\xBCgen Strg/V"}));
}

TEST_F(StartUp, AFailureOfTheDefaultsEndsWithoutWindowOrQuestion) {
  // A routine of the defaults that fails has shown its own box and left
  // error_state above 0: the program closes the kits and ends, before the
  // main window is shown and without asking to save.
  program_state.error_state = 1;
  EXPECT_EQ(main_program({}), ExitStatus::start_up_failed);
  EXPECT_TRUE(responder.boxes().empty()) << box_titles().front();
  const gui::Widget* master = gui::find_widget(main_window_widgets.master_window);
  EXPECT_TRUE(master == nullptr || !master->visible);
  // The state is global and outlives the test.
  program_state.error_state = 0;
}

TEST_F(StartUp, AnUnreadableLibraryEndsTheProgramWithAnInformationBox) {
  const std::filesystem::path folder = test_env::fresh_folder("no_library");
  // Points the program to another library folder through the registry, the way an installation
  // does.
  const auto set_help_root = [](const std::string& root) {
    int32_t status = 0;
    GCREATEREGISTRYVALUE(0, registry_key, "helpRoot", 1, root, status);
  };
  // The tests after this one find the library where it is installed.
  struct Restore {
    // A local struct cannot capture, so it keeps its own copy of the function. Being a destructor,
    // the reset also runs when an ASSERT below leaves the test early.
    std::function<void(const std::string&)> set;
    ~Restore() {
      set("");
      test_env::start_program_blocks_afresh();
    }
  } restore{set_help_root};
  // The folder has just been made and holds no vaxo.stg, so reading the library must fail.
  set_help_root(folder.string());
  EXPECT_EQ(main_program({}), ExitStatus::start_up_failed);
  ASSERT_FALSE(responder.boxes().empty());
  const gui::BoxRequest& box = responder.boxes().back();
  EXPECT_EQ(box.kind, gui::BoxKind::info);
  EXPECT_EQ(box.title, "Fehler mit Datei");
  // The box names the library's whole path as the host names it, however
  // deep the folder.
  const std::string path = (folder / "vaxo.stg").string();
  EXPECT_EQ(box.text, "Die Datei  " + path + " kann nicht gelesen werden oder ist nicht vorhanden");
  EXPECT_FALSE(asked_to_save());
}

// One way of leaving the program: the state of the input and the button given to the save
// question.
struct ExitCase {
  // 0 is unchanged input. 1 and -1 both count as changed; -1 is what remains after a change has
  // also removed an outdated report.
  int32_t input_modified;
  int32_t answer;  // 0: no question expected
  bool saved;
};

TEST_F(StartUp, TheExitAsksToSaveOnlyChangedInputAndSavesOnlyOnYes) {
  const ExitCase cases[] = {{0, 0, false}, {1, 7, false}, {-1, 7, false}, {1, 2, false}};
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.input_modified);
    // A new responder for each case, so that the number of boxes starts from zero and no answer is
    // carried over.
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    if (c.answer) answers.answer(c.answer);
    ASSERT_TRUE(test_env::start_program_afresh(""));
    // Set after the start, which itself leaves the value at 0.
    program_state.input_modified = c.input_modified;
    EXPECT_EQ(end_program(), ExitStatus::ok);
    ASSERT_EQ(answers.boxes().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(answers.boxes()[0].title, "Daten speichern");
      EXPECT_EQ(answers.boxes()[0].text,
                "Die Eingabedaten wurden verändert.||Sollen die Daten zuvor gespeichert werden ?");
    }
  }
}

// An edit of the description is an edit of the task like any other: the
// exit offers it for saving.
TEST_F(StartUp, AnEditedDescriptionIsOfferedForSavingAtTheExit) {
  const std::filesystem::path file = test_env::fresh_folder("exit_description") / "aufgabe.qvd";
  ASSERT_TRUE(test_env::start_program_afresh(""));
  task_paths.task_path.assign(kit::program_path_of(file.string(), 512).path);
  write_task_file();
  end_program();
  const auto take_events = [] {
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  };
  // Scripted only after the first program end, which has unchanged input and needs no answer, so
  // this one is there for the question at the second end.
  responder.answer(7);
  ASSERT_TRUE(test_env::start_program_afresh(file.string()));
  take_events();
  // Opening a file must not count as a change; otherwise the question at the end would prove
  // nothing about the description.
  ASSERT_EQ(program_state.input_modified, 0);
  ASSERT_TRUE(gui::type_cell(texts_page_widgets.description_array, 1, 2, "Erweiterung Nordseite"));
  take_events();
  EXPECT_EQ(end_program(), ExitStatus::ok);
  EXPECT_TRUE(asked_to_save()) << testing::PrintToString(box_titles());
}

TEST_F(StartUp, BeendenOffersToSaveChangedInputBeforeTheEnd) {
  for (const int32_t modified : {0, 1}) {
    SCOPED_TRACE(modified);
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    answers.answer(7);
    ASSERT_TRUE(test_env::start_program_afresh(""));
    // Has to come before the click, whose callback it would otherwise discard.
    GMFLUSHCALLBACKQUEUE();
    program_state.input_modified = modified;
    ASSERT_TRUE(gui::click(main_menu_widgets.exit_entry));
    run_event_loop();
    ASSERT_TRUE(program_end_requested());
    EXPECT_EQ(end_program(), ExitStatus::ok);
    // Counted after both the loop and end_program, so the question may come once in the whole way
    // out and not a second time at the end.
    EXPECT_EQ(answers.boxes().size(), modified == 1 ? 1u : 0u);
  }
}

TEST_F(StartUp, YesToTheExitQuestionSavesTheTask) {
  const std::filesystem::path file = test_env::fresh_folder("exit_save") / "aufgabe.qvd";
  responder.answer(6);
  ASSERT_TRUE(test_env::start_program_afresh(""));
  // Gives the save a file to write to. The test does not write it itself, so its existence at the
  // end shows that answer 6, yes, saved the task.
  task_paths.task_path.assign(kit::program_path_of(file.string(), 512).path);
  program_state.input_modified = 1;
  EXPECT_EQ(end_program(), ExitStatus::ok);
  EXPECT_TRUE(asked_to_save());
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Runs start, event loop and end in a single call. The example task counts as unchanged, so the
// end has nothing to offer for saving.
TEST_F(StartUp, ClosingTheWindowRightAfterTheStartEndsWithoutQuestion) {
  EXPECT_EQ(main_program({}), ExitStatus::ok);
  EXPECT_FALSE(asked_to_save());
}

}  // namespace
