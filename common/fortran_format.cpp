/*
 * Turns numbers and texts into fixed-width fields under Fortran-like format texts. A format is
 * parsed into a tree of descriptors, kept per thread, and a writer walks that tree while it takes
 * the items in order and builds one or more records. The fields come from the format_ functions,
 * which can also be called directly; numbers end in right_aligned, where a misfit turns into
 * asterisks. fortran_write joins the records, write_formatted puts a single one into given
 * columns, and format_message_field accepts a narrow set of formats and answers the others with
 * blanks.
 */
#include "common/fortran_format.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// ---------------------------------------------------------------- fields

std::string stars(std::int32_t width) { return std::string(static_cast<std::size_t>(std::max(width, 0)), '*'); }

// The length test must come first: the subtraction below is unsigned and would wrap for a text
// longer than the field.
std::string right_aligned(const std::string& s, std::int32_t width) {
  if (static_cast<std::int32_t>(s.size()) > width) return stars(width);
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// Infinity and NaN as gfortran writes them in F and E fields.
std::string non_finite(float value, std::int32_t width) {
  if (std::isnan(value)) return right_aligned("NaN", width);
  const bool negative = std::signbit(value);
  const std::string sign = negative ? "-" : "";
  // "Infinity" needs 8 columns and "-Infinity" 9, so minus infinity in 8 columns becomes "
  // -Inf"; in 3 columns even that does not fit and gives asterisks.
  if (width >= 8 + static_cast<std::int32_t>(sign.size())) return right_aligned(sign + "Infinity", width);
  return right_aligned(sign + "Inf", width);
}

// Digits of |value| rounded to `precision` places (exact binary value,
// ties to even), by the standard library's exact conversion.
std::string decimal_digits(float magnitude, std::chars_format form, std::int32_t precision) {
  // The usual few decimals on the stack, many in a buffer of their own.
  constexpr std::int32_t on_stack = 64;
  // The 64 extra characters take the integer digits and the point: the largest float has 39
  // digits, so with 64 decimals 39 + 1 + 64 = 104 of the 128 are used. The buffer on the heap
  // keeps the same reserve, which is why the error code of to_chars is not looked at.
  char stack[64 + on_stack];
  std::string heap;
  if (precision > on_stack) heap.resize(static_cast<std::size_t>(64 + precision));
  char* const first = heap.empty() ? stack : heap.data();
  char* const last = heap.empty() ? stack + sizeof stack : heap.data() + heap.size();
  return std::string(first, std::to_chars(first, last, magnitude, form, precision).ptr);
}

// Leading "0" before the point is dropped only when the field needs it.
std::string fit_leading_zero(const std::string& sign, const std::string& rest, std::int32_t width) {
  std::string s = sign + rest;
  // 0.5 in F2.1 is "0.5", one too long, and becomes ".5". A digit must follow the point: "0." from
  // F1.0 keeps its zero and ends as an asterisk. The gain is one column, so right_aligned may
  // still reject the rest.
  if (static_cast<std::int32_t>(s.size()) > width && rest.size() > 2 && rest[0] == '0' && rest[1] == '.' &&
      std::isdigit(static_cast<unsigned char>(rest[2]))) {
    s = sign + rest.substr(1);
  }
  return right_aligned(s, width);
}

}  // namespace

std::string format_integer(std::int32_t value, std::int32_t width) {
  return right_aligned(std::to_string(value), width);
}

std::string format_fixed(float value, std::int32_t width, std::int32_t decimals) {
  if (width < 1 || decimals < 0) return stars(width);
  if (!std::isfinite(value)) return non_finite(value, width);
  std::string digits = decimal_digits(std::fabs(value), std::chars_format::fixed, decimals);
  // to_chars writes no point without decimals, but a Fortran F field has one: 2.5 in F3.0 rounds
  // to the even 2 and gives " 2.".
  if (decimals == 0) digits += '.';
  // A value that rounds to zero in its field shows no sign: "-0.00" would
  // read as a fault on a signed page.
  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  return fit_leading_zero(std::signbit(value) && !zero ? "-" : "", digits, width);
}

