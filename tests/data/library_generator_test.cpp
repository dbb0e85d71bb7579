// The build turns the readable picture library into its 80-column records;
// every fault in the source must stop the build with the line and reason
// instead of installing a library that draws the wrong thing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// One run of the generator as the tests see it: make_library fills it from the exit status and
// from the two files the run leaves behind. An empty output can mean an empty library file or none
// at all, since read_all returns an empty string for both.
struct Generated {
  // Compared only with 0, because the other values of std::system depend on the platform.
  int status;
  std::string output;   // the library written
  std::string message;  // what the generator said
};

std::string read_all(const fs::path& path) {
  // Binary mode keeps line ends untranslated, so the comparison sees the bytes the generator
  // wrote.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Generated make_library(const std::string& source) {
  const fs::path folder = test_env::fresh_folder("library_generator");
  // The stream is a temporary that closes at the end of the statement, so the source is complete
  // on disk before the generator starts.
  std::ofstream(folder / "pictures.txt", std::ios::binary) << source;
  // Record 7 is the one text number a TEXT element can refer to here: the success test uses it,
  // and the failure case with 8 relies on 8 being absent.
  std::ofstream(folder / "texts.txt", std::ios::binary) << "# texts\n7 Koordinaten in m\n";
  // Each path stands in double quotes so that a folder name with blanks stays one argument. The
  // error output goes to err.txt, from which the message is read.
  const std::string command = std::string("\"") + KOLVANE_MAKE_DATA + "\" library \"" +
                              (folder / "pictures.txt").string() + "\" \"" + (folder / "texts.txt").string() +
                              "\" \"" + (folder / "out.stg").string() + "\" 2> \"" + (folder / "err.txt").string() +
                              "\"";
  const int status = std::system(command.c_str());
  return {status, read_all(folder / "out.stg"), read_all(folder / "err.txt")};
}

TEST(LibraryGenerator, WritesTheRecordsInTheirColumns) {
  const Generated run = make_library(
      "# Kommentar\n"
      "PICT 17 2\n"
      "\n"
      "RGBC 0 128 255\n"
      "GRUP 1\n"
      "RECT 1.5 -2 30 40 1 0   # Kommentar\n"
      "PFEI 1 2 3 4 0.5 1 1\n"
      "CIRC 10 20 30 40 1\n"
      "POLY 1 0 0 10 0 10 10\n"
      "LINE 1 5 5\n"
      "TEXT 5 8 4 0 \"Fläche \"\"A\"\"\"\n"
      "TEXT 5 8 4 7 \"\"\n"
      "GREN\n"
      "PENW\n");
  ASSERT_EQ(run.status, 0) << run.message;
  // Takes at most 80 characters: the subtraction is unsigned, so a longer text would wrap to a
  // huge fill count.
  const auto pad = [](std::string s) { return s.append(80 - s.size(), ' ') + "\n"; };
  // Numbers end at the right edge of their field: 17 in column 10, and 2, written as "2.", in
  // column 15. The six coordinates of POLY give the count 3 and one record per point. A doubled
  // quote becomes one and the umlaut a single byte; its literal is split because the c after \xe4
  // would be read as another hex digit.
  const std::string expected = pad("PICT    17") + pad("             2.") + pad("RGBC   0 128 255") +
                               pad("GRUP     1") + pad("RECT        1.5        -2.        30.        40.     1     0") +
                               pad("PFEI         1.         2.         3.         4.        0.5     1     1") +
                               pad("CIRC        10.        20.        30.        40.           1") +
                               pad("POLY     3     1") + pad("        0.         0.") + pad("       10.         0.") +
                               pad("       10.        10.") + pad("LINE     1     1") + pad("        5.         5.") +
                               pad("TEXT         5.         8.         4.                 0") + pad("Fl\xe4" "che \"A\"") +
                               pad("TEXT         5.         8.         4.                 7") + pad("") +
                               pad("GREN") + pad("PENW");
  EXPECT_EQ(run.output, expected);
}

TEST(LibraryGenerator, FailsWithLineAndReason) {
  // 101 pairs, one more than a POLY may have.
  const std::string polygon_101 = [] {
    std::string s = "POLY 0";
    for (int i = 0; i < 101; ++i) s += " 1 2";
    return s;
  }();
  // Several cases miss their limit by the smallest step: eleven digits for ten columns, 81
  // characters, the colour value 256.
  const struct {
    std::string element;  // line 2, after "PICT 1 0"
    std::string reason;
  } cases[] = {
      {"RECT 12345678901 0 1 1 0 0", "too wide for columns 6-15"},
      {"RECT 1 0 1 1 123456 0", "too wide for columns 50-54"},
      {"GRUP 123456", "too wide for columns 6-10"},
      {polygon_101, "POLY with 101 points, at most 100"},
      {"LINE 0", "LINE without points"},
      {"LINE 0 1 2 3", "wrong number of fields for LINE"},
      {"RGBC 0 0", "wrong number of fields for RGBC"},
      {"GREN 1", "wrong number of fields for GREN"},
      {"PICT 1 0", "picture 1 given twice"},
      {"TEXT 1 1 1 8 \"x\"", "text record 8 is not in the text records"},
      {"TEXT 1 1 1 0 \"" + std::string(81, 'x') + "\"", "text longer than 80 characters"},
      {"TEXT 1 1 1 0 \"\xce\xa9\"", "character outside Windows-1252"},
      {"TEXT 1 1 1 0 \"offen", "not closed"},
      {"TEXT 1 1 1 0 x", "a text in double quotes expected"},
      {"RECT 1,5 0 1 1 0 0", "not a decimal number: 1,5"},
      {"GRUP 1.0", "not a whole number: 1.0"},
      {"RGBC 0 0 256", "a colour value lies in 0..255"},
      {"KREI 1", "unknown element KREI"},
  };
  for (const auto& c : cases) {
    const Generated run = make_library("PICT 1 0\n" + c.element + "\n");
    EXPECT_NE(run.status, 0) << c.element;
    EXPECT_NE(run.message.find("pictures.txt:2: "), std::string::npos) << c.element << ": " << run.message;
    EXPECT_NE(run.message.find(c.reason), std::string::npos) << c.element << ": " << run.message;
    EXPECT_TRUE(run.output.empty()) << c.element;
  }
  // Needs its own call, because the loop puts a PICT ahead of each element.
  const Generated first = make_library("RGBC 0 0 0\n");
  EXPECT_NE(first.message.find("pictures.txt:1: an element before the first PICT"), std::string::npos)
      << first.message;
}

}  // namespace
