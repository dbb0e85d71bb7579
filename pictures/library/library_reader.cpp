/*
 * Reads the picture library and draws one of its pictures record by record. One LibraryFile cursor
 * runs through it all: open_library loads the whole file, find_library_picture moves the cursor
 * just past the wanted PICT record, and draw_library_picture_records goes on from there, so the
 * search has to come first. Each record goes to draw_element, which chooses by its four-letter
 * keyword, reads fixed columns and may take further records from the same cursor. A field that
 * cannot be read drops its element, not the picture.
 */
#include "pictures/library/library_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/graphics/graphics.h"
#include "kit/system/files.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/library/library_primitives.h"

namespace {

WorldMapping& wm = world_mapping;
auto& ps = program_state;

constexpr std::int32_t max_polygon_points = 100;
constexpr std::int32_t circle_points = 73;

std::string_view keyword(std::string_view record) { return record.substr(0, 4); }

// The field's characters without blanks; blank columns read as 0.
std::string field_digits(std::string_view record, std::size_t first, std::size_t last) {
  // Columns count from 1 and last is included. Blanks inside a number vanish too, so "1 2" gives
  // "12".
  std::string digits;
  for (std::size_t c = first - 1; c < last && c < record.size(); ++c)
    if (record[c] != ' ') digits += record[c];
  return digits;
}

template <class T>
bool parse_whole(const std::string& digits, T& value) {
  // from_chars takes a minus sign but no leading plus, so the plus is stepped over here.
  const char* begin = digits.data();
  if (!digits.empty() && digits[0] == '+') ++begin;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The number has to fill the whole field: "12x" stops before the end and fails.
  return error == std::errc() && stop == end && begin != end;
}

bool read_integer(std::string_view record, std::size_t first, std::size_t last, std::int32_t& value) {
  const std::string digits = field_digits(record, first, last);
  // Set before parsing, so that a blank field succeeds with 0 and a failed one leaves 0 behind.
  value = 0;
  return digits.empty() || parse_whole(digits, value);
}

// Columns read as integers, in order; false when one cannot be read.
template <std::size_t N>
bool read_integers(std::string_view record, const std::array<std::array<std::size_t, 2>, N>& columns,
                   std::array<std::int32_t, N>& values) {
  for (std::size_t i = 0; i < N; ++i)
    if (!read_integer(record, columns[i][0], columns[i][1], values[i])) return false;
  return true;
}

template <std::size_t N>
bool read_reals(std::string_view record, const std::array<std::array<std::size_t, 2>, N>& columns,
                std::array<float, N>& values) {
  for (std::size_t i = 0; i < N; ++i)
    if (!read_library_real(record, columns[i][0], columns[i][1], values[i])) return false;
  return true;
}

// The reals of columns 6-15, 17-26, 28-37, 39-48, 50-59 in this order.
constexpr std::array<std::array<std::size_t, 2>, 5> real_columns{{{6, 15}, {17, 26}, {28, 37}, {39, 48}, {50, 59}}};

template <std::size_t N>
bool read_first_reals(std::string_view record, std::array<float, N>& values) {
  std::array<std::array<std::size_t, 2>, N> columns{};
  std::copy_n(real_columns.begin(), N, columns.begin());
  return read_reals(record, columns, values);
}

// What became of the records an element holds after its own.
enum class Follow { read, unreadable, picture_end };

// n point records into xs, ys; the end of the file or a PICT record ends
// the picture.
Follow read_points(LibraryFile& file, std::int32_t n, std::vector<float>& xs, std::vector<float>& ys) {
  xs.assign(static_cast<std::size_t>(n), 0.0f);
  ys.assign(static_cast<std::size_t>(n), 0.0f);
  // An unreadable point does not stop the loop. All n records are still consumed, otherwise the
  // rest of the points would be taken for new elements.
  Follow follow = Follow::read;
  std::string record;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    if (!file.next_record(record) || keyword(record) == "PICT") return Follow::picture_end;
    if (!read_library_real(record, 1, 10, xs[i]) || !read_library_real(record, 12, 21, ys[i]))
      follow = Follow::unreadable;
  }
  return follow;
}

void draw_side(float x, float y, std::int32_t dash) {
  if (dash == 0) {
    library_line_to(x, y);
  } else {
    draw_library_dashed_line(x, y, dash);
  }
}

void draw_rectangle(const std::array<float, 4>& box, std::int32_t dash, std::int32_t fill) {
  // The corners go round the box: x 1, y 2, w 4, h 3 gives (1,2), (5,2), (5,5), (1,5).
  const auto [x, y, w, h] = box;
  const float xs[] = {x, x + w, x + w, x};
  const float ys[] = {y, y, y + h, y + h};
  draw_library_polygon(4, xs, ys, fill);
  for (std::size_t i = 1; i < 4; ++i) draw_side(xs[i], ys[i], dash);
}

