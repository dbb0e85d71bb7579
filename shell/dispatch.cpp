/*
 * Translates the identifier of a user-interface callback into the action that answers it. A table,
 * built once, pairs widget handles plus an offset for the kind of callback with a function, a
 * reason and sometimes a fixed argument. A lookup goes through the table from the front and
 * returns the first entry that fits, without running it. The table holds the addresses of handles,
 * counts and arguments, not their values, so that each lookup sees what they hold at that moment.
 * Short adapter functions give actions of different shapes the one two-parameter form that the
 * table takes.
 */
#include "shell/dispatch.h"

#include <algorithm>
#include <initializer_list>

#include "common/fixed_text.h"
#include "common/grid_clipboard.h"
#include "common/grid_rows.h"
#include "common/help_texts.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/rtf_launch.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor.h"
#include "export/export_dialog_handler.h"
#include "forms/about_box_widgets.h"
#include "forms/cell_choice_widgets.h"
#include "forms/es_e_converter_widgets.h"
#include "forms/export_dialog_widgets.h"
#include "forms/font_dialog_widgets.h"
#include "forms/footer_window_widgets.h"
#include "forms/grid_step_dialog_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/parallel_shift_dialog_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/recent_tasks_dialog_widgets.h"
#include "forms/recent_tasks_panel_widgets.h"
#include "forms/results_window_widgets.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "input/pages/page_frame.h"
#include "input/pages/evaluation_page_handler.h"
#include "input/pages/input_tab_change.h"
#include "input/pages/layer_profile_pages.h"
#include "input/pages/lists_page_handler.h"
#include "input/pages/load_area_pages.h"
#include "input/pages/load_step_pages.h"
#include "input/pages/method_mesh_pages.h"
#include "input/pages/output_page_handler.h"
#include "input/pages/small_dialog_handlers.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "kit/gui/gui_kit.h"
#include "pictures/current_picture.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/zoom.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_layout.h"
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
#include "shell/shell_actions.h"
#include "shell/side_window.h"
#include "shell/widget_fonts.h"
#include "task/dialog_adapters.h"
#include "task/input_check.h"
#include "task/recent_tasks.h"
#include "task/task_commands.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_paths.h"

