/*
 * Checks RTF reports by scanning their bytes and keeping only the group state that the checks
 * need. problems looks at the syntax and at the embedded pictures. paragraphs replays the
 * formatting to recover the body text, and layout_problems judges that result. sound_pair puts
 * both files through these checks, syntax before layout, and then compares them line by line.
 */
#include "tests/support/rtf_checker.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "kit/graphics/wmf_reader.h"
#include "kit/system/files.h"

namespace rtf_check {
namespace {

// The control words our writers put out: paragraphs and headings, the
// document opening, the page break and the picture groups.
const std::set<std::string> writer_words = {
    "rtf",      "ansi",      "ansicpg",   "deff",      "b",         "v",          "f",
    "fs",       "cf",        "ul",        "uldb",      "par",       "pard",       "plain",
    "s",        "nowidctlpar", "widctlpar", "adjustright", "page",   "pict",       "picprop",
    "shplid",   "sp",        "sn",        "sv",        "picscalex", "picscaley",  "piccropl",
    "piccropr", "piccropt",  "piccropb",  "picw",      "pich",      "picwgoal",   "pichgoal",
    "wmetafile", "keepn",    "trowd",     "trhdr",     "cellx",     "intbl",      "cell",
    "row"};

const char* const template_names[] = {"kolhdr1.txt", "kolhead.rtf", "kolhdr2.txt", "kolfoot.rtf", "kolhdr3.txt"};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Collects the letters after each backslash without the number that may follow: "\fs22" adds "fs".
void add_words(std::string_view text, std::set<std::string>& words) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') continue;
    std::size_t e = i + 1;
    while (e < text.size() && is_letter(text[e])) ++e;
    if (e > i + 1) words.emplace(text.substr(i + 1, e - i - 1));
    // This is the last letter of the word, or the backslash itself when no letter follows, so the
    // loop's own step moves on in either case.
    i = e - 1;
  }
}

// The templates are read again on each call, and one that is absent from a folder is passed over.
std::set<std::string> known_words() {
  std::set<std::string> words = writer_words;
  for (const auto& folder : {kit::program_folder(), kit::shared_data_folder()})
    for (const char* name : template_names)
      if (std::filesystem::exists(folder / name)) add_words(bytes_of(folder / name), words);
  return words;
}

// The value 0 to 15, or -1 for a character that is no hex digit, which callers test for.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void check_picture(const std::string& digits, std::size_t at, std::vector<std::string>& found) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<char>(hex_value(digits[i]) * 16 + hex_value(digits[i + 1])));
  const kit::graphics::WmfPicture wmf = kit::graphics::read_wmf(bytes);
  const std::string where = "picture at byte " + std::to_string(at) + ": ";
  // The length is compared only for a sound metafile. A WMF word is two bytes and so four hex
  // digits: 100 words need 400 digits. An odd last digit, which the loop above drops, fails here
  // because the count is then no multiple of four.
  if (!wmf.sound()) found.push_back(where + wmf.error);
  else if (digits.size() != 4 * std::size_t{wmf.size_words})
    found.push_back(where + std::to_string(digits.size()) + " digits for " + std::to_string(2 * wmf.size_words) +
                    " bytes");
}

// The lines of a file with each picture group as one line "<picture>";
// scaled[i]: the picture on line i ended the paragraph.
std::vector<std::string> lines_without_pictures(std::string_view rtf, std::vector<bool>& scaled) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(rtf)};
  // Kept from line to line, because a picture group may run over several lines.
  int depth = 0;
  for (std::string line; std::getline(in, line);) {
    if (depth == 0 && !line.starts_with("{{\\pict")) {
      lines.push_back(line);
      scaled.push_back(false);
      continue;
    }
    std::size_t end = 0;
    // The test for i == 0 lets the opening brace in while the depth is still 0; after that the
    // loop ends where the group closes, and end is the position just behind it.
    for (std::size_t i = 0; i < line.size() && (depth > 0 || i == 0); ++i) {
      // The character after a backslash is skipped, so an escaped brace does not change the depth.
      if (line[i] == '\\') ++i;
      else if (line[i] == '{') ++depth;
      else if (line[i] == '}' && --depth == 0) end = i + 1;
    }
    // The group goes on in the next line, and one entry is added only once it has closed.
    if (depth > 0) continue;
    lines.push_back("<picture>");
    // Both vectors grow together, so an index into the lines is also valid for scaled.
    scaled.push_back(line.substr(end) == "\\par");
  }
  return lines;
}

}  // namespace

