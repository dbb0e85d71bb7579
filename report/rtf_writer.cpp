#include "report/rtf_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/report_filters.h"
#include "common/text_records.h"
#include "kit/codepage.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "task/task_data/task_paths.h"

namespace {

constexpr std::int32_t paragraph_buffer_length = 1040;
constexpr const char* plain_paragraph = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright";
// Keeps a paragraph on the page of the next one: every heading carries it,
// so that no heading stands alone at the foot of a page. It stands before
// the paragraph's first text (the marker, if any): a word processor may
// take the paragraph's properties from there.
constexpr const char* keep_with_next = "\\keepn";

// The keep in front of a heading's text when no marker carries it.
std::string keep_unless_marked(const std::string& marker) { return marker.empty() ? keep_with_next : ""; }

ReportState& rs = program_state;

// heading_just_written after a section heading: the paragraph open after
// it (the heading's own at level 0, the empty one at level 1) keeps with
// the next and is ended by the next paragraph break; the paragraph after
// that break drops the keep again.
constexpr std::int32_t section_heading_open = 2;

// A table is a table of rows: its column head and the rule under it one
// row marked as the head, which a word processor repeats on every page the
// table runs over, and every line after it a row of one cell. The cell is
// as wide as the page's text in the shipped template (A4, margins of 850
// and 425 twips), wider than 80 columns of 11 pt Courier New (10560
// twips), and has no gap before its text: every line keeps its columns.
constexpr const char* head_row = "\\trowd\\trhdr\\cellx10631";
constexpr const char* body_row = "\\trowd\\cellx10631";
constexpr const char* row_end = "\\cell\\row";

// table_head: table_titled after a table's title, whose lines keep with the
// next up to the head; table_head_open while the head is written, whose
// lines keep with the next; table_head_written after its rule: the first
// row ends the keep; table_rows while the rows are written.
constexpr std::int32_t table_head_open = 1;
constexpr std::int32_t table_head_written = 2;
constexpr std::int32_t table_rows = 3;
constexpr std::int32_t table_titled = 4;

bool in_table() {
  return rs.table_head == table_head_open || rs.table_head == table_head_written || rs.table_head == table_rows;
}

// The end of the open table: its last row, and the plain paragraph
// properties of the paragraph after it, which is open then (empty).
std::string table_end() {
  rs.table_head = 0;
  return std::string(row_end) + plain_paragraph;
}

// True once: the paragraph about to begin drops the keep that a section
// heading left in force.
bool keep_ends_here() { return rs.heading_just_written == section_heading_open; }

// The break in front of a paragraph: "\\par", and where a keep ends the
// plain paragraph properties with it.
std::string paragraph_break() {
  if (!keep_ends_here()) return "\\par";
  return std::string("\\par") + plain_paragraph;
}

std::FILE*& file_of(ReportTarget which) {
  return which == ReportTarget::report_only ? report_files.report : report_files.preview;
}

bool& failed(ReportTarget which) {
  return which == ReportTarget::report_only ? report_files.report_failed : report_files.preview_failed;
}

std::string& held(ReportTarget which) {
  return which == ReportTarget::report_only ? report_files.held_report : report_files.held_preview;
}

bool write_one(ReportTarget which, std::string_view line) {
  std::FILE* file = file_of(which);
  if (failed(which) || file == nullptr) return false;
  errno = 0;
  if (std::string& blanks = held(which); !blanks.empty()) {
    const std::string waiting = std::move(blanks);
    blanks.clear();
    if (!write_one(which, waiting)) return false;
  }
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fputc('\n', file) == EOF)
    fail_report_file(which, {}, errno);
  return !failed(which);
}

// A blank paragraph for one file, written in front of its next line; false
// when the file has failed.
bool hold_blank(ReportTarget which, const std::string& blank) {
  if (failed(which) || file_of(which) == nullptr) return false;
  std::string& blanks = held(which);
  if (!blanks.empty()) blanks += '\n';
  blanks += blank;
  return true;
}

// Heading text record t read into report_line; its trimmed length.
std::int32_t read_heading(std::int32_t t) {
  FixedText<name_length>& line = program_settings.report_line;
  std::int32_t n = 0;
  read_text_record(t, line, n);
  return line.length();
}

std::string heading_text(std::int32_t n) {
  return rtf_escaped(std::string_view(program_settings.report_line.data(), static_cast<std::size_t>(n)));
}

