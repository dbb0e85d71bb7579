// The export as an engineer uses it: the small task saved as a task file,
// opened by the command, calculated by the command, then exported through
// the dialog to both sibling programs; the task, its report and its undo
// buffer (beside the dialog's own values) stay as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/run_calculation.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "export/bearing_capacity_file.h"
#include "export/single_pile_file.h"
#include "forms/layer_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/model.h"
#include "kit/system/files.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/export/export_dialog_user.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/export/export_task_fixture.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/input/transfer/task_difference.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using namespace export_dialog_user;
using page_fixture::take_events;

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The undo buffer as far as it is in use, without the entries of the export
// dialog's own values.
std::vector<UndoEntry> undo_entries() {
  std::vector<UndoEntry> entries;
  for (std::int32_t i = 1; i <= undo_buffer.undo_count; ++i) {
    const UndoEntry& e = undo_buffer.undo_entries[i];
    bool dialog = false;
    for (const std::int32_t w : {ex.target_combo, ex.rect_area_entry, ex.circ_area_entry, ex.from_corner_entry,
                                 ex.to_corner_entry, ex.direction_entry})
      dialog = dialog || e.undo_widget == w;
    if (!dialog) entries.push_back(e);
  }
  return entries;
}

bool same_entries(const std::vector<UndoEntry>& a, const std::vector<UndoEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].undo_widget != b[i].undo_widget || a[i].undo_kind != b[i].undo_kind ||
        a[i].undo_cell != b[i].undo_cell || a[i].undo_value != b[i].undo_value ||
        a[i].undo_group != b[i].undo_group)
      return false;
  return true;
}

// Record framing: a 4-byte length before and after each record, the file
// read to its end in whole records.
bool whole_records(const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return false;
    std::uint32_t head = 0, tail = 0;
    std::memcpy(&head, bytes.data() + at, 4);
    if (bytes.size() - at < 8u + head) return false;
    std::memcpy(&tail, bytes.data() + at + 4 + head, 4);
    if (head != tail) return false;
    at += 8u + head;
  }
  return !bytes.empty();
}

class ExportEndToEnd : public page_fixture::PageHandlers {
 protected:
  fs::path folder = test_env::fresh_folder("export_end_to_end");

  // The program's path of a file in the folder, as the browser's choice
  // gives it: on the host root's drive.
  std::string path_of(const std::string& name) const {
    return kit::program_path_of(folder.string(), 512).path + "\\" + name;
  }

  // The task data as saving writes them: the texts read back from their
  // widgets first (the export's own settings live in no file).
  std::string task_file_bytes(const std::string& name) {
    const FixedText<path_length> open = task_paths.task_path;
    task_paths.task_path.assign(path_of(name));
    collect_input_texts();
    write_task_file();
    task_paths.task_path = open;
    return content(folder / name);
  }

  // The writer run on the settings the dialog left, into a file of its own,
  // after the texts were read back as the dialog reads them.
  template <class Writer>
  std::string written_directly(Writer writer, const std::string& name) {
    const FixedText<path_length> open = task_paths.task_path;
    task_paths.task_path.assign(path_of(name));
    collect_input_texts();
    writer();
    task_paths.task_path = open;
    return content(folder / name);
  }

