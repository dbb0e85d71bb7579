// The page "Texte" and the small settings dialogs as the user drives them:
// typed or clicked, the event through the program's dispatch, and the task
// data, the settings, the widgets and the boxes looked at afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "forms/font_dialog_widgets.h"
#include "forms/grid_step_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/system/registry.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/event_loop.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/main_window/main_window.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace gui = kit::gui;
namespace fs = std::filesystem;

// Every event queued, through the dispatch and the after-event rules.
void take_events() {
  while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
}

// Fixture for the tests below. It starts the program blocks, gives the page its help field and
// loads the example task, so that a test starts from known texts with no report available.
class DialogAdapters : public ::testing::Test {
 protected:
  // Being a member, it is built before the constructor's body runs, so the help entry and the
  // example task are made with the program already set up. Its responder answers the boxes and
  // keeps them for the tests to read.
  transfer_fixture::Program program;

  DialogAdapters() {
    create_help_text_entry();
    transfer_fixture::load_example_task();
    program_state.report_available = 0;
  }

  // The titles of the boxes put up since the test began, oldest first. The list is not emptied
  // between steps, so a later expectation counts the earlier boxes too.
  std::vector<std::string> box_titles() const {
    std::vector<std::string> titles;
    for (const gui::BoxRequest& b : program.responder.boxes()) titles.push_back(b.title);
    return titles;
  }
  // Reads the help entry that the constructor created. The result of find_widget is used without a
  // test, so the entry has to exist.
  static std::string help_shown() { return gui::find_widget(main_window_widgets.help_text_entry)->text; }
  // A description line as the task holds it, not as the page shows it. The index is the row of the
  // cell: what is typed into row 5 is expected in line(5).
  static std::string line(std::int32_t i) { return project_texts.description_lines[static_cast<std::size_t>(i)].str(); }
  static std::int32_t description_array() { return texts_page_widgets.description_array; }
};

// Follows a too long line through its stages: typing 70 characters gives one box and a cell cut to
// 66, and the task takes the cut text when the page is next read.
TEST_F(DialogAdapters, DescriptionEditsAreRecordedAndLinesBeyond66CharactersCut) {
  const std::string long_line(70, 'x');
  ASSERT_TRUE(gui::type_cell(description_array(), 1, 1, long_line));
  take_events();
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_GT(undo_buffer.undo_count, 0);
  EXPECT_EQ(box_titles(), std::vector<std::string>{"Eingabefehler"});
  EXPECT_EQ(program.responder.boxes()[0].text,
            "Maximal können 66 Zeichen eingegeben werden. Überzählige Zeichen werden abgeschnitten");
  // Only the cell is looked at here. The task's own copy is tested after the next entry, because
  // that is when the cut text reaches it.
  EXPECT_EQ(gui::cell_text(description_array(), 1, 1), std::string(66, 'x'));
  EXPECT_NE(help_shown().find("Allgemeine Beschreibung"), std::string::npos);

  // A line of exactly 66 characters is told nothing; the next read takes
  // the cut line into the task. A second long line has its own box.
  ASSERT_TRUE(gui::type_cell(description_array(), 1, 2, std::string(66, 'y')));
  take_events();
  // Still the one box of the 70 characters: 66 is the last length allowed, 67 the first one
  // refused.
  EXPECT_EQ(box_titles().size(), 1u);
  EXPECT_EQ(line(1), std::string(66, 'x'));
  EXPECT_EQ(line(2), std::string(66, 'y'));
  ASSERT_TRUE(gui::type_cell(description_array(), 1, 3, std::string(67, 'z')));
  take_events();
  // The parentheses keep the macro from taking the comma inside the braces as the start of another
  // argument.
  EXPECT_EQ(box_titles(), (std::vector<std::string>{"Eingabefehler", "Eingabefehler"}));

  // One undo takes the first line back as the example task had it.
  const std::string before = gui::cell_text(description_array(), 1, 4);
  // Row 4 has not been touched so far, so the text read before this line is the one from the
  // example task.
  ASSERT_TRUE(gui::type_cell(description_array(), 1, 4, "Neubau Halle 3"));
  take_events();
  EXPECT_EQ(line(4), "Neubau Halle 3");
  ASSERT_TRUE(gui::click(toolbar_widgets.undo_button));
  take_events();
  EXPECT_EQ(gui::cell_text(description_array(), 1, 4), before);
}

