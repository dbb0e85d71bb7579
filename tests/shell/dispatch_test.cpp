// Which routine each callback identifier reaches, with which argument and
// reason; identifiers nobody handles reach nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "forms/about_box_widgets.h"
#include "forms/cell_choice_widgets.h"
#include "forms/es_e_converter_widgets.h"
#include "forms/export_dialog_widgets.h"
#include "forms/font_dialog_widgets.h"
#include "forms/footer_window_widgets.h"
#include "forms/grid_step_dialog_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/parallel_shift_dialog_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/dispatch.h"
#include "shell/event_loop.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "shell/program_end.h"
#include "task/task_data/recent_task_list.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

namespace gui = kit::gui;

// Added to a widget handle to form the identifier of its select callback; a bare handle is the
// activate callback. The two are told apart: the export button's handle plus sel reaches
// handle_export_dialog, while the handle alone reaches nothing.
constexpr std::int32_t sel = select_id_offset;
// Hover identifiers appear for the copy and clear buttons, which have hover routines of their own,
// and for pointer moves in the editor's frame.
constexpr std::int32_t hov = hover_id_offset;
// Change identifiers come from table cells; the page handlers tested here receive them with reason
// 2.
constexpr std::int32_t chg = change_id_offset;

// One row of a table: an identifier going in and the call expected to come out. Rows are filled by
// position, so new fields belong at the end, with a default, or the existing rows shift their
// meaning.
struct Case {
  std::string what;
  std::int32_t id;
  std::string action;  // empty: the identifier reaches nothing
  // What the routine is handed. Often this is the widget's handle with the offset taken off, but
  // it can also be a window to show, an entry's index or a small code. A row that leaves it out
  // expects 0, not "don't care".
  std::int32_t argument = 0;
  // A row that stops after the argument still checks the reason: it demands no_reason. For a row
  // with an empty action neither this nor the argument is compared.
  std::int32_t reason = no_reason;
};

// Looks up each identifier and compares the description of the call; carrying a call out is left
// to dispatch_callback. The ASSERT checks leave this function at the first failure, so the rows
// after it go untested, while the EXPECT checks let the table run on.
void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Guards against handle 0. An unbuilt button plus sel would give exactly select_id_offset,
    // remainder 0, and a row that expects nothing would then pass although its widget never
    // existed.
    ASSERT_GT(c.id % select_id_offset, 0) << "widget not built";
    const std::optional<DispatchCall> call = find_dispatch_call(c.id);
    // The negative rows end here, before the optional is read. If something was found after all,
    // the message names the routine that was wrongly reached.
    if (c.action.empty()) {
      EXPECT_FALSE(call.has_value()) << (call ? std::string(call->action) : std::string());
      continue;
    }
    // Must stop on failure, because the comparisons below read through the optional.
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->action, c.action);
    EXPECT_EQ(call->argument, c.argument);
    EXPECT_EQ(call->reason, c.reason);
  }
}

// Base of the tests below. googletest builds a new fixture object for each test, so the program is
// set up before a test body reads any handle.
class Dispatch : public ::testing::Test {
 protected:
  // Also carries the scripted responder that answers the question boxes a dispatched routine may
  // raise.
  transfer_fixture::Program program;
};