std::vector<std::string> problems(std::string_view rtf) {
  const std::set<std::string> words = known_words();
  std::vector<std::string> found;
  int depth = 0;
  int picture_depth = 0;  // depth of the open picture group, 0 none
  std::size_t picture_at = 0;
  std::string digits;
  // Ten findings are enough, as one early mistake can bring many others after it.
  for (std::size_t i = 0; i < rtf.size() && found.size() < 10; ++i) {
    const char c = rtf[i];
    const auto u = static_cast<unsigned char>(c);
    const std::string where = "byte " + std::to_string(i) + ": ";
    if (u >= 0x80 || (u < 0x20 && c != '\n') || u == 0x7F) {
      found.push_back(where + "raw byte " + std::to_string(u));
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      // Compared before the depth goes down, because picture_depth was taken inside the group. The
      // digits are complete only at this brace.
      if (depth == picture_depth && picture_depth > 0) {
        check_picture(digits, picture_at, found);
        picture_depth = 0;
      }
      if (--depth < 0) found.push_back(where + "closes a group never opened");
    } else if (c == '\\') {
      // A backslash at the very end of the text yields a zero byte here and is reported in the
      // last branch below.
      const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
      if (is_letter(next)) {
        std::size_t e = i + 1;
        while (e < rtf.size() && is_letter(rtf[e])) ++e;
        const std::string word(rtf.substr(i + 1, e - i - 1));
        if (e < rtf.size() && rtf[e] == '-') ++e;
        while (e < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[e]))) ++e;
        // One blank after a control word belongs to the word; a second one is text.
        if (e < rtf.size() && rtf[e] == ' ') ++e;
        if (!words.contains(word)) found.push_back(where + "unknown control word \\" + word);
        if (word == "pict") {
          // Groups nested in the picture, such as its properties, lie deeper than this, and so
          // their text is not collected as picture data.
          picture_depth = depth;
          picture_at = i;
          digits.clear();
        }
        i = e - 1;
      } else if (next == '\'') {
        if (i + 3 >= rtf.size() || hex_value(rtf[i + 2]) < 0 || hex_value(rtf[i + 3]) < 0)
          found.push_back(where + "\\' without two hex digits");
        // Moves to the second hex digit: for "\'e4" at byte 10 that is byte 13, and the loop goes
        // on at 14.
        i += 3;
      } else if (std::string_view("\\{}*~-_").find(next) != std::string_view::npos && next != '\0') {
        ++i;
      } else {
        found.push_back(where + "backslash before byte " + std::to_string(static_cast<unsigned char>(next)));
      }
    } else if (picture_depth > 0 && depth == picture_depth && c != '\n' && c != ' ') {
      if (hex_value(c) < 0) found.push_back(where + "not a hex digit in a picture");
      // A wrong character is counted too, so that it does not also upset the length comparison.
      digits.push_back(c);
    }
  }
  if (depth > 0) found.push_back(std::to_string(depth) + " groups left open");
  return found;
}

