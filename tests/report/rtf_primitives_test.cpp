/*
 * Checks the RTF that the report writer's heading, paragraph, blank-line and table routines put
 * into the report and its work copy, mostly by comparing it character for character with expected
 * strings. The fixture supplies a small text record file, a tree view for the heading entries and
 * an open pair of report files, then runs the pair through the RTF checker before closing it. The
 * writer keeps its position in the global program state, so the counters must be reset whenever a
 * new pair is opened. Table-driven tests do this between cases by calling TearDown and open_files
 * themselves. A last test feeds the checker hand-written sound and broken RTF, since the other
 * tests rely on its verdict.
 */
#include "report/rtf_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_records.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "tests/report/report_capture.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/test_env.h"

namespace {

// The writer's own global state, not a copy: the tests set it up and read it back through this
// alias, and what one case leaves here is seen by the next unless open_files resets it.
ReportState& rs = program_state;
// Global buffer from which a minor heading takes its text when it is called with record 0.
FixedText<name_length>& line_buffer = program_settings.report_line;

// The text records the cases read (UTF-8 here, Windows-1252 in the file).
const std::map<std::int32_t, std::string> records = {
    {11, "Kapitel"},
    {12, "Abschnitt 1.5"},
    {13, "Unterabschnitt"},
    {14, "Kleine Überschrift"},
    {21, "  ab Spalte drei"},
    {22, "  bis Spalte vierzig reicht diese Zeile."},
};

// A blank paragraph carries its \par at its end, inside the group, whereas a text line puts \par
// in front. Expected strings that mix the two depend on this difference.
constexpr const char* blank = "{\\f2\\fs22  \\par}\n";
constexpr const char* plain = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\n";
// The same reset with \keepn added, as it follows a section heading. The keep lasts until the next
// paragraph resets the properties.
constexpr const char* plain_keep = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn\n";

// Gives each test its own record file, a heading tree without entries and freshly opened report
// files with the writer's state at its start values.
class RtfPrimitives : public ::testing::Test {
 protected:
  // The record file and the tree view must exist before the tests write headings: heading texts
  // are read by record number, and each numbered heading adds an entry to the tree.
  void SetUp() override {
    const auto folder = test_env::fresh_folder("primitives");
    std::filesystem::create_directories(folder / "90");
    std::string bytes;
    for (const auto& [n, text] : records) {
      // Record n fills the bytes from (n - 1) * text_record_length up to n * text_record_length,
      // so record 11 starts after ten record lengths. The map yields its keys in ascending order,
      // hence resize only ever grows the string; in another order it would cut off records already
      // placed. Numbers without a text become blank records.
      bytes.resize(static_cast<std::size_t>(n * text_record_length), ' ');
      // The length is taken after the conversion, because an umlaut has two bytes in UTF-8 but one
      // in Windows-1252. Replacing exactly that many blanks keeps the later records at their
      // offsets.
      bytes.replace(static_cast<std::size_t>((n - 1) * text_record_length), cp1252(text).size(), cp1252(text));
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test reads a record.
    std::ofstream(folder / "90" / "tpxtexte.rnd", std::ios::binary) << bytes;
    program_settings.prog_root.assign(folder.string() + "/");
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    rs.report_tree = GMCREATETREEVIEWBOX(master, 0, 0, 100, 300);
    open_files();
  }
  // Also called inside the case loops, so that every case's files are checked and closed
  // separately. The caller must then run open_files, because the framework calls TearDown once
  // more at the end of the test.
  void TearDown() override {
    check_files();
    report_capture::close_report_files();
  }
  // Starts a new pair of files with the writer's state cleared. Without the reset of heading_count
  // the second case of a loop would print [HEAD002] where [HEAD001] is expected, and a leftover
  // skip or keep would change its first lines.
  void open_files() {
    report_capture::open_report_files();
    rs.heading_count = 0;
    rs.heading_just_written = 0;
    rs.blank_skip_count = 0;
    rs.keep_with_picture = 0;
    rs.table_head = 0;
    // With no chapter or section written yet, the tree itself is the parent for new entries.
    rs.chapter_entry = rs.report_tree;
    rs.section_entry = rs.report_tree;
  }
  void check_files() { EXPECT_TRUE(rtf_check::sound_pair(report(), work_copy())); }
  static std::string report() { return report_capture::report_text(); }
  static std::string work_copy() { return report_capture::work_copy_text(); }
  // Passes n on unchanged, apart from the true length of the text. A smaller n cuts the line: 8 of
  // "Wert 1.5 und mehr" prints "Wert 1,5". A negative n selects the colour, and 0 gives an empty
  // paragraph.
  static void line(std::string_view cp1252_text, std::int32_t n) {
    write_rtf_line(std::string(cp1252_text).c_str(), n, static_cast<std::int32_t>(cp1252_text.size()));
  }
  // A picture group as the embedding writes it, with the smallest sound WMF.
  static void picture(ReportTarget target, bool to_scale) {
    report_record("{{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}", target);
    report_record("\\picw10689\\pich7387\\wmetafile8", target);
    report_record("0100090000030c0000000000030000000000030000000000", target);
    report_record(to_scale ? "}}\\par" : "}}", target);
    // The next two blank lines then go to the work copy only.
    if (to_scale) rs.blank_skip_count = 2;
  }

  // Must stay declared before scope_, which is built from it; members are destroyed in reverse
  // order, so the scope ends first.
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(RtfPrimitives, ExactLinesOfEachKind) {
  // Text that would close the group and start a field if it were copied unescaped, with two
  // characters beyond ASCII and a decimal point.
  const std::string user = cp1252("}{\\field{\\*\\fldinst HYPERLINK \"x\"}}{ ä € 1.5");
  // Braces and backslashes gain a backslash, and ä and € become their Windows-1252 codes in hex.
  // The number is left out because it differs by kind of line: a paragraph prints 1,5, a minor
  // heading keeps 1.5.
  const std::string literal = "\\}\\{\\\\field\\{\\\\*\\\\fldinst HYPERLINK \"x\"\\}\\}\\{ \\'e4 \\'80";
  std::string long_text, long_literal;
  // Each ä becomes four characters, so 60 of them give 240. With the 15 characters of "\par
  // {\f2\fs22 " before them, 255 columns are filled when the escaped brace begins.
  for (int i = 0; i < 60; ++i) {
    long_text += cp1252("ä");
    long_literal += "\\'e4";
  }
  long_text += "{b}";
  long_literal += "\\{b\\}";  // its backslash in column 256
  struct Case {
    const char* name;
    std::function<void()> write;
    std::string lines;
  };
  // Each case starts from newly opened files, which is why every heading here is number 1.
  const Case cases[] = {
      {"chapter", [] { write_chapter_heading(11, 25); },
       "\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD001]}\n{\\b\\f1\\fs28\\uldb\\cf2 Kapitel\\par }\n"
       "\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright\n"},
      {"section level 1, sign ignored", [] { write_rtf_heading(-12, 1); },
       std::string(blank) + "\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD001]}\n{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt 1.5}\\par\n" + plain_keep},
      {"section level 0", [] { write_rtf_heading(12, 0); },
       std::string(blank) + "\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD001]}\n{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt 1.5}\n" + plain_keep},
      {"sub-heading", [] { write_rtf_subheading(-13, 1); },
       std::string(blank) + "\\keepn{\\b0\\v\\f2\\fs22\\cf11 [HEAD001]}\n{\\f1\\fs24\\cf2 Unterabschnitt\\par }\n" + plain},
      {"minor heading", [] { write_rtf_minor_heading(14, 1); },
       std::string(blank) + "\\keepn{\\b0\\f1\\fs22\\cf2 Kleine \\'dcberschrift\\par }\n" + plain},
      {"minor heading of the line buffer",
       [&] {
         // Has to be filled inside the lambda, directly before the call, because the buffer is
         // shared by the whole program.
         line_buffer.assign(user);
         write_rtf_minor_heading(0, 1);
       },
       std::string(blank) + "\\keepn{\\b0\\f1\\fs22\\cf2 " + literal + " 1.5\\par }\n" + plain},
      {"paragraph", [&] { line(user + "   ", static_cast<std::int32_t>(user.size()) + 3); },
       "\\par {\\f2\\fs22 " + literal + " 1,5}\n"},
      {"coloured paragraph", [] { line("Stufe 2.25", -10); }, "\\par {\\f2\\fs22\\cf6 Stufe 2,25}\n"},
      {"count 0", [] { line("Text", 0); }, "\\par {\\f2\\fs22 }\n"},
      {"first characters only", [] { line("Wert 1.5 und mehr", 8); }, "\\par {\\f2\\fs22 Wert 1,5}\n"},
      {"bold", [] { write_rtf_bold_line("Titel 1.5", 9, 9); }, "\\par {\\f2\\fs22 {\\b Titel 1,5}}\n"},
      {"small keeps the point", [] { write_rtf_small_line("Wert 1.5", 8, 8); }, "\\par {\\f2\\fs18 Wert 1.5}\n"},
      {"small coloured", [] { write_rtf_small_line("Wert 1.5", -8, 8); }, "\\par {\\f2\\fs18\\cf6 Wert 1.5}\n"},
      {"blank", [] { write_rtf_blank_line(); }, blank},
      // One record however long: a line end at column 256 would fall between
      // "\\" and "{" here, a paragraph break and an unclosed group.
      {"longer than 256 characters", [&] { line(long_text, static_cast<std::int32_t>(long_text.size())); },
       "\\par {\\f2\\fs22 " + long_literal + "}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    EXPECT_EQ(report(), c.lines);
    EXPECT_EQ(work_copy(), c.lines);
    TearDown();
    open_files();
  }
}

// Five headings are written but only four are counted: the minor heading gets neither a number nor
// a tree entry, so the section after it is number 3.
TEST_F(RtfPrimitives, HeadingsNumberedAcrossLevelsWithTreeEntries) {
  write_chapter_heading(11, 25);
  write_rtf_heading(12, 1);
  write_rtf_minor_heading(14, 1);
  write_rtf_heading(12, 0);
  write_rtf_subheading(13, 1);
  EXPECT_EQ(rs.heading_count, 4);
  const std::string text = report();
  std::size_t at = 0;
  for (const char* marker : {"[HEAD001]", "[HEAD002]", "[HEAD003]", "[HEAD004]"}) {
    // Searching on from the previous match proves the order of the markers as well as their
    // presence.
    const std::size_t found = text.find(marker, at);
    ASSERT_NE(found, std::string::npos) << marker;
    at = found;
  }
  EXPECT_EQ(text.find("[HEAD005]"), std::string::npos);
  // chapter under the tree, sections under the chapter, the sub-heading
  // under the second section; each entry its own callback
  const auto parent = [](std::int32_t i) { return kit::gui::find_widget(rs.heading_entries[i])->parent; };
  EXPECT_EQ(parent(1), rs.report_tree);
  EXPECT_EQ(parent(2), rs.heading_entries[1]);
  EXPECT_EQ(parent(3), rs.heading_entries[1]);
  EXPECT_EQ(parent(4), rs.heading_entries[3]);
  // The entry shows the record without its padding blanks and keeps the point in "1.5".
  EXPECT_EQ(kit::gui::find_widget(rs.heading_entries[3])->text, "Abschnitt 1.5");
  for (std::int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(kit::gui::find_widget(rs.heading_entries[i])->activate_id, rs.heading_entries[i]);
  EXPECT_EQ(kit::gui::find_widget(rs.report_tree)->children.size(), 1u);
}

TEST_F(RtfPrimitives, PastTheLastHeadingSlotNoMarkerAndNoEntry) {
  rs.heading_count = max_report_headings;
  // A value no heading call here would store: if the writer reused the last slot, the 77 would be
  // gone.
  rs.heading_entries[max_report_headings] = 77;
  write_chapter_heading(11, 25);
  write_rtf_heading(12, 1);
  write_rtf_subheading(13, 1);
  EXPECT_EQ(rs.heading_count, max_report_headings);
  EXPECT_EQ(rs.heading_entries[max_report_headings], 77);
  EXPECT_TRUE(kit::gui::find_widget(rs.report_tree)->children.empty());
  const std::string text = report();
  EXPECT_EQ(text.find("[HEAD"), std::string::npos);
  // Only the marker and the entry are dropped at the limit; the heading's text is still printed.
  EXPECT_NE(text.find("Unterabschnitt"), std::string::npos);
}

TEST_F(RtfPrimitives, ParagraphBreakAfterEachKindOfHeading) {
  struct Case {
    const char* name;
    std::function<void()> heading;
    bool small;
    const char* first;  // the first paragraph after it
  };
  // Sub-headings and minor headings end their own paragraph, so the next line starts without \par.
  // After a section heading the first line supplies the break together with a paragraph reset,
  // which also ends the heading's \keepn.
  const Case cases[] = {
      {"sub-heading", [] { write_rtf_subheading(13, 1); }, false, "{\\f2\\fs22 eins}\n"},
      {"minor heading", [] { write_rtf_minor_heading(14, 1); }, false, "{\\f2\\fs22 eins}\n"},
      {"section", [] { write_rtf_heading(12, 1); }, false,
       "\\par\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright {\\f2\\fs22 eins}\n"},
      {"small after a sub-heading", [] { write_rtf_subheading(13, 1); }, true, "{\\f2\\fs18 eins}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.heading();
    // The heading itself is covered by the exact-line test, so only what is appended after this
    // point is compared.
    const std::size_t before = report().size();
    if (c.small) write_rtf_small_line("eins", 4, 4);
    else line("eins", 4);
    line("zwei", 4);
    EXPECT_EQ(report().substr(before), c.first + std::string("\\par {\\f2\\fs22 zwei}\n"));
    TearDown();
    open_files();
  }
}

// Laid out as a word processor reads it, every heading keeps with the
// paragraph after it and stands in the heading font; what follows keeps
// with nothing, so that a long table still breaks across pages.
TEST_F(RtfPrimitives, HeadingsKeepWithTheNextParagraphOnly) {
  struct Case {
    const char* name;
    std::function<void()> heading;
    const char* text;
  };
  // The last literal is split after \xdc because a hex escape takes in every hex digit that
  // follows, here the b and e of "berschrift".
  const Case cases[] = {
      {"chapter", [] { write_chapter_heading(11, 25); }, "Kapitel"},
      {"section level 1", [] { write_rtf_heading(12, 1); }, "Abschnitt 1.5"},
      {"section level 0", [] { write_rtf_heading(12, 0); }, "Abschnitt 1.5"},
      {"sub-heading", [] { write_rtf_subheading(13, 1); }, "Unterabschnitt"},
      {"minor heading", [] { write_rtf_minor_heading(14, 1); }, "Kleine \xdc" "berschrift"},
  };
  for (const Case& c : cases) {
    // The keep has to end in both cases, whether a blank paragraph or a text line comes first
    // after the heading.
    for (const bool blank_first : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (blank_first ? ", blank paragraph after it" : ""));
      line("davor", 5);
      write_rtf_blank_line();
      c.heading();
      if (blank_first) write_rtf_blank_line();
      line("eins", 4);
      line("zwei", 4);
      // A second heading closes the sample, to show that the lines before it do not take on its
      // keep.
      write_rtf_minor_heading(14, 1);
      const std::vector<rtf_check::Paragraph> all = rtf_check::paragraphs(report());
      std::size_t at = 0;
      while (at < all.size() && all[at].text.find(c.text) == std::string::npos) ++at;
      // Guards the index: without a match, at equals the size and the accesses below would run
      // past the end.
      ASSERT_LT(at, all.size());
      EXPECT_TRUE(all[at].keep);
      // Headings are set in font 1 and body lines in font 2, so a set holding only 1 means that no
      // body text slipped into the heading's paragraph.
      EXPECT_EQ(all[at].fonts, std::set<int>{1});
      for (std::size_t k = 0; k < all.size(); ++k) {
        // Other paragraphs purely in the heading font are skipped, since the closing minor heading
        // rightly keeps with its successor.
        if (k == at || all[k].fonts == std::set<int>{1}) continue;
        // the empty paragraph a section heading of level 1 leaves carries its keep
        if (k == at + 1 && all[k].text.find_first_not_of(' ') == std::string::npos) continue;
        EXPECT_FALSE(all[k].keep) << "\"" << all[k].text << "\"";
      }
      TearDown();
      open_files();
    }
  }
}

TEST_F(RtfPrimitives, BlankParagraphsAfterAPictureToScaleInTheWorkCopyOnly) {
  picture(ReportTarget::work_copy_only, false);
  picture(ReportTarget::report_only, true);
  // The skip count of 2 holds back the first two blanks from the report; the third goes to both
  // files. The report thus has one blank after its picture and the work copy three, and the count
  // stops at 0.
  for (int k = 0; k < 3; ++k) write_rtf_blank_line();
  line("weiter", 6);
  EXPECT_EQ(rs.blank_skip_count, 0);
  const std::string tail = std::string(blank) + "\\par {\\f2\\fs22 weiter}\n";
  EXPECT_TRUE(report().ends_with("}}\\par\n" + tail));
  EXPECT_TRUE(work_copy().ends_with("}}\n" + std::string(blank) + blank + tail));
}

TEST_F(RtfPrimitives, GeneralTextLines) {
  Table<FixedText<name_length>, description_slots> lines;
  // With every slot empty, not even the heading is written.
  write_general_text_lines(12, lines, 80);
  EXPECT_EQ(report(), "");
  EXPECT_EQ(rs.heading_count, 0);

  // the user's own text keeps its points: a date is no number
  lines[3].assign("Zeile drei vom 12.03.2025, Achse 1.5");
  // The sign decides whether the heading ends with its own \par: 12 writes it, -12 does not.
  for (const std::int32_t t : {12, -12}) {
    SCOPED_TRACE(t);
    write_general_text_lines(t, lines, 80);
    // The empty slots 1 and 2 are printed as empty paragraphs to keep the user's line spacing,
    // while the empty slots after the last filled one are dropped and a single blank line closes
    // the block.
    EXPECT_EQ(report(), std::string(blank) + "\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD001]}\n{\\b0\\f1\\ul\\fs24\\cf2 Abschnitt 1.5}" +
                            (t > 0 ? "\\par\n" : "\n") + plain_keep + "\\par" +
                            std::string(plain).substr(0, std::string(plain).size() - 1) + " {" +
                            "\\f2\\fs22 }\n\\par {\\f2\\fs22 }\n" +
                            "\\par {\\f2\\fs22 Zeile drei vom 12.03.2025, Achse 1.5}\n" + blank);
    TearDown();
    open_files();
  }
}

// A table: its head and their rule are its head row, which keeps with the
// first row, which ends the keep; every line after them is a row of one
// cell. A blank line ends the table (the paragraph after it is the blank
// one), so does any other paragraph; a title and what follows it keep with
// the next up to the head.
TEST_F(RtfPrimitives, DashLineUnderTextRecords) {
  const std::string reset = std::string(plain).substr(0, std::string(plain).size() - 1);
  // \trhdr makes the row a heading row that is repeated on each page the table reaches.
  const std::string head_row = reset + "\\trowd\\trhdr\\cellx10631\\keepn\\intbl\n";
  // The rule spans the columns the head uses: both records start in column 3 and the longer one
  // ends in column 40, which gives two blanks and 38 dashes.
  const std::string head = "\\keepn{\\f2\\fs22   ab Spalte drei}\n\\par \\keepn{\\f2\\fs22   bis Spalte vierzig reicht diese Zeile.}\n"
                           "\\par \\keepn{\\f2\\fs22   " + std::string(38, '-') + "}\n";
  const std::string row = "\\trowd\\cellx10631\\intbl ";
  write_text_records(21, 2);
  line("1", 1);
  line("2", 1);
  // A small line ends the table like any other paragraph. It needs no \par, because \row has
  // already ended the last one, only the reset that leaves the table.
  write_rtf_small_line("Fu\xdfnote 1.5", 12, 12);
  EXPECT_EQ(report(), "\\par" + head_row + head + "\\cell\\row" + reset + row + "{\\f2\\fs22 1}\n\\cell\\row" + row +
                          "{\\f2\\fs22 2}\n\\cell\\row" + reset + " {\\f2\\fs18 Fu\\'dfnote 1.5}\n");
  TearDown();
  open_files();
  // From here the title also carries \keepn, so that it cannot be left alone at the foot of a
  // page.
  keep_lines_with_table();
  line("Titel", 5);
  write_rtf_blank_line();
  write_text_records(21, 2);
  write_rtf_blank_line();
  line("danach", 6);
  EXPECT_EQ(report(), "\\par \\keepn{\\f2\\fs22 Titel}\n" + std::string(blank) + "\\par" + head_row + head + "\\cell\\row" +
                          plain + "\\par {\\f2\\fs22 danach}\n");
}

}  // namespace

namespace {

TEST(RtfChecker, FindsWhatAWordProcessorWouldMisread) {
  const std::string wmf = "0100090000030c0000000000030000000000030000000000";
  // Opens two groups that every case has to close with "}}" after the hex data.
  const std::string picture = "{{\\pict{\\*\\picprop\\shplid1025}\\wmetafile8\n";
  struct Case {
    const char* name;
    std::string rtf;
    bool sound;
  };
  // The two broken pictures differ in kind: one loses its first two hex digits, which is one byte,
  // while the other keeps its length but has a wrong first byte.
  const Case cases[] = {
      {"paragraph and picture", "{\\rtf1\\par {\\f2\\fs22 a\\'e4\\\\b\\}}\n" + picture + wmf + "\n}}\n}\n", true},
      {"group left open", "{\\rtf1\\par {\\f2 a}\n", false},
      {"group closed twice", "{\\rtf1}}\n", false},
      {"word of user text", "{\\rtf1\\object x}\n", false},
      {"raw byte", "{\\rtf1 \xe4}\n", false},
      {"picture short of a byte", "{\\rtf1\n" + picture + wmf.substr(2) + "\n}}\n}\n", false},
      {"picture not a metafile", "{\\rtf1\n" + picture + "00" + wmf.substr(2) + "\n}}\n}\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(rtf_check::problems(c.rtf).empty(), c.sound) << c.name;

  const std::string blank = "{\\f2\\fs22  \\par}\n";
  // The files may differ in blank paragraphs only after a picture to scale: the \par after the
  // report's picture allows two more in the work copy, here three against one.
  EXPECT_TRUE(rtf_check::sound_pair("{\\rtf1\n" + picture + wmf + "\n}}\\par\n" + blank + "}\n",
                                    "{\\rtf1\n" + picture + wmf + "\n}}\n" + blank + blank + blank + "}\n"));
  // Without that \par even one additional blank in the work copy is a difference.
  EXPECT_FALSE(rtf_check::sound_pair("{\\rtf1\n" + picture + wmf + "\n}}\n}\n",
                                     "{\\rtf1\n" + picture + wmf + "\n}}\n" + blank + "}\n"));
  EXPECT_FALSE(rtf_check::sound_pair("{\\rtf1\n\\par {\\f2\\fs22 a}\n}\n", "{\\rtf1\n\\par {\\f2\\fs22 b}\n}\n"));
}

}  // namespace