// Covers commands outside the notebook. Several identifiers may share a routine, and then the
// argument tells them apart: the grid step dialog gets 1 for the typed entry and 2 for its OK
// button. For show_window and hide_window the argument is the window concerned, not the widget
// that was pressed.
TEST_F(Dispatch, EachCommandOfTheMenusToolbarsAndDialogsReachesItsRoutine) {
  // These references only shorten the table; the handles themselves are read from the widget
  // structures when the rows are built.
  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& t = toolbar_widgets;
  const ParallelShiftDialogWidgets& ps = parallel_shift_dialog_widgets;
  const GridStepDialogWidgets& gs = grid_step_dialog_widgets;
  const ExportDialogWidgets& ex = export_dialog_widgets;
  const RtfCallDialogWidgets& rc = rtf_call_dialog_widgets;
  const FontDialogWidgets& fd = font_dialog_widgets;
  // Key rows use the control codes of the keys: Ctrl+C is 3, Tab 9, Ctrl+V 22, each added to
  // key_event_base, and copy, paste and Tab hand the whole identifier on. The last rows are
  // negative, such as the geometry frame, which opens the editor on its press and ignores its
  // release.
  expect_cases({
      {"Ctrl+C", key_event_base + 3, "copy_selection", key_event_base + 3},
      {"Ctrl+V", key_event_base + 22, "paste_selection", key_event_base + 22},
      {"Tab", key_event_base + 9, "track_active_cell", key_event_base + 9},
      {"Ctrl+F", key_event_base + 6, "show_window", footer_window_widgets.footer_window},
      {"Aufgabe neu", m.new_task_entry, "handle_new_task", m.new_task_entry},
      {"open button", t.open_task_button, "handle_open_task", 0},
      {"recent tasks", m.recent_tasks_entry, "show_recent_tasks_window", m.recent_tasks_entry},
      {"calculate button", t.calculate_button, "handle_calculate_task", t.calculate_button},
      {"export entry", m.export_entry, "handle_export_dialog", 0},
      {"export button", t.export_button + sel, "handle_export_dialog", 0},
      {"results button", t.results_button + sel, "press_results_button", t.results_button},
      {"print button", t.print_button + sel, "handle_print_report", t.print_button},
      {"word button", t.word_button + sel, "handle_show_report", t.word_button},
      {"Beenden", m.exit_entry, "request_program_end", m.exit_entry},
      {"undo button", t.undo_button, "undo_last_change", t.undo_button},
      {"cut entry", m.cut_entry, "cut_selection", m.cut_entry},
      {"copy hover", t.copy_button + hov, "hover_copy_button", t.copy_button},
      {"paste click", t.paste_button + sel, "click_paste_button", t.paste_button},
      {"clear hover", t.clear_button + hov, "hover_clear_button", t.clear_button},
      {"cut click", t.cut_button + sel, "click_cut_button", t.cut_button},
      {"parallel shift", t.parallel_shift_button + sel, "show_window", ps.shift_dialog},
      {"geometry frame pressed", main_window_widgets.geometry_frame + sel, "open_graphic_editor",
       main_window_widgets.geometry_frame},
      {"check", t.check_button + sel, "test_input_data", t.check_button},
      {"converter", t.converter_button + sel, "show_window", es_e_converter_widgets.dialog},
      {"rtf call entry", m.rtf_call_entry, "show_rtf_call_dialog", m.rtf_call_entry},
      {"font button", t.font_button + sel, "handle_font_dialog", t.font_button},
      {"about", m.about_entry, "show_window", about_box_widgets.about_dialog},
      {"about OK", about_box_widgets.about_ok_button + sel, "hide_window", about_box_widgets.about_dialog},
      {"shift OK", ps.shift_ok_button + sel, "handle_parallel_shift", ps.shift_ok_button},
      {"shift x0 typed", ps.x0_entry, "handle_parallel_shift", ps.x0_entry},
      {"font combo", fd.font_face_combo, "handle_font_dialog", fd.font_face_combo},
      {"grid step entry", gs.grid_step_entry, "handle_grid_step_dialog", 1},
      {"grid step OK", gs.grid_step_ok_button + sel, "handle_grid_step_dialog", 2},
      {"improvement toggle", rect_improvement_dialog_widgets.overburden_toggle + sel,
       "handle_rect_soil_improvement", rect_improvement_dialog_widgets.overburden_toggle, 0},
      {"circle column values", circ_improvement_dialog_widgets.column_value_table + chg,
       "handle_circ_soil_improvement", circ_improvement_dialog_widgets.column_value_table, 2},
      {"Es-E ny", es_e_converter_widgets.ny_entry, "handle_es_e_converter", es_e_converter_widgets.ny_entry, 1},
      {"export OK", ex.ok_button + sel, "handle_export_dialog", ex.ok_button},
      {"export target typed", ex.target_combo, "handle_export_dialog", ex.target_combo},
      {"recent window toggle", recent_tasks_dialog_widgets.full_path_toggle, "handle_recent_task_dialog", 0},
      {"recent panel toggle", recent_tasks_panel_widgets.full_path_toggle, "handle_recent_task_tree", 0},
      {"results window", results_window_event, "layout_main_window", results_window_event},
      {"rtf toggle", rc.default_call_toggle, "switch_rtf_default_call", rc.default_call_toggle},
      {"rtf open command", rc.open_command_entry + sel, "store_rtf_open_command", rc.open_command_entry},
      {"rtf speichern", rc.save_button + sel, "store_rtf_commands", rc.save_button},
      {"rtf beenden", rc.close_button + sel, "hide_window", rc.dialog},
      // the side frames' activate callbacks and what no builder registers
      {"help frame", main_window_widgets.graphic_help_frame, ""},
      {"geometry frame released", main_window_widgets.geometry_frame, ""},
      {"export button activate", t.export_button, ""},
      {"menu title", m.file_menu_title, ""},
  });
}