std::string format_exponent(float value, std::int32_t width, std::int32_t decimals, std::int32_t exponent_digits) {
  if (width < 1 || decimals < 1 || exponent_digits < 0) return stars(width);
  if (!std::isfinite(value)) return non_finite(value, width);
  std::string mantissa;
  int exponent = 0;
  const float magnitude = std::fabs(value);
  // Zero is handled apart because the shift by one below would give it the exponent 1 instead of
  // 0.
  if (magnitude == 0.0f) {
    mantissa.assign(static_cast<std::size_t>(decimals), '0');
  } else {
    // d.ddd e+xx -> 0.dddd with the exponent one higher
    const std::string sci = decimal_digits(magnitude, std::chars_format::scientific, decimals - 1);
    // With 4 decimals 1234 arrives as "1.234e+03"; the digits "1234" and the exponent 3 + 1 give
    // "0.1234E+04". A carry is already settled by the conversion: 9.9996 arrives as "1.000e+01"
    // and becomes "0.1000E+02".
    const std::size_t e_at = sci.find('e');
    for (std::size_t i = 0; i < e_at; ++i) {
      if (sci[i] != '.') mantissa += sci[i];
    }
    exponent = std::stoi(sci.substr(e_at + 1)) + 1;
  }
  const int magnitude_exp = std::abs(exponent);
  const char exp_sign = exponent < 0 ? '-' : '+';
  std::string exp_part;
  // Without a given number of exponent digits the exponent part takes four characters, as in
  // "E+04"; three digits displace the letter E. A given number is exact: shorter exponents get
  // leading zeros, longer ones turn the field into asterisks.
  if (exponent_digits == 0) {
    if (magnitude_exp <= 99) {
      exp_part = std::string("E") + exp_sign + (magnitude_exp < 10 ? "0" : "") + std::to_string(magnitude_exp);
    } else if (magnitude_exp <= 999) {
      exp_part = exp_sign + std::to_string(magnitude_exp);
    } else {
      return stars(width);
    }
  } else {
    const std::string e = std::to_string(magnitude_exp);
    if (static_cast<std::int32_t>(e.size()) > exponent_digits) return stars(width);
    exp_part = std::string("E") + exp_sign + std::string(static_cast<std::size_t>(exponent_digits) - e.size(), '0') + e;
  }
  // Unlike in format_fixed the sign is kept for a negative zero, which shows as "-0.0000E+00" with
  // 4 decimals.
  return fit_leading_zero(std::signbit(value) ? "-" : "", "0." + mantissa + exp_part, width);
}