// An undo takes a text of the page back into the task, not only into its
// widget: a click on it afterwards records and marks nothing, a second undo
// brings nothing back, and the next calculation reports the text as shown.
TEST_F(DialogAdapters, AnUndoneTextLeavesTheTaskAsThePageShowsIt) {
  // The handles are copied into locals so that the lambdas of the table can capture them by value.
  const std::int32_t lines = description_array();
  const std::int32_t title = texts_page_widgets.project_title_entry;
  // Both kinds of text run through the same steps. A case says how to type the text, how to click
  // on the page without changing it, what the task holds and what the widget shows.
  const struct {
    const char* what;
    std::function<bool(const std::string&)> type;
    std::function<bool()> click;
    std::function<std::string()> held;
    std::function<std::string()> shown;
  } cases[] = {
      {"a description line", [=](const std::string& text) { return gui::type_cell(lines, 1, 5, text); },
       [=] { return gui::select_cell(lines, 1, 3); }, [] { return line(5); },
       [=] { return gui::cell_text(lines, 1, 5); }},
      {"the project title", [=](const std::string& text) { return gui::type_text(title, text); },
       [=] { return gui::focus(title); }, [] { return std::string(project_texts.project_title.trimmed()); },
       [=] { return gui::find_widget(title)->text; }},
  };
  const fs::path folder = test_env::fresh_folder("texte_undo");
  program_settings.data_root.assign((folder / "daten").string());
  fs::create_directories(folder / "daten");
  undo_buffer.undo_button = toolbar_widgets.undo_button;
  // Reads the report anew at each call. A file that cannot be opened gives an empty string, which
  // is why calculate asserts that it exists.
  const auto report = [&] {
    std::ifstream in(folder / "haus.rtf", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Calculated without saving the change first.
  const auto calculate = [&] {
    // The answer is handed over before the click, since the question comes up while the events are
    // being taken.
    program.responder.answer(7);
    // An ASSERT leaves only this lambda, not the test. The callers therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(gui::click(main_menu_widgets.calculate_entry));
    take_events();
    ASSERT_TRUE(fs::exists(folder / "haus.rtf"));
  };
  // One plain word without umlauts, so that it stands in the RTF text as typed and a simple search
  // finds it.
  const std::string typed = "Nachtragsangebot";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded again for each case, so that the second one does not start from the texts the first
    // one left.
    transfer_fixture::load_example_task();
    // The report is looked for beside the task file under the same name: haus.qvd gives haus.rtf.
    task_paths.task_path.assign((folder / "haus.qvd").string());
    write_task_file();
    const std::string before = c.shown();
    ASSERT_TRUE(c.type(typed));
    take_events();
    ASSERT_EQ(c.held(), typed);
    ASSERT_NO_FATAL_FAILURE(calculate());
    // Without this the last expectation of the loop would prove little: a report that left the
    // text out from the start would pass it.
    ASSERT_NE(report().find(typed), std::string::npos) << "the report shows the text";

    ASSERT_TRUE(gui::click(toolbar_widgets.undo_button));
    take_events();
    EXPECT_EQ(c.shown(), before);
    EXPECT_EQ(c.held(), before);
    // The typed text was the only step recorded, so taking it back empties the buffer.
    EXPECT_EQ(undo_buffer.undo_count, 0);
    // the undo changes the input that was calculated
    EXPECT_NE(program_state.input_modified, 0);
    // Kept to compare with after the click, as the undo itself has already marked the input as
    // changed.
    const std::int32_t modified = program_state.input_modified;
    // Clicking makes the program read the page. If the undo had reached the widget alone, the old
    // text would now look like a new entry and be recorded.
    ASSERT_TRUE(c.click());
    take_events();
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.input_modified, modified);
    // The second undo goes through the menu instead of the toolbar and finds the buffer empty, so
    // both text and task must stay as they are.
    ASSERT_TRUE(gui::click(main_menu_widgets.undo_entry));
    take_events();
    EXPECT_EQ(c.shown(), before);
    EXPECT_EQ(c.held(), before);

    ASSERT_NO_FATAL_FAILURE(calculate());
    // The first report is still in the folder, so its existence says nothing. That the word is
    // gone shows the file was written again from the task after the undo.
    EXPECT_EQ(report().find(typed), std::string::npos);
  }
}

// Only puts the focus on the entry: the help text follows, while a visit without typing neither
// marks the input as changed nor puts up a box.
TEST_F(DialogAdapters, TheProjectTitleTakesItsEntryAndShowsItsHelp) {
  ASSERT_TRUE(gui::focus(texts_page_widgets.project_title_entry));
  take_events();
  EXPECT_NE(help_shown().find("Projekttitel"), std::string::npos);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_TRUE(program.responder.boxes().empty());
}

