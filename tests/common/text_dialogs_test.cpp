#include "common/text_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "kit/system/files.h"
#include "pictures/drawing/world_mapping.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_paths.h"
#include "tests/common/input_widgets_fixture.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;

namespace {

std::int32_t input_error_boxes(const gui::ScriptedResponder& r) {
  const auto t = input_fixture::titles(r);
  return static_cast<std::int32_t>(std::count(t.begin(), t.end(), "Eingabefehler"));
}

// The help picture beside the text needs the installed picture library.
void use_installed_library() {
  program_settings.picture_file_path.assign((kit::program_folder() / "vaxo.stg").string());
}

std::string title_from(const std::string& task_path, const std::string& title = "") {
  task_paths.task_path.assign(task_path);
  FixedText<80> t(title);
  fill_project_name_from_folder(t, 80);
  return t.str();
}

struct FontDialog : input_fixture::Window {
  std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(master, 10, 10, 400, 300, "Schrift");
  std::int32_t list = GMCREATECOMBOBOX(dialog, 10, 10, 200, 100);
  std::int32_t larger = GMCREATEICON(dialog, 220, 10, 20, 20, "fntp");
  std::int32_t smaller = GMCREATEICON(dialog, 250, 10, 20, 20, "fntm");
  std::int32_t take_over = GMCREATEPUSHBUTTON(dialog, 10, 250, 120, 25, "Auswahl übernehmen");
  std::int32_t cancel = GMCREATEPUSHBUTTON(dialog, 150, 250, 120, 25, "abbrechen");
  std::int32_t sample_frame = GMCREATEPANEL(dialog, 10, 50, 300, 100, panel_group);
  std::int32_t sample_text = GMCREATETEXTENTRY(sample_frame, 10, 10, 200, 25, "Beispiel", 0, text_display_only);
  std::int32_t sample_value = GMCREATEVALUEENTRY_REAL(sample_frame, 10, 40, 80, 25, 0.0, 10, 1, 0.0, 0.0);
  std::int32_t help = GMCREATETEXTENTRY(dialog, 10, 160, 300, 80, "", 0, text_display_only, {}, 1, 1);
  std::int32_t cancelled = -1;

  FontDialog() {
    for (const char* face : {"Arial", "Courier New", "Tahoma"}) GMSETLISTENTRY(list, list_append, 0, face);
  }
  void event(std::int32_t e) {
    font_dialog_event(e, dialog, list, larger, smaller, take_over, cancel, sample_frame, sample_text, sample_value,
                      panel, master, help, "[HELP Font]", cancelled);
  }
};

}  // namespace

TEST(TextDialogs, DescriptionLinesLongerThan66CharactersAreToldAndCut) {
  use_installed_library();
  input_fixture::Window w;
  const std::int32_t table = GMCREATETEXTARRAY(w.panel, 0, 0, 400, 400, 1, 25, 25, 25, "", "*");
  const std::int32_t help = GMCREATETEXTENTRY(w.panel, 500, 0, 300, 200, "", 0, text_display_only, {}, 1, 1);
  const std::int32_t frame = GMCREATEGRAPHICSFRAME(w.panel, 500, 300, 200, 200, 0.0f, 1.0f, 0.0f, 1.0f);
  gui::ScriptedResponder responder;
  gui::ResponderScope scope(responder);

  ASSERT_TRUE(gui::type_cell(table, 1, 1, std::string(66, 'a')));
  accept_general_text(table, help, "[HELP AllgemText]", frame, 17, 17);
  EXPECT_EQ(input_error_boxes(responder), 0);
  EXPECT_EQ(project_texts.description_lines[1].str(), std::string(66, 'a'));
  EXPECT_EQ(program_state.input_modified, 1);
  EXPECT_EQ(undo_buffer.undo_count, 1);
  EXPECT_EQ(program_state.picture_id, 8);  // the overview plan was drawn

  ASSERT_TRUE(gui::type_cell(table, 1, 2, std::string(70, 'b')));
  ASSERT_TRUE(gui::type_cell(table, 1, 3, std::string(70, 'c')));
  accept_general_text(table, help, "[HELP AllgemText]", frame, 17, 17);
  EXPECT_EQ(input_error_boxes(responder), 2);
  EXPECT_EQ(gui::cell_text(table, 1, 2), std::string(66, 'b'));
  EXPECT_EQ(gui::cell_text(table, 1, 3), std::string(66, 'c'));
  // The task holds the cut text at once, as the cell shows it; the next
  // reading keeps it.
  EXPECT_EQ(project_texts.description_lines[2].str(), std::string(66, 'b'));
  accept_general_text(table, help, "[HELP AllgemText]", frame, 17, 17);
  EXPECT_EQ(input_error_boxes(responder), 2);
  EXPECT_EQ(project_texts.description_lines[2].str(), std::string(66, 'b'));
}

