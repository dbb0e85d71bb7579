// Build-time generator of installed data from readable UTF-8 sources:
//
//   make_data records SOURCE TARGET   text records "n text", one a line, into
//                                     the file of 320-byte records
//   make_data cp1252 SOURCE TARGET    a text file converted to Windows-1252
//
// In a record source, blank lines and lines starting with "#" are ignored;
// the text follows the number after one blank or tab. Any fault (a text
// longer than 80 bytes, a number twice, a character outside Windows-1252)
// fails the build rather than installing a wrong file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "kit/codepage.h"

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

bool make_records(const std::string& source, const std::string& target) {
  std::string all;
  if (!read_source(source, all)) return fail(source, 0, "cannot be read");
  std::istringstream lines(all);
  std::map<long, std::string> records;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_data records|cp1252 SOURCE TARGET\n";
    return 2;
  }
  const std::string mode = argv[1];
  bool ok = false;
  if (mode == "records") {
    ok = make_records(argv[2], argv[3]);
  } else if (mode == "cp1252") {
    ok = make_cp1252(argv[2], argv[3]);
  } else {
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
  }
  return ok ? 0 : 1;
}