// The reason tells a page handler what kind of event came in. In most rows a bare handle gives 1,
// select gives 0 and a changed cell gives 2, so the layer names table alone arrives as 1 and the
// profile levels table plus chg as 2.
TEST_F(Dispatch, EachWidgetOfTheNotebookReachesItsPageHandlerWithItsReason) {
  const TextsPageWidgets& tx = texts_page_widgets;
  const MethodPageWidgets& mp = method_page_widgets;
  const MeshPageWidgets& mesh = mesh_page_widgets;
  const LoadAreasPageWidgets& la = load_areas_page_widgets;
  const LoadStepsPageWidgets& ls = load_steps_page_widgets;
  const EvaluationPageWidgets& ev = evaluation_page_widgets;
  const OutputPageWidgets& op = output_page_widgets;
  const ListsPageWidgets& lp = lists_page_widgets;
  const LayerPageWidgets& lw = layer_page_widgets;
  const ProfilePageWidgets& pw = profile_page_widgets;
  const LoadStepPageWidgets& sw = load_step_page_widgets;
  const CellChoiceWidgets& cc = cell_choice_widgets;
  // First index the load step, second the load area, both counted from 1, so this is step 2, area
  // 7. The handle is kept in a variable because the table uses it three times: bare it reaches
  // handle_load_steps, with sel or chg it reaches nothing.
  const std::int32_t unload_rect = cc.rect_unload_toggles[2][7];
  const std::int32_t unload_circ = cc.circ_unload_toggles[10][50];
  // Two groups break the usual reasons: the short and long print buttons give 1 on select, and the
  // unloading toggles give 0 on their bare handle. Rows for numbered pages use high as well as low
  // indices, such as layers 1, 3 and 20, since a lookup that stops early would pass with the low
  // ones alone.
  expect_cases({
      {"notebook", input_notebook_widgets.input_notebook, "handle_input_tab_change",
       input_notebook_widgets.input_notebook},
      {"insert line", tx.insert_line_button, "insert_text_row", tx.insert_line_button},
      {"title typed", tx.project_title_entry, "read_text_entry_tracked", tx.project_title_entry},
      {"title entered", tx.project_title_entry + sel, "handle_project_title", tx.project_title_entry},
      {"description", tx.description_array + sel, "handle_general_text", tx.description_array},
      {"method chosen", mp.method_combo, "handle_method_settings", mp.method_combo, 1},
      {"method entered", mp.ground_elevation_entry + sel, "handle_method_settings", mp.ground_elevation_entry, 0},
      {"generate mesh", mesh.generate_mesh_button + sel, "handle_triangle_mesh", mesh.generate_mesh_button, 0},
      {"triangle cell", mesh.triangle_table + chg, "handle_triangle_mesh", mesh.triangle_table, 2},
      {"area tabs", la.load_area_tabs, "handle_input_tab_change", la.load_area_tabs},
      {"rectangle typed", la.rect_area_table, "handle_rect_load_areas", la.rect_area_table, 1},
      {"improvement button", la.rect_improvement_button + sel, "handle_rect_load_areas",
       la.rect_improvement_button, 0},
      {"circle cell", la.circ_area_table + chg, "handle_circ_load_areas", la.circ_area_table, 2},
      {"page Schritte", input_notebook_widgets.load_steps_page + sel, "update_input_widget_states",
       input_notebook_widgets.load_steps_page},
      {"step kinds", ls.load_step_table + sel, "handle_load_steps", ls.load_step_table, 0},
      {"insert step", ls.insert_load_step_button + sel, "handle_load_steps", ls.insert_load_step_button, 0},
      {"stiffness", ev.stiffness_combo, "handle_evaluation_settings", ev.stiffness_combo, 1},
      {"section y cell", ev.section_y_table + chg, "handle_evaluation_settings", ev.section_y_table, 2},
      {"delete isoline", ev.delete_isoline_button + sel, "handle_evaluation_settings", ev.delete_isoline_button, 0},
      {"Kurzausdruck", op.short_print_button + sel, "handle_output_options", op.short_print_button, 1},
      {"Langausdruck", op.long_print_button + sel, "handle_output_options", op.long_print_button, 1},
      {"content toggle", op.mesh_toggle, "handle_output_options", op.mesh_toggle, 1},
      {"groß toggle", op.sections_graphic_large_toggle, "handle_output_options", op.sections_graphic_large_toggle, 1},
      {"scale entered", op.isolines_graphic_scale_entry + sel, "handle_output_options",
       op.isolines_graphic_scale_entry, 0},
      {"layer names", lp.layer_names_table, "handle_lists_tab", lp.layer_names_table, 1},
      {"profile levels cell", lp.profile_levels_table + chg, "handle_lists_tab", lp.profile_levels_table, 2},
      {"delete profile", lp.delete_profile_button + sel, "handle_lists_tab", lp.delete_profile_button, 0},
      {"Start Berechnung", calculation_page_widgets.start_button, "handle_calculate_task",
       calculation_page_widgets.start_button},
      {"pause toggle", calculation_page_widgets.pause_toggle, "read_pause_toggle",
       calculation_page_widgets.pause_toggle},
      {"layer tabs", lw.layer_tab_box, "handle_input_tab_change", lw.layer_tab_box},
      {"layer 3 name", lw.layer_name_entry[3], "handle_layer_pages", lw.layer_name_entry[3], 1},
      {"layer 20 unloading cell", lw.unload_curve_table[20] + chg, "handle_layer_pages",
       lw.unload_curve_table[20], 2},
      {"layer 1 delete", lw.delete_layer_button[1] + sel, "handle_layer_pages", lw.delete_layer_button[1], 0},
      {"profile 50 level cell", pw.level_table[50] + chg, "handle_profile_pages", pw.level_table[50], 2},
      {"profile 2 copy levels", pw.copy_previous_levels_button[2] + sel, "handle_profile_pages",
       pw.copy_previous_levels_button[2], 0},
      {"step 10 circle unloading", sw.circ_unload_table[10] + chg, "handle_load_steps", sw.circ_unload_table[10], 2},
      {"step 1 loads", sw.rect_load_table[1] + sel, "handle_load_steps", sw.rect_load_table[1], 0},
      {"unloading cell chosen", unload_rect, "handle_load_steps", unload_rect, 0},
      {"unloading cell step 10 area 50", unload_circ, "handle_load_steps", unload_circ, 0},
      // identifiers the dispatch leaves alone
      {"insert step activate", ls.insert_load_step_button, ""},
      {"evaluation tabs select", ev.evaluation_tabs + sel, ""},
      {"unloading cell select", unload_rect + sel, ""},
      {"unloading cell change", unload_rect + chg, ""},
      {"mesh button activate", mesh.generate_mesh_button, ""},
  });
}