// "HEAD" and the heading's number in three digits.
std::string heading_marker(std::int32_t i) {
  std::string number = std::to_string(i);
  number.insert(0, 3 - std::min<std::size_t>(number.size(), 3), '0');
  return "HEAD" + number;
}

// Raises the heading count and enters the heading under parent; the
// marker, or an empty text past the tables' last entry.
std::string enter_heading(std::int32_t parent, std::int32_t& entry, const char* font_size) {
  if (rs.heading_count >= static_cast<std::int32_t>(heading_slots) - 1) return {};
  ++rs.heading_count;
  const std::int32_t h = GMCREATETREEENTRY(parent, -2, program_settings.report_line.trimmed());
  rs.heading_entries[rs.heading_count] = h;
  GMDEFINECALLBACK(h, h);
  entry = h;
  return keep_with_next + std::string("{\\b0\\v\\f2") + font_size + "\\cf11 [" + heading_marker(rs.heading_count) + "]}";
}

// as_typed: text the user typed (a description line), in the normal size
// and with its points kept: a date "12.03.2025" is no number.
enum class Look { normal, bold, small, as_typed };

// Columns (first, count) of the next paragraph that hold a name the user
// typed.
std::vector<std::pair<std::int32_t, std::int32_t>> typed_columns;

// A paragraph of the first |n| characters; small paragraphs and the user's
// own lines and names keep their decimal points.
void write_paragraph(const char* text, std::int32_t n, std::int32_t len, Look look) {
  const bool small = look == Look::small;
  const std::int32_t m = std::min({std::abs(n), std::max(len, 0), paragraph_buffer_length});
  std::string buffer(text, static_cast<std::size_t>(m));
  if (!small && look != Look::as_typed) {
    decimal_comma(buffer.data(), m);
    for (const auto& [first, count] : typed_columns) {
      const std::int32_t from = std::clamp(first - 1, 0, m), to = std::clamp(first - 1 + count, 0, m);
      std::copy(text + from, text + to, buffer.begin() + from);
    }
  }
  typed_columns.clear();
  const std::size_t kept = buffer.find_last_not_of(std::string_view(" \0", 2));
  buffer.resize(kept == std::string::npos ? 0 : kept + 1);
  std::string line;
  if (look == Look::normal && (rs.table_head == table_head_written || rs.table_head == table_rows)) {
    // Every line after a table's head is a row of the table; the first
    // ends the head's keep.
    line = row_end;
    if (rs.table_head == table_head_written) line += plain_paragraph;
    line += body_row;
    line += "\\intbl ";
    rs.table_head = table_rows;
  } else {
    line = paragraph_start();
  }
  if (rs.keep_with_picture == 1 || rs.table_head == table_head_open || rs.table_head == table_titled)
    line += keep_with_next;
  line += "{";
  line += small ? "\\f2\\fs18" : "\\f2\\fs22";
  line += n < 0 ? "\\cf6 " : " ";
  rs.heading_just_written = 0;
  line += look == Look::bold ? "{\\b " + rtf_escaped(buffer) + "}" : rtf_escaped(buffer);
  line += "}";
  report_record(line);
}

}  // namespace

std::string paragraph_start() {
  std::string start = rs.table_head == table_head_written || rs.table_head == table_rows ? table_end() + " "
                      : rs.heading_just_written == 1                                    ? ""
                                                                                         : paragraph_break() + " ";
  rs.heading_just_written = 0;
  return start;
}

void end_open_table() {
  if (in_table()) report_record(table_end());
}

bool report_record(std::string_view line, ReportTarget target) {
  bool ok = true;
  if (target != ReportTarget::work_copy_only) ok = write_one(ReportTarget::report_only, line);
  if (target != ReportTarget::report_only && (ok || target == ReportTarget::work_copy_only))
    ok = write_one(ReportTarget::work_copy_only, line) && ok;
  return ok;
}

