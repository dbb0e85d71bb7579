#pragma once
// The actions of the event loop that belong to the shell itself: the
// results button, the edit buttons of the toolbar, opening the graphic
// editor, the stale-report rule and the dialog of the RTF calls.
#include <cstdint>

// An extent of cells: columns and rows.
struct CellExtent {
  std::int32_t columns;
  std::int32_t rows;
};

// Kept from one event to the next. A click on a toolbar button takes the
// focus from the table whose cells are marked, so copy, clear and cut take
// the marking when the pointer moves over them (1 armed) and act on the
// click (2 done; clear goes back to 0).
struct EditButtonState {
  std::int32_t pending_copy;
  std::int32_t pending_clear;
  std::int32_t pending_cut;
  // the table range taken at the hover of clear or cut; copy takes only
  // the extent
  std::int32_t captured_first_column;
  std::int32_t captured_first_row;
  CellExtent captured_extent;
  // the block last copied into the grid clipboard
  CellExtent clipboard_extent;
};

inline EditButtonState edit_button_state;

// "Angaben und Ergebnisse": the results window; the input report is written
// (after the question) unless a report of the unchanged input exists.
void press_results_button();

void hover_copy_button();
void click_copy_button();
void hover_clear_button();
void click_clear_button();
void hover_cut_button();
void click_cut_button();
void click_paste_button();

void open_graphic_editor();

// After every event: once the input changed while a report exists, its two
// files are deleted (once), report_available becomes 0 and input_modified -1.
// The work copy stays while another run holds the data folder: it is that
// run's by then.
void apply_stale_report_rule();

// The toggle of the standard RTF call: on greys the user's commands, off
// fills them from the registry for editing.
void switch_rtf_default_call();
// "speichern": both commands stored.
void store_rtf_commands();

// The toggle "nach Graphiken unterbrechen" into pause_after_graphics
// (1 on, 2 off).
void read_pause_toggle(std::int32_t& toggle);
