/*
 * Supplies task file names that strain quoting, placeholders, option parsing, length limits and
 * character sets, each paired with a short text.
 */
#include "tests/support/test_env.h"

namespace test_env {
const std::vector<PathName>& path_names() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<PathName> names = {
      {"Halle 3 neu.qvd", ""},
      {"\"Los\" 'B'.qvd", ""},
      {"a;b&c|d$(e).qvd", ""},
      {"%1.qvd", ""},
      {"Größe Übung.qvd", ""},
      {"€ 100.qvd", ""},
      {"-c.qvd", ""},
      {"Zeile 1\nZeile 2.qvd", ""},
      {std::string(600, 'x') + ".qvd", "zu lang"},
      // Two names that a substitution would make one: "??????.qvd".
      {"Задача.qvd", "nicht darstellen"},
      {"Расчёт.qvd", "nicht darstellen"},
      {"t1.qvd ", "Leerzeichen"},
      {"a\\b.qvd", "Backslash"},
  };
  return names;
}
}  // namespace test_env
