// Every message number, help key and text record that the program's sources
// use must be in the installed files: a missing one only shows up when a
// user's task raises it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "common/help_texts.h"
#include "common/text_records.h"
#include "kit/system/files.h"

namespace {

namespace fs = std::filesystem;

// The program's own sources: every subsystem folder, not the tests, the
// build folders or the data.
std::vector<fs::path> program_sources() {
  const std::set<std::string> folders = {"kit",   "common",   "task",  "numerics", "calculation", "report",
                                         "pictures", "shell", "forms", "input",    "editor",      "export"};
  std::vector<fs::path> files;
  for (const std::string& folder : folders) {
    const fs::path root = fs::path(KOLVANE_SOURCE_DIR) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  return files;
}

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every first capture of the pattern over all sources, with one file that uses it.
std::map<std::string, std::string> used(const std::regex& pattern) {
  std::map<std::string, std::string> found;
  for (const fs::path& file : program_sources()) {
    const std::string text = read_all(file);
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
      found.emplace((*it)[1].str(), file.filename().string());
  }
  return found;
}

struct MessageEntry {
  std::string kind_line;
  int headings = 0;
};

std::map<int, MessageEntry> installed_messages() {
  std::ifstream in(kit::program_folder() / "90" / "TpxError.txt", std::ios::binary);
  std::map<int, MessageEntry> messages;
  std::string line;
  MessageEntry* last = nullptr;
  bool want_kind = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 6 && line[0] == '[' && line[5] == ']') {
      const int number = std::stoi(line.substr(1, 4));
      last = &messages[number];
      ++last->headings;
      want_kind = true;
    } else if (want_kind && last) {
      last->kind_line = line;
      want_kind = false;
    }
  }
  return messages;
}

TEST(InstalledData, EveryRaisedMessageIsInTheMessageFile) {
  const auto messages = installed_messages();
  ASSERT_FALSE(messages.empty());
  const auto raised =
      used(std::regex(R"((?:show_error|raise_point)_message(?:_value|_text|_box|_about)?\s*\(\s*(\d+))"));
  for (const auto& [number, file] : raised) {
    const auto it = messages.find(std::stoi(number));
    if (it == messages.end()) {
      ADD_FAILURE() << "message " << number << " raised in " << file << " is not in the message file";
      continue;
    }
    const std::string& kind = it->second.kind_line;
    EXPECT_TRUE(kind.find("Fehler") != std::string::npos || kind.find("Warnung") != std::string::npos)
        << "message " << number << " has no kind line";
  }
}

TEST(InstalledData, MessageFileIsWellFormed) {
  std::ifstream in(kit::program_folder() / "90" / "TpxError.txt", std::ios::binary);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    EXPECT_LE(line.size(), 255u) << "line " << line_no << " is longer than a record";
  }
  for (const auto& [number, entry] : installed_messages()) {
    // The lookup takes the first heading; a second one would never be read.
    EXPECT_EQ(entry.headings, 1) << "message " << number << " given twice";
    EXPECT_TRUE(entry.kind_line.find("Fehler") != std::string::npos ||
                entry.kind_line.find("Warnung") != std::string::npos)
        << "message " << number << " has no kind line";
  }
  // A task whose profiles lie on one line must stop the calculation.
  const auto messages = installed_messages();
  if (const auto it = messages.find(5005); it != messages.end()) {
    EXPECT_EQ(it->second.kind_line.find("Warnung"), std::string::npos);
  }
}