TEST_F(DialogAdapters, TheGridStepEntryChangesTheEditorsGridAndOkClosesTheDialog) {
  const GridStepDialogWidgets& g = grid_step_dialog_widgets;
  // A start value other than the one typed, so that 0.5 can only come from the entry.
  world_mapping.grid_step = 0.001f;
  GMDRAWWINDOW(g.grid_step_dialog);
  ASSERT_TRUE(gui::type_value(g.grid_step_entry, "0.5"));
  take_events();
  // The grid follows the entry at once, before OK is clicked. OK then closes the dialog and leaves
  // the value alone.
  EXPECT_FLOAT_EQ(world_mapping.grid_step, 0.5f);
  ASSERT_TRUE(gui::click(g.grid_step_ok_button));
  take_events();
  EXPECT_FALSE(gui::find_widget(g.grid_step_dialog)->visible);
  EXPECT_FLOAT_EQ(world_mapping.grid_step, 0.5f);
}

// Three places hold the size and follow at different times: program_state with each icon, the
// masks and the registry only when OK takes it over.
TEST_F(DialogAdapters, FontDialogIconsStepTheSizeAndOnlyTakeOverSavesIt) {
  const FontDialogWidgets& f = font_dialog_widgets;
  program_state.font_size = 12;
  // Puts 12 into the registry as the reference for the later look at FontSize.
  save_settings();
  ASSERT_TRUE(gui::click(toolbar_widgets.font_button));
  take_events();
  // The three clicks are queued before one of them is dispatched. Each must still count: 12 + 3 =
  // 15.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(gui::click(f.font_larger_icon));
  take_events();
  EXPECT_EQ(program_state.font_size, 15);
  EXPECT_EQ(gui::held_value(f.sample_size_entry), 32.5);
  EXPECT_EQ(gui::find_widget(f.sample_label)->font.size, 15);
  EXPECT_NE(help_shown().find("Schriftart"), std::string::npos);
  ASSERT_TRUE(gui::click(f.font_smaller_icon));
  take_events();
  EXPECT_EQ(program_state.font_size, 14);

  // A cancel keeps the size; the masks keep theirs until a take-over.
  const std::int32_t title_size = gui::find_widget(texts_page_widgets.project_title_entry)->font.size;
  ASSERT_TRUE(gui::click(f.font_cancel_button));
  take_events();
  EXPECT_FALSE(gui::find_widget(f.font_dialog)->visible);
  EXPECT_EQ(program_state.font_size, 14);
  EXPECT_EQ(gui::find_widget(texts_page_widgets.project_title_entry)->font.size, title_size);

  // The size is 14 by now, but the saved one is still 12. A missing entry reads as an empty text
  // and fails the comparison.
  EXPECT_EQ(kit::registry_text(registry_key, "FontSize").value_or(""), "12");

  // Opened again without touching the icons: OK takes over the 14 that the cancelled dialog left.
  ASSERT_TRUE(gui::click(toolbar_widgets.font_button));
  take_events();
  ASSERT_TRUE(gui::click(f.font_ok_button));
  take_events();
  EXPECT_FALSE(gui::find_widget(f.font_dialog)->visible);
  EXPECT_EQ(gui::find_widget(texts_page_widgets.project_title_entry)->font.size, 14);
  EXPECT_EQ(kit::registry_text(registry_key, "FontSize").value_or(""), "14");
}

// In the combo, entry 1 makes the size smaller and entry 2 larger. The choice takes effect once,
// when OK is clicked.
TEST_F(DialogAdapters, FontSizeOkStepsTheSizeOnceWhateverTheComboDidBefore) {
  const FontSizeDialogWidgets& s = font_size_dialog_widgets;
  const struct {
    const char* name;
    std::int32_t choice;
    std::int32_t button;
    std::int32_t size_after;
  } cases[] = {
      {"larger", 2, s.font_size_ok_button, 13},
      {"smaller", 1, s.font_size_ok_button, 11},
      {"larger, cancelled", 2, s.font_size_cancel_button, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set back for each case, or the steps would add up from one case to the next.
    program_state.font_size = 12;
    // Read before the dialog opens, because the masks keep the size of the previous case. In the
    // cancelled case they stay at 11 although font_size is 12.
    const std::int32_t title_size = gui::find_widget(texts_page_widgets.project_title_entry)->font.size;
    GMDRAWWINDOW(s.font_size_dialog);
    // The combo passes through both entries before the choice that counts. If each choice stepped
    // the size, "larger" would go 12, 11, 12, 13 and reach 14 with OK, and the cancelled case
    // would end at 13.
    for (const std::int32_t n : {1, 2, c.choice}) ASSERT_TRUE(gui::choose_entry(s.font_size_combo, n));
    ASSERT_TRUE(gui::click(c.button));
    take_events();
    EXPECT_EQ(program_state.font_size, c.size_after);
    EXPECT_FALSE(gui::find_widget(s.font_size_dialog)->visible);
    EXPECT_EQ(gui::find_widget(texts_page_widgets.project_title_entry)->font.size,
              c.button == s.font_size_ok_button ? c.size_after : title_size);
  }
}

}  // namespace
