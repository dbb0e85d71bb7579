#include "report/report_head.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/rtf_launch.h"
#include "common/program_state/program_settings.h"
#include "common/text_utils.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_paths.h"

namespace {

// A template line is one record of this many characters; longer ones are
// cut, shorter ones filled with blanks, and every work text has this length.
constexpr std::size_t record_length = 1024;
constexpr std::string_view shared_folder = "c:\\ProgramData\\Kolvane\\";
constexpr std::string_view missing_fragment = "Folgende Header-Datei wurde nicht gefunden: ";

enum class Kind { fragment, header, footer };

struct Template {
  std::string_view name;
  Kind kind;
  std::string_view missing;  // UTF-8
  // The groups it leaves open for the templates after it, as the shipped
  // ones do: the first fragment opens the document and the page header's
  // group, the second closes that and opens the footer's, the last closes
  // that, and the document stays open for the chapters. Only for naming
  // the template that broke a head that is no document.
  long opens;
};

constexpr Template templates[] = {
    {"kolhdr1.txt", Kind::fragment, missing_fragment, 2},
    {"kolhead.rtf", Kind::header, "Die Datei für die Kopfzeilen wurde nicht gefunden: ", 0},
    {"kolhdr2.txt", Kind::fragment, missing_fragment, 0},
    {"kolfoot.rtf", Kind::footer, "Die Datei für die Fußzeilen wurde nicht gefunden: ", 0},
    {"kolhdr3.txt", Kind::fragment, missing_fragment, -1},
};
constexpr std::size_t template_count = std::size(templates);

// The groups of the lines counted so far (escaped braces are text): how
// deep they stand, and the least depth a closing brace left.
class BraceCount {
 public:
  void count(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\') ++i;
      else if (line[i] == '{') ++depth_;
      else if (line[i] == '}') lowest_ = std::min(lowest_, --depth_);
    }
  }
  long depth() const { return depth_; }
  long lowest() const { return lowest_; }

 private:
  long depth_ = 0;
  long lowest_ = std::numeric_limits<long>::max();
};

// The head as it is written, for the check that it makes one RTF document:
// it begins with "{\rtf1", and the group of that first brace stays open to
// its end (the chapters and the closing brace follow), all else closed.
class HeadLines {
 public:
  void write(std::string_view line) {
    if (written_ == 0) opens_document_ = line.starts_with("{\\rtf1");
    ++written_;
    braces_.count(line);
    report_record(line);
  }
  bool opens_document() const { return opens_document_; }
  const BraceCount& braces() const { return braces_; }

 private:
  std::size_t written_ = 0;
  bool opens_document_ = false;
  BraceCount braces_;
};

// Text filled up (or cut) to a whole work text.
std::string work_text(std::string text) {
  text.resize(record_length, ' ');
  return text;
}