::testing::AssertionResult sound_pair(std::string_view report, std::string_view work_copy) {
  for (const auto& [name, text] : {std::pair{"report", report}, std::pair{"work copy", work_copy}}) {
    std::vector<std::string> found = problems(text);
    // The layout is judged only when the syntax gave no finding, since paragraphs relies on
    // well-formed escapes and groups.
    if (found.empty()) found = layout_problems(text);
    if (!found.empty()) return ::testing::AssertionFailure() << name << ": " << found.front();
  }
  std::vector<bool> scaled, unused;
  const std::vector<std::string> r = lines_without_pictures(report, scaled);
  const std::vector<std::string> w = lines_without_pictures(work_copy, unused);
  const std::string blank = "{\\f2\\fs22  \\par}";
  std::size_t i = 0, j = 0;
  int own_blanks = 0;  // blank paragraphs the work copy has to itself now
  while (i < r.size() || j < w.size()) {
    if (i < r.size() && j < w.size() && r[i] == w[j]) {
      // Each scaled picture allows the work copy two more blank paragraphs. With picture, A in the
      // report and picture, blank, blank, A in the copy, the allowance goes 2, 1, 0 and then A
      // matches A.
      if (scaled[i]) own_blanks += 2;
      ++i;
      ++j;
    } else if (j < w.size() && w[j] == blank && own_blanks > 0) {
      // Reached only when the lines differ, so a blank paragraph that both files have is paired
      // first and uses up none of the allowance.
      --own_blanks;
      ++j;
    } else {
      return ::testing::AssertionFailure() << "report line " << i + 1 << " \"" << (i < r.size() ? r[i] : "")
                                           << "\", work copy line " << j + 1 << " \""
                                           << (j < w.size() ? w[j] : "") << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

std::vector<Paragraph> paragraphs(std::string_view rtf) {
  struct State {
    bool keep = false;
    bool hidden = false;
    int font = 0;
    bool skipped = false;  // a destination that is not body text
  };
  static const std::set<std::string> destinations = {"fonttbl", "colortbl", "stylesheet", "header", "footer",
                                                     "info", "picprop"};
  std::vector<Paragraph> found;
  // The first entry stands for the text outside all groups and is never popped, so groups.back()
  // is valid even with a surplus closing brace.
  std::vector<State> groups(1);
  // Table properties: of the paragraph (\intbl, up to \pard) and of the
  // row (\trhdr, up to the next row's \trowd).
  bool in_table = false, head_row = false;
  int default_font = 0;
  int picture_depth = 0;  // depth of the open picture group, 0 none
  Paragraph open;
  const auto visible = [&](char c) {
    const State& s = groups.back();
    if (s.skipped || s.hidden || picture_depth > 0) return;
    open.text.push_back(c);
    // Blanks do not count as use of a font, so a paragraph of blanks alone has an empty font set.
    if (c != ' ') open.fonts.insert(s.font);
  };
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      // A group starts with a copy of the state around it, and dropping the copy at the closing
      // brace undoes what was changed inside.
      groups.push_back(groups.back());
    } else if (c == '}') {
      // With the entry for the outside text at index 0, the size less one is the current group
      // depth.
      if (picture_depth == static_cast<int>(groups.size()) - 1) picture_depth = 0;
      if (groups.size() > 1) groups.pop_back();
    } else if (c == '\\') {
      const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
      if (!is_letter(next)) {
        if (next == '\'' && i + 3 < rtf.size()) {
          visible(static_cast<char>(hex_value(rtf[i + 2]) * 16 + hex_value(rtf[i + 3])));
          i += 3;
        } else {
          // Of the other symbols only an escaped backslash or brace is visible text; the rest are
          // passed over.
          if (next == '\\' || next == '{' || next == '}') visible(next);
          ++i;
        }
        continue;
      }
      std::size_t e = i + 1;
      while (e < rtf.size() && is_letter(rtf[e])) ++e;
      const std::string word(rtf.substr(i + 1, e - i - 1));
      const std::size_t digits_at = e;
      if (e < rtf.size() && rtf[e] == '-') ++e;
      while (e < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[e]))) ++e;
      const bool has_value = e > digits_at;
      // A word without a number counts as switched on: "\v" hides text and "\v0" shows it again.
      const int value = has_value ? std::stoi(std::string(rtf.substr(digits_at, e - digits_at))) : 1;
      if (e < rtf.size() && rtf[e] == ' ') ++e;
      i = e - 1;
      State& s = groups.back();
      // \pard resets the paragraph's keep and table marks, while \plain resets only hidden text
      // and font. A skipped destination takes its nested groups with it and ends at its closing
      // brace.
      if (destinations.contains(word)) s.skipped = true;
      else if (word == "deff") default_font = value;
      else if (word == "pard") s.keep = false, in_table = false;
      else if (word == "intbl") in_table = true;
      else if (word == "trowd") head_row = false;
      else if (word == "trhdr") head_row = true;
      else if (word == "keepn") s.keep = value != 0;
      else if (word == "plain") s.hidden = false, s.font = default_font;
      else if (word == "v") s.hidden = value != 0;
      else if (word == "f") s.font = value;
      else if (word == "pict") open.picture = true, picture_depth = static_cast<int>(groups.size()) - 1;
      else if ((word == "par" || word == "cell") && !s.skipped) {
        // The properties in force at the end of the paragraph count, not those at its start.
        open.keep = s.keep;
        open.table = in_table;
        // head_row holds until the next \trowd, so text after the table is excluded by asking for
        // in_table as well.
        open.head_row = in_table && head_row;
        found.push_back(open);
        open = Paragraph{};
      }
    } else if (c != '\n' && c != '\r') {
      visible(c);
    }
  }
  // Text after the last \par still counts as a paragraph, though without keep or table marks.
  if (!open.text.empty() || open.picture) found.push_back(open);
  return found;
}

