// The dialog "Daten exportieren" driven as a user drives it: the menu entry
// opens it, then a scripted user acts on its widgets one step at a time
// while the dialog's own loop waits for the next action; the browser and
// the boxes are answered by the scripted responder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "forms/export_dialog_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "kit/graphics/frames.h"
#include "pictures/drawing/primitives.h"
#include "pictures/input/input_plans.h"
#include "shell/main_program.h"
#include "shell/main_window/main_window_widgets.h"
#include "forms/profile_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/export/export_dialog_user.h"
#include "tests/export/export_task_fixture.h"
#include "tests/input/pages/page_handler_fixture.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
namespace gui = kit::gui;
using page_fixture::take_events;
using std::int32_t;
using namespace export_dialog_user;

// References to the program's global state, not copies: a case reads here what the dialog wrote,
// and whatever it leaves behind stays for the next case in a loop until set_task resets it.
ProgramState& ps = program_state;
TaskModel& model = task_model;

// What a scripted message box returns for "Nein" and "Ja", the same numbers as IDNO and IDYES in
// the Windows API.
constexpr int32_t answer_no = 7;
constexpr int32_t answer_yes = 6;

// The small task open as haus.qvd in a fresh folder, its widgets filled,
// nothing changed, the dialog's settings as a fresh start leaves them.
class ExportDialog : public page_fixture::PageHandlers {
 protected:
  fs::path folder;

  // The folder has to be set before set_task, which builds the task path from it through path_of.
  void SetUp() override {
    PageHandlers::SetUp();
    folder = test_env::fresh_folder("export_dialog");
    set_task();
  }
  // A case that has already ended the program through end_the_program must not have the base class
  // take it down a second time.
  void TearDown() override {
    if (!ended_) PageHandlers::TearDown();
  }

  // Puts back what a dialog run changes, so that cases in a loop do not depend on each other. Only
  // the path of haus.qvd is assigned, no such file is created; cases that count the files in the
  // folder rely on that.
  void set_task() {
    export_test::set_small_task();
    export_test::set_small_task_results();
    model.export_target = 0;
    model.export_rect_area = 0;
    model.export_circ_area = 0;
    model.export_from_corner = 0;
    model.export_to_corner = 0;
    model.export_direction = 0.0f;
    // The entries have a value setting of their own beside the fields of the model, so both are
    // set to 0.
    for (const int32_t entry :
         {ex.rect_area_entry, ex.circ_area_entry, ex.from_corner_entry, ex.to_corner_entry, ex.direction_entry})
      GMSETVALUESETTING_INTEGER(entry, 0);
    task_paths.task_path.assign(path_of("haus.qvd"));
    // Both folder settings get the same marker, so a case can tell which of them an export changed
    // and which it left alone.
    for (const int32_t slot : {program_root_zenk, program_root_topl})
      program_settings.program_roots[slot].assign("c:\\kept");
    // Last, because the widgets are filled from the values set above.
    refill();
  }

  // The task set afresh, and nothing in its folder but what a case writes.
  void start_in_empty_folder() {
    // The folder lasts for the whole test, so without this a file exported by one case would still
    // be there for the next and would spoil its file count or bring up the question about
    // replacing it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    set_task();
  }

  // The program's path of a file in the test folder.
  std::string path_of(const std::string& name) const { return folder.string() + "\\" + name; }

  // The error state and list are cleared after the widgets are filled, so that raised_codes
  // reports what the dialog raised and nothing left from the filling or from an earlier case.
  static void refill() {
    show_task_in_widgets();
    ps.error_state = 0;
    error_list.error_count = 0;
  }

  // The flag is set first and is not taken back, so TearDown leaves the ended program alone.
  void end_the_program() {
    ended_ = true;
    end_program();
  }

  // The error list counts from 1: with error_count 2 the codes are at indices 1 and 2, and they
  // come back in the order they were raised. Setting error_count to 0 is enough to start a new
  // record.
  static std::vector<int32_t> raised_codes() {
    std::vector<int32_t> codes;
    for (int32_t i = 1; i <= error_list.error_count; ++i) codes.push_back(error_list.error_codes[i]);
    return codes;
  }
  // Keeps the order in which the boxes were shown. The responder collects them over its whole
  // life, so a case that runs the dialog twice sees the boxes of both runs.
  static std::vector<gui::BoxRequest> boxes_of(const gui::ScriptedResponder& r, gui::BoxKind kind) {
    std::vector<gui::BoxRequest> found;
    for (const gui::BoxRequest& b : r.boxes())
      if (b.kind == kind) found.push_back(b);
    return found;
  }
  static bool asked_to_save(const gui::ScriptedResponder& r) {
    for (const gui::BoxRequest& b : boxes_of(r, gui::BoxKind::message))
      if (b.title == "Daten speichern") return true;
    return false;
  }
  // A step for use right after an "OK" that the dialog should refuse while staying open. It does
  // not close anything, so the script has to go on to a step that does, such as a click on cancel.
  static Step expect_dialog_open() {
    return [] { EXPECT_TRUE(kit::window_shown(ex.dialog)) << "the dialog stays for the selection to be mended"; };
  }

