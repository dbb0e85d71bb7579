#include "common/messages.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"

namespace {

constexpr std::size_t box_text_length = 2000;
constexpr std::size_t placeholder_format_length = 10;

enum class Lookup { found, cannot_open, not_found };
enum class MessageKind { error, warning, none };

struct Message {
  MessageKind kind = MessageKind::none;
  MessageLine title;
  std::vector<MessageLine> lines;
};

// The number as the headings write it: four digits, leading zeros.
std::string four_digits(std::int32_t code) {
  std::string digits = format_integer(code, 4);
  for (std::size_t i = 0; i < 3; ++i)
    if (digits[i] == ' ') digits[i] = '0';
  return digits;
}

bool is_heading(const MessageLine& line) { return line[0] == '[' && line[5] == ']'; }

// One line of the file as a record of 255 characters.
bool read_line(std::ifstream& file, MessageLine& line) {
  std::string raw;
  if (!std::getline(file, raw)) return false;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line.assign(raw);
  return true;
}

bool contains(const MessageLine& line, std::string_view word) {
  return line.view().find(word) != std::string_view::npos;
}

// The file is opened afresh for each message, so an edited file counts at once.
Lookup look_up_message(std::int32_t code, Message& message) {
  std::ifstream file;
  if (!kit::open_stream(file, message_file_path())) return Lookup::cannot_open;
  const std::string number = four_digits(code);
  MessageLine line;
  for (;;) {
    if (!read_line(file, line)) return Lookup::not_found;
    if (is_heading(line) && line.view().substr(1, 4) == number) break;
  }
  if (read_line(file, line)) {
    // A kind line with both words makes a warning.
    if (contains(line, "Warnung")) {
      message.kind = MessageKind::warning;
    } else if (contains(line, "Fehler")) {
      message.kind = MessageKind::error;
    }
    if (read_line(file, line)) message.title = line;
  }
  // The text runs to the next heading, or to the end of the file.
  while (read_line(file, line) && !is_heading(line)) message.lines.push_back(line);
  return Lookup::found;
}

std::string trimmed(const MessageLine& line) { return std::string(line.trimmed()); }

// A fault of the installation must not let a faulty task pass: the number
// is listed as an error.
void list_as_error(std::int32_t code, std::int32_t value_kind, std::int32_t value) {
  add_error_list_entry(program_state.error_state, code, value_kind, value, 0.0f);
}

void show_unreadable_file_box() {
  GMDISPLAYINFOBOX("Fehler mit Datei", cp1252("Die Datei ") + " " + message_file_path() +
                                           " kann nicht gelesen werden oder ist nicht vorhanden");
}

// The placeholders of a file message's text: the file and why.
constexpr std::string_view text_placeholder = "$(A)";
constexpr std::string_view reason_placeholder = "$(B)";

// A line of a message with its value placeholders filled (when `fill`) and
// text and reason in place of "$(A)" and "$(B)" (when `substitute`). The two
// are held back as marks while the values are filled, so that neither the
// filling takes them for formats nor a "$" in a file's name for a
// placeholder.
std::string filled_line(MessageLine line, bool fill, std::int32_t value_kind, std::int32_t ivalue, float rvalue,
                        bool substitute, std::string_view text, std::string_view reason) {
  constexpr char text_mark = '\x01';
  constexpr char reason_mark = '\x02';
  const auto replace = [](std::string& s, std::string_view what, std::string_view by) {
    for (std::size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += by.size())
      s.replace(at, what.size(), by);
  };
  if (substitute) {
    std::string marked(line.view());
    replace(marked, text_placeholder, std::string_view(&text_mark, 1));
    replace(marked, reason_placeholder, std::string_view(&reason_mark, 1));
    line.assign(marked);
  }
  if (fill) fill_message_placeholders(line, line.length(), value_kind, ivalue, rvalue);
  std::string filled(line.data(), static_cast<std::size_t>(line.length()));
  if (substitute) {
    replace(filled, std::string_view(&text_mark, 1), text);
    replace(filled, std::string_view(&reason_mark, 1), reason);
  }
  return filled;
}

// Shows and lists one message; value_kind 1 fills its placeholders with
// value. A file message (file_message) shows `file` in place of "$(A)" and
// `reason` in place of "$(B)", and is shown in a box whatever the output
// device; `about` shows `file` so too, boxed as any other message. One not
// `listed` leaves the error list and error_state alone.
void raise_message(std::int32_t code, std::int32_t value_kind, std::int32_t value, bool file_message = false,
                   std::string_view file = {}, bool listed = true, std::string_view reason = {},
                   bool about = false) {
  Message message;
  switch (look_up_message(code, message)) {
    case Lookup::cannot_open:
      show_unreadable_file_box();
      if (listed) list_as_error(code, value_kind, value);
      return;
    case Lookup::not_found:
      GMDISPLAYERRORBOX("Fehler in Fehlerdatei", "Unbekannte Fehlernummer. (" + four_digits(code) + ")");
      if (listed) list_as_error(code, value_kind, value);
      return;
    case Lookup::found:
      break;
  }
  std::string text;
  for (const MessageLine& line : message.lines) {
    text += filled_line(line, value_kind == 1, 1, value, 0.0f, file_message || about, file, reason);
    text.push_back('|');
  }
  if (text.size() > box_text_length) text.resize(box_text_length);
  // A kind line with neither word is taken for an error, like a missing number.
  const bool warning = message.kind == MessageKind::warning;
  if (program_state.output_device == 0 || file_message) {
    if (!warning) {
      GMDISPLAYERRORBOX(trimmed(message.title), text);
    } else if (reported_messages.warnings_quiet == 0) {
      GMDISPLAYINFOBOX(trimmed(message.title), text);
    }
  }
  if (listed) add_error_list_entry(program_state.error_state, warning ? -code : code, value_kind, value, 0.0f, file);
}

// Records the message as reported; false when it was reported before.
bool record_reported(std::int32_t code, bool with_value, std::int32_t value) {
  ReportedMessages& r = reported_messages;
  for (std::int32_t i = 1; i <= r.reported_count; ++i) {
    if (r.reported_codes[i] == code && (!with_value || r.reported_values[i] == value)) return false;
  }
  if (r.reported_count < max_listed_messages) {
    ++r.reported_count;
    r.reported_codes[r.reported_count] = code;
    r.reported_values[r.reported_count] = with_value ? value : 0;
  } else {
    GMDISPLAYERRORBOX("Fehlermeldung, Hinweise", "Es treten mehr als 100 Fehler auf.");
  }
  return true;
}

}  // namespace