// An unguarded comparison would take identifier 0 for the first widget whose handle is still 0 and
// run its routine.
TEST_F(Dispatch, AWidgetNotBuiltMatchesNothing) {
  // A widget not built has the handle 0: its select and change
  // identifiers, and the identifier 0 itself, name nothing.
  EXPECT_FALSE(find_dispatch_call(0 + select_id_offset));
  EXPECT_FALSE(find_dispatch_call(0 + change_id_offset));
  // The same identifier does find a call once the window reports state 1, as the window callback
  // test shows.
  EXPECT_FALSE(find_dispatch_call(master_window_event));  // action state 0: no layout
  // As an argument, -1 stands for a press in the editor's frame; as an identifier it must find
  // nothing.
  EXPECT_FALSE(find_dispatch_call(-1));
  EXPECT_FALSE(find_dispatch_call(0));
}

// Tree entries are made at run time, so they are searched in lists that start at index 1 and end
// at a count. The argument is the index found: with two headings, 40002 sits in slot 2 and gives
// show_report_chapter with 2.
TEST_F(Dispatch, TheTreesMatchOnlyTheEntriesTheyShow) {
  // The count is the limit, not the content of the slots: slot 3 is filled below and must still be
  // passed over.
  program_state.heading_count = 2;
  program_state.heading_entries[1] = 40001;
  program_state.heading_entries[2] = 40002;
  program_state.heading_entries[3] = 40003;  // left from a longer report
  // One shown entry, so 40011 gives index 1 and 40012 in slot 2 is ignored.
  recent_task_list.recent_panel_entry_count = 1;
  recent_task_list.recent_panel_entries[1] = 40011;
  recent_task_list.recent_panel_entries[2] = 40012;
  // The panel and the window keep separate lists and lead to separate routines. Both routines get
  // 0 from their full-path toggle, so an index from 1 upwards can't be confused with it.
  recent_task_list.recent_dialog_entry_count = 2;
  recent_task_list.recent_dialog_entries[2] = 40022;
  expect_cases({
      {"chapter 2", 40002, "show_report_chapter", 2},
      {"old chapter 3", 40003, ""},
      {"panel entry 1", 40011, "handle_recent_task_tree", 1},
      {"panel entry 2 not shown", 40012, ""},
      {"window entry 2", 40022, "handle_recent_task_dialog", 2},
  });
}