  // The small task saved as a task file, opened as the user opens it and
  // calculated by the menu: its report lies beside it.
  void open_and_calculate_small_task() {
    program_settings.data_root.assign((folder / "daten").string());
    fs::create_directories(folder / "daten");
    export_test::set_small_task();
    show_task_in_widgets();
    task_paths.task_path.assign(path_of("klein.qvd"));
    write_task_file();
    task_paths.task_path.clear();
    responder.choose_file(folder.string() + "/klein.qvd");
    ASSERT_TRUE(gui::click(main_menu_widgets.open_task_entry));
    take_events();
    ASSERT_EQ(task_paths.task_path.str(), path_of("klein.qvd"));
    ASSERT_EQ(task_model.rect_area_count, 2);
    ASSERT_EQ(program_state.input_modified, 0);

    ASSERT_TRUE(gui::click(main_menu_widgets.calculate_entry));
    take_events();
    ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed) << box_texts().back();
    ASSERT_TRUE(results_of_open_task);
    ASSERT_TRUE(fs::exists(folder / "klein.rtf"));
  }

  // The task in memory saved as `name` and opened by the menu, as an
  // engineer opens a task file.
  void open_as_file(const std::string& name) {
    program_settings.data_root.assign((folder / "daten").string());
    fs::create_directories(folder / "daten");
    task_paths.task_path.assign(path_of(name));
    write_task_file();
    task_paths.task_path.clear();
    responder.choose_file((folder / name).string());
    ASSERT_TRUE(gui::click(main_menu_widgets.open_task_entry));
    take_events();
    ASSERT_EQ(task_paths.task_path.str(), path_of(name));
    ASSERT_EQ(program_state.input_modified, 0);
  }

  // "Start Berechnung" on page "Rechnen"; the run leaves its report.
  void press_start(const fs::path& report) {
    ASSERT_TRUE(gui::click(calculation_page_widgets.start_button));
    take_events();
    ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed) << box_texts().back();
    ASSERT_TRUE(fs::exists(report));
  }

  std::size_t save_questions() const {
    std::size_t n = 0;
    for (const gui::BoxRequest& b : responder.boxes())
      if (b.title == "Daten speichern") ++n;
    return n;
  }
};

TEST_F(ExportEndToEnd, TheCalculatedSmallTaskGoesToBothProgramsAndStaysAsItWas) {
  ASSERT_NO_FATAL_FAILURE(open_and_calculate_small_task());
  const fs::path report = folder / "klein.rtf";
  const std::string report_before = content(report);
  const std::string work_copy_before = content(kit::host_path(task_paths.work_report_path.str()));
  const std::string task_before = task_file_bytes("vorher.qvd");
  const std::vector<UndoEntry> undo_before = undo_entries();
  const std::int32_t modified_before = program_state.input_modified;
  const std::size_t boxes_before = responder.boxes().size();

  responder.choose_file(folder.string() + "/pfahl");
  run_dialog({type(ex.rect_area_entry, "1"), click(ex.ok_button)});
  responder.choose_file(folder.string() + "/grundbruch");
  run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
              type(ex.to_corner_entry, "2"), click(ex.ok_button)});

  // Only the two browsers were shown: no message, no refusal.
  EXPECT_EQ(responder.boxes().size(), boxes_before + 2) << box_texts().back();
  EXPECT_EQ(responder.unused_answers(), 0u);
  const std::string pile = content(folder / "pfahl.znk");
  const std::string bearing = content(folder / "grundbruch.tpx");
  EXPECT_TRUE(whole_records(pile));
  EXPECT_TRUE(whole_records(bearing));
  // The dialog hands the writers the area, the direction and the path.
  EXPECT_EQ(pile, written_directly(export_columns_to_pile_task, "direkt.znk"));
  EXPECT_EQ(bearing, written_directly(export_bearing_capacity_task, "direkt.tpx"));

  EXPECT_EQ(task_paths.task_path.str(), path_of("klein.qvd"));
  EXPECT_EQ(task_file_bytes("nachher.qvd"), task_before);
  EXPECT_TRUE(same_entries(undo_entries(), undo_before));
  EXPECT_EQ(program_state.input_modified, modified_before);
  EXPECT_EQ(content(report), report_before);
  EXPECT_EQ(content(kit::host_path(task_paths.work_report_path.str())), work_copy_before);
  EXPECT_EQ(program_state.report_available, 1);
}

