// Build-time generator of installed data from readable UTF-8 sources:
//
//   make_data records SOURCE TARGET   text records "n text", one a line, into
//                                     the file of 320-byte records
//   make_data cp1252 SOURCE TARGET    a text file converted to Windows-1252
//   make_data library SOURCE TEXTS TARGET
//                                     the picture library, one element a
//                                     line, into its 80-column records; TEXTS
//                                     is the text record source that TEXT
//                                     elements may refer to
//   make_data example TARGET          the built-in example task, written
//                                     with the program's task file writer
//
// In a record source, blank lines and lines starting with "#" are ignored;
// the text follows the number after one blank or tab. Any fault (a text
// longer than 80 bytes, a number twice, a character outside Windows-1252)
// fails the build rather than installing a wrong file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"

namespace {

constexpr std::size_t record_length = 320;
constexpr std::size_t text_length = 80;
constexpr long max_record_number = 100000;

bool fail(const std::string& source, int line, const std::string& why) {
  std::cerr << source << ":" << line << ": " << why << "\n";
  return false;
}

// Converts one UTF-8 text; false when a character has no Windows-1252 byte.
bool to_cp1252(const std::string& utf8, std::string& out) {
  out = kit::utf8_to_cp1252(utf8);
  return kit::cp1252_to_utf8(out) == utf8;
}

bool read_source(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

bool write_target(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// The text records of a record source by number, Windows-1252.
bool parse_records(const std::string& source, std::map<long, std::string>& records) {
  std::string all;
  if (!read_source(source, all)) return fail(source, 0, "cannot be read");
  std::istringstream lines(all);
  std::string line;
  int line_no = 0;
  while (std::getline(lines, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0 || digits > 6) return fail(source, line_no, "a record line starts with its number");
    const long number = std::stol(line.substr(0, digits));
    if (number < 1 || number > max_record_number) return fail(source, line_no, "record number out of range");
    if (digits < line.size() && line[digits] != ' ' && line[digits] != '\t')
      return fail(source, line_no, "a blank or tab separates the number from the text");
    const std::string utf8 = digits < line.size() ? line.substr(digits + 1) : std::string();
    std::string text;
    if (!to_cp1252(utf8, text)) return fail(source, line_no, "character outside Windows-1252");
    if (text.size() > text_length) return fail(source, line_no, "text longer than 80 characters");
    if (!records.emplace(number, text).second) return fail(source, line_no, "record number given twice");
  }
  return true;
}

bool make_records(const std::string& source, const std::string& target) {
  std::map<long, std::string> records;
  if (!parse_records(source, records)) return false;
  const long count = records.empty() ? 0 : records.rbegin()->first;
  std::string bytes(static_cast<std::size_t>(count) * record_length, ' ');
  for (const auto& [number, text] : records)
    bytes.replace(static_cast<std::size_t>(number - 1) * record_length, text.size(), text);
  if (!write_target(target, bytes)) return fail(target, 0, "cannot be written");
  return true;
}

bool make_cp1252(const std::string& source, const std::string& target) {
  std::string all;
  if (!read_source(source, all)) return fail(source, 0, "cannot be read");
  std::istringstream lines(all);
  std::string line;
  std::string bytes;
  int line_no = 0;
  while (std::getline(lines, line)) {
    ++line_no;
    std::string converted;
    if (!to_cp1252(line, converted)) return fail(source, line_no, "character outside Windows-1252");
    bytes += converted;
    bytes += '\n';
  }
  if (!write_target(target, bytes)) return fail(target, 0, "cannot be written");
  return true;
}


// The picture library: a readable source of one element a line becomes the
// library's records of 80 columns, every field right-aligned in its columns.
namespace library {

constexpr std::size_t columns = 80;
constexpr std::size_t max_polygon_points = 100;

struct Field {
  std::string text;
  bool quoted = false;
};

// What a field of an element is and where it goes: record 0 is the keyword
// record, record 1 the one after it (the aspect of PICT, the text of TEXT).
enum class Kind { integer, colour, real, text };
struct Column {
  Kind kind;
  int record;
  std::size_t first;
  std::size_t last;
};
struct Layout {
  const char* keyword;
  std::vector<Column> fields;
};

// POLY and LINE carry their flag here; their points follow as point records.
constexpr Kind I = Kind::integer;
constexpr Kind R = Kind::real;
// clang-format off
const std::vector<Layout> layouts = {
    {"PICT", {{I, 0, 6, 10}, {R, 1, 6, 15}}},
    {"RGBC", {{Kind::colour, 0, 6, 8}, {Kind::colour, 0, 10, 12}, {Kind::colour, 0, 14, 16}}},
    {"PENW", {}},
    {"GRUP", {{I, 0, 6, 10}}},
    {"GREN", {}},
    {"POLY", {{I, 0, 12, 16}}},
    {"LINE", {{I, 0, 12, 16}}},
    {"RECT", {{R, 0, 6, 15}, {R, 0, 17, 26}, {R, 0, 28, 37}, {R, 0, 39, 48}, {I, 0, 50, 54}, {I, 0, 56, 60}}},
    {"PFEI", {{R, 0, 6, 15}, {R, 0, 17, 26}, {R, 0, 28, 37}, {R, 0, 39, 48}, {R, 0, 50, 59}, {I, 0, 61, 65},
              {I, 0, 67, 71}}},
    {"CIRC", {{R, 0, 6, 15}, {R, 0, 17, 26}, {R, 0, 28, 37}, {R, 0, 39, 48}, {I, 0, 56, 60}}},
    {"TEXT", {{R, 0, 6, 15}, {R, 0, 17, 26}, {R, 0, 28, 37}, {I, 0, 51, 55}, {Kind::text, 1, 1, 80}}},
};
// clang-format on

const Layout* find_layout(const std::string& keyword) {
  for (const Layout& layout : layouts)
    if (keyword == layout.keyword) return &layout;
  return nullptr;
}

// Blank-separated fields; a text stands in double quotes with "" for a
// quote; "#" outside a text starts a comment.
bool split_fields(const std::string& line, std::vector<Field>& fields, std::string& why) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Field field{"", true};
      ++i;
      for (;;) {
        if (i >= line.size()) {
          why = "a text is not closed by a double quote";
          return false;
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.text += line[i++];
      }
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        why = "a blank must follow a text";
        return false;
      }
      fields.push_back(field);
    } else {
      Field field;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') field.text += line[i++];
      fields.push_back(field);
    }
  }
  return true;
}

bool is_integer(const std::string& text) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (std::size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// A plain decimal, written with its decimal point so that the reader never
// takes its last digits for decimals.
bool real_with_point(const std::string& text, std::string& written) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t digits = 0;
  std::size_t points = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '.') {
      ++points;
    } else if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  written = points == 1 ? text : text + ".";
  return true;
}