void draw_arrow(const std::array<float, 5>& arrow, std::int32_t dash, std::int32_t fill) {
  const auto [x1, y1, x2, y2, s] = arrow;
  library_move_to(x1, y1);
  draw_side(x2, y2, dash);
  const float length = std::hypot(x2 - x1, y2 - y1);
  // An arrow of no length has no direction for its head.
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  // (ux, uy) is the unit vector along the shaft. The head has its tip at the end point, reaches
  // back 2s and is s wide: from (0,0) to (10,0) with s 1 its corners are (10,0), (8,-0.5) and
  // (8,0.5).
  const float ux = (x2 - x1) / length;
  const float uy = (y2 - y1) / length;
  const float xs[] = {x2, x2 - 2.0f * ux * s + 0.5f * uy * s, x2 - 2.0f * ux * s - 0.5f * uy * s};
  const float ys[] = {y2, y2 - 2.0f * uy * s - 0.5f * ux * s, y2 - 2.0f * uy * s + 0.5f * ux * s};
  draw_library_polygon(3, xs, ys, fill);
}

void draw_circle_box(const std::array<float, 4>& box, std::int32_t fill) {
  const auto [x, y, w, h] = box;
  const float cx = x + w / 2.0f;
  const float cy = y + h / 2.0f;
  const float a = w / 4.0f;
  const float b = h / 2.0f;
  std::array<float, circle_points> xs{};
  std::array<float, circle_points> ys{};
  // Turns the offset (a, b) round the centre in steps of 5 degrees, so the points lie on a circle
  // of radius hypot(a, b): w 12 and h 8 give a 3, b 4 and radius 5. The 73rd point, at 360
  // degrees, closes it.
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const float t = static_cast<float>(i * 5) * 3.1415927f / 180.0f;
    xs[i] = cx + a * std::cos(t) + b * std::sin(t);
    ys[i] = cy - a * std::sin(t) + b * std::cos(t);
  }
  draw_library_polygon(circle_points, xs.data(), ys.data(), fill);
}

// The editor's zoomed mapping, which a help picture must leave as it was.
auto zoomed_mapping() {
  return std::tie(wm.view_x0, wm.view_x1, wm.view_y0, wm.view_y1, wm.world_xmin, wm.world_xmax, wm.world_ymin,
                  wm.world_ymax, wm.map_scale, wm.map_scale_x, wm.offset_x, wm.offset_y, ps.device_x0, ps.device_y0,
                  ps.device_width, ps.device_height);
}

// Turns the tuple of references into one of values. Keeping the tied tuple itself would follow
// every later change, and assigning it back would restore nothing.
template <class... T>
std::tuple<T...> copy_of(const std::tuple<T&...>& fields) {
  return fields;
}

// One element starting with `record`; false when the picture ends in it.
bool draw_element(LibraryFile& file, const std::string& record) {
  const std::string_view key = keyword(record);
  if (key == "RGBC") {
    std::array<std::int32_t, 3> rgb{};
    // A colour that cannot be read leaves the current one in force.
    if (read_integers<3>(record, {{{6, 8}, {10, 12}, {14, 16}}}, rgb)) set_library_colour(rgb[0], rgb[1], rgb[2]);
  } else if (key == "GRUP") {
    std::int32_t group = 0;
    if (!read_integer(record, 6, 10, group)) return true;
    // last_library_group is one higher than the file's group number, which leaves 0 for no group:
    // 4 there highlights the records of group 3.
    const bool wanted = ps.last_library_group == group + 1;
    set_library_colour(wanted ? 255 : 0, 0, 0);
  } else if (key == "POLY" || key == "LINE") {
    std::array<std::int32_t, 2> count_flag{};
    if (!read_integers<2>(record, {{{6, 10}, {12, 16}}}, count_flag)) return true;
    // The flag is the fill for POLY but the dash for LINE.
    const auto [n, flag] = count_flag;
    const bool polygon = key == "POLY";
    // At least one point is needed because LINE starts at xs[0]. The upper limit holds for POLY
    // alone.
    if (n < 1 || (polygon && n > max_polygon_points)) return true;
    std::vector<float> xs;
    std::vector<float> ys;
    const Follow follow = read_points(file, n, xs, ys);
    // Unreadable points drop the element and drawing goes on; only the picture's end returns
    // false.
    if (follow != Follow::read) return follow != Follow::picture_end;
    if (polygon) {
      draw_library_polygon(n, xs.data(), ys.data(), flag);
    } else {
      library_move_to(xs[0], ys[0]);
      for (std::size_t i = 1; i < xs.size(); ++i) draw_side(xs[i], ys[i], flag);
    }
  } else if (key == "RECT") {
    std::array<float, 4> box{};
    std::array<std::int32_t, 2> dash_fill{};
    if (read_first_reals(record, box) && read_integers<2>(record, {{{50, 54}, {56, 60}}}, dash_fill))
      draw_rectangle(box, dash_fill[0], dash_fill[1]);
  } else if (key == "PFEI") {
    std::array<float, 5> arrow{};
    std::array<std::int32_t, 2> dash_fill{};
    // The arrow's fifth real takes columns 50-59, so its dash and fill stand further right than
    // those of RECT.
    if (read_first_reals(record, arrow) && read_integers<2>(record, {{{61, 65}, {67, 71}}}, dash_fill))
      draw_arrow(arrow, dash_fill[0], dash_fill[1]);
  } else if (key == "CIRC") {
    std::array<float, 4> box{};
    std::int32_t fill = 0;
    if (read_first_reals(record, box) && read_integer(record, 56, 60, fill)) draw_circle_box(box, fill);
  } else if (key == "TEXT") {
    std::string text;
    // The text record is taken before the place is checked, so a bad TEXT record does not leave
    // its text behind to be read as an element.
    if (!file.next_record(text)) return false;
    std::array<float, 3> place{};
    std::int32_t text_no = 0;
    if (!read_first_reals(record, place) || !read_integer(record, 51, 55, text_no)) return true;
    // A positive number replaces the text from the file with that numbered text record.
    if (text_no > 0) {
      TextRecord numbered;
      std::int32_t length = 0;
      read_text_record(text_no, numbered, length);
      text = numbered.view();
    }
    draw_library_text(place[0], place[1], text, place[2], 1, static_cast<std::int32_t>(library_record_length));
  }
  // Records with an unknown keyword also end here and are passed over.
  return true;
}

}  // namespace