// The window callbacks act only on the state they report.
TEST_F(Dispatch, WindowCallbacksActOnTheirState) {
  // The master window has no callback of its own in this test until it is defined here; the two
  // posts then queue state 1 ahead of state 0.
  const std::int32_t master = main_window_widgets.master_window;
  GMDEFINECALLBACK(master, master_window_event);
  GMPOSTCALLBACK(master, 1);
  GMPOSTCALLBACK(master, 0);
  // Takes the first post, state 1. The lookup depends on the callback taken last, so it has to
  // follow before the next GMACTION.
  EXPECT_EQ(GMACTION(program_state.current_action), master_window_event);
  // Kept in a variable so that the action can be checked after asserting that there is one.
  const std::optional<DispatchCall> layout = find_dispatch_call(master_window_event);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->action, "relayout_main_window");
  // Takes the second post. The identifier is unchanged, but the state is now 0, so the lookup
  // below finds no layout to do.
  EXPECT_EQ(GMACTION(program_state.current_action), master_window_event);
  EXPECT_FALSE(find_dispatch_call(master_window_event));

  // The editor's window: its close box acts as "abbrechen"; a declined
  // question puts the window back on the screen.
  const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
  GMDRAWWINDOW(ge.edit_window);
  // Any value that leaving the editor would change serves to show that it was not left; the check
  // after the dispatch expects this 1 again.
  program_state.view_mode = 1;
  // Given before the dispatch, because the question comes up while dispatch_callback is still
  // running.
  program.responder.answer(answer_no);
  ASSERT_TRUE(gui::close_window(ge.edit_window));
  // Fetches the callback that closing the window has posted.
  const std::int32_t id = GMACTION(program_state.current_action);
  const std::optional<DispatchCall> closed = find_dispatch_call(id);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->action, "handle_graphic_edit_event");
  // The handler sees the same argument as for a click on "abbrechen", so both ways out pass
  // through the same question.
  EXPECT_EQ(closed->argument, ge.edit_cancel_button);
  // Here the call is really carried out, unlike in the tables, since the outcome of the declined
  // question is what counts.
  dispatch_callback(id);
  EXPECT_EQ(program_state.view_mode, 1);
  EXPECT_TRUE(gui::find_widget(ge.edit_window)->visible);
}