// The export's title goes into the file only: the description stays what
// the user typed, so a click, an edit and its undo on the page "Texte" after
// an export change nothing the user did not, and the report stays.
TEST_F(ExportEndToEnd, TheDescriptionAfterAnExportIsTheUsersOwn) {
  ASSERT_NO_FATAL_FAILURE(open_and_calculate_small_task());
  const std::string task_before = task_file_bytes("vorher.qvd");
  const std::string title = cp1252("Säulen aus rechteckiger Lastfläche  1");
  responder.choose_file(folder.string() + "/pfahl");
  run_dialog({type(ex.rect_area_entry, "1"), click(ex.ok_button)});
  ASSERT_NE(content(folder / "pfahl.znk").find(title), std::string::npos) << "the file names the area";
  const std::int32_t undo_count = undo_buffer.undo_count;
  ASSERT_EQ(program_state.input_modified, 0);

  const std::int32_t lines = texts_page_widgets.description_array;
  ASSERT_TRUE(gui::select_cell(lines, 1, 3));
  take_events();
  EXPECT_EQ(undo_buffer.undo_count, undo_count);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(program_state.report_available, 1);
  EXPECT_TRUE(fs::exists(folder / "klein.rtf"));

  ASSERT_TRUE(gui::type_cell(lines, 1, 5, "Neu"));
  take_events();
  ASSERT_TRUE(gui::click(toolbar_widgets.undo_button));
  take_events();
  for (std::int32_t i = 1; i <= max_description_lines; ++i) {
    EXPECT_EQ(gui::cell_text(lines, 1, i), i == 1 ? "Zeile A" : "") << "line " << i;
    EXPECT_NE(project_texts.description_lines[i].trimmed(), title) << "line " << i;
  }
  ASSERT_TRUE(gui::click(main_menu_widgets.save_entry));
  take_events();
  EXPECT_TRUE(content(folder / "klein.qvd") == task_before) << "the save holds the task as it was";
}

// A look at a layer page gives the free layer slots nothing the pages do
// not show: "abbrechen" in the graphic editor, which fills the pages from
// the task, leaves a reading that finds no change. So the export after it
// keeps the report, and after a save the task stays saved.
TEST_F(ExportEndToEnd, TheEditorsAbbrechenAfterALookAtTheLayersChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(open_and_calculate_small_task());
  const auto look_and_abbrechen = [this] {
    ASSERT_TRUE(gui::focus(layer_page_widgets.layer_name_entry[1]));
    take_events();
    ASSERT_TRUE(gui::click(main_menu_widgets.edit_graphic_entry));
    take_events();
    responder.answer(answer_yes);
    ASSERT_TRUE(gui::click(graphic_edit_dialog_widgets.edit_cancel_button));
    take_events();
  };
  ASSERT_NO_FATAL_FAILURE(look_and_abbrechen());
  const std::int32_t undo_count = undo_buffer.undo_count;
  const std::int32_t modified = program_state.input_modified;
  responder.choose_file(folder.string() + "/pfahl");
  run_dialog({type(ex.rect_area_entry, "1"), click(ex.ok_button)});
  EXPECT_TRUE(fs::exists(folder / "pfahl.znk"));
  EXPECT_EQ(undo_entries().size(), static_cast<std::size_t>(undo_count));
  EXPECT_EQ(program_state.input_modified, modified);
  EXPECT_EQ(program_state.report_available, 1);
  EXPECT_TRUE(fs::exists(folder / "klein.rtf"));

  ASSERT_TRUE(gui::click(main_menu_widgets.save_entry));
  take_events();
  ASSERT_EQ(program_state.input_modified, 0);
  const std::int32_t saved_count = undo_buffer.undo_count;
  ASSERT_NO_FATAL_FAILURE(look_and_abbrechen());
  const auto looked = std::make_unique<TaskModel>(task_model);
  collect_input_texts();
  EXPECT_EQ(undo_buffer.undo_count, saved_count);
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(task_difference::fields_that_differ(*looked, task_model), "");
}