// Puts the value right-aligned into columns first..last (counted from 1).
bool put(std::string& record, const Column& column, const std::string& value) {
  const std::size_t width = column.last - column.first + 1;
  if (value.size() > width) return false;
  record.replace(column.last - value.size(), value.size(), value);
  return true;
}

class Converter {
 public:
  Converter(const std::string& source, const std::map<long, std::string>& texts) : source_(source), texts_(texts) {}

  bool element(int line_no, const std::vector<Field>& fields) {
    line_no_ = line_no;
    const std::string& keyword = fields[0].text;
    const Layout* layout = fields[0].quoted ? nullptr : find_layout(keyword);
    if (!layout) return fail(source_, line_no, "unknown element " + keyword);
    if (keyword != "PICT" && pictures_.empty()) return fail(source_, line_no, "an element before the first PICT");
    const bool points = keyword == "POLY" || keyword == "LINE";
    const std::size_t fixed = layout->fields.size() + 1;
    if (points ? fields.size() < fixed || (fields.size() - fixed) % 2 != 0 : fields.size() != fixed)
      return fail(source_, line_no, "wrong number of fields for " + keyword);
    std::string records[2] = {blank_record(), blank_record()};
    records[0].replace(0, 4, keyword);
    for (std::size_t i = 0; i < layout->fields.size(); ++i)
      if (!field(layout->fields[i], fields[i + 1], records[layout->fields[i].record])) return false;
    if (keyword == "PICT") {
      if (!pictures_.insert(std::stol(fields[1].text)).second)
        return fail(source_, line_no, "picture " + fields[1].text + " given twice");
    }
    bytes_ += records[0] + "\n";
    if (keyword == "PICT" || keyword == "TEXT") bytes_ += records[1] + "\n";
    if (points) return point_records(keyword, fields, fixed);
    return true;
  }

  const std::string& bytes() const { return bytes_; }

 private:
  static std::string blank_record() { return std::string(columns, ' '); }

  bool field(const Column& column, const Field& field, std::string& record) {
    if (field.quoted != (column.kind == Kind::text))
      return fail(source_, line_no_, column.kind == Kind::text ? "a text in double quotes expected" : "a number expected, not a text");
    std::string value = field.text;
    switch (column.kind) {
      case Kind::integer:
      case Kind::colour:
        if (!is_integer(value)) return fail(source_, line_no_, "not a whole number: " + value);
        if (column.kind == Kind::colour && (value.size() > 3 || std::stoi(value) < 0 || std::stoi(value) > 255))
          return fail(source_, line_no_, "a colour value lies in 0..255: " + value);
        if (column.first == 51 && !text_record_known(value)) return false;
        break;
      case Kind::real:
        if (!real_with_point(field.text, value)) return fail(source_, line_no_, "not a decimal number: " + field.text);
        break;
      case Kind::text:
        if (!to_cp1252(field.text, value)) return fail(source_, line_no_, "character outside Windows-1252");
        if (value.size() > columns) return fail(source_, line_no_, "text longer than 80 characters");
        record.replace(0, value.size(), value);
        return true;
    }
    if (!put(record, column, value))
      return fail(source_, line_no_,
                  value + " too wide for columns " + std::to_string(column.first) + "-" + std::to_string(column.last));
    return true;
  }