bool LibraryFile::next_record(std::string& record) {
  if (at_ >= bytes_.size()) return false;
  std::size_t end = bytes_.find('\n', at_);
  if (end == std::string::npos) end = bytes_.size();
  std::size_t stop = end;
  // Drops the carriage return of a CRLF line; the test against at_ keeps an empty line from
  // looking at the byte before it.
  if (stop > at_ && bytes_[stop - 1] == '\r') --stop;
  record.assign(bytes_, at_, std::min(stop - at_, library_record_length));
  record.resize(library_record_length, ' ');
  // Without a final newline this lands one past the size, hence the >= test at the top. A final
  // newline yields no extra blank record.
  at_ = end + 1;
  return true;
}

LibraryFile open_library(std::string_view program_path) {
  std::string bytes;
  if (!kit::read_whole_file(program_path, bytes)) {
    // The pictures of the library are help for the user at the screen: a
    // batch run goes on without them, drawing none.
    if (program_state.batch_mode != 0) return LibraryFile({});
    throw FatalError("Fehler mit Datei", "Die Datei  " + kit::cp1252_to_utf8(program_path) +
                                             " kann nicht gelesen werden oder ist nicht vorhanden",
                     FatalError::Box::information);
  }
  return LibraryFile(std::move(bytes));
}

bool find_library_picture(LibraryFile& file, const std::int32_t& picture) {
  std::string record;
  // The search runs forward from the cursor, so a picture already passed is not found again.
  while (file.next_record(record)) {
    std::int32_t number = 0;
    if (keyword(record) == "PICT" && read_integer(record, 6, 10, number) && number == picture) return true;
  }
  return false;
}

bool read_library_real(std::string_view record, std::size_t first, std::size_t last, float& value) {
  const std::string digits = field_digits(record, first, last);
  value = 0.0f;
  if (digits.empty()) return true;
  // "12345" reads as 1.2345 and "-5000" as -0.5. An exponent without a point, as in "1E3", cannot
  // be read.
  if (digits.find('.') == std::string::npos) {
    // without a decimal point the last four digits are decimals
    std::int64_t whole = 0;
    if (!parse_whole(digits, whole)) return false;
    value = static_cast<float>(static_cast<double>(whole) / 10000.0);
    return true;
  }
  const char* begin = digits.data() + (digits[0] == '+' ? 1 : 0);
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // from_chars also accepts "inf" and "nan", which must not become coordinates.
  return error == std::errc() && stop == end && std::isfinite(value);
}

void draw_library_picture_records(LibraryFile& file) {
  const bool keep_zoom = ps.view_mode == 1 && ps.keep_zoomed_window == 1;
  // Taken before the frame and mapping calls below, while the fields still hold the editor's
  // values.
  const auto kept = copy_of(zoomed_mapping());
  init_graphics_frame(ps.library_frame, 2);
  ps.mapping_mode = 0;
  setup_picture_mapping();
  std::string record;
  // The PICT record that ends the loop has been consumed, so the cursor then stands inside the
  // next picture.
  while (file.next_record(record) && keyword(record) != "PICT")
    if (!draw_element(file, record)) break;
  GFLUSHGRAPHICS();
  if (keep_zoom) zoomed_mapping() = kept;
}