std::size_t trimmed(std::string_view text) {
  return static_cast<std::size_t>(trimmed_length(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string_view trimmed_view(std::string_view text) { return text.substr(0, trimmed(text)); }

// The template file, one line at a time as a work text.
class TemplateReader {
 public:
  explicit TemplateReader(std::FILE* file) : file_(file) {}
  ~TemplateReader() { std::fclose(file_); }
  TemplateReader(const TemplateReader&) = delete;
  TemplateReader& operator=(const TemplateReader&) = delete;

  bool next(std::string& line) {
    line.clear();
    int c = std::getc(file_);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(file_))
      if (line.size() <= record_length) line += static_cast<char>(c);
    // A line saved with a carriage return ends the same.
    if (!line.empty() && line.back() == '\r' && line.size() <= record_length) line.pop_back();
    if (trimmed_length(line.data(), static_cast<std::int32_t>(line.size())) > 0) held_text_ = true;
    // Filled up in place: passing the line through work_text makes GCC 12
    // with link-time optimisation warn wrongly of a write past the end.
    line.resize(record_length, ' ');
    return true;
  }
  // Whether a line read so far held more than blanks.
  bool held_text() const { return held_text_; }

 private:
  std::FILE* file_;
  bool held_text_ = false;
};

// The first fragment's lines go to the disk at once, so that a report that
// cannot be written fails at its head: the report is then not written
// whole, and its end removes it and names the cause.
void flush_report() {
  if (report_files.report != nullptr && !report_files.report_failed && std::fflush(report_files.report) != 0)
    fail_report_file(ReportTarget::report_only, {}, errno);
}

void copy_fragment(TemplateReader& in, bool first, HeadLines& head) {
  std::string line;
  while (in.next(line)) {
    head.write(trimmed_view(line));
    if (first) flush_report();
  }
}

// The product title of a program of the family: its code as a name, then
// "V " ("Vaxo V " for VAXO).
std::string product_title() {
  std::string title = program_settings.program_code.str();
  for (std::size_t i = 1; i < title.size(); ++i)
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  return title + " V ";
}

enum class Group { absent, closed, closed_at_end, unfinished };

// Passes over the group that opener begins: the text before it becomes a
// line of its own, and the line becomes the text after closer, the first one
// from column 1 (with cut, of the line cut to begin at the group). Lines
// read meanwhile are passed over and their length becomes n.
Group pass_over_group(TemplateReader& in, std::string& line, std::size_t& n, std::string_view opener,
                      std::string_view closer, bool cut, std::vector<std::string>& out) {
  const std::size_t k = line.find(opener);
  if (k == std::string::npos) return Group::absent;
  if (k > 0) out.emplace_back(line, 0, k);
  if (cut) line = work_text(line.substr(k));
  std::size_t j = 0;
  while ((j = line.find(closer)) == std::string::npos) {
    if (!in.next(line)) return Group::unfinished;
    n = trimmed(line);
  }
  const bool at_end = j + closer.size() == trimmed(line);
  line = work_text(line.substr(j + closer.size()));
  return at_end ? Group::closed_at_end : Group::closed;
}

// The values of the placeholders, each as the line that replaces it; user
// text is escaped so that it shows literally.
struct Placeholder {
  std::string_view key;
  std::string line;
};

// The first of the placeholders that the line holds replaced: the text
// before it, the built line and the rest after it each a line; false when
// it holds none.
bool replace_placeholder(const std::string& line, const std::vector<Placeholder>& placeholders,
                         std::vector<std::string>& out) {
  for (const Placeholder& p : placeholders) {
    const std::size_t k = line.find(p.key);
    if (k == std::string::npos) continue;
    if (k > 0) out.emplace_back(line, 0, k);
    out.emplace_back(trimmed_view(work_text(p.line)));
    const std::string_view rest = trimmed_view(std::string_view(line).substr(k + p.key.size()));
    if (!rest.empty()) out.emplace_back(rest);
    return true;
  }
  return false;
}

// An editor breaks "$Programm" into "$Program}" and a group of its own
// ending " m}"; put together again, the "}" after it kept.
void join_split_program(std::string& line) {
  const std::size_t k = line.find("$Program}");
  if (k == std::string::npos) return;
  const std::size_t m = line.find(" m}", k + 8);
  if (m == std::string::npos) return;
  line = work_text(line.substr(0, k + 8) + "m}" + line.substr(m + 3));
}

// The lines of an RTF template without its font table, colour table and
// stylesheet, the placeholders filled.
std::vector<std::string> merge_template(TemplateReader& in, Kind kind, const std::vector<Placeholder>& placeholders) {
  std::vector<std::string> out;
  std::string line;
  while (in.next(line)) {
    if (kind == Kind::footer) {
      const std::size_t v = line.find("\\viewkind4");
      if (v != std::string::npos) line[v + 9] = '1';
    }
    std::size_t n = trimmed(line);
    if (pass_over_group(in, line, n, "{\\fonttbl", "}}", false, out) == Group::unfinished) break;
    if (pass_over_group(in, line, n, "{\\colortbl", "}", true, out) == Group::unfinished) break;
    const Group styles = pass_over_group(in, line, n, "{\\stylesheet", "}}", false, out);
    if (styles == Group::unfinished) break;
    if (styles == Group::closed_at_end) continue;
    join_split_program(line);
    if (!replace_placeholder(line, placeholders, out)) out.emplace_back(line, 0, n);
  }
  return out;
}

// Whether the groups of the lines open and close in turn.
bool balanced(const std::vector<std::string>& lines) {
  BraceCount braces;
  for (const std::string& l : lines) braces.count(l);
  return braces.depth() == 0 && braces.lowest() >= 0;
}

// A template read whole is no template when it held nothing (a copy cut
// short, a file emptied) or, for a page header or footer, when its groups
// do not close in turn: a report from it would be no RTF document. The
// number of the message that says so, 0 for a good one.
std::int32_t template_refusal(const TemplateReader& in, Kind kind, const std::vector<std::string>& lines) {
  if (!in.held_text()) return 5315;
  if (kind != Kind::fragment && !balanced(lines)) return 5316;
  return 0;
}

// The template that keeps the head from being one document once the first
// `written` templates are in it, each having left open what `opened` holds;
// null while it can still become one. The fragments open and close groups
// for one another: the blame goes to the first that does not do its part,
// else to the one in which the head broke.
const Template* head_breaker(const HeadLines& head, std::size_t written, const long* opened) {
  if (!head.opens_document()) return &templates[0];
  const bool whole = written == template_count;
  if (head.braces().lowest() >= 1 && (!whole || head.braces().depth() == 1)) return nullptr;
  for (std::size_t i = 0; i < written; ++i)
    if (opened[i] != templates[i].opens) return &templates[i];
  return &templates[written - 1];
}

std::vector<Placeholder> placeholders(std::int32_t& version_widget, const FixedText<name_length>& project_name) {
  std::string version(record_length, ' ');
  GMENQTEXTSETTING(version_widget, version.data(), static_cast<std::int32_t>(record_length));
  return {
      {"$Programm", "Programm: " + product_title() + version.substr(8, 7)},
      {"$Projekt", "Projekt:  " + rtf_escaped(project_name.trimmed())},
      {"$Datei", "Datei:  " + rtf_path(task_paths.task_path.trimmed())},
  };
}

std::string template_path(const Template& t) { return std::string(shared_folder) + std::string(t.name); }

}  // namespace

void write_report_head(std::int32_t& version_widget, const FixedText<name_length>& project_name) {
  const std::vector<Placeholder> values = placeholders(version_widget, project_name);
  HeadLines head;
  long opened[template_count] = {};
  for (std::size_t i = 0; i < template_count; ++i) {
    const Template& t = templates[i];
    const std::string path = template_path(t);
    // A template that the program folder has and the data folder could not
    // take is no missing template: the report says what failed, and is not
    // written.
    if (const int error = provide_report_template(path, t.name); error != 0) {
      refuse_report(path, 5317, error);
      return;
    }
    std::FILE* file = kit::open_file(path, "rb");
    // Not even the program folder's copy: the head cannot be written.
    if (file == nullptr) throw FatalError("Dateifehler", std::string(t.missing) + kit::cp1252_to_utf8(path));
    TemplateReader in(file);
    const long before = head.braces().depth();
    std::vector<std::string> lines;
    if (t.kind == Kind::fragment) {
      copy_fragment(in, i == 0, head);
    } else {
      lines = merge_template(in, t.kind, values);
    }
    // The report's end removes what was written and shows the message.
    if (const std::int32_t refusal = template_refusal(in, t.kind, lines); refusal != 0) {
      refuse_report(path, refusal);
      return;
    }
    for (const std::string& l : lines) head.write(l);
    opened[i] = head.braces().depth() - before;
    if (const Template* breaker = head_breaker(head, i + 1, opened); breaker != nullptr) {
      refuse_report(template_path(*breaker), 5316);
      return;
    }
  }
}