// The drawing frame doesn't pass its handle: press, move and release arrive as select, hover and
// activate and become -1, -2 and -3, values that can't clash with a handle. The zoom icons bypass
// the editor's event handler and go straight to the zoom routines.
TEST_F(Dispatch, TheEditorsWidgetsReachTheirRoutines) {
  const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
  expect_cases({
      {"page combo chosen", ge.edit_page_combo, "handle_graphic_edit_event", ge.edit_page_combo},
      {"sub-page combo selected", ge.edit_subpage_combo + sel, "handle_graphic_edit_event", ge.edit_subpage_combo},
      {"entry 3", ge.edit_value_entry[3], "handle_graphic_edit_event", ge.edit_value_entry[3]},
      {"insert icon", ge.edit_insert_icon + sel, "handle_graphic_edit_event", ge.edit_insert_icon},
      {"zoom in", ge.edit_zoom_in_icon + sel, "set_zoom", ge.edit_zoom_in_icon},
      {"fit", ge.edit_fit_icon + sel, "reset_zoom_and_redraw", ge.edit_fit_icon},
      {"abbrechen", ge.edit_cancel_button + sel, "handle_graphic_edit_event", ge.edit_cancel_button},
      {"OK", ge.edit_ok_button + sel, "handle_graphic_edit_event", ge.edit_ok_button},
      {"pressed", ge.edit_frame + sel, "handle_graphic_edit_event", -1},
      {"moved", ge.edit_frame + hov, "handle_graphic_edit_event", -2},
      {"released", ge.edit_frame, "handle_graphic_edit_event", -3},
  });
}

// Two clicks are queued before the loop starts. The first one asks for the end, and the loop must
// return without taking the second.
TEST_F(Dispatch, BeendenEndsTheLoopThroughTheProgramEnd) {
  transfer_fixture::load_example_task();
  ASSERT_TRUE(gui::click(main_menu_widgets.exit_entry));
  ASSERT_TRUE(gui::click(toolbar_widgets.about_button));  // never reached
  run_event_loop();
  EXPECT_TRUE(program_end_requested());
  EXPECT_EQ(requested_exit_status(), ExitStatus::ok);
  // Separates the two ways the loop can return: had it run until the queue was empty, the about
  // click would be gone and its window visible.
  EXPECT_FALSE(gui::pending_callbacks().empty());
  EXPECT_FALSE(gui::find_widget(about_box_widgets.about_dialog)->visible);
}

// Runs the toggle through the real loop and compares the stored value with the widget: switched on
// is kept as 1, anything else as 2, never as 0.
TEST_F(Dispatch, ThePauseToggleIsKeptAsOneOrTwo) {
  const std::int32_t toggle = calculation_page_widgets.pause_toggle;
  std::vector<std::int32_t> kept;
  // Two clicks visit both positions, whichever one the toggle starts in.
  for (int click = 0; click < 2; ++click) {
    ASSERT_TRUE(gui::click(toggle));
    run_event_loop();  // ends on the empty queue
    std::int32_t on = 0;
    GMENQTOGGLESWITCH(toggle, on);
    // The expected value comes from the widget's own state, so the test needs no assumption about
    // the starting position.
    EXPECT_EQ(program_state.pause_after_graphics, on == 1 ? 1 : 2);
    kept.push_back(program_state.pause_after_graphics);
  }
  // The values must be 1 and 2 in either order. Without this check, a toggle that ignored clicks
  // would satisfy the comparison in the loop both times.
  EXPECT_NE(kept[0], kept[1]);
}

}  // namespace