  // The text record number of TEXT: 0 draws the quoted text, a positive one
  // the text record, which must exist.
  bool text_record_known(const std::string& value) {
    const long number = value.size() > 6 ? -1 : std::stol(value);
    if (number == 0 || texts_.count(number) != 0) return true;
    return fail(source_, line_no_, "text record " + value + " is not in the text records");
  }

  bool point_records(const std::string& keyword, const std::vector<Field>& fields, std::size_t fixed) {
    const std::size_t count = (fields.size() - fixed) / 2;
    if (count == 0) return fail(source_, line_no_, keyword + " without points");
    if (keyword == "POLY" && count > max_polygon_points)
      return fail(source_, line_no_, "POLY with " + std::to_string(count) + " points, at most 100");
    // the count goes into columns 6-10 of the record just written
    const std::string written = std::to_string(count);
    if (written.size() > 5) return fail(source_, line_no_, "too many points for columns 6-10");
    bytes_.replace(bytes_.size() - (columns + 1) + 10 - written.size(), written.size(), written);
    static const Column x{Kind::real, 0, 1, 10};
    static const Column y{Kind::real, 0, 12, 21};
    for (std::size_t p = 0; p < count; ++p) {
      std::string record = blank_record();
      if (!field(x, fields[fixed + 2 * p], record) || !field(y, fields[fixed + 2 * p + 1], record)) return false;
      bytes_ += record + "\n";
    }
    return true;
  }

  std::string source_;
  const std::map<long, std::string>& texts_;
  int line_no_ = 0;
  std::set<long> pictures_;
  std::string bytes_;
};

}  // namespace library

bool make_library(const std::string& source, const std::string& text_source, const std::string& target) {
  std::map<long, std::string> texts;
  if (!parse_records(text_source, texts)) return false;
  std::string all;
  if (!read_source(source, all)) return fail(source, 0, "cannot be read");
  std::istringstream lines(all);
  library::Converter converter(source, texts);
  std::string line;
  int line_no = 0;
  while (std::getline(lines, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<library::Field> fields;
    std::string why;
    if (!library::split_fields(line, fields, why)) return fail(source, line_no, why);
    if (fields.empty()) continue;
    if (!converter.element(line_no, fields)) return false;
  }
  if (!write_target(target, converter.bytes())) return fail(target, 0, "cannot be written");
  return true;
}

// The example task as the program builds it at start-up. The task defaults
// read and create settings: they go to a registry file and a data folder of
// their own beside the target, removed again, never to the user's.
bool make_example(const std::string& target) {
  const std::filesystem::path scratch = target + ".settings";
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  std::filesystem::create_directories(scratch / "shared", ec);
  setenv("KOLVANE_REGISTRY", (scratch / "registry.ini").c_str(), 1);
  setenv("KOLVANE_DATA", (scratch / "shared").c_str(), 1);
  const std::string temporary = target + ".part";
  bool ok = false;
  try {
    GMINITIALIZEMENU();
    init_kept_task_settings();
    std::int32_t mode = 1;
    init_task_defaults(mode);
    const kit::ProgramPath path = kit::program_path_of(temporary, path_length);
    if (!path.taken()) return fail(target, 0, "the path cannot be held by the program");
    task_paths.task_path.assign(path.path);
    write_task_file();
    ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  } catch (const FatalError& e) {
    std::cerr << e.what() << "\n";
  }
  std::filesystem::remove_all(scratch, ec);
  return ok || fail(target, 0, "cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc != (mode == "library" ? 5 : mode == "example" ? 3 : 4)) {
    std::cerr << "usage: make_data records|cp1252 SOURCE TARGET | make_data library SOURCE TEXTS TARGET | "
                 "make_data example TARGET\n";
    return 2;
  }
  bool ok = false;
  if (mode == "example") {
    ok = make_example(argv[2]);
  } else if (mode == "library") {
    ok = make_library(argv[2], argv[3], argv[4]);
  } else if (mode == "records") {
    ok = make_records(argv[2], argv[3]);
  } else if (mode == "cp1252") {
    ok = make_cp1252(argv[2], argv[3]);
  } else {
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
  }
  return ok ? 0 : 1;
}
