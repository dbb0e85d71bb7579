/*
 * Reduces RTF to its bare text in one pass from left to right, without building a document. A
 * stack holds one skip flag per open group, and its top decides whether the characters being read
 * reach the output. Control words either become a line break or a tab, switch skipping on for
 * their group, or vanish.
 */
#include "kit/qt/rtf_plain_text.h"

#include <cctype>
#include <vector>

#include "kit/codepage.h"

namespace kit::qt {

namespace {
// Destinations whose content is no text of the document.
bool skipped_destination(std::string_view word) {
  static const std::string_view skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict",
                                             "header", "footer", "object", "field", "fldinst"};
  for (std::string_view s : skipped)
    if (word == s) return true;
  return false;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string rtf_plain_text(std::string_view in) {
  if (!in.starts_with("{\\rtf")) return std::string(in);
  std::string out;
  // For each open group: whether its text is left out.
  std::vector<bool> skip{false};
  // True just after an opening brace: a destination word counts as one only as the first thing in
  // its group.
  bool group_start = false;
  for (std::size_t i = 0; i < in.size();) {
    const char c = in[i];
    const bool skipping = skip.back();
    if (c == '{') {
      // A nested group inherits the flag, so everything inside a skipped font table stays out too.
      skip.push_back(skipping);
      group_start = true;
      ++i;
      continue;
    }
    if (c == '}') {
      // The bottom entry stays, so a surplus closing brace cannot empty the stack that skip.back()
      // reads.
      if (skip.size() > 1) skip.pop_back();
      group_start = false;
      ++i;
      continue;
    }
    if (c == '\\' && i + 1 < in.size()) {
      const char n = in[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (!skipping) out += n;
        i += 2;
      } else if (n == '*') {
        skip.back() = true;  // an optional destination this reader does not know
        i += 2;
      } else if (n == '\'' && i + 3 < in.size() && hex_digit(in[i + 2]) >= 0 && hex_digit(in[i + 3]) >= 0) {
        // For \'e4 this gives 14 * 16 + 4 = 228, which is ä in Windows-1252.
        const char byte = static_cast<char>(hex_digit(in[i + 2]) * 16 + hex_digit(in[i + 3]));
        if (!skipping) out += kit::cp1252_to_utf8(std::string_view(&byte, 1));
        i += 4;
      } else if (std::isalpha(static_cast<unsigned char>(n))) {
        std::size_t j = i + 1;
        while (j < in.size() && std::isalpha(static_cast<unsigned char>(in[j]))) ++j;
        const std::string_view word = in.substr(i + 1, j - i - 1);
        // Steps over a number and the one space that ends the word: of "\fs20 Text" just "Text" is
        // left to read.
        if (j < in.size() && (in[j] == '-' || std::isdigit(static_cast<unsigned char>(in[j])))) ++j;
        while (j < in.size() && std::isdigit(static_cast<unsigned char>(in[j]))) ++j;
        if (j < in.size() && in[j] == ' ') ++j;
        if (group_start && skipped_destination(word)) skip.back() = true;
        if (!skipping && (word == "par" || word == "cell" || word == "line")) out += '\n';
        if (!skipping && word == "tab") out += '\t';
        i = j;
      } else {
        i += 2;
      }
      group_start = false;
      continue;
    }
    // Line breaks of the source, and "|", the kit's line break, are no text in RTF.
    if (!skipping && c != '\r' && c != '\n' && c != '|') out += c;
    group_start = false;
    ++i;
  }
  return out;
}

}  // namespace kit::qt