TEST(TextDialogs, ProjectTitleIsTakenFromTheEntry) {
  use_installed_library();
  input_fixture::Window w;
  const std::int32_t entry = GMCREATETEXTENTRY(w.panel, 0, 0, 300, 25, "", 80, text_editable);
  ASSERT_TRUE(gui::type_text(entry, "Lagerhalle Nord"));
  FixedText<80> title;
  accept_project_text(entry, 0, "[HELP Titel]", 0, 17, title, 12, 80);
  EXPECT_EQ(title.str(), "Lagerhalle Nord");
  EXPECT_EQ(undo_buffer.undo_count, 1);
}

TEST(TextDialogs, BlankTitleIsTakenFromTheTaskFolder) {
  EXPECT_EQ(title_from("C:\\Projekte\\Halle 3\\t1.qvd"), "Halle 3");
  EXPECT_EQ(title_from("C:\\Projekte\\Los 2\\Halle 3\\t1.qvd"), "Los 2\\Halle 3");
  EXPECT_EQ(title_from("C:\\Projekte\\t1.qvd"), "");
  EXPECT_EQ(title_from("C:\\Projekte\\Halle 3\\t1.qvd", "Eigener Titel"), "Eigener Titel");
  EXPECT_EQ(title_from("/home/ing/Halle 3/t1.qvd"), "ing/Halle 3");
  // A task on the computer's own drive names its folders with slashes, as
  // they read on Linux, in either case of the drive.
  EXPECT_EQ(title_from("Z:\\home\\ing\\Los 2\\Halle 3\\t1.qvd"), "ing/Los 2/Halle 3");
  EXPECT_EQ(title_from("z:\\home\\ing\\Halle 3\\t1.qvd"), "ing/Halle 3");
  // A folder part longer than the title keeps its first 80 characters.
  EXPECT_EQ(title_from("C:\\P\\" + std::string(90, 'x') + "\\t.qvd"), std::string(80, 'x'));
}

TEST(TextDialogs, RelativeTaskPathIsJoinedToTheCurrentDirectory) {
  // Separators of the current directory count as well as those of the path:
  // below the root, the task's folder is the title.
  std::filesystem::current_path("/");
  EXPECT_EQ(title_from("Halle 3\\t1.qvd"), "Halle 3");
  const auto folder = test_env::fresh_folder("projekte");
  std::filesystem::current_path(folder);
  // The current directory is joined on the host root's drive, so its
  // folders read with slashes.
  const std::string current = folder.string();
  std::size_t second = current.find('/', 1);
  ASSERT_NE(second, std::string::npos);
  // However deep the current directory lies, the title keeps what fits.
  EXPECT_EQ(title_from("Halle 3\\t1.qvd"), (current.substr(second + 1) + "/Halle 3").substr(0, 80));
  // A current folder that the program cannot name gives no title, rather
  // than one of question marks.
  std::filesystem::current_path(test_env::fresh_folder("Проекты"));
  EXPECT_EQ(title_from("Halle 3\\t1.qvd"), "");
}

TEST(TextDialogs, FontSizeClicksStayAfterACancel) {
  FontDialog d;
  program_state.font_size = 12;
  program_settings.font_face.assign("Tahoma");
  d.event(0);
  EXPECT_EQ(gui::find_widget(d.list)->chosen, 3);
  for (int i = 0; i < 3; ++i) d.event(d.larger);
  EXPECT_EQ(program_state.font_size, 15);
  EXPECT_EQ(gui::find_widget(d.sample_text)->font.size, 15);
  EXPECT_EQ(gui::held_value(d.sample_value), 32.5);
  EXPECT_EQ(d.cancelled, 0);
  d.event(d.cancel);
  EXPECT_EQ(d.cancelled, 1);
  EXPECT_EQ(program_state.font_size, 15);
  EXPECT_FALSE(gui::find_widget(d.dialog)->visible);
}