  // Rectangles 3 to rects and circles 2 to circles beside those of the
  // small task, away from its section.
  static void add_areas(int32_t rects, int32_t circles) {
    // Neighbours do not touch: rectangle 3 runs from 9 to 11, rectangle 4 from 12 to 14. The count
    // also sets the highest number the dialog accepts, so add_areas(12, 1) makes 12 the limit for
    // rectangles.
    for (int32_t i = 3; i <= rects; ++i) calc_test::set_rect(i, 3.0f * i, 30.0f, 3.0f * i + 2.0f, 32.0f, 1, 1, 10.0f);
    // With circles at 1 the loop adds nothing, since the small task brings circle 1 itself.
    for (int32_t i = 2; i <= circles; ++i) calc_test::set_circle(i, 6.0f * i, 36.0f, 1.0f, 1, 4, 10.0f);
    refill();
  }

  // Belongs to one test: gtest builds a new fixture object for each, so it starts as false again.
  bool ended_ = false;
};

// The browser filter expected for export target 1, pairs of pattern and description divided by
// bars; the one below belongs to target 2.
const std::string pile_filter = "*.znk|Ostrelin|*.*|Alle Dateien";
const std::string bearing_filter = "*.tpx|Wendamar|*.*|Alle Dateien";

// One row of the table below. The steps are a function, so they are built when the row runs, after
// prepare has changed the task.
struct DialogCase {
  const char* name;
  std::function<void()> prepare;
  std::function<std::vector<Step>()> steps;
  // True queues a cancel for the browser and expects exactly one browser; false expects none.
  bool browser_shown;  // then cancelled
  std::string proposed;  // beside the task
  std::string filter;
  std::vector<int32_t> codes;  // messages raised, in order
  int32_t target;              // export_target at the end
  // The area numbers left in the model at the end. They may stay set after a cancel, as the row
  // "cancelled" shows with rectangle 1.
  int32_t rect, circ;
};

// For rows that take the small task as set_task leaves it.
void nothing() {}

// Undo entries of the dialog's widgets.
int32_t dialog_undo_entries() {
  // The undo list counts from 1. Entries of widgets outside the dialog are passed over, so the
  // count does not depend on what else was recorded.
  int32_t n = 0;
  for (int32_t i = 1; i <= undo_buffer.undo_count; ++i) {
    const int32_t w = undo_buffer.undo_entries[i].undo_widget;
    for (const int32_t d : {ex.target_combo, ex.rect_area_entry, ex.circ_area_entry, ex.from_corner_entry,
                            ex.to_corner_entry, ex.direction_entry})
      if (w == d) ++n;
  }
  return n;
}

// Asks the responder in force at the time of the call, so a step can use it while the dialog is
// still running. The cast to a reference throws if that responder is not a scripted one; with no
// box shown so far the title is empty.
std::string last_box_title() {
  const auto& boxes = dynamic_cast<gui::ScriptedResponder&>(gui::responder()).boxes();
  return boxes.empty() ? std::string() : boxes.back().title;
}