std::string message_file_path() { return program_settings.prog_root.str() + "90\\TpxError.txt"; }

void show_error_message(std::int32_t code) {
  if (!record_reported(code, false, 0)) return;
  if (reported_messages.messages_enabled == 0) return;
  raise_message(code, 0, 0);
}

void show_error_message_value(std::int32_t code, std::int32_t value) {
  if (!record_reported(code, true, value)) return;
  if (reported_messages.messages_enabled == 0) return;
  raise_message(code, 1, value);
}

void show_error_message_text(std::int32_t code, std::string_view file, std::string_view reason) {
  raise_message(code, 0, 0, true, file, true, reason);
}

void show_error_message_box(std::int32_t code, std::string_view text) {
  raise_message(code, 0, 0, true, text, false);
}

void show_error_message_about(std::int32_t code, std::int32_t value, std::string_view text) {
  if (!record_reported(code, true, value)) return;
  if (reported_messages.messages_enabled == 0) return;
  raise_message(code, 1, value, false, text, true, {}, true);
}

void add_error_list_entry(std::int32_t& result, std::int32_t code, std::int32_t value_kind, std::int32_t ivalue,
                          float rvalue, std::string_view text) {
  ErrorList& e = error_list;
  if (e.error_count >= max_listed_messages) {
    result = 1;
    return;
  }
  ++e.error_count;
  const std::int32_t n = e.error_count;
  e.error_codes[n] = code;
  e.error_value_kinds[n] = value_kind;
  e.error_ivalues[n] = ivalue;
  e.error_rvalues[n] = rvalue;
  e.error_texts[n].assign(text);
  if (code > 0) {
    result = 1;
  } else if (code < 0) {
    result = -1;
    for (std::int32_t i = 1; i < n; ++i)
      if (e.error_codes[i] > 0) result = 1;
  } else {
    result = 0;
  }
}

