// The RTF reader of the results window: the report of a calculated task,
// a help page and the footer lines read into a Qt document, and damaged
// texts that end early with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "common/help_texts.h"
#include "common/text_utils.h"
#include "kit/codepage.h"
#include "kit/qt/rtf_document.h"
#include "kit/qt/rtf_plain_text.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/footer_lines.h"
#include "tests/report/results_report_fixture.h"

namespace {

using kit::qt::read_rtf_document;
using kit::qt::RtfDocumentResult;

std::string right_trimmed(std::string s) {
  s.erase(s.find_last_not_of(" \t") + 1);
  return s;
}

std::vector<QTextBlock> blocks_of(const QTextDocument& doc) {
  std::vector<QTextBlock> out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out.push_back(b);
  return out;
}

std::set<std::string> block_texts(const QTextDocument& doc) {
  std::set<std::string> out;
  for (const QTextBlock& b : blocks_of(doc)) out.insert(right_trimmed(b.text().toStdString()));
  return out;
}

struct Image {
  double width, height;
};
std::vector<Image> images_of(const QTextDocument& doc) {
  std::vector<Image> out;
  for (const QTextBlock& b : blocks_of(doc))
    for (auto f = b.begin(); !f.atEnd(); ++f)
      if (f.fragment().charFormat().isImageFormat()) {
        const QTextImageFormat image = f.fragment().charFormat().toImageFormat();
        out.push_back({image.width(), image.height()});
      }
  return out;
}

// The character position, as the model counts its UTF-8 text, of at.
std::int32_t char_position(const std::string& utf8, std::size_t at) {
  std::int32_t n = 0;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
  return n;
}

class RtfDocumentReport : public results_test::CalculatedReport {};

// Every paragraph of the work copy shows as a block of its own text, the
// headings included; every marker leads to its heading; the pictures have
// the size the report gives them; the tables are monospaced.
TEST_F(RtfDocumentReport, ShowsTheWorkCopyOfACalculatedTask) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 3);
  for (const std::int32_t f : {out_input_summary, out_mean_settlements, out_grid_settlements, pic_isolines})
    task_model.output_flags[f] = 1;
  run();
  const std::string bytes = rtf_check::bytes_of(work_copy_path());
  const std::string text = kit::cp1252_to_utf8(bytes);
  // The paragraphs of the writers' own shapes (a table's rows among them),
  // as a reader sees them.
  std::vector<std::string> lines;
  for (const std::string& raw : report_capture::paragraph_lines(bytes)) {
    const std::string line = report_capture::shown(raw);
    if (line != raw && raw.find(" [HEAD") == std::string::npos) lines.push_back(line);
  }

  QTextDocument doc;
  const RtfDocumentResult result = read_rtf_document(text, doc);
  EXPECT_TRUE(result.ok) << result.error;
  const std::set<std::string> shown = block_texts(doc);
  std::size_t paragraphs = 0;
  bool numbers = false;
  for (std::string line : lines) {
    for (const char* mark : {"# ", "== ", "= ", "-- "})
      if (line.starts_with(mark)) line.erase(0, std::string_view(mark).size());
    if (line == "~") continue;
    ++paragraphs;
    numbers = numbers || line.find_first_of("0123456789") != std::string::npos;
    EXPECT_EQ(shown.count(right_trimmed(line)), 1u) << line;
  }
  EXPECT_GT(paragraphs, 20u);
  EXPECT_TRUE(numbers);

  // Markers: the heading's own text starts where its marker stands.
  ASSERT_GT(program_state.heading_count, 3);
  for (std::int32_t i = 1; i <= program_state.heading_count; ++i) {
    char marker[32];
    std::snprintf(marker, sizeof marker, "[HEAD%03d]", i);
    const std::size_t at = text.find(marker);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = text.find('}', at) + 1;
    const std::string heading = right_trimmed(
        kit::qt::rtf_plain_text("{\\rtf1 " + text.substr(from, text.find("\\par", from) - from) + "}"));
    const int position = result.document_position(char_position(text, at + 1));
    const QTextBlock block = doc.findBlock(position);
    EXPECT_EQ(block.position(), position) << marker;
    EXPECT_EQ(right_trimmed(block.text().toStdString()), heading) << marker;
  }

  const std::vector<Image> images = images_of(doc);
  std::size_t pictures = 0;
  for (std::size_t at = text.find("{\\pict"); at != std::string::npos; at = text.find("{\\pict", at + 1)) ++pictures;
  ASSERT_GT(pictures, 0u);
  ASSERT_EQ(images.size(), pictures);
  for (const Image& i : images) {
    EXPECT_EQ(i.width, 7622 / 15);
    EXPECT_EQ(i.height, 5226 / 15);
  }

  // A table row of numbers is set in the fixed-pitch font of the tables.
  bool fixed_row = false;
  for (const QTextBlock& b : blocks_of(doc))
    if (b.text().contains(QLatin1Char(',')) && b.text().contains(QLatin1Char('0')) && b.begin() != b.end())
      fixed_row = fixed_row || b.begin().fragment().charFormat().fontFixedPitch();
  EXPECT_TRUE(fixed_row);
}