// Runs one dialog per row and compares the messages, the browser and the settings left in the
// model. Code 5056 comes up while typing; 5057, 5069 and 5070 come up at "OK", and of these only
// 5057 also closes the dialog.
TEST_F(ExportDialog, TheSelectionIsCheckedAsTypedAndAgainAtOk) {
  const DialogCase cases[] = {
      {"target never chosen: the single-pile program", nothing,
       [] { return std::vector<Step>{type(ex.rect_area_entry, "1"), click(ex.ok_button)}; }, true,
       "hausR 1.znk", pile_filter, {}, 1, 1, 0},
      {"rectangle 20 of 12: set to 12, the export goes on", [] { add_areas(12, 1); },
       [] {
         // Typing 20 with 12 rectangles raises 5054 and puts 12 into the entry. The corrected
         // number is then valid at "OK", and the proposed name carries R12.
         return std::vector<Step>{type(ex.rect_area_entry, "20"),
                                  [] { EXPECT_EQ(gui::held_value(ex.rect_area_entry), 12.0); },
                                  click(ex.ok_button)};
       },
       true, "hausR12.znk", pile_filter, {5054}, 1, 12, 0},
      {"rectangle 3 while circle 2: both 0, OK closes without exporting", [] { add_areas(3, 2); },
       [] {
         // Only one kind of area can be exported at a time. The second number typed brings up a
         // box and sets both entries to 0, so "OK" finds no area and closes without a browser. The
         // fault does not enter the error list, hence the empty codes.
         return std::vector<Step>{type(ex.circ_area_entry, "2"), type(ex.rect_area_entry, "3"),
                                  [] {
                                    EXPECT_EQ(last_box_title(), "Fehler bei Auswahl der Lastflächen");
                                    EXPECT_EQ(gui::held_value(ex.rect_area_entry), 0.0);
                                    EXPECT_EQ(gui::held_value(ex.circ_area_entry), 0.0);
                                  },
                                  click(ex.ok_button)};
       },
       false, "", "", {}, 1, 0, 0},
      {"corners 2 and 4: OK refused, nothing written", nothing,
       [] {
         // Corners 2 and 4 lie opposite each other and are no side of the rectangle. Typing the 4
         // raises 5056, "OK" then raises 5057 and closes the dialog, so no cancel step follows.
         return std::vector<Step>{choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"),
                                  type(ex.from_corner_entry, "2"), type(ex.to_corner_entry, "4"),
                                  click(ex.ok_button)};
       },
       false, "", "", {5056, 5057}, 2, 1, 0},
      {"to-corner 3 after 4 clears the fault: exported", nothing,
       [] {
         // The same start, but 3 replaces 4 and makes the side 2 to 3. The earlier 5056 stays in
         // the list, yet "OK" raises no 5057 and the browser appears.
         return std::vector<Step>{choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"),
                                  type(ex.from_corner_entry, "2"), type(ex.to_corner_entry, "4"),
                                  type(ex.to_corner_entry, "3"), click(ex.ok_button)};
       },
       true, "hausR 1.tpx", bearing_filter, {5056}, 2, 1, 0},
      {"no area at OK: the dialog closes without a message", nothing,
       [] { return std::vector<Step>{click(ex.ok_button)}; }, false, "", "", {}, 1, 0, 0},
      {"an area number kept from a task with more areas", [] { model.export_rect_area = 5; },
       [] { return std::vector<Step>{click(ex.ok_button), expect_dialog_open(), click(ex.cancel_button)}; },
       false, "", "", {5069}, 1, 5, 0},
      {"bearing capacity, corners never typed", nothing,
       [] {
         // The corners are still 0 at "OK", which raises 5070 and keeps the dialog open, so the
         // script needs the cancel to end it.
         return std::vector<Step>{choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), click(ex.ok_button),
                                  expect_dialog_open(), click(ex.cancel_button)};
       },
       false, "", "", {5070}, 2, 1, 0},
      {"bearing capacity, to-corner 1 then from-corner 3: a diagonal", nothing,
       [] {
         // The reverse typing order: the diagonal 1 and 3 is completed in the from-corner, which
         // raises no 5056, so the check at "OK" has to catch it with 5070. Changing 3 to 4 gives
         // the side 4 to 1, which is accepted although the numbers are not consecutive.
         return std::vector<Step>{choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"),
                                  type(ex.to_corner_entry, "1"), type(ex.from_corner_entry, "3"),
                                  click(ex.ok_button), expect_dialog_open(), type(ex.from_corner_entry, "4"),
                                  click(ex.ok_button)};
       },
       true, "hausR 1.tpx", bearing_filter, {5070}, 2, 1, 0},
      {"bearing capacity, a circle and its direction", nothing,
       [] {
         // A circle has a direction in place of corners. The entry refuses 400 without a code in
         // the error list and takes 45.
         return std::vector<Step>{choose(ex.target_combo, 2), type(ex.circ_area_entry, "1"),
                                  [] { EXPECT_FALSE(gui::type_value(ex.direction_entry, "400")); },
                                  type(ex.direction_entry, "45"), click(ex.ok_button)};
       },
       true, "hausK 1.tpx", bearing_filter, {}, 2, 0, 1},
      {"cancelled", nothing,
       [] { return std::vector<Step>{type(ex.rect_area_entry, "1"), click(ex.cancel_button)}; }, false, "", "",
       {}, 0, 1, 0},
  };
  // The order matters: set_task clears the row before, prepare then changes the fresh task, and
  // the cancel must be queued before the dialog runs. Each row has its own responder, so boxes and
  // unused answers are counted per row.
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    set_task();
    c.prepare();
    if (c.browser_shown) answers.cancel_file();
    run_dialog(c.steps());

    EXPECT_FALSE(kit::window_shown(ex.dialog));
    EXPECT_EQ(raised_codes(), c.codes);
    const std::vector<gui::BoxRequest> browsers = boxes_of(answers, gui::BoxKind::file_browser);
    // An ASSERT, because browsers[0] is read next.
    ASSERT_EQ(browsers.size(), c.browser_shown ? 1u : 0u);
    if (c.browser_shown) {
      EXPECT_EQ(browsers[0].file_name, path_of(c.proposed));
      EXPECT_EQ(browsers[0].filter, c.filter);
      EXPECT_EQ(browsers[0].mode, 1);
      EXPECT_EQ(browsers[0].title, "Aufgabe speichern unter ...");
    }
    EXPECT_EQ(model.export_target, c.target);
    EXPECT_EQ(model.export_rect_area, c.rect);
    EXPECT_EQ(model.export_circ_area, c.circ);
    // Cancelled: the task path as it was, and no folder setting changed.
    EXPECT_EQ(task_paths.task_path.str(), path_of("haus.qvd"));
    EXPECT_EQ(program_settings.program_roots[program_root_zenk].str(), "c:\\kept");
    EXPECT_EQ(program_settings.program_roots[program_root_topl].str(), "c:\\kept");
    // Holds for the task file too: set_task gives the path only, so one file of any kind means
    // that something was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
    // The dialog's values go into no file: nothing to save.
    EXPECT_EQ(ps.input_modified, 0);
    // A cancel still in the queue would mean that the browser never asked for it.
    EXPECT_EQ(answers.unused_answers(), 0u);
  }
}