namespace {

using Handles = std::span<const std::int32_t>;

// An identifier is a widget's handle plus one of these offsets; with activate it is the handle
// itself. A widget with handle 120 therefore reports 120 when activated and 120 + select when
// selected. The sums must not meet: if one widget's handle plus an offset equalled another's
// identifier, the earlier entry of the table would answer for both.
constexpr std::int32_t activate = 0;
constexpr std::int32_t select = select_id_offset;
constexpr std::int32_t hover = hover_id_offset;
constexpr std::int32_t change = change_id_offset;

// Identifiers that belong to no widget handle.
constexpr std::int32_t key_tab = key_event_base + 9;
// Key identifiers go through the table like handles, with the offset activate, which adds nothing.
// They must be variables with a lasting address, since the entries keep a view of them.
constexpr std::int32_t key_copy = key_event_base + 3;
constexpr std::int32_t key_paste = key_event_base + 22;
constexpr std::int32_t key_footer = key_event_base + 6;
// The two windows report under fixed event numbers instead of their handles, and these numbers
// stand in the table in place of a handle.
constexpr std::int32_t master_window_id = master_window_event;
constexpr std::int32_t results_window_id = results_window_event;

// Fixed arguments.
constexpr std::int32_t argument_0 = 0;
// These exist as named constants because an entry stores a pointer to its argument and reads it at
// each lookup; a literal would have no address that outlives the building of the table. The
// negative ones cannot be mistaken for a widget, as handles are positive.
constexpr std::int32_t argument_1 = 1;
constexpr std::int32_t argument_2 = 2;
constexpr std::int32_t argument_minus_1 = -1;
constexpr std::int32_t argument_minus_2 = -2;
constexpr std::int32_t argument_minus_3 = -3;

// A view of the variable itself, not a copy of its value: a handle that is filled or changed after
// the table was built is still found. The variable must therefore live as long as the table; a
// local or temporary one would leave the entry pointing at nothing.
Handles one(const std::int32_t& handle) { return Handles(&handle, 1); }

// Elements 1..n of a per-page table.
template <std::size_t N>
Handles pages(const Table<std::int32_t, N>& table) {
  // Slot 0 is left out because pages count from 1, so element i of the view is slot i + 1 of the
  // table. The lookup adds the 1 again where an entry asks for the number instead of the handle.
  return Handles(table).subspan(1);
}


// A reference, so that copy, cut and paste from the menu and the keys all work on the one pair of
// column and row counts kept with the edit buttons.
CellExtent& clipboard_extent() { return edit_button_state.clipboard_extent; }

// ---- the actions that are more than a call ----

void show_window(std::int32_t& window, std::int32_t&) { GMDRAWWINDOW(window); }
// The window comes from the entry's fixed argument. Without one, the function would be handed the
// handle of the button that was pressed and would try to remove that.
void hide_window(std::int32_t& window, std::int32_t&) { GMREMOVEWINDOW(window); }

void copy_to_clipboard(std::int32_t&, std::int32_t&) {
  copy_selection(clipboard_extent().columns, clipboard_extent().rows);
}
// The counts are those of the shared clipboard extent, the same two that copy and cut are given.
void paste_from_clipboard(std::int32_t&, std::int32_t&) {
  paste_selection(clipboard_extent().columns, clipboard_extent().rows);
}
void cut_to_clipboard(std::int32_t&, std::int32_t&) {
  cut_selection(clipboard_extent().columns, clipboard_extent().rows);
}

// The list is read again at each opening, and before the trees are filled, so that they show the
// list as it stands now and not as it was when the window was last open.
void show_recent_tasks_window(std::int32_t&, std::int32_t&) {
  GMDRAWWINDOW(recent_tasks_dialog_widgets.dialog);
  read_recent_task_list();
  fill_recent_task_trees(2);
}

// Placed first and drawn second, so that the window comes up where it belongs beside the main
// window.
void show_results_window(std::int32_t&, std::int32_t&) {
  place_side_window(results_window_widgets.results_window);
  GMDRAWWINDOW(results_window_widgets.results_window);
}

// The check is given the results window with its text and its tree, so it needs no knowledge of
// which window shows its findings. Menu and toolbar both lead here.
void check_input(std::int32_t&, std::int32_t&) {
  const ResultsWindowWidgets& w = results_window_widgets;
  test_input_data(w.results_window, w.report_text, w.section_tree);
}

void show_rtf_call_dialog(std::int32_t&, std::int32_t&) {
  show_input_help("[HELP RtfAufruf]");
  GMDRAWWINDOW(rtf_call_dialog_widgets.dialog);
}

// Header and footer share one help topic; only the template that is opened differs.
void edit_report_header(std::int32_t&, std::int32_t&) {
  show_input_help("[HELP KopfFuss]");
  edit_report_header_template();
}
void edit_report_footer(std::int32_t&, std::int32_t&) {
  show_input_help("[HELP KopfFuss]");
  edit_report_footer_template();
}

// The handler is called once more with 0 after the window is drawn. As 0 is no widget's handle, it
// can tell this call from those of the dialog's own widgets, which pass their handles. The value
// sits in a local variable because the handler takes it by reference.
void show_font_dialog(std::int32_t&, std::int32_t&) {
  GMDRAWWINDOW(font_dialog_widgets.font_dialog);
  std::int32_t prepare = 0;
  handle_font_dialog(prepare);
}

// Step is +1 for larger and -1 for smaller. The new font goes to the widgets first, then the texts
// page is set as the chosen one, and the redraw of the whole master window comes last so that it
// shows both.
void step_font_size(std::int32_t step) {
  apply_font_to_widgets(graphics_window_widgets.graphics_panel, step);
  GMSETWIDGETSTATUS(input_notebook_widgets.texts_page, status_chosen);
  GMDRAWWIDGET(main_window_widgets.master_window);
}

// The row is inserted first; the handler that also answers typing in the array then runs with
// undo_suppressed set, so that this follow-up call is not treated like an edit by the user. The
// flag must return to 0 afterwards, or later edits would run suppressed as well. 80 is the length
// of a description line.
void insert_description_line(std::int32_t&, std::int32_t&) {
  insert_text_row(texts_page_widgets.description_array, project_texts.description_lines, 80);
  undo_buffer.undo_suppressed = 1;
  handle_general_text();
  undo_buffer.undo_suppressed = 0;
}
// The counterpart of the insertion, with the same bracket around the handler: the flag covers the
// follow-up call and not the deletion itself.
void delete_description_line(std::int32_t&, std::int32_t&) {
  delete_text_row(texts_page_widgets.description_array, project_texts.description_lines, 80);
  undo_buffer.undo_suppressed = 1;
  handle_general_text();
  undo_buffer.undo_suppressed = 0;
}

// The extra value that the current callback carries. Its meaning depends on the sender: from a tab
// box it is taken as the page number, from a window as the kind of event, where the table uses 1
// for a new layout and 2 for the close box. It belongs to the callback being handled, so it has to
// be asked for during that callback.
std::int32_t action_state_value() {
  ActionStateRecord state;
  GMENQACTIONSTATE(state);
  return state.value;
}

// The page number must be stored before the tab change is handled, since that handler takes no
// argument and can learn the page only from the program state.
void choose_layer_page(std::int32_t&, std::int32_t&) {
  program_state.current_layer_page = action_state_value();
  handle_input_tab_change();
}
// The same for the profiles' tab box, with its own page number, so that layers and profiles each
// keep the page last chosen.
void choose_profile_page(std::int32_t&, std::int32_t&) {
  program_state.current_profile_page = action_state_value();
  handle_input_tab_change();
}

// The order matters: the layout sets the sizes, the picture is drawn again for them, and then the
// window is drawn. The settings are saved last, at each such event, when the layout is finished.
void lay_out_master_window(std::int32_t&, std::int32_t&) {
  relayout_main_window();
  redraw_current_picture();
  GMDRAWWIDGET(main_window_widgets.master_window);
  save_settings();
}

// Kind selects the layout and w1 to w4 are the widgets it places; 0 stands for a place not used.
// The handles are taken by value, so whatever the layout routine does to its arguments reaches
// these copies and not the widget records.
void lay_out(std::int32_t kind, std::int32_t window, std::int32_t w1, std::int32_t w2 = 0,
             std::int32_t w3 = 0, std::int32_t w4 = 0) {
  // Two places that no caller here uses; they are variables because the layout routine is given
  // them in the same way as the others.
  std::int32_t w5 = 0;
  std::int32_t w6 = 0;
  layout_main_window(kind, window, w1, w2, w3, w4, w5, w6);
}

// Runs at each event of the results window, whatever value the event carries: its entry sets no
// condition on the state.
void lay_out_results_window(std::int32_t&, std::int32_t&) {
  const ResultsWindowWidgets& w = results_window_widgets;
  lay_out(7, w.results_window, w.report_text, w.section_tree);
}

void lay_out_recent_tasks_window(std::int32_t&, std::int32_t&) {
  lay_out(22, recent_tasks_dialog_widgets.dialog, recent_tasks_dialog_widgets.task_tree);
}

// k: the number of the heading chosen in the chapter tree. The work copy is
// loaded again each time; the jump to the end first puts the heading at
// the top of the view.
void show_report_chapter(std::int32_t& k, std::int32_t&) {
  // A copy of the handle is enough here, since the viewer is only addressed and its handle not
  // changed.
  const std::int32_t viewer = results_window_widgets.report_text;
  GMGETTEXTFROMFILE(viewer, task_paths.work_report_path.trimmed());
  GMSETSELECTEDTEXTRANGE(viewer, 2000000, 2000000);
  // No range check stands here because k comes from the lookup, which searches only the entries in
  // use: with 5 headings k is between 1 and 5. Slot 0 of the positions is never asked for. Another
  // caller would have to keep k in that range itself.
  const std::int32_t position = program_state.heading_positions[static_cast<std::size_t>(k)];
  GMSETSELECTEDTEXTRANGE(viewer, position, position);
}

// k is the number of the chosen list entry, counted from 1. The toggle for full paths uses the
// same function with the fixed argument 0, which no list entry can have.
void open_recent_from_tree(std::int32_t& k, std::int32_t&) { handle_recent_task_tree(k); }
void open_recent_from_dialog(std::int32_t& k, std::int32_t&) { handle_recent_task_dialog(k); }

// The editor's handler takes widget handles and event codes through the same parameter. -99 is one
// of the codes, sent after the layout so that the handler finds the window in its new size.
void lay_out_graphic_editor(std::int32_t&, std::int32_t&) {
  layout_graphic_edit_window(true);
  std::int32_t resized = -99;
  handle_graphic_edit_event(resized);
}

void graphic_edit_event(std::int32_t& event, std::int32_t&) { handle_graphic_edit_event(event); }

// "abbrechen" and "OK": once the editor has closed, the pictures go back
// beside the input pages unzoomed; a declined "abbrechen" keeps the zoom.
void close_graphic_editor(std::int32_t& button, std::int32_t&) {
  // The handler decides whether the editor closes, so view_mode may be tested only after it has
  // run: 0 means closed, 1 means the user stayed.
  handle_graphic_edit_event(button);
  if (program_state.view_mode == 0) reset_closed_editor_zoom();
}

// The window's close box acts as "abbrechen", without the zoom reset; the
// box has taken the window away, so a declined question shows it again.
void close_graphic_editor_window(std::int32_t& button, std::int32_t&) {
  // The entry passes the handle of the cancel button as a fixed argument, so that the handler
  // follows the same path as for a press of that button, including its question.
  handle_graphic_edit_event(button);
  if (program_state.view_mode == 1) GMDRAWWINDOW(graphic_edit_dialog_widgets.edit_window);
}

// The markers come last because the redraw replaces the picture under them; drawn before it, they
// would be lost.
void zoom_editor(std::int32_t step) {
  set_zoom(step);
  redraw_current_picture();
  draw_picked_point_markers();
}

// Event is one of three codes from the entries of the frame: -1 for select, -2 for hover and -3
// for activate. The help topic is set for all three.
void editor_frame_event(std::int32_t& event, std::int32_t&) {
  show_input_help("[HELP GraphBe]");
  handle_graphic_edit_event(event);
}

// The entry receives the current grid step before the window is drawn, so that the dialog opens
// with the value in force and not with what was typed there last.
void show_grid_step_dialog(std::int32_t&, std::int32_t&) {
  GMSETVALUESETTING_REAL(grid_step_dialog_widgets.grid_step_entry, world_mapping.grid_step);
  GMDRAWWINDOW(grid_step_dialog_widgets.grid_step_dialog);
}

// The order of the entries counts, since the lookup takes the first that fits. Everything stored
// must outlive this function: the references below lead to global widget records, and the local
// helpers are used only while the table is built.
std::vector<DispatchEntry> build_entries() {
  std::vector<DispatchEntry> e;
  // Covers the entries without a condition on the state and without a count; those few are pushed
  // directly below. When no argument is given, the action receives the handle of the widget that
  // reported.
  auto add = [&e](Handles handles, std::int32_t offset, std::int32_t reason, std::string_view action,
                  DispatchRun run, const std::int32_t* argument = nullptr) {
    e.push_back({.handles = handles, .offset = offset, .reason = reason, .action = action,
                 .run = run, .argument = argument});
  };
  // Each widget of the list with the same action and reason.
  auto add_each = [&add](std::initializer_list<const std::int32_t*> widgets, std::int32_t offset,
                         std::int32_t reason, std::string_view action, DispatchRun run,
                         const std::int32_t* argument = nullptr) {
    // The list holds pointers so that the view can be made of the global variable behind each one.
    // A list of plain values would give views of copies that vanish at the end of the call.
    for (const std::int32_t* w : widgets) add(one(*w), offset, reason, action, run, argument);
  };
  // activate 1, select 0
  auto add_input = [&add_each](std::initializer_list<const std::int32_t*> widgets, std::string_view action,
                               DispatchRun run) {
    // The same function answers both callbacks and tells them apart by the reason: 1 for a
    // confirmed input, 0 for a widget that was merely selected.
    add_each(widgets, activate, 1, action, run);
    add_each(widgets, select, 0, action, run);
  };
  // activate 1, select 0, change 2
  auto add_table = [&add_input, &add_each](std::initializer_list<const std::int32_t*> tables,
                                           std::string_view action, DispatchRun run) {
    // Tables also report a change, which reaches the same function with reason 2. A table thus
    // takes three entries where a plain field takes two.
    add_input(tables, action, run);
    add_each(tables, change, 2, action, run);
  };

  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& t = toolbar_widgets;
  const MainWindowWidgets& mw = main_window_widgets;

  // Keys
  add(one(key_tab), activate, no_reason, "track_active_cell", [](std::int32_t&, std::int32_t&) { track_active_cell(); });
  // Key and menu entry share this function, while the toolbar's copy button has functions of its
  // own for click and hover.
  add(one(key_copy), activate, no_reason, "copy_selection", copy_to_clipboard);
  add(one(key_paste), activate, no_reason, "paste_selection", paste_from_clipboard);
  add(one(key_footer), activate, no_reason, "show_window", show_window, &footer_window_widgets.footer_window);

  // Menus, toolbars and side frames
  add_each({&m.new_task_entry, &t.new_task_button}, activate, no_reason, "handle_new_task",
           [](std::int32_t&, std::int32_t&) { handle_new_task(); });
  // The fixed 0 is needed, as otherwise the button's handle would arrive as the mode. The command
  // line calls the same handler with 1 to open a named task without the browser.
  add_each({&m.open_task_entry, &t.open_task_button}, activate, no_reason, "handle_open_task",
           [](std::int32_t& mode, std::int32_t&) { handle_open_task(mode); }, &argument_0);
  add_each({&m.recent_tasks_entry, &t.recent_tasks_button}, activate, no_reason, "show_recent_tasks_window",
           show_recent_tasks_window);
  add_each({&m.calculate_entry, &t.calculate_button}, activate, no_reason, "handle_calculate_task",
           [](std::int32_t&, std::int32_t&) { handle_calculate_task(); });
  add_each({&m.delete_task_entry, &t.delete_task_button}, activate, no_reason, "handle_delete_task",
           [](std::int32_t&, std::int32_t&) { handle_delete_task(); });
  add_each({&m.save_entry, &t.save_button}, activate, no_reason, "handle_save_task",
           [](std::int32_t&, std::int32_t&) { handle_save_task(); });
  add_each({&m.save_as_entry, &t.save_as_button}, activate, no_reason, "handle_save_task_as",
           [](std::int32_t&, std::int32_t&) { handle_save_task_as(); });
  // One function both opens and serves the export dialog: menu and toolbar pass 0, the dialog's
  // own widgets pass their handles through the entries further down.
  const DispatchRun export_dialog = [](std::int32_t& event, std::int32_t&) { handle_export_dialog(event); };
  add(one(m.export_entry), activate, no_reason, "handle_export_dialog", export_dialog, &argument_0);
  // This button answers to its select callback and the menu entry to activate, so the two need
  // separate entries. The toolbar buttons that share an entry with the menu above answer to
  // activate.
  add(one(t.export_button), select, no_reason, "handle_export_dialog", export_dialog, &argument_0);
  add(one(m.show_report_entry), activate, no_reason, "show_results_window", show_results_window);
  add(one(t.results_button), select, no_reason, "press_results_button",
      [](std::int32_t&, std::int32_t&) { press_results_button(); });
  const DispatchRun print_report = [](std::int32_t&, std::int32_t&) { handle_print_report(); };
  add(one(m.print_report_entry), activate, no_reason, "handle_print_report", print_report);
  add(one(t.print_button), select, no_reason, "handle_print_report", print_report);
  add(one(t.word_button), select, no_reason, "handle_show_report",
      [](std::int32_t&, std::int32_t&) { handle_show_report(); });
  // Leaving by the menu always asks for the status ok; a batch run that ends the program passes
  // the status of its calculation instead.
  add(one(m.exit_entry), activate, no_reason, "request_program_end",
      [](std::int32_t&, std::int32_t&) { request_program_end(ExitStatus::ok); });
  add_each({&m.undo_entry, &t.undo_button}, activate, no_reason, "undo_last_change",
           [](std::int32_t&, std::int32_t&) { undo_last_change(); });
  add(one(m.copy_entry), activate, no_reason, "copy_selection", copy_to_clipboard);
  add(one(m.paste_entry), activate, no_reason, "paste_selection", paste_from_clipboard);
  add(one(m.clear_entry), activate, no_reason, "clear_selected_cells",
      [](std::int32_t&, std::int32_t&) { clear_selected_cells(); });
  add(one(m.cut_entry), activate, no_reason, "cut_selection", cut_to_clipboard);
  add(one(t.copy_button), select, no_reason, "click_copy_button", [](std::int32_t&, std::int32_t&) { click_copy_button(); });
  // Copy, clear and cut have a second entry for hover, with another function; paste has none.
  add(one(t.copy_button), hover, no_reason, "hover_copy_button", [](std::int32_t&, std::int32_t&) { hover_copy_button(); });
  add(one(t.paste_button), select, no_reason, "click_paste_button", [](std::int32_t&, std::int32_t&) { click_paste_button(); });
  add(one(t.clear_button), select, no_reason, "click_clear_button", [](std::int32_t&, std::int32_t&) { click_clear_button(); });
  add(one(t.clear_button), hover, no_reason, "hover_clear_button", [](std::int32_t&, std::int32_t&) { hover_clear_button(); });
  add(one(t.cut_button), select, no_reason, "click_cut_button", [](std::int32_t&, std::int32_t&) { click_cut_button(); });
  add(one(t.cut_button), hover, no_reason, "hover_cut_button", [](std::int32_t&, std::int32_t&) { hover_cut_button(); });
  // The address of the handle, not the handle: show_window receives whatever the record holds when
  // the entry is found.
  const std::int32_t* shift_dialog = &parallel_shift_dialog_widgets.shift_dialog;
  add(one(m.parallel_shift_entry), activate, no_reason, "show_window", show_window, shift_dialog);
  add(one(t.parallel_shift_button), select, no_reason, "show_window", show_window, shift_dialog);
  const DispatchRun open_editor = [](std::int32_t&, std::int32_t&) { open_graphic_editor(); };
  add(one(m.edit_graphic_entry), activate, no_reason, "open_graphic_editor", open_editor);
  // A click on the picture frame of the main window opens the editor just as the toolbar button
  // does.
  add_each({&t.edit_graphic_button, &mw.geometry_frame}, select, no_reason, "open_graphic_editor", open_editor);
  add(one(m.check_input_entry), activate, no_reason, "test_input_data", check_input);
  add(one(t.check_button), select, no_reason, "test_input_data", check_input);
  add(one(t.converter_button), select, no_reason, "show_window", show_window, &es_e_converter_widgets.dialog);
  add(one(m.rtf_call_entry), activate, no_reason, "show_rtf_call_dialog", show_rtf_call_dialog);
  add(one(m.font_size_entry), activate, no_reason, "show_window", show_window,
      &font_size_dialog_widgets.font_size_dialog);
  add(one(m.header_entry), activate, no_reason, "edit_report_header_template", edit_report_header);
  add(one(t.header_button), select, no_reason, "edit_report_header_template", edit_report_header);
  add(one(m.footer_entry), activate, no_reason, "edit_report_footer_template", edit_report_footer);
  add(one(t.footer_button), select, no_reason, "edit_report_footer_template", edit_report_footer);
  add(one(t.font_button), select, no_reason, "handle_font_dialog", show_font_dialog);
  add(one(t.font_larger_button), select, no_reason, "apply_font_to_widgets",
      [](std::int32_t&, std::int32_t&) { step_font_size(1); });
  add(one(t.font_smaller_button), select, no_reason, "apply_font_to_widgets",
      [](std::int32_t&, std::int32_t&) { step_font_size(-1); });
  // The switch alone does not change what is on the screen, so the picture is drawn again at once.
  add(one(t.layer_colours_button), select, no_reason, "toggle_colour_scheme", [](std::int32_t&, std::int32_t&) {
    toggle_colour_scheme();
    redraw_current_picture();
  });
  const DispatchRun documentation = [](std::int32_t&, std::int32_t&) { open_documentation("vaxo"); };
  add(one(m.program_help_entry), activate, no_reason, "open_documentation", documentation);
  add(one(t.documentation_button), select, no_reason, "open_documentation", documentation);
  const std::int32_t* about = &about_box_widgets.about_dialog;
  add(one(m.about_entry), activate, no_reason, "show_window", show_window, about);
  add(one(t.about_button), select, no_reason, "show_window", show_window, about);

  // The input notebook
  const DispatchRun tab_change = [](std::int32_t&, std::int32_t&) { handle_input_tab_change(); };
  // The notebook and the tab boxes inside its pages share this function. The tab boxes of layers
  // and profiles are the exception, since their page number has to be stored first.
  add(one(input_notebook_widgets.input_notebook), activate, no_reason, "handle_input_tab_change", tab_change);
  const TextsPageWidgets& tx = texts_page_widgets;
  // The action is a name that goes out with the result; the lookup does not compare it. It may
  // therefore differ from the function that runs, as here, where the function does more than
  // insert the row.
  add(one(tx.insert_line_button), activate, no_reason, "insert_text_row", insert_description_line);
  add(one(tx.delete_line_button), activate, no_reason, "delete_text_row", delete_description_line);
  // Activating the entry reads the title and keeps track of the change; selecting it, in the next
  // entry, goes to a different function.
  add(one(tx.project_title_entry), activate, no_reason, "read_text_entry_tracked",
      [](std::int32_t& entry, std::int32_t&) { read_text_entry_tracked(entry, project_texts.project_title, record_changes); });
  add(one(tx.project_title_entry), select, no_reason, "handle_project_title",
      [](std::int32_t&, std::int32_t&) { handle_project_title(); });
  add_each({&tx.description_array}, activate, no_reason, "handle_general_text",
           [](std::int32_t&, std::int32_t&) { handle_general_text(); });
  add_each({&tx.description_array}, select, no_reason, "handle_general_text",
           [](std::int32_t&, std::int32_t&) { handle_general_text(); });
  const MethodPageWidgets& mp = method_page_widgets;
  add_input({&mp.code_combo, &mp.method_combo, &mp.improvement_combo, &mp.improvement_text_entry,
             &mp.stress_ratio_entry, &mp.strip_width_entry, &mp.z_mode_combo, &mp.ground_elevation_entry},
            "handle_method_settings", handle_method_settings);
  const MeshPageWidgets& mesh = mesh_page_widgets;
  // Buttons act on select and pass reason 0. The handler tells them from fields and from one
  // another by the handle it receives.
  add_each({&mesh.generate_mesh_button, &mesh.insert_triangle_button, &mesh.delete_triangle_button}, select, 0,
           "handle_triangle_mesh", handle_triangle_mesh);
  add_table({&mesh.triangle_table}, "handle_triangle_mesh", handle_triangle_mesh);
  const LoadAreasPageWidgets& la = load_areas_page_widgets;
  add(one(la.load_area_tabs), activate, no_reason, "handle_input_tab_change", tab_change);
  add_table({&la.rect_area_table}, "handle_rect_load_areas", handle_rect_load_areas);
  add_each({&la.insert_rect_area_button, &la.delete_rect_area_button, &la.rect_improvement_button}, select, 0,
           "handle_rect_load_areas", handle_rect_load_areas);
  add_table({&la.circ_area_table}, "handle_circ_load_areas", handle_circ_load_areas);
  add_each({&la.insert_circ_area_button, &la.delete_circ_area_button, &la.circ_improvement_button}, select, 0,
           "handle_circ_load_areas", handle_circ_load_areas);
  // Mode 6 selects none of the routine's parts.
  add(one(input_notebook_widgets.load_steps_page), select, no_reason, "update_input_widget_states",
      [](std::int32_t&, std::int32_t&) {
        std::int32_t mode = 6;
        update_input_widget_states(mode);
      });
  const LoadStepsPageWidgets& ls = load_steps_page_widgets;
  add(one(ls.load_step_tabs), activate, no_reason, "handle_input_tab_change", tab_change);
  add_table({&ls.load_step_table}, "handle_load_steps", handle_load_steps);
  add_each({&ls.insert_load_step_button, &ls.delete_load_step_button}, select, 0, "handle_load_steps",
           handle_load_steps);
  const EvaluationPageWidgets& ev = evaluation_page_widgets;
  add(one(ev.evaluation_tabs), activate, no_reason, "handle_input_tab_change", tab_change);
  add_table({&ev.point_table, &ev.isoline_table, &ev.section_x_table, &ev.section_y_table},
            "handle_evaluation_settings", handle_evaluation_settings);
  add_input({&ev.stiffness_combo}, "handle_evaluation_settings", handle_evaluation_settings);
  add_each({&ev.insert_point_button, &ev.delete_point_button, &ev.insert_isoline_button,
            &ev.delete_isoline_button, &ev.insert_section_x_button, &ev.delete_section_x_button,
            &ev.insert_section_y_button, &ev.delete_section_y_button},
           select, 0, "handle_evaluation_settings", handle_evaluation_settings);
  const OutputPageWidgets& op = output_page_widgets;
  // These toggles answer only to activate, with reason 1. The fields and toggles in the entry
  // after them report select as well.
  add_each({&op.layer_values_toggle, &op.profiles_toggle, &op.mesh_toggle, &op.load_areas_toggle,
            &op.improvement_toggle, &op.load_steps_toggle, &op.evaluation_toggle, &op.method_toggle,
            &op.moduli_toggle, &op.grid_settlements_toggle, &op.characteristic_settlements_toggle,
            &op.calc_point_settlements_toggle, &op.mean_settlements_toggle, &op.colour_toggle,
            &op.mesh_graphic_toggle, &op.mesh_graphic_large_toggle, &op.areas_graphic_toggle,
            &op.areas_graphic_large_toggle, &op.evaluation_graphic_toggle, &op.evaluation_graphic_large_toggle,
            &op.point_curves_graphic_toggle, &op.point_curves_graphic_large_toggle, &op.isolines_graphic_toggle,
            &op.isolines_graphic_large_toggle, &op.sections_graphic_toggle, &op.sections_graphic_large_toggle},
           activate, 1, "handle_output_options", handle_output_options);
  add_input({&op.input_summary_toggle, &op.results_summary_toggle, &op.mesh_graphic_scale_entry,
             &op.areas_graphic_scale_entry, &op.evaluation_graphic_scale_entry,
             &op.point_curves_graphic_scale_entry, &op.isolines_graphic_scale_entry,
             &op.sections_graphic_scale_entry},
            "handle_output_options", handle_output_options);
  // The two buttons act on their select callback, and as a confirmed input.
  add_each({&op.short_print_button, &op.long_print_button}, select, 1, "handle_output_options",
           handle_output_options);
  const ListsPageWidgets& lp = lists_page_widgets;
  // Only this table goes without the change callback; the two tables in the next entry report it.
  add_input({&lp.layer_names_table}, "handle_lists_tab", handle_lists_tab);
  add_table({&lp.layer_values_table, &lp.profile_levels_table}, "handle_lists_tab", handle_lists_tab);
  add_each({&lp.insert_layer_button, &lp.delete_layer_button, &lp.delete_profile_button}, select, 0,
           "handle_lists_tab", handle_lists_tab);
  // The same handler as for menu and toolbar, so that a calculation starts in the same way from
  // all three places.
  add(one(calculation_page_widgets.start_button), activate, no_reason, "handle_calculate_task",
      [](std::int32_t&, std::int32_t&) { handle_calculate_task(); });
  add(one(calculation_page_widgets.pause_toggle), activate, no_reason, "read_pause_toggle",
      [](std::int32_t& toggle, std::int32_t&) { read_pause_toggle(toggle); });

  // The dialogs
  const ParallelShiftDialogWidgets& ps = parallel_shift_dialog_widgets;
  // The handler gets the handle of the widget concerned and no reason, so it treats a coordinate
  // field alike whether it was activated or selected.
  const DispatchRun parallel_shift = [](std::int32_t& w, std::int32_t&) { handle_parallel_shift(w); };
  add_each({&ps.x0_entry, &ps.y0_entry, &ps.z0_entry}, activate, no_reason, "handle_parallel_shift", parallel_shift);
  add_each({&ps.x0_entry, &ps.y0_entry, &ps.z0_entry, &ps.shift_ok_button, &ps.shift_cancel_button}, select,
           no_reason, "handle_parallel_shift", parallel_shift);
  const FontSizeDialogWidgets& fs = font_size_dialog_widgets;
  add_each({&fs.font_size_combo, &fs.font_size_cancel_button, &fs.font_size_ok_button}, select, no_reason,
           "handle_font_size_dialog", [](std::int32_t& w, std::int32_t&) { handle_font_size_dialog(w); });
  // The argument names the dialog; the handle found by the lookup is that of the OK button.
  add(one(about_box_widgets.about_ok_button), select, no_reason, "hide_window", hide_window, about);
  const FontDialogWidgets& fd = font_dialog_widgets;
  const DispatchRun font_dialog = [](std::int32_t& w, std::int32_t&) { handle_font_dialog(w); };
  add(one(fd.font_face_combo), activate, no_reason, "handle_font_dialog", font_dialog);
  add_each({&fd.font_face_combo, &fd.font_cancel_button, &fd.font_ok_button, &fd.font_larger_icon,
            &fd.font_smaller_icon},
           select, no_reason, "handle_font_dialog", font_dialog);
  // Fixed numbers take the place of handles in this dialog: 1 for a confirmed entry, 2 for the OK
  // button.
  const DispatchRun grid_step_dialog = [](std::int32_t& a, std::int32_t&) { handle_grid_step_dialog(a); };
  add(one(grid_step_dialog_widgets.grid_step_entry), activate, no_reason, "handle_grid_step_dialog",
      grid_step_dialog, &argument_1);
  add(one(grid_step_dialog_widgets.grid_step_ok_button), select, no_reason, "handle_grid_step_dialog",
      grid_step_dialog, &argument_2);
  const RectImprovementDialogWidgets& ri = rect_improvement_dialog_widgets;
  // Rectangular and circular areas have separate dialogs and handlers; a field added to one
  // usually needs its counterpart in the list of the other.
  add_input({&ri.fill_toggle, &ri.fill_top_entry, &ri.fill_bottom_entry, &ri.fill_unit_weight_entry,
             &ri.fill_buoyant_weight_entry, &ri.fill_modulus_load_entry, &ri.fill_modulus_unload_entry,
             &ri.fill_poisson_entry, &ri.column_count_entry, &ri.column_kind_combo, &ri.column_top_entry,
             &ri.column_bottom_entry, &ri.widening_12_entry, &ri.widening_23_entry, &ri.widening_34_entry,
             &ri.widening_41_entry, &ri.edge_share_entry, &ri.overburden_toggle, &ri.same_values_button},
            "handle_rect_soil_improvement", handle_rect_soil_improvement);
  add_table({&ri.column_value_table}, "handle_rect_soil_improvement", handle_rect_soil_improvement);
  const CircImprovementDialogWidgets& ci = circ_improvement_dialog_widgets;
  add_input({&ci.fill_toggle, &ci.fill_top_entry, &ci.fill_bottom_entry, &ci.fill_unit_weight_entry,
             &ci.fill_buoyant_weight_entry, &ci.fill_modulus_load_entry, &ci.fill_modulus_unload_entry,
             &ci.fill_poisson_entry, &ci.column_count_entry, &ci.column_kind_combo, &ci.column_top_entry,
             &ci.column_bottom_entry, &ci.widening_entry, &ci.edge_share_entry, &ci.overburden_toggle,
             &ci.same_values_button},
            "handle_circ_soil_improvement", handle_circ_soil_improvement);
  add_table({&ci.column_value_table}, "handle_circ_soil_improvement", handle_circ_soil_improvement);
  const EsEConverterWidgets& es = es_e_converter_widgets;
  add_input({&es.ny_entry, &es.e_modulus_entry, &es.es_modulus_entry}, "handle_es_e_converter",
            handle_es_e_converter);
  const ExportDialogWidgets& ex = export_dialog_widgets;
  // The same widgets are entered once for each offset, without a reason, so the handler cannot
  // tell the two callbacks apart.
  for (const std::int32_t offset : {activate, select})
    add_each({&ex.target_combo, &ex.rect_area_entry, &ex.from_corner_entry, &ex.to_corner_entry,
              &ex.circ_area_entry, &ex.direction_entry, &ex.cancel_button, &ex.ok_button},
             offset, no_reason, "handle_export_dialog", export_dialog);
  // The 0 tells the toggle from the list entries, which pass their number from 1 upwards to the
  // same function.
  add(one(recent_tasks_dialog_widgets.full_path_toggle), activate, no_reason, "handle_recent_task_dialog",
      open_recent_from_dialog, &argument_0);

  // The per-page widgets
  const LayerPageWidgets& lw = layer_page_widgets;
  add(one(lw.layer_tab_box), activate, no_reason, "handle_input_tab_change", choose_layer_page);
  // Takes whole tables, one handle for each page, in a single entry. The action receives the
  // handle of the page's widget and has to find the page from that or from the program state; the
  // page number is not passed.
  auto add_pages = [&add](std::initializer_list<Handles> tables, std::int32_t offset, std::int32_t reason,
                          std::string_view action, DispatchRun run) {
    for (const Handles h : tables) add(h, offset, reason, action, run);
  };
  // The counterpart of add_input for widgets that exist once on each page, with the same reasons 1
  // and 0.
  auto add_page_inputs = [&add_pages](std::initializer_list<Handles> tables, std::string_view action,
                                      DispatchRun run) {
    add_pages(tables, activate, 1, action, run);
    add_pages(tables, select, 0, action, run);
  };
  add_page_inputs({pages(lw.load_curve_table), pages(lw.layer_name_entry), pages(lw.unit_weight_entry),
                   pages(lw.buoyant_weight_entry), pages(lw.stiffness_kind_combo), pages(lw.modulus_load_entry),
                   pages(lw.modulus_unload_entry), pages(lw.poisson_entry), pages(lw.unload_curve_table)},
                  "handle_layer_pages", handle_layer_pages);
  // The second call for the two curve tables: the entry above covers activate and select, this one
  // adds change with reason 2.
  add_pages({pages(lw.load_curve_table), pages(lw.unload_curve_table)}, change, 2, "handle_layer_pages",
            handle_layer_pages);
  add_pages({pages(lw.load_curve_insert_button), pages(lw.load_curve_delete_button),
             pages(lw.unload_curve_insert_button), pages(lw.unload_curve_delete_button),
             pages(lw.insert_layer_button), pages(lw.delete_layer_button)},
            select, 0, "handle_layer_pages", handle_layer_pages);
  const ProfilePageWidgets& pw = profile_page_widgets;
  add(one(pw.profile_tab_box), activate, no_reason, "handle_input_tab_change", choose_profile_page);
  add_page_inputs({pages(pw.profile_name_entry), pages(pw.profile_x_entry), pages(pw.profile_y_entry),
                   pages(pw.level_table)},
                  "handle_profile_pages", handle_profile_pages);
  // The level table completes its set of three callbacks here; the name and coordinate fields
  // beside it have no change callback.
  add_pages({pages(pw.level_table)}, change, 2, "handle_profile_pages", handle_profile_pages);
  add_pages({pages(pw.copy_previous_levels_button), pages(pw.delete_profile_button)}, select, 0,
            "handle_profile_pages", handle_profile_pages);
  const LoadStepPageWidgets& sw = load_step_page_widgets;
  add_page_inputs({pages(sw.rect_load_table), pages(sw.rect_tri_load_table), pages(sw.circ_load_table),
                   pages(sw.rect_unload_table), pages(sw.circ_unload_table)},
                  "handle_load_steps", handle_load_steps);
  add_pages({pages(sw.rect_load_table), pages(sw.rect_tri_load_table), pages(sw.circ_load_table),
             pages(sw.rect_unload_table), pages(sw.circ_unload_table)},
            change, 2, "handle_load_steps", handle_load_steps);
  // The yes/no unloading cells report their activate callback alone.
  for (std::int32_t s = 1; s <= max_load_steps; ++s) {
    // Entries are made for all steps up to the maximum, whatever the task uses, because the table
    // is built once. Cells without a widget keep handle 0, which the lookup skips.
    const auto step = static_cast<std::size_t>(s);
    // The reason is 0 although the callback is activate, unlike the input fields, whose activate
    // carries 1.
    add_pages({pages(cell_choice_widgets.rect_unload_toggles[step]), pages(cell_choice_widgets.circ_unload_toggles[step])},
              activate, 0, "handle_load_steps", handle_load_steps);
  }

  // Window callbacks and trees
  e.push_back({.handles = one(master_window_id), .offset = activate, .reason = no_reason,
               .action = "relayout_main_window", .run = lay_out_master_window, .state_value = 1});
  // In contrast to the master window there is no state value to match, so this applies to each
  // event of the results window.
  add(one(results_window_id), activate, no_reason, "layout_main_window", lay_out_results_window);
  // For lists whose length changes while the program runs. The entry keeps the address of the
  // count, so count must be a lasting variable and not a temporary. Handles left in the table
  // beyond the count are not searched, and the action receives the number of the list entry
  // instead of its handle.
  auto add_list = [&e](Handles handles, const std::int32_t& count, std::string_view action, DispatchRun run) {
    e.push_back({.handles = handles, .offset = activate, .reason = no_reason, .action = action, .run = run,
                 .used_count = &count});
  };
  // The count is that of the headings written so far, so the chapter tree answers correctly for
  // each new report without any change to the entry.
  add_list(pages(program_state.heading_entries), program_state.heading_count, "show_report_chapter",
           show_report_chapter);
  add_list(pages(recent_task_list.recent_panel_entries), recent_task_list.recent_panel_entry_count,
           "handle_recent_task_tree", open_recent_from_tree);
  add(one(recent_tasks_panel_widgets.full_path_toggle), activate, no_reason, "handle_recent_task_tree",
      open_recent_from_tree, &argument_0);
  add_list(pages(recent_task_list.recent_dialog_entries), recent_task_list.recent_dialog_entry_count,
           "handle_recent_task_dialog", open_recent_from_dialog);
  const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;
  // The editor window appears twice with the same identifier, and the state value separates the
  // two: 1 lays the window out, 2 is its close box. An event with another value fits neither and
  // finds no action.
  e.push_back({.handles = one(ge.edit_window), .offset = activate, .reason = no_reason,
               .action = "layout_main_window", .run = lay_out_graphic_editor, .state_value = 1});
  e.push_back({.handles = one(ge.edit_window), .offset = activate, .reason = no_reason,
               .action = "handle_graphic_edit_event", .run = close_graphic_editor_window,
               .argument = &ge.edit_cancel_button, .state_value = 2});
  add_each({&ge.edit_page_combo, &ge.edit_subpage_combo}, activate, no_reason, "handle_graphic_edit_event",
           graphic_edit_event);
  add_each({&ge.edit_page_combo, &ge.edit_subpage_combo}, select, no_reason, "handle_graphic_edit_event",
           graphic_edit_event);
  // The value fields report activate only, while the two combos above also pass on select.
  add_pages({pages(ge.edit_value_entry)}, activate, no_reason, "handle_graphic_edit_event", graphic_edit_event);
  add_each({&ge.edit_undo_icon, &ge.edit_insert_icon, &ge.edit_delete_icon}, select, no_reason,
           "handle_graphic_edit_event", graphic_edit_event);
  add(one(ge.edit_zoom_in_icon), select, no_reason, "set_zoom", [](std::int32_t&, std::int32_t&) { zoom_editor(1); });
  add(one(ge.edit_zoom_out_icon), select, no_reason, "set_zoom",
      [](std::int32_t&, std::int32_t&) { zoom_editor(-1); });
  add(one(ge.edit_fit_icon), select, no_reason, "reset_zoom_and_redraw", [](std::int32_t&, std::int32_t&) {
    // The routine takes its argument by reference, so a variable has to be supplied.
    std::int32_t unused = 0;
    reset_zoom_and_redraw(unused);
    // The editor is told afterwards with 0, which is no widget's handle, so that it follows the
    // picture just redrawn.
    std::int32_t refresh = 0;
    handle_graphic_edit_event(refresh);
  });
  add(one(ge.edit_points_icon), select, no_reason, "redraw_current_picture", [](std::int32_t&, std::int32_t&) {
    // Both values must be set before the redraw, which takes no argument and depends on the
    // program state.
    program_state.keep_zoomed_window = 0;
    program_state.view_mode = 1;
    redraw_current_picture();
    std::int32_t refresh = 0;
    handle_graphic_edit_event(refresh);
  });
  // Not the plain show_window: the entry field has to be filled with the current step before the
  // dialog appears.
  add(one(ge.edit_grid_icon), select, no_reason, "show_window", show_grid_step_dialog,
      &grid_step_dialog_widgets.grid_step_dialog);
  // Only these two buttons go through the function that looks afterwards whether the editor has
  // closed; the other widgets of the editor call the handler directly.
  add_each({&ge.edit_cancel_button, &ge.edit_ok_button}, select, no_reason, "handle_graphic_edit_event",
           close_graphic_editor);
  // The frame passes a code for the kind of callback, since its handle would be the same for all
  // three and the handler is given no reason.
  add(one(ge.edit_frame), activate, no_reason, "handle_graphic_edit_event", editor_frame_event, &argument_minus_3);
  add(one(ge.edit_frame), select, no_reason, "handle_graphic_edit_event", editor_frame_event, &argument_minus_1);
  add(one(ge.edit_frame), hover, no_reason, "handle_graphic_edit_event", editor_frame_event, &argument_minus_2);
  // State value 1 restricts this to layout events, as for the master window; the window's other
  // events do not fit here.
  e.push_back({.handles = one(recent_tasks_dialog_widgets.dialog), .offset = activate, .reason = no_reason,
               .action = "layout_main_window", .run = lay_out_recent_tasks_window, .state_value = 1});

  // The dialog of the RTF calls
  const RtfCallDialogWidgets& rc = rtf_call_dialog_widgets;
  add(one(rc.default_call_toggle), activate, no_reason, "switch_rtf_default_call",
      [](std::int32_t&, std::int32_t&) { switch_rtf_default_call(); });
  for (const std::int32_t offset : {activate, select}) {
    // The function receives the handle of the field and reads the command from it, on activate as
    // well as on select.
    add(one(rc.open_command_entry), offset, no_reason, "store_rtf_open_command",
        [](std::int32_t& entry, std::int32_t&) { store_rtf_open_command(entry); });
    add(one(rc.print_command_entry), offset, no_reason, "store_rtf_print_command",
        [](std::int32_t& entry, std::int32_t&) { store_rtf_print_command(entry); });
  }
  add(one(rc.save_button), select, no_reason, "store_rtf_commands",
      [](std::int32_t&, std::int32_t&) { store_rtf_commands(); });
  // The dialog is passed as the argument, as the lookup would otherwise hand over the handle of
  // the close button.
  add(one(rc.close_button), select, no_reason, "hide_window", hide_window, &rc.dialog);
  return e;
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. It does
// not matter whether the widgets exist yet at that time, because the entries look at the handles
// anew at each lookup.
const std::vector<DispatchEntry>& dispatch_entries() {
  static const std::vector<DispatchEntry> entries = build_entries();
  return entries;
}

// Finds the action for one identifier. For a button with handle 120 listed under select, the
// identifier 120 + select yields its function with the argument 120. The result holds copies, so
// it does not change when the handles do; empty means that nothing answers to this identifier.
std::optional<DispatchCall> find_dispatch_call(std::int32_t id) {
  if (id <= 0) return std::nullopt;
  // Asked for at most once in a lookup, and only when an entry with a condition has already
  // matched by its identifier; most lookups do without it.
  std::optional<std::int32_t> state_value;
  for (const DispatchEntry& entry : dispatch_entries()) {
    std::size_t count = entry.handles.size();
    // The count is held between 0 and the length of the table: a negative one searches nothing,
    // and one that is too large stops at the last slot. With 3 entries in use, i runs from 0 to 2.
    if (entry.used_count != nullptr)
      count = std::min(count, static_cast<std::size_t>(std::max(*entry.used_count, 0)));
    for (std::size_t i = 0; i < count; ++i) {
      const std::int32_t handle = entry.handles[i];
      // Handle 0 marks a widget that was not created. Without this test an identifier equal to an
      // offset alone would match the first empty slot.
      if (handle == 0 || handle + entry.offset != id) continue;
      if (entry.state_value != -1) {
        if (!state_value) state_value = action_state_value();
        // The search goes on after a wrong state, which is how an event with value 2 gets past the
        // editor's layout entry to the one for the close box.
        if (*state_value != entry.state_value) continue;
      }
      // Three sources, the later overriding the earlier: the widget's handle, the number in the
      // list counted from 1, and the fixed argument. The third entry of a list, at i = 2, thus
      // passes 3.
      std::int32_t argument = handle;
      if (entry.used_count != nullptr) argument = static_cast<std::int32_t>(i) + 1;
      if (entry.argument != nullptr) argument = *entry.argument;
      // The function is handed back and not called here, so the caller decides when it runs.
      return DispatchCall{entry.action, argument, entry.reason, entry.run};
    }
  }
  // Reached for widgets without an entry and for a window event whose state no entry asks for.
  return std::nullopt;
}
