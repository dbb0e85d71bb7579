// Opening the editor, its page and sub-page selectors, "abbrechen" back to
// the snapshot and "OK".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "common/undo_buffer.h"
#include "editor/edit_points.h"
#include "editor/graphic_editor_state.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/model.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/editor/editor_fixture.h"
#include "tests/editor/editor_task.h"

namespace {

using editor_fixture::EditorUser;
using editor_fixture::take_events;
using std::int32_t;
namespace gui = kit::gui;

// Opens the editor by its menu entry, changes the task in the editor and on the input pages, and
// leaves by "OK", "abbrechen" or the close box. The tests then compare the global task_model with
// copies taken on the way, and look at the widgets, the zoom and the undo entries. Where leaving
// asks a question, its answer is queued in the responder before the click that raises it. Copies
// of the task are taken at the moment whose state is expected back, so moving one changes what a
// test proves.
struct EditOpening : EditorUser {
  const InputNotebookWidgets& nb = input_notebook_widgets;
  const LoadAreasPageWidgets& la = load_areas_page_widgets;

  // Rectangle 1 starts with corner 1 at (0, 0), side 1-2 5 long and corner 4 at y 4; circle 1 has
  // its centre at x 20. The values 5, 10 and 4 expected below follow from this.
  void SetUp() override {
    EditorUser::SetUp();
    editor_task::give_rectangle_and_circle();
  }

