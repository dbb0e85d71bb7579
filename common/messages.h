#pragma once
// Numbered messages: the number selects title, kind and text in the
// installed message file; the message is shown once per run and listed in
// the error list, which also sets error_state.
//
// Callers write the message number as a literal in the call, so that the
// data test finds every number the program raises in the message file.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "task/task_data/limits.h"

inline constexpr std::int32_t max_listed_messages = 100;
inline constexpr std::size_t listed_message_slots = max_listed_messages + 1;
// Lines of the message file are read as records of this length.
inline constexpr std::size_t message_line_length = 255;
using MessageLine = FixedText<message_line_length>;
// The text of a listed message's "$(A)": a path, or a few lines.
using ListedText = FixedText<600>;

// Messages reported since the last clearing; "once per run" means once
// between two clearings.
struct ReportedMessages {
  std::int32_t warnings_quiet;    // 1: warnings are listed without a box
  std::int32_t messages_enabled;  // 0: numbers are recorded, nothing else happens
  std::int32_t reported_count;    // 0..100
  Table<std::int32_t, listed_message_slots> reported_codes;   // 1..reported_count
  Table<std::int32_t, listed_message_slots> reported_values;  // 0 for a message without value
};

inline ReportedMessages reported_messages;

// The messages of the current calculation run or input test, in the order
// raised; the report's messages chapter prints them.
struct ErrorList {
  std::int32_t error_count;                                   // 0..100
  Table<std::int32_t, listed_message_slots> error_codes;      // +number error, -number warning
  // 0 no value, 1 integer, 2 real, 3 integer for the first placeholder and
  // real for the later ones
  Table<std::int32_t, listed_message_slots> error_value_kinds;
  Table<std::int32_t, listed_message_slots> error_ivalues;
  Table<float, listed_message_slots> error_rvalues;
  // What stands in place of the message's "$(A)" (Windows-1252; blank for a
  // message without one), so that the report names what a box named.
  Table<ListedText, listed_message_slots> error_texts;
};

inline ErrorList error_list;

void show_error_message(std::int32_t code);
void show_error_message_value(std::int32_t code, std::int32_t value);
// A numbered message about one file that the caller gives up (a report not
// written): its text shows `file` (Windows-1252; a program path is shown as
// the host names it, so "$(A)" stands at the end of its line) in place of
// "$(A)". Shown in a box each time, whatever was shown before, the messages
// switch and the output device say, since the box is the only notice of the
// loss; listed like any other message. `reason`, a few words of why
// (Windows-1252), stands in place of "$(B)".
void show_error_message_text(std::int32_t code, std::string_view file, std::string_view reason = {});
// The same box for a command of the menus that could not do its work (an
// outside program missing): not listed, since it says nothing about the
// task, and error_state stays as the last run or check left it.
void show_error_message_box(std::int32_t code, std::string_view text);
// A numbered message whose "$(A)" is `text` (Windows-1252; "|" parts its
// lines), shown and listed as show_error_message_value with `value`: once
// per run, in a box only while the output goes to the screen. The messages
// chapter prints the text with it.
void show_error_message_about(std::int32_t code, std::int32_t value, std::string_view text);

// Appends one entry and recomputes result (error_state) from the list:
// 1 for an error, for a warning behind an error and for a full list; -1 for
// a warning with no error before it; 0 for code 0. `text` is the entry's
// "$(A)".
void add_error_list_entry(std::int32_t& result, std::int32_t code, std::int32_t value_kind, std::int32_t ivalue,
                          float rvalue, std::string_view text = {});

// Replaces every "$(format)" in the first len characters of text by the
// value written with that format (only I, F and E of width 1 to 10; any
// other format leaves no value), without the field's blanks: one blank
// parts the value from the word before it and the text after it follows
// directly ("Nr.$(I3), die" reads "Nr. 15, die"). The rest of the line
// moves with it, cut at the line's end.
void fill_message_placeholders(MessageLine& text, std::int32_t len, std::int32_t value_kind, std::int32_t ivalue,
                               float rvalue);

// Writes the message as report paragraphs: its title in bold, then its
// text lines with their placeholders filled, `text` in place of "$(A)"
// (each of its "|"-parted lines a line of its own). A message file that
// cannot be read throws FatalError.
void write_message_from_file(std::int32_t code, std::int32_t value_kind, std::int32_t ivalue, float rvalue,
                             std::string_view text = {});

// Empties ReportedMessages and sets messages_enabled (1 for the commands
// that report, 0 for the new-task command).
void clear_reported_messages(std::int32_t messages_enabled);

// Program path of the message file: prog_root + "90\TpxError.txt".
std::string message_file_path();