// Each value the user changes in the dialog is one undo entry of its
// widget, a value typed again unchanged none; none marks the input
// modified.
TEST_F(ExportDialog, TheDialogsChangedValuesAreRecordedForUndo) {
  // Five values are given but four entries expected: target, rectangle, from-corner and to-corner.
  // The second 2 in the to-corner changes nothing, and the cancel does not withdraw the other
  // entries.
  run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
              type(ex.to_corner_entry, "2"), type(ex.to_corner_entry, "2"), click(ex.cancel_button)});
  EXPECT_EQ(dialog_undo_entries(), 4);
  EXPECT_EQ(ps.input_modified, 0);
}

// The trace of the section marked for the bearing-capacity program stays
// in the load-area plan after the dialog, but goes with the task: once the
// task is deleted no drawing of the plan shows it.
TEST_F(ExportDialog, TheMarkedSectionLeavesThePlanWithTheDeletedTask) {
  // Draws the plan again and counts the section traces in that drawing alone, so it can be called
  // before and after the deletion.
  const auto traces = [] {
    draw_load_area_plan();
    // the broken lines in the trace's colour, in the plan just drawn
    const kit::graphics::PrimitiveList& drawn = kit::graphics::frame_primitives(ps.picture_frame);
    // The frame's list can still hold earlier drawings, so the search goes backwards to the last
    // clear. The base() of that reverse iterator is the primitive just after the clear; with no
    // clear in the list it is the beginning, and everything is counted.
    const auto last_clear = std::find_if(drawn.rbegin(), drawn.rend(), [](const kit::graphics::Primitive& p) {
      return p.kind == kit::graphics::PrimitiveKind::clear;
    });
    return std::count_if(last_clear.base(), drawn.end(), [](const kit::graphics::Primitive& p) {
      return p.kind == kit::graphics::PrimitiveKind::polyline && p.colour_index == kit_colour(4) &&
             !(p.dash == kit::graphics::Dash{});
    });
  };
  // set_task gives only a path, so the file has to be put there for the deletion to have something
  // to remove.
  std::ofstream(folder / "haus.qvd") << "x";
  run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
              type(ex.to_corner_entry, "2"), click(ex.cancel_button)});
  ASSERT_FALSE(kit::window_shown(ex.dialog));
  // Without one trace here, the zero at the end would prove nothing. The dialog was cancelled, so
  // the mark does not depend on an export.
  ASSERT_EQ(traces(), 1);

  // Queued before the click, because the question comes up while the click is being handled.
  responder.answer(6);  // "Daten löschen": yes
  ASSERT_TRUE(gui::click(toolbar_widgets.delete_task_button));
  page_fixture::take_events();
  ASSERT_TRUE(task_paths.task_path.empty());
  EXPECT_FALSE(fs::exists(folder / "haus.qvd"));
  EXPECT_EQ(traces(), 0);
}

// The area is set directly in the model and "OK" is the only step, so the name comes from the task
// path and the stored numbers alone.
TEST_F(ExportDialog, TheProposedNameIsTheTaskPathWithTheAreaTag) {
  struct Case {
    const char* task;
    int32_t rect, circ;
    const char* proposed;
  };
  // The tag stands in place of the task's extension: R for a rectangle, K for a circle, then the
  // number in two places, so 5 gives "R 5" with a blank and 12 gives "K12".
  const Case cases[] = {{"C:\\Daten\\Haus.qvd", 5, 0, "C:\\Daten\\HausR 5.znk"},
                        {"C:\\Daten\\Haus.qvd", 0, 12, "C:\\Daten\\HausK12.znk"}};
  // Numbers 5 and 12 must exist, or "OK" would refuse them with 5069 before any name is proposed.
  add_areas(5, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proposed);
    responder.cancel_file();
    task_paths.task_path.assign(c.task);
    model.export_rect_area = c.rect;
    model.export_circ_area = c.circ;
    run_dialog({click(ex.ok_button)});
    ASSERT_FALSE(responder.boxes().empty());
    EXPECT_EQ(responder.boxes().back().file_name, c.proposed);
    EXPECT_EQ(task_paths.task_path.str(), c.task);
  }
}