TEST(TextDialogs, FontTakenOverFromTheList) {
  FontDialog d;
  program_state.font_size = 10;
  program_settings.font_face.assign("Arial");
  GMDRAWWINDOW(d.dialog);
  ASSERT_TRUE(gui::choose_entry(d.list, 2));
  d.event(d.list);
  EXPECT_EQ(gui::find_widget(d.sample_value)->font.face, "Courier New");
  d.event(d.take_over);
  EXPECT_EQ(program_settings.font_face.str(), "Courier New");
  EXPECT_EQ(program_state.font_size, 10);
  EXPECT_FALSE(gui::find_widget(d.dialog)->visible);
}

// The font-size dialog's widgets and a label of the mask that follows it.
struct FontSizeDialog {
  input_fixture::Window w;
  std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(w.master, 10, 10, 300, 200, "Schriftgröße");
  std::int32_t combo = GMCREATECOMBOBOX(dialog, 10, 10, 100, 60);
  std::int32_t ok = GMCREATEPUSHBUTTON(dialog, 10, 100, 60, 25, "OK");
  std::int32_t cancel = GMCREATEPUSHBUTTON(dialog, 100, 100, 60, 25, "abbrechen");
  std::int32_t label = GMCREATETEXTENTRY(w.panel, 0, 0, 100, 25, "Text", 0, text_display_only);
  FontSizeDialog() {
    GMSETLISTENTRY(combo, list_append, 0, "kleiner");
    GMSETLISTENTRY(combo, list_append, 0, cp1252("größer"));
  }
  void event(std::int32_t widget) const {
    font_size_dialog_event(widget, w.master, 0, "[HELP Schrift]", dialog, combo, ok, cancel, 14);
  }
};

TEST(TextDialogs, FontSizeDialogChangesTheSizeByOne) {
  const FontSizeDialog d;
  const std::int32_t dialog = d.dialog, combo = d.combo, ok = d.ok, label = d.label;
  GMDRAWWINDOW(dialog);
  program_state.font_size = 12;
  for (std::int32_t choice : {1, 2, 1, 2}) {
    ASSERT_TRUE(gui::choose_entry(combo, choice));
    d.event(combo);
  }
  d.event(ok);
  EXPECT_EQ(program_state.font_size, 13);
  EXPECT_EQ(gui::find_widget(label)->font.size, 13);
  EXPECT_FALSE(gui::find_widget(dialog)->visible);
}

// Stepping past the smallest or largest size keeps the masks at that size:
// a font size of 0 would leave every widget without a font that the next
// step could find again.
TEST(TextDialogs, FontSizeStepsStopAtTheSmallestAndLargestSize) {
  const FontSizeDialog d;
  const std::int32_t dialog = d.dialog, combo = d.combo, ok = d.ok, label = d.label;
  const struct {
    std::int32_t from;
    std::int32_t choice;  // 1 "kleiner", 2 "größer"
    std::int32_t times;
    std::int32_t size;
  } cases[] = {{5, 1, 3, 4}, {4, 1, 1, 4}, {31, 2, 3, 32}, {32, 2, 1, 32}, {4, 2, 1, 5}, {32, 1, 1, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " choice " << c.choice << " x" << c.times);
    program_state.font_size = c.from;
    for (std::int32_t i = 0; i < c.times; ++i) {
      GMDRAWWINDOW(dialog);
      ASSERT_TRUE(gui::choose_entry(combo, c.choice));
      d.event(ok);
    }
    EXPECT_EQ(program_state.font_size, c.size);
    EXPECT_EQ(gui::find_widget(label)->font.size, c.size);
  }
}

TEST(TextDialogs, GridStepDialogAndZoomReset) {
  input_fixture::Window w;
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(w.master, 10, 10, 300, 200, "Raster");
  const std::int32_t entry = GMCREATEVALUEENTRY_REAL(dialog, 10, 10, 80, 25, 0.25, 10, 3, 0.0, 0.0);
  value_dialog_event(1, dialog, entry);
  EXPECT_EQ(world_mapping.grid_step, 0.25f);
  GMDRAWWINDOW(dialog);
  value_dialog_event(2, dialog, entry);
  EXPECT_FALSE(gui::find_widget(dialog)->visible);

  std::int32_t unused = 0;
  program_state.view_mode = 0;
  program_state.keep_zoomed_window = 1;
  reset_view_zoom(unused);
  EXPECT_EQ(program_state.keep_zoomed_window, 1);
  program_state.view_mode = 1;
  reset_view_zoom(unused);
  // The picture was fitted anew; the editor's refresh then keeps that window.
  EXPECT_EQ(program_state.keep_zoomed_window, 1);
  EXPECT_EQ(program_state.view_mode, 1);
}
