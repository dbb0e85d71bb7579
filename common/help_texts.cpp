#include "common/help_texts.h"

#include <algorithm>
#include <fstream>

#include "common/fixed_text.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "task/task_data/footer_lines.h"

namespace {

constexpr std::size_t help_error_text_length = 128;
constexpr std::size_t npos = std::string::npos;

std::string_view without_trailing_blanks(std::string_view text) {
  return text.substr(0, static_cast<std::size_t>(trimmed_length(text.data(), static_cast<std::int32_t>(text.size()))));
}

class HelpLines {
 public:
  explicit HelpLines(std::istream& in) : in_(in) {}
  // The next line, cut at 512 and without its trailing blanks; the line read
  // before it stays available as previous().
  bool next() {
    previous_ = std::move(line_);
    line_.clear();
    if (!std::getline(in_, line_)) return false;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (line_.size() > help_line_length) line_.resize(help_line_length);
    line_.resize(without_trailing_blanks(line_).size());
    return true;
  }
  const std::string& line() const { return line_; }
  const std::string& previous() const { return previous_; }

 private:
  std::istream& in_;
  std::string line_;
  std::string previous_;
};

class WorkText {
 public:
  void append(std::string_view piece) {
    if (text_.size() < help_text_capacity) text_.append(piece.substr(0, help_text_capacity - text_.size()));
  }
  // Drops everything from the last "{" on (keep_brace false) or after it.
  void cut_at_last_brace(bool keep_brace) {
    const auto b = text_.rfind('{');
    if (b != npos) text_.resize(keep_brace ? b + 1 : b);
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Collects heading characters from line[from..] into heading: up to and
// including "]", skipping RTF control words (a backslash up to and including
// the next blank). True when the "]" was taken.
bool collect_heading(std::string_view line, std::size_t from, std::string& heading, bool& in_control_word) {
  for (std::size_t j = from; j < line.size(); ++j) {
    const char c = line[j];
    if (in_control_word) {
      if (c == ' ') in_control_word = false;
      continue;
    }
    if (c == '\\') {
      in_control_word = true;
      continue;
    }
    heading.push_back(c);
    if (c == ']') return true;
  }
  return false;
}

// The section starts at the group brace before the first "[" that has one.
std::size_t section_start(std::string_view line) {
  for (std::size_t k = line.find('['); k != npos; k = line.find('[', k + 1)) {
    if (k > 0) {
      const auto b = line.rfind('{', k - 1);
      if (b != npos) return b;
    }
  }
  return npos;
}

}  // namespace

std::optional<std::string> extract_help_section(std::istream& help_file, std::string_view key) {
  HelpLines lines(help_file);
  WorkText work;
  // Head: the lines before the first section heading.
  std::size_t at = npos;
  for (;;) {
    if (!lines.next()) return std::nullopt;
    at = lines.line().find("[H");
    if (at != npos) break;
    work.append(lines.line());
  }
  const auto head_brace = at == 0 ? npos : lines.line().rfind('{', at - 1);
  if (head_brace != npos) {
    work.append(std::string_view(lines.line()).substr(0, head_brace));
  } else {
    work.cut_at_last_brace(false);
  }
  // Heading search: the first "[" of a line starts a heading, which may run
  // on into the next line.
  const std::string_view wanted = without_trailing_blanks(key);
  for (;;) {
    const std::string_view line = lines.line();
    const auto open = line.size() < 2 ? npos : line.substr(0, line.size() - 1).find('[');
    if (open != npos) {
      std::string heading = "[";
      bool in_control_word = false;
      if (!collect_heading(line, open + 1, heading, in_control_word)) {
        if (!lines.next()) return std::nullopt;
        collect_heading(lines.line(), 0, heading, in_control_word);
      }
      if (without_trailing_blanks(heading) == wanted) break;
    }
    if (!lines.next()) return std::nullopt;
  }
  // The section from its group brace on.
  const std::string_view line = lines.line();
  const auto start = section_start(line);
  if (start != npos) {
    work.append(line.substr(start));
  } else {
    const std::string_view previous = lines.previous();
    const auto b = previous.rfind('{');
    if (b != npos) work.append(previous.substr(b));
    work.append(line);
  }
  // Body, up to the next heading's group brace or the end of the file.
  while (lines.next()) {
    const std::string_view body = lines.line();
    const auto k = body.find('[');
    if (k == npos) {
      work.append(body);
      continue;
    }
    work.append(body.substr(0, k + 1));
    work.cut_at_last_brace(true);
    break;
  }
  return work.take();
}

void show_help_text(std::string_view help_file_path, std::string_view key, std::int32_t entry,
                    std::int32_t path_length, std::int32_t key_length) {
  const std::string_view path = help_file_path.substr(0, static_cast<std::size_t>(std::max(path_length, 0)));
  const std::string_view wanted =
      without_trailing_blanks(key.substr(0, static_cast<std::size_t>(std::max(key_length, 0))));
  FixedText<name_length>& last = program_settings.last_help_key;
  if (wanted == last.trimmed()) return;
  last.assign(wanted);

  std::ifstream file;
  if (!kit::open_stream(file, path)) {
    // The help is for the user at the screen: a batch run goes on without it.
    if (program_state.batch_mode != 0) return;
    GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffenen"),
                      "Die Hilfedatei ist nicht vorhanden oder wird gerade verwendet.");
    return;
  }
  std::optional<std::string> text = extract_help_section(file, wanted);
  if (!text) {
    std::string message = cp1252("Der gewünschte Hilfetext ") + std::string(wanted) + cp1252(" ist nicht verfügbar.");
    if (message.size() > help_error_text_length) message.resize(help_error_text_length);
    GMDISPLAYERRORBOX("Fehler in Hilfedatei", message);
    return;
  }
  GMSETTEXTSETTING(entry, *text);
}

std::string compose_footer_text(std::int32_t count) {
  const std::int32_t slots = std::min(count, footer_text_length / footer_slot_length);
  std::string text;
  for (std::int32_t i = 1; i <= slots; ++i) {
    const std::string_view line = footer_lines.footer_lines[static_cast<std::size_t>(i)].view();
    const std::size_t shown = i == 1 ? 112 : 119;
    text += i == 1 ? "{\\rtf1 {" : "{";
    text += line.substr(0, shown);
    text += "\\par }";
    text += i == slots ? "}" : " ";
  }
  // The window's text is blank after the document's closing brace.
  if (slots > 0) text.resize(static_cast<std::size_t>(footer_text_length), ' ');
  return text;
}

void show_footer_lines(std::int32_t entry) {
  GMSETTEXTSETTING(entry, compose_footer_text(footer_lines.footer_line_count));
}