// What a calculation leaves in the task its pages show: an export right
// after "Start Berechnung" keeps the report, leaves the task as it was and
// records nothing, and the next start asks no question. The example task;
// a task whose run changes values of its input: the number of bands of an
// isoline setting the contour pictures drew, repairs of the check (a
// vertical load under a horizontal one, an improvement text too long, an
// isoline area no longer there, a unit weight of 0), the flexible areas of
// a task from before that choice, with soil improvement on rectangles and
// a circle; and a modulus typed on page "Listen" and not saved at the start,
// whose straight-line curves the run derives.
TEST_F(ExportEndToEnd, AnExportAfterACalculationKeepsTheReportAndTheTask) {
  struct Case {
    const char* name;
    void (*prepare)();  // the task before it is saved and opened
    void (*edit)();     // in the window, before the start
    std::int32_t modified;  // after the run and the export
  };
  const Case cases[] = {
      {"the example task", [] {}, [] {}, 0},
      {"soil improvement, rectangles and a circle",
       [] {
         export_test::set_small_task();
         TaskModel& t = task_model;
         calc_test::set_isoline_setting(1, 7, true);
         t.isoline_rect_count[1] = 3;
         t.isoline_rect_areas[2][1] = 2;
         t.isoline_rect_areas[3][1] = 5;  // no such rectangle
         t.rect_load_v[2][1] = 0.0f;
         t.rect_load_h[2][1] = 20.0f;
         t.rect_load_from_corner[2][1] = 1;
         t.rect_load_to_corner[2][1] = 2;
         t.improvement_text.assign(cp1252("Rüttelstopfsäulen unter beiden Rechtecken und der Kreisfläche, Raster 1,5 m"));
         t.layer_buoyant_weight[1] = 0.0f;
         t.load_area_stiffness = 0;
         t.circ_improved[1] = 2;
         t.circ_fill_present[1] = 1;
         t.circ_fill_bottom[1] = 0.8f;
         t.circ_fill_unit_weight[1] = 18.0f;
         t.circ_fill_buoyant_weight[1] = 10.0f;
         t.circ_fill_modulus_load[1] = 20000.0f;
         t.circ_fill_modulus_unload[1] = 60000.0f;
         t.output_flags[pic_isolines] = 1;
         show_task_in_widgets();
       },
       [] {}, 0},
      {"a modulus typed on page Listen, not saved", [] {},
       [] {
         ASSERT_TRUE(gui::choose_page(input_notebook_widgets.lists_page));
         take_events();
         ASSERT_TRUE(gui::type_cell(lists_page_widgets.layer_values_table, 3, 1, "12000"));
         take_events();
         ASSERT_EQ(task_model.layer_modulus_load[1], 12000.0f);
       },
       declined_at_calculation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case in a program as the start leaves it.
    ASSERT_TRUE(test_env::start_program_afresh(""));
    take_events();
    c.prepare();
    ASSERT_NO_FATAL_FAILURE(open_as_file("aufgabe.qvd"));
    ASSERT_NO_FATAL_FAILURE(c.edit());
    const bool edited = program_state.input_modified != 0;
    if (edited) responder.answer(answer_no);  // "Daten speichern"
    const fs::path report = folder / "aufgabe.rtf";
    ASSERT_NO_FATAL_FAILURE(press_start(report));
    const std::vector<UndoEntry> undo_before = undo_entries();
    const std::size_t questions = save_questions();
    ASSERT_EQ(questions, edited ? 1u : 0u);

    responder.choose_file(folder.string() + "/grundbruch");
    run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
                type(ex.to_corner_entry, "2"), click(ex.ok_button)});
    EXPECT_TRUE(fs::exists(folder / "grundbruch.tpx"));
    EXPECT_TRUE(fs::exists(report)) << "the export keeps the report of the run";
    EXPECT_EQ(program_state.report_available, 1);
    EXPECT_EQ(program_state.input_modified, c.modified);
    EXPECT_TRUE(same_entries(undo_entries(), undo_before)) << "the export records no change of the task";

    ASSERT_NO_FATAL_FAILURE(press_start(report));
    EXPECT_EQ(save_questions(), questions) << "nothing was changed since";
    // A full reading of the window right after the run finds what the task holds.
    const std::int32_t undo_count = undo_buffer.undo_count;
    const auto calculated = std::make_unique<TaskModel>(task_model);
    collect_input_texts();
    EXPECT_EQ(undo_buffer.undo_count, undo_count);
    EXPECT_EQ(program_state.input_modified, c.modified);
    EXPECT_EQ(task_difference::fields_that_differ(*calculated, task_model), "");
    EXPECT_EQ(responder.unused_answers(), 0u);
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
}

}  // namespace
