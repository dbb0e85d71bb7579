#include "kit/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kit {

bool parse_number(std::string_view text, double& value) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\0')) --e;
  if (b == e) return false;
  const std::string_view t = text.substr(b, e - b);
  // Only plain notation: a general reader would also take "inf", "nan" and hex.
  bool digit = false;
  for (char c : t) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != ',' && c != 'e' && c != 'E')
      return false;
  }
  if (!digit) return false;
  std::string copy(t);
  // A decimal comma, as German users type it: one comma between digits, in
  // a number without a dot ("12,5", "-0,75", "1,5e3").
  if (const std::size_t comma = copy.find(','); comma != std::string::npos) {
    const auto digit_at = [&copy](std::size_t i) { return i < copy.size() && copy[i] >= '0' && copy[i] <= '9'; };
    if (copy.find(',', comma + 1) != std::string::npos || copy.find('.') != std::string::npos ||
        comma == 0 || !digit_at(comma - 1) || !digit_at(comma + 1))
      return false;
    copy[comma] = '.';
  }
  // A leading plus sign, which from_chars does not take; no second sign.
  const std::size_t start = copy.front() == '+' ? 1 : 0;
  if (start == 1 && copy.size() > 1 && (copy[1] == '+' || copy[1] == '-')) return false;
  double v = 0.0;
  const char* last = copy.data() + copy.size();
  const auto [end, ec] = std::from_chars(copy.data() + start, last, v);
  if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace kit