// A help page as the main window shows it: the heading first, bold, the
// key that finds the section nowhere, the text plain, the umlauts of the
// file as they are meant.
TEST(RtfDocument, ShowsAHelpPageFormatted) {
  std::ifstream file(kit::program_folder() / "vaxo.rtf", std::ios::binary);
  ASSERT_TRUE(file);
  const std::optional<std::string> section = extract_help_section(file, "[HELP Kennw]");
  ASSERT_TRUE(section.has_value());
  QTextDocument doc;
  const RtfDocumentResult result = read_rtf_document(kit::cp1252_to_utf8(*section), doc);
  EXPECT_TRUE(result.ok) << result.error;
  std::vector<QTextBlock> shown;
  for (const QTextBlock& b : blocks_of(doc))
    if (!b.text().trimmed().isEmpty()) shown.push_back(b);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].text().toStdString(), "Wichte und Wichte unter Auftrieb");
  EXPECT_EQ(shown[0].begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(shown[1].text().startsWith(QStringLiteral("Wichte (Gam) und Wichte unter Auftrieb (Gamb)")));
  EXPECT_EQ(shown[1].begin().fragment().charFormat().fontWeight(), QFont::Normal);
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Überlagerungsspannung")));
}

// No page of the help file shows its key: each begins with its heading.
TEST(RtfDocument, HelpPagesBeginWithTheirHeading) {
  std::ifstream whole(kit::program_folder() / "vaxo.rtf", std::ios::binary);
  ASSERT_TRUE(whole);
  const std::string text((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  std::vector<std::string> keys;
  for (std::size_t at = text.find("[HELP "); at != std::string::npos; at = text.find("[HELP ", at + 1))
    keys.push_back(text.substr(at, text.find(']', at) + 1 - at));
  ASSERT_GT(keys.size(), 60u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    std::ifstream file(kit::program_folder() / "vaxo.rtf", std::ios::binary);
    const std::optional<std::string> section = extract_help_section(file, key);
    ASSERT_TRUE(section.has_value());
    QTextDocument doc;
    EXPECT_TRUE(read_rtf_document(kit::cp1252_to_utf8(*section), doc).ok);
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("[HELP")));
    EXPECT_FALSE(doc.toPlainText().contains(QStringLiteral("]")));
    const QTextBlock first = doc.begin();
    EXPECT_FALSE(first.text().trimmed().isEmpty());
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  }
}

// The footer lines as their window shows them: one block a line.
TEST(RtfDocument, ShowsTheFooterLines) {
  footer_lines = FooterLines{};
  footer_lines.footer_lines[1].assign(cp1252("Geprüft: Büro {Nord}"));
  footer_lines.footer_lines[2].assign("Seite 2");
  QTextDocument doc;
  const RtfDocumentResult result = read_rtf_document(kit::cp1252_to_utf8(compose_footer_text(2)), doc);
  EXPECT_TRUE(result.ok) << result.error;
  std::vector<std::string> lines;
  for (const QTextBlock& b : blocks_of(doc)) {
    std::string t = right_trimmed(b.text().toStdString());
    t.erase(0, t.find_first_not_of(' '));
    if (!t.empty()) lines.push_back(t);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Geprüft: Büro Nord", "Seite 2"}));
}

// What a text does with the reader: kept formatting, skipped destinations,
// fields by their result, and damaged texts ending with a message.
TEST(RtfDocument, SkipsWhatItDoesNotShowAndEndsDamagedTextsWithAMessage) {
  const std::string big_bin = "{\\rtf1 vor{\\pict\\bin999999999 abc}}";
  const std::string deep = "{\\rtf1 a" + std::string(100000, '{') + "b" + std::string(100000, '}') + "}";
  const struct {
    std::string rtf;
    const char* plain;
    bool ok;
    bool cut_short = false;
  } cases[] = {
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Sans;}}{\\colortbl ;\\red255\\green0\\blue0;}"
       "\\f0 Fl\\'e4che\\par{\\*\\unbekannt weg}{\\unbekannt da}\\tab x\\line y}",
       "Fläche\nda\tx\ny", true},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"cmd.exe\"}{\\fldrslt Verweis}}"
       "{\\object\\objemb{\\*\\objdata 0102}{\\result Objekt}} Ende}",
       "Verweis Ende", true},
      {"{\\rtf1 a\\page b}", "a\n\nb", true},
      {"{\\rtf1 \\u8364?uro}", "€uro", true},
      {"{\\rtf1 eins}} zwei}", "eins", true},
      {"keine RTF {\\b}", "keine RTF {\\b}", true},
      {"{\\rtf1 offen {\\b fett", "offen fett", true, true},
      {"{\\rtf1 abc\\", "abc", true, true},
      {"{\\rtf1 x\\'e", "x", true, true},
      {big_bin, "vor", false, true},
      {deep, "a", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtf.substr(0, 80));
    QTextDocument doc;
    const RtfDocumentResult result = read_rtf_document(c.rtf, doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), c.plain);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.error.empty(), c.ok);
    EXPECT_EQ(result.cut_short, c.cut_short);
  }
}

// The report's work copy cut short at many points, and with its braces
// upset: the reader always returns, with what it could read.
TEST_F(RtfDocumentReport, ReadsAReportCutShortAtAnyPoint) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 3);
  task_model.output_flags[out_mean_settlements] = 1;
  task_model.output_flags[pic_isolines] = 1;
  run();
  const std::string text = kit::cp1252_to_utf8(rtf_check::bytes_of(work_copy_path()));
  ASSERT_GT(text.size(), 1000u);
  QTextDocument whole;
  ASSERT_TRUE(read_rtf_document(text, whole).ok);
  // every cut before the closing brace
  const std::size_t closing = text.rfind('}');
  const std::size_t step = text.size() / 97 + 1;
  for (std::size_t cut = 6; cut < closing; cut += step) {
    QTextDocument doc;
    const RtfDocumentResult result = read_rtf_document(text.substr(0, cut), doc);
    EXPECT_TRUE(result.cut_short) << cut;
    EXPECT_LE(doc.characterCount(), whole.characterCount()) << cut;
    std::string braces = text;
    braces[cut] = braces[cut] == '{' ? '}' : '{';
    read_rtf_document(braces, doc);
  }
}

}  // namespace