  static int32_t front_page(int32_t tabs) { return gui::find_widget(tabs)->chosen_page; }
  bool window_shown() const { return gui::find_widget(ge.edit_window)->visible; }
  // Compares the bytes of the whole model, so leftovers in rows beyond the counts are noticed as
  // well as changed fields.
  static bool same_task(const TaskModel& a) { return std::memcmp(&a, &task_model, sizeof(TaskModel)) == 0; }
  // The editor on rectangle 1, its side 1-2 typed to 10.
  void lengthen_rectangle() {
    choose_page(3);
    // Selects rectangle 1, so that entry 3 below is the length of its side 1-2.
    choose_subpage(1);
    type_entry(3, "10");
    // Corner 1 lies at x 0, so a side of 10 puts corner 2 at x 10. A failed ASSERT leaves only
    // this helper, not the calling test.
    ASSERT_EQ(task_model.rect_corner_x[2][1], 10.0f);
  }
};

// Entries 2 and 5 both lead to picture 2 and the profiles page. The editor stays open through all
// rounds, so each choice also has to replace the picture and page of the one before.
TEST_F(EditOpening, ThePageComboShowsThePictureAndThePageOfItsData) {
  struct Case {
    int32_t entry;
    int32_t picture;
    int32_t page;
    int32_t current;  // the display of area 1 puts its own page in use
  };
  open_editor();
  for (const Case& c : std::vector<Case>{{1, 1, nb.layers_page, nb.layers_page},
                                         {2, 2, nb.profiles_page, nb.profiles_page},
                                         {3, 5, nb.load_areas_page, la.rect_areas_page},
                                         {4, 6, nb.evaluation_page, nb.evaluation_page},
                                         {5, 2, nb.profiles_page, nb.profiles_page}}) {
    SCOPED_TRACE(c.entry);
    // Set anew before each choice, to see that a change of page leaves the selected point alone.
    edit_points.selected_edit_point = 1;
    choose_page(c.entry);
    EXPECT_EQ(program_state.picture_id, c.picture);
    EXPECT_EQ(front_page(nb.input_notebook), c.page);
    EXPECT_EQ(program_state.current_input_page, c.current);
    EXPECT_EQ(edit_points.selected_edit_point, 1) << "kept";
    EXPECT_EQ(world_mapping.zoom_factor, 1.0f);
  }
}

TEST_F(EditOpening, AProfileSwitchKeepsTheLevelItHasAndGrundrissReturnsToThePlan) {
  const ProfilePageWidgets& pw = profile_page_widgets;
  open_editor();
  choose_page(5);
  // One layer: four levels a profile.
  for (const auto& [before, after] : std::vector<std::pair<int32_t, int32_t>>{{4, 4}, {5, 1}, {0, 0}}) {
    SCOPED_TRACE(before);
    // 4 is still a level of the profile and stays, 5 is beyond the four and falls back to 1, and 0
    // (nothing selected) stays 0.
    edit_points.selected_edit_point = before;
    choose_subpage(3);
    EXPECT_EQ(program_state.picture_id, 3);
    // Entry 1 is the plan, so entry 3 is profile 2.
    EXPECT_EQ(program_state.selected_item, 2);
    EXPECT_EQ(edit_points.selected_edit_point, after);
    EXPECT_EQ(front_page(pw.profile_tab_box), pw.profile_page_panel[2]);
    EXPECT_EQ(program_state.current_input_page, pw.profile_page_panel[2]);
  }
  choose_subpage(1);
  EXPECT_EQ(program_state.picture_id, 2);
  EXPECT_EQ(program_state.selected_item, 0);
  EXPECT_EQ(program_state.current_input_page, nb.profiles_page);
}

// The improvement entry stands after those of the areas: rectangle 1 is entry 1, circle 1 is entry
// 2, so it is entry 3 here.
TEST_F(EditOpening, BodenverbessOpensTheDialogOfTheAreaSelectedAndAnAreaEntryLeavesIt) {
  TaskModel& t = task_model;
  t.soil_improvement = 2;
  t.rect_improved[1] = 2;
  t.rect_fill_present[1] = 1;
  t.rect_fill_top[1] = 0.0f;
  t.rect_fill_bottom[1] = 1.0f;
  editor_task::take_task_as_read();
  const int32_t dialog = rect_improvement_dialog_widgets.improvement_dialog;
  open_editor();
  choose_page(3);
  // Clears the selection, so that the entry has no area to open the dialog for and must answer
  // with a message.
  program_state.selected_item = 0;
  choose_subpage(3);
  EXPECT_EQ(box_texts(),
            std::vector<std::string>{"Bodenverbesserung: Es muss zuerst eine Lastfläche gewählt werden."});
  EXPECT_FALSE(gui::find_widget(dialog)->visible);
  EXPECT_EQ(program_state.picture_id, 5);

  // Choosing the rectangle's entry selects it; the same entry 3 now opens the dialog instead of
  // the message.
  choose_subpage(1);
  choose_subpage(3);
  EXPECT_TRUE(gui::find_widget(dialog)->visible);
  EXPECT_EQ(gui::shown_text(dialog), "Bodenverbesserung rechteckige Lastfläche 1");
  EXPECT_EQ(graphic_editor_state.title_buffer.str(), " 1");
  EXPECT_EQ(program_state.picture_id, 10);
  EXPECT_EQ(edit_points.edit_point_count, 2) << "the fill's top and bottom";
  // Showing the dialog must not count as a change of the task.
  EXPECT_EQ(program_state.input_modified, 0);

  choose_subpage(1);
  EXPECT_FALSE(gui::find_widget(dialog)->visible);
  EXPECT_EQ(program_state.picture_id, 5);
  EXPECT_EQ(program_state.dialog_state, 1);
}

TEST_F(EditOpening, AbbrechenAnsweredYesRestoresDataAndPagesAndNoAnswerKeepsEverything) {
  const ProfilePageWidgets& pw = profile_page_widgets;
  // The yes round has to come first: it closes the editor and puts task and zoom back, so the no
  // round starts from the same state. The no round ends with the editor open and its changes in
  // place.
  for (const int32_t answer : {answer_yes, answer_no}) {
    SCOPED_TRACE(answer);
    open_editor();
    const TaskModel at_opening = task_model;
    // Kept to show that "abbrechen" refills the page's widgets and not just the model.
    const double shown_x = gui::held_value(pw.profile_x_entry[1]);
    lengthen_rectangle();
    // An edit on the pages while the editor is open.
    ASSERT_TRUE(gui::type_value(pw.profile_x_entry[1], "7.5"));
    take_events();
    ASSERT_EQ(task_model.profile_x[1], 7.5f);
    click(ge.edit_zoom_in_icon);
    responder.answer(answer);
    click(ge.edit_cancel_button);
    if (answer == answer_no) {
      EXPECT_EQ(task_model.rect_corner_x[2][1], 10.0f);
      EXPECT_EQ(program_state.view_mode, 1);
      EXPECT_TRUE(window_shown());
      EXPECT_EQ(world_mapping.zoom_factor, 2.0f) << "the zoom stays";
      continue;
    }
    // The x typed on the profile page goes back too, unlike the load and the layer name in the
    // next test.
    EXPECT_TRUE(same_task(at_opening));
    EXPECT_EQ(gui::held_value(pw.profile_x_entry[1]), shown_x);
    EXPECT_EQ(gui::cell_value(la.rect_area_table, 3, 1), at_opening.rect_corner_x[2][1]);
    // What the page recorded stays; taking it back brings none of the
    // editor's values back.
    while (gui::is_reachable(toolbar_widgets.undo_button)) click(toolbar_widgets.undo_button);
    // The loop ends when the undo button can no longer be reached. Its clicks may only write
    // values that the restored task already holds.
    EXPECT_TRUE(same_task(at_opening));
    EXPECT_EQ(program_state.view_mode, 0);
    EXPECT_FALSE(window_shown());
    EXPECT_EQ(world_mapping.zoom_factor, 1.0f);
  }
}

// As the user works: the editor on the areas plan and the page of step 1
// in front, the rectangle dragged in the editor, a load typed on the step page
// and a layer name on page "Schichten". "abbrechen" takes back the drag
// only; each undo after it takes back one of the pages' edits and never
// brings the dragged rectangle back.
TEST_F(EditOpening, AbbrechenTakesBackTheEditorsChangesAndKeepsWhatThePagesTook) {
  const LoadStepPageWidgets& steps = load_step_page_widgets;
  const LayerPageWidgets& layers = layer_page_widgets;
  TaskModel& t = task_model;
  open_editor();
  choose_page(3);
  ASSERT_TRUE(gui::choose_page(nb.load_steps_page));
  take_events();
  ASSERT_TRUE(gui::choose_page(steps.step_page_panel[1]));
  take_events();
  // Only the corners are compared with this copy as a group, because the load and the layer name
  // are meant to stay changed after "abbrechen".
  const TaskModel at_snapshot = t;
  const auto corners_as_at_snapshot = [&] {
    return t.rect_corner_x == at_snapshot.rect_corner_x && t.rect_corner_y == at_snapshot.rect_corner_y;
  };
  drag(0.0f, 0.0f, 3.0f, 1.0f);
  ASSERT_FALSE(corners_as_at_snapshot());
  // The load typed and confirmed in its cell.
  ASSERT_TRUE(gui::type_cell(steps.rect_load_table[1], 1, 1, "25"));
  // Typing alone fills the cell; this posted action stands for the confirmation, and the dispatch
  // pass after it hands it to the page.
  ActionStateRecord cell;
  cell.widget = steps.rect_load_table[1];
  cell.column = 1;
  cell.row = 1;
  gui::post_action(steps.rect_load_table[1], cell);
  take_events();
  ASSERT_TRUE(gui::choose_page(nb.layers_page));
  take_events();
  ASSERT_TRUE(gui::type_text(layers.layer_name_entry[1], "Kies"));
  take_events();

  responder.answer(answer_yes);
  click(ge.edit_cancel_button);
  EXPECT_TRUE(corners_as_at_snapshot());
  // Column 3 of the table is the x of corner 2, so the page shows the restored side again.
  EXPECT_EQ(gui::cell_value(la.rect_area_table, 3, 1), 5.0);
  EXPECT_EQ(t.rect_load_v[1][1], 25.0f);
  EXPECT_EQ(t.layer_name[1].trimmed(), "Kies");

  // The last edit goes first: this click takes back the layer name and leaves the load of 25, the
  // second takes back the load.
  click(toolbar_widgets.undo_button);
  EXPECT_EQ(t.layer_name[1], at_snapshot.layer_name[1]);
  EXPECT_EQ(t.rect_load_v[1][1], 25.0f);
  EXPECT_TRUE(corners_as_at_snapshot());
  click(toolbar_widgets.undo_button);
  EXPECT_EQ(t.rect_load_v[1][1], at_snapshot.rect_load_v[1][1]);
  EXPECT_TRUE(corners_as_at_snapshot());
}

// Rows typed on the pages while the editor is open stay with the counts
// they give; the editor's change of such a row goes back to what the page
// gave it. The undos after it take back the pages' rows.
TEST_F(EditOpening, AbbrechenKeepsRowsTypedOnThePagesAndTakesBackTheEditorsChangeOfThem) {
  const EvaluationPageWidgets& ev = evaluation_page_widgets;
  open_editor();
  choose_page(3);
  const TaskModel at_opening = task_model;
  // The number of undo entries before any row is typed; the loop at the end clicks back to exactly
  // this level.
  const int32_t entries = undo_buffer.undo_count;
  // A second rectangle typed in the table, then made longer in the editor.
  for (const auto& [column, text] : std::vector<std::pair<int32_t, const char*>>{
           {1, "50"}, {2, "0"}, {3, "55"}, {4, "0"}, {5, "50"}, {6, "5"}, {7, "1"}, {8, "2"}, {9, "2"}}) {
    ASSERT_TRUE(gui::type_cell(la.rect_area_table, column, 2, text));
    take_events();
  }
  ASSERT_EQ(task_model.rect_area_count, 2);
  // The state to which the editor's change must return: the row as the page gave it, not the
  // single rectangle of at_opening.
  const TaskModel typed = task_model;
  // Rectangles are numbered before circles, so point 2 is now the new rectangle and no longer
  // circle 1.
  edit_points.selected_edit_point = 2;
  type_entry(3, "8");
  // Corner 1 of the new rectangle is at x 50, so a side of 8 gives 58; "abbrechen" must bring back
  // the typed 55.
  ASSERT_EQ(task_model.rect_corner_x[2][2], 58.0f);
  // A third calculation point.
  ASSERT_TRUE(gui::type_cell(ev.point_table, 1, 3, "12"));
  take_events();
  ASSERT_TRUE(gui::type_cell(ev.point_table, 2, 3, "13"));
  take_events();
  ASSERT_EQ(task_model.point_count, 3);
  responder.answer(answer_yes);
  click(ge.edit_cancel_button);
  EXPECT_EQ(task_model.rect_area_count, 2);
  EXPECT_EQ(task_model.rect_corner_x, typed.rect_corner_x);
  EXPECT_EQ(gui::cell_value(la.rect_area_table, 3, 2), 55.0);
  EXPECT_EQ(task_model.point_count, 3);
  EXPECT_EQ(task_model.point_y[3], 13.0f);

  while (undo_buffer.undo_count > entries) click(toolbar_widgets.undo_button);
  // Equal in every byte, so the undos also have to clear the values of the second rectangle and
  // the third point, not just lower the counts.
  EXPECT_TRUE(same_task(at_opening));
}

// The curves of the layer chosen are in the snapshot with their counts.
TEST_F(EditOpening, AbbrechenGivesTheChosenLayerItsCurvesBack) {
  TaskModel& t = task_model;
  t.layer_stiffness_kind[1] = 2;
  // One point on the loading curve, so point 1 selected below is that point.
  t.layer_load_curve_points[1] = 1;
  t.layer_load_sigma[1][1] = 100.0f;
  t.layer_load_strain[1][1] = 1.0f;
  editor_task::take_task_as_read();
  open_editor();
  choose_page(1);
  choose_subpage(1);
  // Copied after the layer is chosen and before its curve point changes.
  const TaskModel at_opening = task_model;
  edit_points.selected_edit_point = 1;
  type_entry(3, "150");
  type_entry(4, "1.5");
  ASSERT_EQ(t.layer_load_sigma[1][1], 150.0f);
  responder.answer(answer_yes);
  click(ge.edit_cancel_button);
  EXPECT_TRUE(same_task(at_opening));
  EXPECT_EQ(gui::cell_value(layer_page_widgets.load_curve_table[1], 1, 1), 100.0);
}

TEST_F(EditOpening, TheFitIconRetakesTheSnapshotAndOkKeepsTheUndoEntries) {
  open_editor();
  lengthen_rectangle();
  // From here on the longer side belongs to the snapshot, so the "abbrechen" below has nothing of
  // it to take back.
  click(ge.edit_fit_icon);
  responder.answer(answer_yes);
  click(ge.edit_cancel_button);
  EXPECT_EQ(task_model.rect_corner_x[2][1], 10.0f) << "changed before the snapshot";
  EXPECT_EQ(program_state.view_mode, 0);

  open_editor();
  choose_page(3);
  choose_subpage(1);
  // Entry 4 sets the other side: corner 1 is at y 0, so 2 moves corner 4 from y 4 to y 2.
  type_entry(4, "2");
  // Counted after the edit: "OK" must neither drop its undo entry nor add one, so that one click
  // afterwards takes corner 4 back to y 4.
  const int32_t entries = undo_buffer.undo_count;
  click(ge.edit_zoom_in_icon);
  click(ge.edit_ok_button);
  EXPECT_EQ(program_state.view_mode, 0);
  EXPECT_FALSE(window_shown());
  EXPECT_EQ(world_mapping.zoom_factor, 1.0f);
  EXPECT_EQ(task_model.rect_corner_y[4][1], 2.0f);
  EXPECT_EQ(undo_buffer.undo_count, entries);
  click(toolbar_widgets.undo_button);
  EXPECT_EQ(task_model.rect_corner_y[4][1], 4.0f);
}

TEST_F(EditOpening, TheFrameRaisesMoveEventsOnlyWhileTheEditorIsOpen) {
  const auto hover_id = [this] { return gui::find_widget(ge.edit_frame)->hover_id; };
  // Both ways out must switch the move events off, and the next opening must switch them on again.
  for (const int32_t close : {ge.edit_ok_button, ge.edit_cancel_button}) {
    open_editor();
    EXPECT_EQ(hover_id(), ge.edit_frame + hover_id_offset);
    // Meant for the question of "abbrechen"; the other tests press "OK" with no answer queued for
    // it.
    responder.answer(answer_yes);
    click(close);
    EXPECT_EQ(hover_id(), 0);
  }
}

// The close box acts as "abbrechen" without the button's zoom reset; the
// window it took away comes back when the question is declined.
TEST_F(EditOpening, TheCloseBoxAsksAsAbbrechenAndADeclinedQuestionShowsTheWindowAgain) {
  open_editor();
  lengthen_rectangle();
  click(ge.edit_zoom_in_icon);
  // Used in order: the first closing is declined, the second confirmed.
  responder.answer(answer_no).answer(answer_yes);
  ASSERT_TRUE(gui::close_window(ge.edit_window));
  take_events();
  EXPECT_TRUE(window_shown());
  EXPECT_EQ(program_state.view_mode, 1);
  EXPECT_EQ(task_model.rect_corner_x[2][1], 10.0f);

  ASSERT_TRUE(gui::close_window(ge.edit_window));
  take_events();
  EXPECT_FALSE(window_shown());
  EXPECT_EQ(program_state.view_mode, 0);
  EXPECT_EQ(task_model.rect_corner_x[2][1], 5.0f);
  EXPECT_EQ(world_mapping.zoom_factor, 2.0f) << "no zoom reset by the close box";
  // One question for each closing.
  EXPECT_EQ(box_texts().size(), 2u);
}

}  // namespace