std::string format_text(std::string_view text, std::int32_t width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  // A text that is too long is cut, not starred: "ABCDE" in A3 gives "ABC", while "AB" in A4 gives
  // "  AB".
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

// ---------------------------------------------------------------- formats

namespace {

// One node of a parsed format. For X, width holds the number of blanks and repeat stays 1; for a
// group, repeat counts the passes through group and width has no meaning. exponent_digits 0 means
// that the format gave none.
struct Descriptor {
  char kind = 0;  // 'I', 'F', 'E', 'A', 'X' or '(' for a group
  std::int32_t repeat = 1;
  std::int32_t width = -1;  // -1: A without a width
  std::int32_t decimals = 0;
  std::int32_t exponent_digits = 0;
  std::vector<Descriptor> group;
};

// Recursive descent over the format text, which first loses its blanks and turns to upper case.
// pos_ moves forward only, and an error of any kind ends in fail().
class FormatParser {
 public:
  explicit FormatParser(std::string_view text) {
    for (char c : text) {
      if (c != ' ') text_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }

  std::vector<Descriptor> parse() {
    std::vector<Descriptor> list;
    // The outer parentheses are taken off only when they belong together: "(I3),(F8.2)" also
    // starts and ends with one, but its first closes early, so it is read as two groups.
    if (!text_.empty() && text_.front() == '(' && closing_of(0) == text_.size() - 1) {
      ++pos_;
      list = parse_list(')');
      ++pos_;
    } else {
      list = parse_list('\0');
    }
    if (pos_ != text_.size()) fail();
    return list;
  }

 private:
  [[noreturn]] void fail() const { throw std::invalid_argument("unreadable format: " + text_); }

  std::size_t closing_of(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < text_.size(); ++i) {
      if (text_[i] == '(') ++depth;
      if (text_[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
  }

  // The '\0' at the end of the text doubles as the end mark that parse() passes for a list without
  // outer parentheses.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  // -1 when no digits stand here.
  std::int32_t number() {
    // -1 keeps a missing number apart from a written 0, which parse_item refuses as a count or
    // width.
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return -1;
    std::int64_t n = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      n = n * 10 + (text_[pos_++] - '0');
      if (n > 100000) fail();
    }
    return static_cast<std::int32_t>(n);
  }

  // Stops in front of the end mark, so the caller has to step over the closing parenthesis. An
  // empty list is accepted, but a comma must be followed by an item: "(I3,)" fails.
  std::vector<Descriptor> parse_list(char end) {
    std::vector<Descriptor> list;
    if (peek() == end) return list;
    for (;;) {
      list.push_back(parse_item());
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == end) return list;
      fail();
    }
  }

  Descriptor parse_item() {
    Descriptor d;
    const std::int32_t count = number();
    if (count == 0) fail();
    const char c = peek();
    if (c == '\0') fail();
    ++pos_;
    d.kind = c;
    switch (c) {
      case '(':
        d.repeat = count > 0 ? count : 1;
        d.group = parse_list(')');
        if (peek() != ')') fail();
        ++pos_;
        break;
      case 'X':
        // The count goes into the width, so 5X is a single step of 5 blanks rather than 5 steps.
        d.repeat = 1;
        d.width = count > 0 ? count : 1;
        break;
      case 'I':
      case 'F':
      case 'E':
        d.repeat = count > 0 ? count : 1;
        d.width = number();
        if (d.width < 1) fail();
        if (c != 'I') {
          if (peek() != '.') fail();
          ++pos_;
          d.decimals = number();
          if (d.decimals < 0) fail();
          // An E directly after the decimals starts the exponent digits, as in E12.4E2; a further
          // E descriptor has to stand behind a comma.
          if (c == 'E' && peek() == 'E') {
            ++pos_;
            d.exponent_digits = number();
            if (d.exponent_digits < 1) fail();
          }
        }
        break;
      case 'A':
        d.repeat = count > 0 ? count : 1;
        d.width = number();
        if (d.width == 0) fail();
        break;
      default:
        fail();
    }
    return d;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// The item must hold exactly the type of the descriptor; no conversion between integer and float
// happens here, so callers convert beforehand. X and groups must not arrive here, as they would be
// treated as A.
std::string format_item(const Descriptor& d, const FortranItem& item) {
  const auto& v = item.value();
  switch (d.kind) {
    case 'I':
      if (const auto* i = std::get_if<std::int32_t>(&v)) return format_integer(*i, d.width);
      return stars(d.width);
    case 'F':
      if (const auto* f = std::get_if<float>(&v)) return format_fixed(*f, d.width, d.decimals);
      return stars(d.width);
    case 'E':
      if (const auto* f = std::get_if<float>(&v)) return format_exponent(*f, d.width, d.decimals, d.exponent_digits);
      return stars(d.width);
    default:  // 'A'
      if (const auto* t = std::get_if<std::string_view>(&v)) {
        return d.width < 0 ? std::string(*t) : format_text(*t, d.width);
      }
      return stars(d.width < 0 ? 4 : d.width);
  }
}

// Walks the descriptor tree with one position in the item list, which nested groups and repeated
// runs share. The items are referred to, not copied, and must outlive the writer.
class FormatWriter {
 public:
  FormatWriter(const FortranItem* first, const FortranItem* end) : next_(first), end_(end) {}

  // false once a data descriptor finds no item left: the output ends there.
  bool run(const std::vector<Descriptor>& list) {
    for (const Descriptor& d : list) {
      for (std::int32_t r = 0; r < d.repeat; ++r) {
        if (d.kind == '(') {
          if (!run(d.group)) return false;
        } else if (d.kind == 'X') {
          pending_blanks_ += static_cast<std::size_t>(d.width);  // written only if something follows
        } else {
          // The check stands before the pending blanks are written, so a record that runs out of
          // items has none at its end: "(3(I3,1X))" with 1 and 2 gives "  1   2".
          if (next_ == end_) return false;
          record_.append(pending_blanks_, ' ');
          pending_blanks_ = 0;
          record_ += format_item(d, *next_++);
        }
      }
    }
    return true;
  }

  bool items_left() const { return next_ != end_; }
  void new_record() {
    records_.push_back(std::move(record_));
    // A moved-from string has no specified content, so it is cleared explicitly. Pending blanks
    // are dropped and do not indent the next record.
    record_.clear();
    pending_blanks_ = 0;
  }
  std::vector<std::string> finish() {
    // The record in progress is closed even when empty, so there is at least one record and
    // fortran_write can take the first without a test.
    new_record();
    return std::move(records_);
  }

 private:
  const FortranItem* next_;
  const FortranItem* end_;
  std::string record_;
  std::size_t pending_blanks_ = 0;
  std::vector<std::string> records_;
};

// Guards the repetition in write_records: a list of blanks alone, such as "(5X)", takes no item,
// and the loop over the remaining items would never end.
bool holds_data(const std::vector<Descriptor>& list) {
  for (const Descriptor& d : list) {
    if (d.kind == '(' ? holds_data(d.group) : d.kind != 'X') return true;
  }
  return false;
}

// The format parsed, once per thread for each format text: the report
// writes tens of thousands of rows with the same few formats. Past
// max_kept_formats texts (never, with the program's own literals) each is
// parsed where it is used.
constexpr std::size_t max_kept_formats = 1000;
// The result refers either to the map, whose nodes stay in place when others are added, or to
// unkept, which must therefore live as long as the caller uses the list. Being thread_local, the
// map needs no lock. A format that throws is not stored.
const std::vector<Descriptor>& parsed_format(std::string_view format, std::vector<Descriptor>& unkept) {
  thread_local std::map<std::string, std::vector<Descriptor>, std::less<>> kept;
  if (const auto at = kept.find(format); at != kept.end()) return at->second;
  std::vector<Descriptor> list = FormatParser(format).parse();
  if (kept.size() >= max_kept_formats) return unkept = std::move(list);
  return kept.emplace(std::string(format), std::move(list)).first->second;
}

std::vector<std::string> write_records(const std::vector<Descriptor>& list, std::initializer_list<FortranItem> items) {
  FormatWriter writer(items.begin(), items.end());
  if (writer.run(list) && writer.items_left()) {
    // Reversion: again from the last top-level group, or the whole format.
    std::vector<Descriptor> again = list;
    // Searched from the back, and what follows the group is repeated too. "(A,2(I3))" with "x", 1,
    // 2, 3 gives "x  1  2" and then, from the group on, "  3".
    for (std::size_t i = list.size(); i-- > 0;) {
      if (list[i].kind == '(') {
        again.assign(list.begin() + static_cast<std::ptrdiff_t>(i), list.end());
        break;
      }
    }
    // Items that no descriptor can take are left out.
    if (holds_data(again)) {
      while (writer.items_left()) {
        writer.new_record();
        writer.run(again);
      }
    }
  }
  return writer.finish();
}

// One item under a format of one field (a row's column, "F9.2"): that
// field is the record.
std::optional<std::string> single_field(const std::vector<Descriptor>& list,
                                        std::initializer_list<FortranItem> items) {
  // Must give what write_records would give for the same input; it just spares the writer and its
  // list of records.
  if (items.size() != 1) return std::nullopt;
  if (list.size() != 1 || list.front().repeat != 1 || list.front().kind == '(' || list.front().kind == 'X')
    return std::nullopt;
  return format_item(list.front(), *items.begin());
}

}  // namespace

std::string fortran_write(std::string_view format, std::initializer_list<FortranItem> items) {
  std::vector<Descriptor> unkept;
  const std::vector<std::string> records = write_records(parsed_format(format, unkept), items);
  std::string out = records.front();
  for (std::size_t i = 1; i < records.size(); ++i) out += '\n' + records[i];
  return out;
}

void write_formatted(char* text, std::int32_t len, std::int32_t first, std::int32_t last, std::string_view format,
                     std::initializer_list<FortranItem> items) {
  std::vector<Descriptor> unkept;
  const std::vector<Descriptor>& list = parsed_format(format, unkept);
  const std::optional<std::string> field_only = single_field(list, items);
  const std::vector<std::string> records = field_only ? std::vector<std::string>{} : write_records(list, items);
  // The limits are clipped to the text before the width is counted: 0..9 in a text of 8 becomes
  // 1..8, and the record starts at the clipped first column.
  first = std::max(first, 1);
  last = std::min(last, len);
  if (first > last) return;
  const auto columns = static_cast<std::size_t>(last - first + 1);
  // More than one record cannot stand in one line of columns, so it is treated like a record that
  // is too long. "F8.2" into columns 5..10 gives 6 asterisks.
  const std::string* record = field_only ? &*field_only : records.size() == 1 ? &records.front() : nullptr;
  std::string field;
  if (record == nullptr || record->size() > columns) {
    field.assign(columns, '*');
  } else {
    field = *record;
    field.resize(columns, ' ');
  }
  field.copy(text + (first - 1), columns);
}

namespace {

// A single I, F or E descriptor of width 1 to 10 in parentheses, if the text is one.
std::optional<Descriptor> message_descriptor(std::string_view format) {
  // The length is that of the text as given, parentheses and blanks included. The parentheses are
  // required here, although the parser would do without them.
  if (format.size() > 10 || format.empty() || format.front() != '(') return std::nullopt;
  std::vector<Descriptor> list;
  try {
    list = FormatParser(format).parse();
  } catch (const std::invalid_argument&) {
    // An unreadable format is an ordinary case here and leads to blanks, while the other callers
    // of the parser let the exception pass.
    return std::nullopt;
  }
  if (list.size() != 1) return std::nullopt;
  const Descriptor& d = list.front();
  // The limit of 10 matters to message_field: its resize would cut a wider field instead of
  // padding it.
  if ((d.kind != 'I' && d.kind != 'F' && d.kind != 'E') || d.repeat != 1 || d.width > 10) return std::nullopt;
  return d;
}

// The field keeps its own alignment and the blanks go behind it: 7 under "(I3)" gives "  7" and 7
// more blanks.
std::string message_field(const std::string& value) {
  std::string field = value;
  field.resize(10, ' ');
  return field;
}

}  // namespace

std::string format_message_field(std::string_view format, std::int32_t value) {
  const auto d = message_descriptor(format);
  if (!d) return std::string(10, ' ');
  if (d->kind == 'I') return message_field(format_integer(value, d->width));
  // A float holds integers exactly up to 16777216; 16777217 under "(F10.0)" shows as " 16777216.".
  return message_field(format_item(*d, FortranItem(static_cast<float>(value))));
}

std::string format_message_field(std::string_view format, float value) {
  const auto d = message_descriptor(format);
  if (!d) return std::string(10, ' ');
  if (d->kind != 'I') return message_field(format_item(*d, FortranItem(value)));
  const float rounded = std::round(value);
  // Casting a float beyond the int32 range is undefined, so the limit is tested first. The negated
  // comparison also catches NaN, for which every comparison is false. Halves were rounded away
  // from zero above: 2.5 gives 3 here but "2." in an F field without decimals.
  if (!(std::fabs(rounded) < 2147483520.0f)) return message_field(stars(d->width));
  return message_field(format_integer(static_cast<std::int32_t>(rounded), d->width));
}
