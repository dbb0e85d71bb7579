/*
 * Writes the calculation points to a text file, one line per point, and reads them back line by
 * line. Both directions share one handle in calc_work_files, so either open call closes it first.
 * A failure to create, write or close the file sets write_failed, which nothing here clears.
 */
#include "calculation/work_files.h"

#include <charconv>
#include <string_view>

#include "common/fortran_format.h"
#include "kit/system/files.h"

namespace {

// Field widths of point_record_format.
constexpr std::size_t coordinate_width = 12;
constexpr std::size_t integer_width = 5;
constexpr std::size_t record_width = 2 * coordinate_width + 3 * integer_width;

std::string_view strip_blanks(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\r')) field.remove_suffix(1);
  return field;
}

// from_chars takes no leading blanks, hence the stripping. The number must fill the rest of the
// field: "12*" stops before the asterisk, leaves ptr short of end and fails.
template <typename T>
bool parse_field(std::string_view field, T& value) {
  field = strip_blanks(field);
  if (field.empty()) return false;
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool open_points_file_for_writing() {
  close_points_file();
  calc_work_files.points = kit::create_own_file(points_work_file_path);
  if (calc_work_files.points == nullptr) calc_work_files.write_failed = true;
  return calc_work_files.points != nullptr;
}

bool open_points_file_for_reading() {
  close_points_file();
  calc_work_files.points = kit::open_file(points_work_file_path, "rb");
  return calc_work_files.points != nullptr;
}

void write_point_record(const PointRecord& r) {
  if (calc_work_files.points == nullptr) {
    calc_work_files.write_failed = true;
    return;
  }
  // A value too wide becomes asterisks of the same width, so the line keeps its 2 * 12 + 3 * 5 =
  // 39 characters, but parse_point_record then rejects it.
  const std::string line = fortran_write(point_record_format, {r.x, r.y, r.k, r.kc, r.kind}) + "\n";
  if (std::fwrite(line.data(), 1, line.size(), calc_work_files.points) != line.size())
    calc_work_files.write_failed = true;
}

bool parse_point_record(const std::string& line, PointRecord& r) {
  if (line.size() < record_width) return false;
  const std::string_view text(line);
  std::size_t at = 0;
  // Fields are cut by position, since full neighbours touch without a blank. They go into a local
  // record first, so r stays unchanged when a later field fails.
  PointRecord read;
  bool ok = parse_field(text.substr(at, coordinate_width), read.x);
  at += coordinate_width;
  ok = ok && parse_field(text.substr(at, coordinate_width), read.y);
  at += coordinate_width;
  ok = ok && parse_field(text.substr(at, integer_width), read.k);
  at += integer_width;
  ok = ok && parse_field(text.substr(at, integer_width), read.kc);
  at += integer_width;
  ok = ok && parse_field(text.substr(at, integer_width), read.kind);
  if (!ok) return false;
  r = read;
  return true;
}

bool read_point_record(PointRecord& r) {
  if (calc_work_files.points == nullptr) return false;
  std::string line;
  // At the end of the file the line stays empty and fails the length test; a last line without
  // '\n' is still parsed.
  for (int c = std::fgetc(calc_work_files.points); c != EOF && c != '\n';
       c = std::fgetc(calc_work_files.points))
    line.push_back(static_cast<char>(c));
  return parse_point_record(line, r);
}

void close_points_file() {
  if (calc_work_files.points != nullptr) {
    // fclose writes out what is still buffered, so records can be lost as late as here.
    if (std::fclose(calc_work_files.points) != 0) calc_work_files.write_failed = true;
    calc_work_files.points = nullptr;
  }
}

void close_calc_work_files() {
  close_points_file();
  calc_work_files.surface.close();
  calc_work_files.results.close();
  calc_work_files.results_reader.close();
}