// The folder setting is kept per export target: a chosen file changes one slot and its registry
// entry, and leaves the other slot at the marker.
TEST_F(ExportDialog, AChosenFileSetsTheFolderOfItsProgramOnly) {
  struct Case {
    int32_t target;
    const char* chosen;
    int32_t slot, other;
  };
  const Case cases[] = {{1, "Test", program_root_zenk, program_root_topl},
                        {2, "Test", program_root_topl, program_root_zenk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // The folder is not emptied between the rounds. The first writes Test.znk and the second
    // Test.tpx, so no question about replacing a file comes up.
    set_task();
    responder.choose_file(folder.string() + "/" + c.chosen);
    std::vector<Step> steps{choose(ex.target_combo, c.target), type(ex.rect_area_entry, "1")};
    // Target 2 needs a side of the rectangle; without corners "OK" would raise 5070 and keep the
    // dialog open.
    if (c.target == 2) steps.insert(steps.end(), {type(ex.from_corner_entry, "1"), type(ex.to_corner_entry, "2")});
    steps.push_back(click(ex.ok_button));
    run_dialog(steps);
    // Held in the program's form; the registry keeps the host's.
    EXPECT_EQ(program_settings.program_roots[c.slot].str(), kit::program_path_of(folder.string(), 512).path);
    EXPECT_EQ(program_settings.program_roots[c.other].str(), "c:\\kept");
    EXPECT_EQ(kit::registry_text(registry_key, c.slot == program_root_zenk ? "ZenkRoot" : "ToplRoot"),
              folder.string());
    EXPECT_EQ(task_paths.task_path.str(), path_of("haus.qvd"));
    EXPECT_EQ(ps.input_modified, 0);
  }
}

TEST_F(ExportDialog, ClosingTheMainWindowEndsTheDialogAndLeavesTheCloseToTheMainLoop) {
  // The main window is closed while the dialog's loop is the one waiting for actions.
  run_dialog({type(ex.rect_area_entry, "1"), shut(main_window_widgets.master_window)});
  EXPECT_FALSE(kit::window_shown(ex.dialog));
  EXPECT_EQ(ps.current_action, -1);
  EXPECT_TRUE(boxes_of(responder, gui::BoxKind::file_browser).empty());
  // Asked again after the dialog has gone, the program still gets -1: the dialog did not use up
  // the close, so the main loop can end as well.
  EXPECT_EQ(GMACTION(ps.current_action), -1) << "the main loop finds the window closed";
}

TEST_F(ExportDialog, ItsCloseBoxEndsTheDialogAndLaterActionsOfItAreDropped) {
  // The close box belongs to the dialog here, so the action that ends the loop is the dialog's own
  // identifier and not -1.
  run_dialog({type(ex.rect_area_entry, "1"), shut(ex.dialog)});
  EXPECT_FALSE(kit::window_shown(ex.dialog));
  EXPECT_EQ(ps.current_action, ex.dialog) << "the loop ended at the close box";
  // An action of the closed dialog still queued: no loop waits for it.
  gui::post_identifier(ex.rect_area_entry, ex.rect_area_entry);
  take_events();
  // The late action does arrive, but it neither opens the dialog again nor starts an export.
  EXPECT_EQ(ps.current_action, ex.rect_area_entry);
  EXPECT_TRUE(boxes_of(responder, gui::BoxKind::file_browser).empty());
}

TEST_F(ExportDialog, WithoutAnOpenTaskOkShowsTheExportErrorAndCloses) {
  task_paths.task_path.clear();
  // The rectangle is needed for "OK" to get as far as the missing task; with no area the dialog
  // would close without a word.
  run_dialog({type(ex.rect_area_entry, "1"), click(ex.ok_button)});
  const auto errors = boxes_of(responder, gui::BoxKind::error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].title, "Export-Fehler");
  EXPECT_EQ(errors[0].text, "Es muss zuerst eine Aufgabe geöffnet werden.");
  EXPECT_FALSE(kit::window_shown(ex.dialog));
  EXPECT_TRUE(task_paths.task_path.empty());
}