std::vector<std::string> layout_problems(std::string_view rtf) {
  const std::vector<Paragraph> all = paragraphs(rtf);
  std::vector<std::string> found;
  const std::set<int> heading_font = {1};
  for (std::size_t k = 0; k < all.size() && found.size() < 10; ++k) {
    const Paragraph& p = all[k];
    const std::string where = "paragraph " + std::to_string(k + 1) + " \"" + p.text + "\": ";
    if (p.fonts.contains(0)) found.push_back(where + "text in the default font");
    // The sets must be equal: a line in fonts 1 and 2 is no heading, nor is a blank one, whose set
    // is empty.
    const bool heading = p.fonts == heading_font;
    if (heading && !p.keep && k + 1 < all.size()) found.push_back(where + "not kept with the next paragraph");
    // an empty paragraph (or a picture) after a kept one carries the keep on
    const bool carried = p.text.find_first_not_of(' ') == std::string::npos && k > 0 && all[k - 1].keep;
    // the lines that describe a picture keep with it, a table's column head
    // with its first row: the keeps run on unbroken up to the picture, or up
    // to the head's rule of dashes
    std::size_t j = k;
    while (j < all.size() && all[j].keep && !all[j].picture) ++j;
    // The run of keeps stopped at j, either on a picture or on the first paragraph that is not
    // kept.
    const bool leads_to_picture = j < all.size() && all[j].picture;
    // The last kept paragraph of the run. For a kept column head, a kept rule "---- ---" and an
    // unkept first row, j is k + 2 and this is the rule, so the head's keep is accepted.
    const std::string& last = all[j > k ? j - 1 : k].text;
    const bool table_head = j > k && last.find('-') != std::string::npos && last.find_first_not_of(" -") == std::string::npos;
    if (p.keep && !heading && !carried && !leads_to_picture && !table_head)
      found.push_back(where + "kept with the next paragraph");
    // At least one dash is required, as a blank paragraph also has nothing but blanks and dashes.
    const bool rule = p.text.find('-') != std::string::npos && p.text.find_first_not_of(" -") == std::string::npos;
    if (rule && !p.head_row) found.push_back(where + "a table's head outside a head row");
  }
  return found;
}

// The file stays open and belongs to the caller; its position is at the end afterwards.
std::string bytes_of(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  // c is an int so that a byte 0xFF is not taken for EOF.
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

// A file that cannot be opened gives an empty string.
std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace rtf_check
