#pragma once
// A check of the RTF that the report writers leave, run on every report a
// test writes: what a word processor needs to read it as the program meant.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rtf_check {

// What is wrong with one report file, first finding first: groups that do
// not balance, a control word that neither our writers nor the templates
// in the installed and the shared data folder use, a raw byte above 0x7F or
// a control character other than the line end, a picture group whose hex
// digits are not twice the size of the WMF they decode to, or whose WMF is
// not sound.
std::vector<std::string> problems(std::string_view rtf);

// Both files sound and laid out as meant, and the same line for line once each picture group is
// taken out and, after a picture printed to scale (its group ends the
// report's paragraph), the work copy's next two blank paragraphs.
::testing::AssertionResult sound_pair(std::string_view report, std::string_view work_copy);

// A paragraph of the body as a word processor lays it out: its visible
// text (hidden text, the head's tables, header and footer left out), the
// fonts that text is set in, whether it is kept on the page of the next
// paragraph (\keepn in force at its \par or \cell), whether it holds a
// picture, stands in a table and in a table's head row (\trhdr), which a
// word processor repeats on every page the table runs over.
struct Paragraph {
  std::string text;
  std::set<int> fonts;
  bool keep = false;
  bool picture = false;
  bool table = false;
  bool head_row = false;
};
std::vector<Paragraph> paragraphs(std::string_view rtf);
// What a reader of the printed pages would see amiss, first finding first:
// body text in the document's default font (the report sets every text in
// its own), a heading (a paragraph set in font 1 alone) not kept with the
// next paragraph, or a keep that runs on past the heading (and the empty
// paragraph after it) into text, unless the keeps run on unbroken up to a
// picture (the lines that describe it) or up to a rule of dashes (a
// table's column head, kept with its first row), or a table's head (its
// rule of dashes) that is not a head row.
std::vector<std::string> layout_problems(std::string_view rtf);

// All bytes of an open file (flushed, read from its start) or of a file.
std::string bytes_of(std::FILE* file);
std::string bytes_of(const std::filesystem::path& file);

}  // namespace rtf_check