// Exporting writes no task file: input changed before is still offered for
// saving at the end, however the dialog ended; the dialog's own values
// change nothing to save and leave the last report in place.
TEST_F(ExportDialog, TheExportKeepsTheModifiedFlagAndTheReport) {
  // edit changes a task value before the dialog, close_main ends the dialog through the main
  // window, and question is whether the end of the program asks to save.
  struct Case {
    const char* name;
    bool edit;
    bool close_main;
    bool question;
  };
  const Case cases[] = {{"edit, export, quit", true, false, true},
                        {"open, export, quit", false, false, false},
                        {"edit, main window closed in the dialog", true, true, true}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before has ended the program, so the later ones need a new start and the task set
    // again; the first uses the one from SetUp.
    if (!first) {
      ASSERT_TRUE(test_env::start_program_afresh(""));
      take_events();
      set_task();
    }
    first = false;
    gui::ScriptedResponder answers;
    // Stays in force beyond the dialog until the program has ended, since the question about
    // saving comes only then.
    gui::ResponderScope answering(answers);
    if (!c.edit) {
      // A report file and its flag stand for a finished report. Both must survive the dialog,
      // which shows that its values do not count as a change of the task.
      std::ofstream(folder / "haus.rtf") << "{\\rtf1 }";
      task_paths.result_report_path.assign(path_of("haus.rtf"));
      ps.report_available = 1;
    } else {
      ps.report_available = 0;
      ASSERT_TRUE(gui::type_value(profile_page_widgets.profile_x_entry[1], "0.5"));
      take_events();
      // Makes sure that the edit itself was noticed; otherwise keeping the flag would show
      // nothing.
      ASSERT_EQ(ps.input_modified, 1);
    }
    const int32_t modified = ps.input_modified;
    // Answers are queued in the order they are needed: the file for the browser, then "Nein" for
    // the question at the end. Closing the main window shows no browser, so no file is queued for
    // it.
    if (!c.close_main) answers.choose_file(folder.string() + "/Test");
    if (c.question) answers.answer(answer_no);
    run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
                type(ex.to_corner_entry, "2"),
                c.close_main ? shut(main_window_widgets.master_window) : click(ex.ok_button)});
    EXPECT_EQ(ps.input_modified, modified);
    if (!c.edit) {
      EXPECT_TRUE(fs::exists(folder / "haus.rtf")) << "the dialog's values are no change of the task";
      EXPECT_EQ(ps.report_available, 1);
    }
    end_the_program();
    EXPECT_EQ(asked_to_save(answers), c.question);
    EXPECT_EQ(answers.unused_answers(), 0u);
    fs::remove(folder / "haus.rtf");
  }
}

// The file the writer writes: the name typed in the browser beside its
// folder, the target's extension appended unless the name ends in it as
// such; nothing when the writer refuses the area or cannot write the file,
// and the task path is the task's again in every case.
TEST_F(ExportDialog, TheFileIsNamedAsTypedAndWrittenWholeOrNotAtAll) {
  struct Case {
    int32_t target;
    const char* area;  // rectangle
    const char* typed;  // in the test folder
    const char* file;   // "" none
    std::vector<int32_t> codes;
    const char* error_box;
  };
  // An extension in capitals counts as the target's own and is kept, but "Haus.Znk" in mixed case
  // does not and becomes "Haus.Znk.znk". The last two rows fail in different ways: an area refused
  // with a code, and a folder "fehlt" that does not exist.
  const Case cases[] = {
      {1, "1", "Test", "Test.znk", {}, ""},
      {1, "1", "Haus.ZNK", "Haus.ZNK", {}, ""},
      {1, "1", "Haus.Znk", "Haus.Znk.znk", {}, ""},
      {2, "1", "Test", "Test.tpx", {}, ""},
      {2, "1", "G.TPX", "G.TPX", {}, ""},
      {1, "2", "Test", "", {5071}, ""},  // rectangle 2 has no columns
      {1, "1", "fehlt/Test", "", {}, "Export-Fehler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    start_in_empty_folder();
    answers.choose_file(folder.string() + "/" + c.typed);
    std::vector<Step> steps{choose(ex.target_combo, c.target), type(ex.rect_area_entry, c.area)};
    if (c.target == 2) steps.insert(steps.end(), {type(ex.from_corner_entry, "1"), type(ex.to_corner_entry, "2")});
    steps.push_back(click(ex.ok_button));
    run_dialog(steps);

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path().filename().string());
    // At most one file is expected, so the order in which the folder is listed does not matter. A
    // partly written file would show up here as well.
    EXPECT_EQ(files, std::string(c.file).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file});
    EXPECT_EQ(raised_codes(), c.codes);
    const auto errors = boxes_of(answers, gui::BoxKind::error);
    if (std::string(c.error_box).empty()) {
      // Each code raised comes with one error box, so {5071} means one box and an empty list none.
      // A file that cannot be written gives a box without a code and is checked below.
      EXPECT_EQ(errors.size(), c.codes.size());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].title, c.error_box);
      EXPECT_NE(errors[0].text.find("fehlt"), std::string::npos) << "the box names the file";
    }
    EXPECT_EQ(task_paths.task_path.str(), path_of("haus.qvd"));
    EXPECT_FALSE(kit::window_shown(ex.dialog));
  }
}