std::string rtf_escaped(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  const auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}'; };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A stretch that stands as it is goes over at once.
    std::size_t end = i;
    while (end < text.size() && plain(static_cast<unsigned char>(text[end]))) ++end;
    if (end > i) {
      out.append(text.substr(i, end - i));
      if (end == text.size()) break;
      i = end;
    }
    const char ch = text[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      out += '?';  // no character of Windows-1252
    } else {
      out += "\\'";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string rtf_path(std::string_view program_path) {
  return rtf_escaped(kit::utf8_to_cp1252(kit::shown_path(program_path)));
}

bool close_report_file(ReportTarget which, bool brace) {
  const bool report = which == ReportTarget::report_only;
  std::FILE*& file = file_of(which);
  if (file == nullptr) return false;
  // The blank paragraphs held at the end are dropped; the break of the
  // first ends the paragraph before them, which, ended by the brace alone,
  // a word processor follows with an empty one when it holds a picture.
  const bool blanks = !held(which).empty();
  held(which).clear();
  if (brace) {
    if (in_table()) write_one(which, std::string(row_end) + plain_paragraph);
    if (blanks) write_one(which, "\\par");
    write_one(which, "}");
  }
  bool named = true;
  if (report && report_files.report_save) {
    kit::AtomicFile& save = *report_files.report_save;
    named = brace && !failed(which);
    if (named && !save.commit()) fail_report_file(which, {}, save.error());
    report_files.report_save.reset();  // drops the temporary file when not committed
  } else if (std::fclose(file) != 0) {
    fail_report_file(which, {}, errno);
  }
  file = nullptr;
  return named && !failed(which);
}

void fail_report_file(ReportTarget which, std::string_view path, int error, bool reading) {
  const bool report = which == ReportTarget::report_only;
  failed(which) = true;
  if (!report_files.fault_path.empty()) return;
  report_files.fault_path = path.empty() ? std::string(report ? task_paths.result_report_path.trimmed()
                                                              : task_paths.work_report_path.trimmed())
                                         : std::string(path);
  report_files.fault_error = error;
  report_files.fault_on_reading = reading;
}

void refuse_report(std::string_view path, std::int32_t message, int error) {
  const bool first = report_files.fault_path.empty();
  fail_report_file(ReportTarget::report_only, path, error);
  fail_report_file(ReportTarget::work_copy_only, path, error);
  if (first) report_files.fault_message = message;
}

void erase_report_headings() {
  const std::int32_t count = std::clamp(rs.heading_count, 0, max_report_headings);
  for (std::int32_t i = 1; i <= count; ++i) GMERASEWIDGET(rs.heading_entries[i]);
  rs.heading_count = 0;
}

void show_work_copy(std::int32_t& viewer, bool select) {
  if (report_files.preview != nullptr && std::fflush(report_files.preview) != 0)
    fail_report_file(ReportTarget::work_copy_only, {}, errno);
  GMGETTEXTFROMFILE(viewer, task_paths.work_report_path.trimmed());
  const std::int32_t count = std::clamp(rs.heading_count, 0, max_report_headings);
  std::vector<std::string> markers;
  for (std::int32_t i = 1; i <= count; ++i) markers.push_back(heading_marker(i));
  // As GMFINDTEXT finds each, in one pass over the report.
  const std::vector<std::int32_t> positions = kit::find_texts(viewer, markers);
  for (std::int32_t i = 1; i <= count; ++i) rs.heading_positions[i] = positions[static_cast<std::size_t>(i - 1)];
  if (!select) return;
  GMSETSELECTEDTEXTRANGE(viewer, 2000000, 2000000);
  GMSETSELECTEDTEXTRANGE(viewer, rs.heading_positions[1], rs.heading_positions[1]);
}

void write_chapter_heading(const std::int32_t& t, const std::int32_t& /*ignored*/) {
  end_open_table();
  const std::int32_t n = read_heading(t);
  const std::string marker = enter_heading(rs.report_tree, rs.chapter_entry, "\\fs26");
  if (!marker.empty()) report_record(marker);
  report_record(keep_unless_marked(marker) + "{\\b\\f1\\fs28\\uldb\\cf2 " + heading_text(n) + "\\par }");
  report_record("\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright");
}

void write_rtf_heading(const std::int32_t& t, const std::int32_t& level) {
  const std::int32_t n = read_heading(std::abs(t));
  const std::string marker = enter_heading(rs.chapter_entry, rs.section_entry, "\\fs26");
  write_rtf_blank_line();
  if (!marker.empty() && !report_record(marker)) return;
  report_record(keep_unless_marked(marker) + "{\\b0\\f1\\ul\\fs24\\cf2 " + heading_text(n) +
                (level != 0 ? "}\\par" : "}"));
  // The paragraph still open keeps with the next one: at level 0 the
  // heading's own, at level 1 the empty one between heading and text.
  report_record(std::string(plain_paragraph) + keep_with_next);
  rs.heading_just_written = section_heading_open;
}

void write_rtf_subheading(const std::int32_t& t, const std::int32_t& /*ignored*/) {
  const std::int32_t n = read_heading(std::abs(t));
  std::int32_t entry = 0;
  const std::string marker = enter_heading(rs.section_entry, entry, "\\fs22");
  write_rtf_blank_line();
  if (!marker.empty()) report_record(marker);
  report_record(keep_unless_marked(marker) + "{\\f1\\fs24\\cf2 " + heading_text(n) + "\\par }");
  report_record(plain_paragraph);
  rs.heading_just_written = 1;
}

void write_rtf_minor_heading(const std::int32_t& t, const std::int32_t& /*ignored*/) {
  const std::int32_t n = t == 0 ? program_settings.report_line.length() : read_heading(t);
  write_rtf_blank_line();
  report_record(keep_with_next + std::string("{\\b0\\f1\\fs22\\cf2 ") + heading_text(n) + "\\par }");
  report_record(plain_paragraph);
  rs.heading_just_written = 1;
}

void keep_typed_columns(std::int32_t first, std::int32_t count) { typed_columns.emplace_back(first, count); }

void keep_lines_with_picture() { rs.keep_with_picture = 1; }

void keep_lines_with_table() { rs.table_head = table_titled; }

void end_lines_kept_with_picture() {
  if (rs.keep_with_picture != 1) return;
  rs.keep_with_picture = 0;
  // The picture's own paragraph, opened by the last line's break, keeps no
  // more: the paragraphs after it may go to the next page.
  report_record(plain_paragraph);
}

void write_rtf_line(const char* text, std::int32_t n, std::int32_t len) { write_paragraph(text, n, len, Look::normal); }

void write_rtf_typed_line(const char* text, std::int32_t n, std::int32_t len) {
  write_paragraph(text, n, len, Look::as_typed);
}

void write_rtf_bold_line(const char* text, std::int32_t n, std::int32_t len) {
  write_paragraph(text, n, len, Look::bold);
}

void write_rtf_small_line(const char* text, std::int32_t n, std::int32_t len) {
  write_paragraph(text, n, len, Look::small);
}

void write_rtf_blank_line() {
  // A blank line after a table: the paragraph open after it.
  if (in_table()) {
    report_record(table_end());
    return;
  }
  std::string blank = "{\\f2\\fs22  \\par}";
  if (keep_ends_here()) {
    blank += plain_paragraph;
    if (rs.keep_with_picture == 1) blank += keep_with_next;
  }
  if (rs.heading_just_written == section_heading_open) rs.heading_just_written = 0;
  if (!hold_blank(ReportTarget::work_copy_only, blank)) return;
  if (rs.blank_skip_count > 0) {
    --rs.blank_skip_count;
    return;
  }
  hold_blank(ReportTarget::report_only, blank);
}

void write_text_records(const std::int32_t& first, const std::int32_t& count) {
  FixedText<name_length>& line = program_settings.report_line;
  std::int32_t longest = 0;
  std::int32_t leftmost = static_cast<std::int32_t>(name_length);
  // The column head and its rule open a table of their own, as its head
  // row, and keep with the table's first row. The keep stands before
  // \intbl: LibreOffice takes no keep that follows it in a table. The
  // head's first line starts the row's paragraph.
  const std::string start = in_table() ? table_end() : rs.heading_just_written == 1 ? "" : "\\par";
  report_record(start + plain_paragraph + head_row + keep_with_next + "\\intbl");
  rs.heading_just_written = 1;
  rs.table_head = table_head_open;
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t l = read_heading(first + k);
    write_rtf_line(line, l);
    longest = std::max(longest, l);
    const std::size_t start = line.str().find_first_not_of(' ');
    if (start != std::string::npos && start < static_cast<std::size_t>(l))
      leftmost = std::min(leftmost, static_cast<std::int32_t>(start) + 1);
  }
  line.clear();
  for (std::int32_t c = leftmost; c <= longest; ++c) line[static_cast<std::size_t>(c - 1)] = '-';
  write_rtf_line(line, longest);
  rs.table_head = table_head_written;
}

void write_general_text_lines(const std::int32_t& t, const Table<FixedText<name_length>, description_slots>& lines,
                              const std::int32_t& /*line_length*/) {
  std::int32_t last = static_cast<std::int32_t>(description_slots) - 1;
  while (last >= 1 && lines[static_cast<std::size_t>(last)].length() == 0) --last;
  if (last < 1) return;
  write_rtf_heading(t, t > 0 ? 1 : 0);
  for (std::int32_t i = 1; i <= last; ++i) {
    const auto& line = lines[static_cast<std::size_t>(i)];
    write_rtf_typed_line(line, line.length());
  }
  write_rtf_blank_line();
}