void fill_message_placeholders(MessageLine& text, std::int32_t len, std::int32_t value_kind, std::int32_t ivalue,
                               float rvalue) {
  const std::int32_t size = static_cast<std::int32_t>(message_line_length);
  if (len > size) len = size;
  std::int32_t kind = value_kind == 3 ? 1 : value_kind;
  std::string filled;
  for (std::int32_t i = 1; i <= len; ++i) {
    if (text[i - 1] != '$') {
      filled.push_back(text[i - 1]);
      continue;
    }
    std::string format;
    for (; i < len; ++i) {
      const char c = text[i];
      format.push_back(c);
      if (c == ')') {
        ++i;
        break;
      }
    }
    std::string field;
    // A format longer than the field it describes is no format of ours.
    if (format.size() <= placeholder_format_length) {
      if (kind == 1) field = format_message_field(format, ivalue);
      if (kind == 2) field = format_message_field(format, rvalue);
    }
    // The value as the sentence reads: its digits where the placeholder
    // stood, one blank from a word before it, the text after it right
    // behind ("Nr. 15, die"), not the placeholder's unused columns.
    std::erase(field, ' ');
    if (!field.empty() && !filled.empty() && filled.back() != ' ') filled.push_back(' ');
    filled += field;
    if (value_kind == 3 && kind == 1) kind = 2;
  }
  if (filled.size() > message_line_length) filled.resize(message_line_length);
  filled.resize(std::max(filled.size(), static_cast<std::size_t>(len)), ' ');
  std::copy(filled.begin(), filled.end(), text.data());
}

void write_message_from_file(std::int32_t code, std::int32_t value_kind, std::int32_t ivalue, float rvalue,
                             std::string_view text) {
  Message message;
  switch (look_up_message(code, message)) {
    case Lookup::cannot_open:
      throw FatalError("Fehler mit Datei", "Die Datei  " + kit::cp1252_to_utf8(message_file_path()) +
                                               " kann nicht gelesen werden oder ist nicht vorhanden");
    case Lookup::not_found:
      GMDISPLAYERRORBOX("Fehler in Fehlerdatei", "Fehlerdatei nicht vorhanden.");
      return;
    case Lookup::found:
      break;
  }
  const std::string heading = trimmed(message.title);
  const auto heading_len = static_cast<std::int32_t>(heading.size());
  write_rtf_bold_line(heading.c_str(), heading_len, heading_len);
  for (const MessageLine& line : message.lines) {
    const std::string filled = filled_line(line, true, value_kind, ivalue, rvalue, true, text, {});
    // A "|" parts the lines of the text, as in the box.
    for (std::size_t from = 0;;) {
      const std::size_t to = filled.find('|', from);
      const std::string_view part = std::string_view(filled).substr(from, to == std::string::npos ? to : to - from);
      const auto n = static_cast<std::int32_t>(part.size());
      write_rtf_line(part.data(), n, n);
      if (to == std::string::npos) break;
      from = to + 1;
    }
  }
}

void clear_reported_messages(std::int32_t messages_enabled) {
  ReportedMessages& r = reported_messages;
  r.reported_count = 0;
  r.reported_codes.fill(0);
  r.reported_values.fill(0);
  r.messages_enabled = messages_enabled;
}