// An export over an existing file (the name completed as it is written)
// asks first: "Nein" leaves the file byte for byte and shows the browser
// again with the folder and name chosen; "Ja" writes it.
TEST_F(ExportDialog, AnExportOverAnExistingFileAsksBeforeReplacingIt) {
  gui::ScriptedResponder answers;
  gui::ResponderScope answering(answers);
  start_in_empty_folder();
  // The browser is given "Alt", while the existing file is Alt.znk: the question must go by the
  // completed name.
  const fs::path file = folder / "Alt.znk";
  std::ofstream(file, std::ios::binary) << "alt";
  const std::vector<Step> export_rectangle{choose(ex.target_combo, 1), type(ex.rect_area_entry, "1"),
                                           click(ex.ok_button)};
  // Reads the responder anew at each call. It serves both runs of the dialog, so the count goes
  // from 1 to 2.
  const auto questions = [&answers] {
    std::vector<gui::BoxRequest> found;
    for (const gui::BoxRequest& b : boxes_of(answers, gui::BoxKind::message))
      if (b.title == "Datei ersetzen") found.push_back(b);
    return found;
  };
  const auto bytes = [&file] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // Three answers for one run: the file, "Nein" to the question, and a cancel for the browser that
  // comes back, without which the dialog would still be waiting for a file.
  answers.choose_file(folder.string() + "/Alt").answer(answer_no).cancel_file();
  run_dialog(export_rectangle);
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].text, "Die Datei|" + file.string() + "|existiert bereits. Soll sie ersetzt werden?");
  EXPECT_EQ(bytes(), "alt");
  const auto browsers = boxes_of(answers, gui::BoxKind::file_browser);
  ASSERT_EQ(browsers.size(), 2u) << "Nein returns to the browser";
  // The name comes back as it was chosen, without the extension added for writing.
  EXPECT_EQ(browsers[1].file_name, "Alt");
  EXPECT_EQ(browsers[1].folder, folder.string());

  answers.choose_file(folder.string() + "/Alt").answer(answer_yes);
  run_dialog(export_rectangle);
  EXPECT_EQ(questions().size(), 2u);
  EXPECT_NE(bytes(), "alt");
  EXPECT_EQ(answers.unused_answers(), 0u);
  // No box appeared that had no answer waiting for it.
  EXPECT_EQ(answers.unscripted(), 0);
}

