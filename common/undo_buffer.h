#pragma once
// The undo buffer: every change of an input widget is recorded as one entry
// holding the old state; the entries of one user action share a group
// number, so that one undo reverts them together.
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

inline constexpr std::int32_t max_undo_entries = 10000;
inline constexpr std::int32_t max_undo_texts = 1000;
// The old text handed to push_undo_entry is read up to this length, and
// kept whole: a cell of the isoline table holds up to 255 characters.
inline constexpr std::size_t undo_old_text_length = 255;
inline constexpr std::size_t undo_text_length = undo_old_text_length;

// What an entry restores.
inline constexpr std::int32_t undo_kind_undone = 0;        // slot already undone
inline constexpr std::int32_t undo_kind_real_cell = 1;     // old value rounded to the cell's decimals
                                                           // (a program's rewrite: as the cell held it)
inline constexpr std::int32_t undo_kind_int_cell = 2;      // old integer
inline constexpr std::int32_t undo_kind_text_cell = 3;     // value: number of the saved text, 0 empty
inline constexpr std::int32_t undo_kind_text_entry = 4;    // value: number of the saved text, 0 empty
inline constexpr std::int32_t undo_kind_value_entry = 5;   // old value rounded to the entry's decimals
                                                           // (a program's rewrite: as the entry held it)
inline constexpr std::int32_t undo_kind_toggle = 6;        // old stored state: 1 on, 0 or 2 off
inline constexpr std::int32_t undo_kind_list = 7;          // old choice number
inline constexpr std::int32_t undo_kind_input_owned = 11;  // and above: restored by the input subsystems

// Table cells are recorded as row * 10000 + column.
inline constexpr std::int32_t undo_cell_row_factor = 10000;

struct UndoEntry {
  std::int32_t undo_widget;
  std::int32_t undo_kind;
  std::int32_t undo_cell;
  float undo_value;
  std::int32_t undo_group;   // 0: recorded outside a group
  std::int32_t undo_serial;  // number of the push in the run; only grows
};

struct UndoBuffer {
  std::int32_t undo_count;           // 0..10000; entry undo_count is the newest
  std::int32_t undo_text_count;      // saved texts in use, 0..1000
  std::int32_t undo_group_counter;   // last group number handed out; only grows
  std::int32_t undo_serial_counter;  // serial of the last entry recorded; only grows
  std::int32_t undo_group_open;      // 1 while a group is open
  std::int32_t undo_button;          // toolbar button "undo", stored at start-up
  std::int32_t undo_replaying;       // 1 while the widgets are read back after an undo
  std::int32_t undo_suppressed;      // 1 while widgets are filled or read by program
  // 1 from an overflow inside a group to the end of the command: nothing
  // of that command is kept, so that no undo leaves half of it.
  std::int32_t undo_command_lost;
  Table<UndoEntry, max_undo_entries + 1> undo_entries;                     // 1..10000
  Table<FixedText<undo_text_length>, max_undo_texts + 1> undo_texts;  // 1..1000
};

inline UndoBuffer undo_buffer;

// Nothing is left to undo: no entry and no saved text (after a task was
// read or saved; the saved texts belong to the entries).
void empty_undo_buffer();
void begin_undo_group();
void end_undo_group();
// The entries recorded after serial `after_serial` become one group of
// their own, so that one undo takes back all that one command recorded
// through readers that open and close groups of their own.
void group_entries_since(std::int32_t after_serial);
// Appends one entry. old_text (kinds 3 and 4) is taken and saved up to 255
// bytes; an empty one takes no saved text (the entry's number is then 0).
// Nothing happens while pushes are suppressed
// or an undo is being replayed. A full buffer is told to the user; outside
// a group it starts again with this entry, inside one the buffer is emptied
// and the rest of the command is not recorded.
void push_undo_entry(std::int32_t widget, std::int32_t kind, std::int32_t column, std::int32_t row,
                     float old_value, std::string_view old_text);
// The command that the user started has ended: an overflow inside it no
// longer keeps its later entries out.
void end_undo_command();
// Reverts the newest group (with the ungrouped entries recorded after it),
// reads every input widget back (the project texts with them) and redraws
// the picture.
void undo_last_change();
// While an undo reads the widgets back: the state that the undone entry of
// this toggle kept, as it was stored; false for a toggle it did not switch.
bool undone_toggle_state(std::int32_t toggle, std::int32_t& state);

// Takes back, newest first, the entries recorded after serial
// after_serial that `chosen` names by their serial, and with them every
// later group (or entry outside a group) that changed a cell or an item one
// of them changed, as it was made on what they changed. Those entries
// leave the buffer, the others keep their order; then every input widget
// is read back and the picture redrawn, as after an undo.
void take_back_entries(std::int32_t after_serial, const std::function<bool(std::int32_t serial)>& chosen);