TEST(InstalledData, EveryShownHelpKeyIsInTheHelpFile) {
  const auto keys = used(std::regex(R"re("(\[HELP [^\]"]+\])")re"));
  ASSERT_FALSE(keys.empty());
  const fs::path help = kit::program_folder() / "vaxo.rtf";
  for (const auto& [key, file] : keys) {
    std::ifstream in(help, std::ios::binary);
    ASSERT_TRUE(in) << help;
    const std::optional<std::string> section = extract_help_section(in, key);
    ASSERT_TRUE(section.has_value()) << key << " shown in " << file;
    // The lines of a section are joined without a separator: a line that
    // ends in a control word and a next one that starts with a lower-case
    // letter would run together into one unknown word and lose that text.
    static const std::set<std::string> meant = {"rtf",     "ansi", "ansicpg", "deff", "fonttbl", "f",
                                                "fswiss",  "fcharset", "colortbl", "red", "green", "blue",
                                                "viewkind", "uc",  "pard",    "fs",   "b",       "cf",
                                                "par",     "v"};
    // A backslash of the text ("\\") would show a path in Windows form, which
    // the user's own system does not have.
    static const std::regex word(R"(\\(\\|[a-z]+))");
    for (std::sregex_iterator it(section->begin(), section->end(), word), end; it != end; ++it) {
      const std::string name = (*it)[1].str();
      EXPECT_TRUE(meant.count(name)) << key << ": \\" << name;
    }
  }
}

TEST(InstalledData, EveryReadTextRecordIsThere) {
  const auto numbers = used(std::regex(
      R"((?:read_text_record|write_chapter_heading|write_rtf_heading|write_rtf_subheading|write_rtf_minor_heading)\s*\(\s*-?(\d+))"));
  const std::string records = read_all(kit::program_folder() / "90" / "tpxtexte.rnd");
  EXPECT_EQ(records.size() % text_record_length, 0u);
  for (const auto& [number, file] : numbers) {
    const int n = std::stoi(number);
    if (n == 0) continue;  // 0 names the text already in the line buffer
    const std::size_t offset = static_cast<std::size_t>(n - 1) * text_record_length;
    ASSERT_LT(offset, records.size()) << "text record " << n << " read in " << file;
    EXPECT_NE(records.substr(offset, 80).find_first_not_of(' '), std::string::npos)
        << "text record " << n << " is blank, read in " << file;
  }
}


// Records whose number the report computes (a base plus a step, kind or
// flag), and records whose length the report's columns rely on.
TEST(InstalledData, ComputedAndLaidOutTextRecordsFit) {
  const std::string records = read_all(kit::program_folder() / "90" / "tpxtexte.rnd");
  const auto text_of = [&](int n) {
    const std::size_t offset = static_cast<std::size_t>(n - 1) * text_record_length;
    if (offset >= records.size()) return std::string();
    std::string text = records.substr(offset, 80);
    text.erase(text.find_last_not_of(std::string(" \0", 2)) + 1);
    return text;
  };
  struct Computed {
    int base, first, last;  // base + first .. base + last
  };
  const Computed computed[] = {
      {5028, 1, 10},  // load step sub-headings
      {5039, 1, 6},   // load step kinds
      {5119, 1, 2},   // without or with soil improvement
      {5195, 1, 3},   // column kinds
      {5243, 1, 6},   // summary rows
      {13, 1, 2},     // unloaded or not
      {5112, 2, 4},   // depth diagram kinds
  };
  for (const Computed& c : computed)
    for (int k = c.first; k <= c.last; ++k)
      EXPECT_FALSE(text_of(c.base + k).empty()) << "text record " << c.base << " + " << k;
  struct Length {
    int number;
    std::size_t at_least, at_most;
  };
  const Length lengths[] = {
      {5061, 1, 77}, {5064, 1, 77},  // the area number follows them
      {5142, 56, 80}, {5143, 56, 80}, {5144, 56, 80}, {5145, 56, 80},  // written with their own length
      {5149, 39, 80},
      {5104, 1, 16}, {5109, 1, 17}, {5110, 1, 12},  // a coordinate or number follows them
      {5080, 1, 45}, {5081, 1, 45},  // the load step follows them in the results summary
      {5084, 1, 30}, {5085, 1, 30},  // area numbers from column 31
      {5082, 1, 25}, {5089, 1, 24},  // a value from column 26 / a label from column 25
      {5090, 1, 56}, {5091, 1, 56}, {5092, 1, 56}, {5093, 1, 56}, {5094, 1, 56},  // behind column 24
  };
  for (const Length& l : lengths) {
    const std::size_t n = text_of(l.number).size();
    EXPECT_GE(n, l.at_least) << "text record " << l.number;
    EXPECT_LE(n, l.at_most) << "text record " << l.number;
  }
  // Columns into which the result chapters put their values.
  struct Free {
    int number;
    std::size_t first, last;
  };
  const Free free_columns[] = {
      {5068, 19, 21}, {5068, 40, 42},                  // point and load step
      {5069, 19, 27}, {5069, 33, 41}, {5069, 58, 66},  // x, y and level
      {5083, 31, 33},                                  // number of isolines
      {5087, 55, 60}, {5088, 55, 60},                  // position of a section
      {5134, 54, 65}, {5135, 54, 65},                  // moduli of a fill
  };
  for (const Free& f : free_columns) {
    const std::string text = text_of(f.number);
    ASSERT_FALSE(text.empty()) << "text record " << f.number;
    const std::string cut = text.size() >= f.first ? text.substr(f.first - 1, f.last - f.first + 1) : "";
    EXPECT_EQ(cut.find_first_not_of(' '), std::string::npos)
        << "text record " << f.number << " columns " << f.first << "-" << f.last;
  }
}

}  // namespace