// A refused export refuses itself only: the next export of an area that
// can be exported writes its file, with no message of an earlier fault.
TEST_F(ExportDialog, ARefusedExportLeavesTheNextExportFree) {
  struct Case {
    const char* name;
    std::vector<Step> refused;
    const char* typed;  // in the browser of the refused export
  };
  // Target 2 with the valid side 1 to 2, so that the dialog accepts the selection and the refusal
  // is left to the writer.
  const auto bearing = [](const char* rect) {
    return std::vector<Step>{choose(ex.target_combo, 2), type(ex.rect_area_entry, rect),
                             type(ex.from_corner_entry, "1"), type(ex.to_corner_entry, "2"), click(ex.ok_button)};
  };
  const Case cases[] = {
      {"a rectangle without columns", {type(ex.rect_area_entry, "2"), click(ex.ok_button)}, "Zwei"},
      {"a file that cannot be written", {type(ex.rect_area_entry, "1"), click(ex.ok_button)}, "fehlt/Eins"},
      {"a section beyond the mesh", bearing("3"), "Drei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    start_in_empty_folder();
    // Must follow start_in_empty_folder, which sets the small task again; the refill after it lets
    // the dialog accept rectangle 3.
    calc_test::set_rect(3, 50.0f, 11.0f, 54.0f, 16.0f, 1, 1, 10.0f);  // beyond the mesh
    refill();
    answers.choose_file(folder.string() + "/" + c.typed);
    run_dialog(c.refused);
    ASSERT_EQ(boxes_of(answers, gui::BoxKind::file_browser).size(), 1u) << "the writer refused, not the dialog";
    ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
    // The next run may add exactly one box, the browser. A message repeated from the refused
    // export would make it more.
    const std::size_t boxes = answers.boxes().size();

    answers.choose_file(folder.string() + "/Gut");
    run_dialog({choose(ex.target_combo, 1), type(ex.rect_area_entry, "1"), click(ex.ok_button)});
    EXPECT_TRUE(fs::exists(folder / "Gut.znk"));
    ASSERT_EQ(answers.boxes().size(), boxes + 1);
    EXPECT_EQ(answers.boxes().back().kind, gui::BoxKind::file_browser);
    EXPECT_EQ(answers.unused_answers(), 0u);
  }
}

// After the toolbar's undo the dialog's settings are what its entries show
// again, so that the next "OK" does what the dialog shows: no area shown,
// no export.
TEST_F(ExportDialog, AnUndoneValueIsTheOneTheDialogShowsAndActsOn) {
  // typed decides whether the first run exports. The steps end the dialog in three ways, by "OK",
  // cancel and the close box, and undo has to work after each.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* typed;  // in the browser; nullptr: none shown
  };
  const Case cases[] = {
      {"rectangle 1 exported", {type(ex.rect_area_entry, "1"), click(ex.ok_button)}, "Eins"},
      {"circle 1 and its direction, cancelled",
       {choose(ex.target_combo, 2), type(ex.circ_area_entry, "1"), type(ex.direction_entry, "45"),
        click(ex.cancel_button)},
       nullptr},
      {"rectangle 1 and its corners, closed",
       {choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "1"),
        type(ex.to_corner_entry, "2"), shut(ex.dialog)},
       nullptr},
  };
  // Compares the six settings in the model with what the widgets hold, whatever the values are.
  // The entries hold floating-point numbers, hence the conversions.
  const auto expect_settings_shown = [] {
    const auto entry = [](int32_t e) { return static_cast<int32_t>(gui::held_value(e)); };
    EXPECT_EQ(model.export_target, gui::find_widget(ex.target_combo)->chosen);
    EXPECT_EQ(model.export_rect_area, entry(ex.rect_area_entry));
    EXPECT_EQ(model.export_circ_area, entry(ex.circ_area_entry));
    EXPECT_EQ(model.export_from_corner, entry(ex.from_corner_entry));
    EXPECT_EQ(model.export_to_corner, entry(ex.to_corner_entry));
    EXPECT_EQ(model.export_direction, static_cast<float>(gui::held_value(ex.direction_entry)));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    start_in_empty_folder();
    // Leaves only the entries of this case for the undo button to take back.
    empty_undo_buffer();
    if (c.typed) answers.choose_file(folder.string() + "/" + c.typed);
    run_dialog(c.steps);
    const auto files = [this] { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
    // Counted after the first run: one file where it exported, none otherwise. The second "OK"
    // must leave this number unchanged.
    const auto written = files();

    // One click takes the area back even when other values were entered after it: in the second
    // case circle 1 comes before direction 45, and export_circ_area is still 0 afterwards.
    ASSERT_TRUE(gui::click(toolbar_widgets.undo_button));
    take_events();
    expect_settings_shown();
    EXPECT_EQ(model.export_rect_area, 0);
    EXPECT_EQ(model.export_circ_area, 0);

    run_dialog({click(ex.ok_button)});
    // The responder has seen both runs, so the single browser allowed is the one of the first
    // export.
    EXPECT_EQ(boxes_of(answers, gui::BoxKind::file_browser).size(), c.typed ? 1u : 0u)
        << "OK on a dialog that shows no area exports nothing";
    EXPECT_EQ(files(), written);
    EXPECT_EQ(answers.unused_answers(), 0u);
  }
}

// A corner pair refused (5056) refuses "OK" only in the dialog it was typed
// in: however that dialog ended, the next one exports an area.
TEST_F(ExportDialog, ACornerPairRefusedInOneDialogRefusesNoLaterOne) {
  struct Case {
    const char* name;
    Step end;
    std::vector<int32_t> codes;  // of the first dialog
  };
  // The first two ways out add no code to the 5056 from typing; "OK" adds 5057. All three close
  // the dialog.
  const Case cases[] = {
      {"abbrechen", click(ex.cancel_button), {5056}},
      {"close box", shut(ex.dialog), {5056}},
      {"OK refused", click(ex.ok_button), {5056, 5057}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::ScriptedResponder answers;
    gui::ResponderScope answering(answers);
    start_in_empty_folder();
    run_dialog({choose(ex.target_combo, 2), type(ex.rect_area_entry, "1"), type(ex.from_corner_entry, "2"),
                type(ex.to_corner_entry, "4"), c.end});
    EXPECT_EQ(raised_codes(), c.codes);
    EXPECT_FALSE(kit::window_shown(ex.dialog));
    EXPECT_TRUE(boxes_of(answers, gui::BoxKind::file_browser).empty());

    // Only the list of codes is cleared, without set_task, so anything else the first dialog left
    // behind is still in place when the second one runs.
    error_list.error_count = 0;
    answers.choose_file(folder.string() + "/Gut");
    run_dialog({choose(ex.target_combo, 1), type(ex.rect_area_entry, "1"), click(ex.ok_button)});
    EXPECT_EQ(raised_codes(), std::vector<int32_t>{});
    EXPECT_TRUE(fs::exists(folder / "Gut.znk"));
    EXPECT_EQ(answers.unused_answers(), 0u);
  }
}

}  // namespace
