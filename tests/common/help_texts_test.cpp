/*
 * Checks that help sections are cut out of an RTF file by their bracketed heading and shown in a
 * text entry, and that footer lines are composed into a small RTF document. The section tests run
 * the extraction on text in memory; the ShowHelp tests write the same text to disk and go through
 * the whole display path. That path remembers the last key in the global program settings, which
 * decides whether the file is read at all.
 */
#include "common/help_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/program_state/program_settings.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "task/task_data/footer_lines.h"
#include "tests/support/test_env.h"

namespace {

// A new stream for each call, so the search starts at the head of the file. No value means that
// the key was not found.
std::optional<std::string> section(const std::string& file, std::string_view key) {
  std::istringstream in(file);
  return extract_help_section(in, key);
}

constexpr const char* help_file =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}   \n"
    "\\f0\\fs18\n"
    "{\\b [HELP Netz]}\\par\n"
    "Dreiecke zwischen den Profilen.\\par\n"
    "{\\b [HELP Iso]}\\par\n"
    "Isolinien.\\par\n"
    "{\\b [HELP \\cf1 Kreis]}\\par\n"
    "Kreisflaechen.\\par\n"
    "{\\b [HELP Re\n"
    "cht]}\\par\n"
    "Rechteckflaechen.\\par\n"
    "}\n";

// The two head lines of the help file joined, without the line break and without the three blanks
// that end the first line.
constexpr const char* head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs18";

TEST(HelpSections, CutOutWithTheDocumentHead) {
  // The key of the second case ends in two blanks, which do not count in the comparison.
  const struct {
    const char* key;
    std::string expected;
  } cases[] = {
      // the first heading: the head up to the heading's brace, the heading
      // line from it, the body, cut after the next heading's brace
      {"[HELP Netz]", std::string(head) + "{\\b [HELP Netz]}\\parDreiecke zwischen den Profilen.\\par{"},
      {"[HELP Iso]  ", std::string(head) + "{\\b [HELP Iso]}\\parIsolinien.\\par{"},
      // a control word inside the brackets is not part of the name
      {"[HELP Kreis]", std::string(head) + "{\\b [HELP \\cf1 Kreis]}\\parKreisflaechen.\\par{"},
      // a heading split over two lines; the last section runs to the end
      {"[HELP Recht]", std::string(head) + "{\\b [HELP Recht]}\\parRechteckflaechen.\\par}"},
  };
  for (const auto& c : cases) {
    const auto text = section(help_file, c.key);
    ASSERT_TRUE(text.has_value()) << c.key;
    EXPECT_EQ(*text, c.expected) << c.key;
  }
}

TEST(HelpSections, KeyMustMatchExactly) {
  EXPECT_FALSE(section(help_file, "[HELP netz]").has_value());
  // A name that merely begins like "Netz" is no match.
  EXPECT_FALSE(section(help_file, "[HELP Net]").has_value());
  EXPECT_FALSE(section("{\\rtf1 no sections}\n", "[HELP Netz]").has_value());
}

TEST(HelpSections, HeadingBraceOnThePreviousLine) {
  // The brace that opens a heading stands on the line before it and must still go with that
  // heading, not with the section above.
  const std::string file = "{\\rtf1 head\n{\\b\n[HELP A]}\\par\nText A\\par\n{\\b\n[HELP B]}\nText B\n";
  EXPECT_EQ(section(file, "[HELP A]"), std::optional<std::string>("{\\rtf1 head{\\b[HELP A]}\\parText A\\par{"));
  EXPECT_EQ(section(file, "[HELP B]"), std::optional<std::string>("{\\rtf1 head{\\b[HELP B]}Text B"));
}

TEST(HelpSections, HugeSectionIsCutAtTheWorkText) {
  std::string file = "{\\rtf1\n{\\b [HELP Gross]}\n";
  const std::string line(500, 'x');
  // 1100 lines of 500 characters make 550000, more than the work text holds; the excess is dropped
  // without an error.
  for (int i = 0; i < 1100; ++i) file += line + "\n";
  const auto text = section(file, "[HELP Gross]");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), help_text_capacity);
}

class ShowHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    window_ = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    entry_ = GMCREATETEXTENTRY(window_, 0, 0, 200, 200, "", 0, 0, {}, 1, 1);
    path_ = (test_env::fresh_folder("help") / "vaxo.rtf").string();
    std::ofstream(path_) << help_file;
    // The key outlives a test. Left over, it could make the next test's first show() skip reading
    // the file.
    program_settings.last_help_key.clear();
  }
  std::string entry_text() {
    FixedText<4000> text;
    GMENQTEXTSETTING(entry_, text);
    return text.str();
  }
  void show(std::string_view key) {
    show_help_text(path_, key, entry_, 512, static_cast<std::int32_t>(key.size()));
  }
  std::int32_t window_ = 0;
  std::int32_t entry_ = 0;
  std::string path_;
  kit::gui::ScriptedResponder responder_;
  // Declared after responder_, since it refers to it and must be destroyed first.
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(ShowHelp, SameKeyTwiceReadsTheFileOnce) {
  show("[HELP Iso]");
  EXPECT_EQ(entry_text(), std::string(head) + "{\\b [HELP Iso]}\\parIsolinien.\\par{");
  // With the file gone, a second read would raise a box; none appears, so the repeated key was
  // answered without the file.
  std::filesystem::remove(path_);
  show("[HELP Iso]");
  EXPECT_TRUE(responder_.boxes().empty());
  show("[HELP Netz]");
  ASSERT_EQ(responder_.boxes().size(), 1u);
  EXPECT_EQ(responder_.boxes()[0].title, "Fehler beim Datei öffenen");
  EXPECT_EQ(responder_.boxes()[0].text, "Die Hilfedatei ist nicht vorhanden oder wird gerade verwendet.");
  // A key is remembered even when its file could not be read.
  EXPECT_EQ(program_settings.last_help_key.str(), "[HELP Netz]");
}

TEST_F(ShowHelp, UnknownKeyKeepsTheEntry) {
  show("[HELP Iso]");
  show("[HELP Fehlt]");
  ASSERT_EQ(responder_.boxes().size(), 1u);
  EXPECT_EQ(responder_.boxes()[0].title, "Fehler in Hilfedatei");
  EXPECT_EQ(responder_.boxes()[0].text, "Der gewünschte Hilfetext [HELP Fehlt] ist nicht verfügbar.");
  EXPECT_EQ(entry_text(), std::string(head) + "{\\b [HELP Iso]}\\parIsolinien.\\par{");
  // The failed key was remembered too, so asking again shows no second box.
  show("[HELP Fehlt]");
  EXPECT_EQ(responder_.boxes().size(), 1u);
}

TEST(FooterText, SlotsOf127Characters) {
  footer_lines.footer_lines[1].assign(std::string(200, 'a'));
  footer_lines.footer_lines[2].assign("Zeile 2");
  footer_lines.footer_lines[3].assign("Zeile 3");
  const std::string three = compose_footer_text(3);
  // Three slots of 127 characters end at index 380, where the last one is the closing brace;
  // blanks fill the rest.
  ASSERT_EQ(three.size(), static_cast<std::size_t>(footer_text_length));
  EXPECT_EQ(three[380], '}');
  EXPECT_EQ(three.find_first_not_of(' ', 381), std::string::npos) << "blank after the document";
  EXPECT_EQ(three.substr(0, 8), "{\\rtf1 {");
  // The 8 opening characters, 112 of the text and the 7 of the paragraph end make 127, so longer
  // lines are cut to 112 here.
  EXPECT_EQ(three.substr(8, 113), std::string(112, 'a') + "\\");
  EXPECT_EQ(three.substr(127, 8), "{Zeile 2");
  EXPECT_EQ(three.substr(120, 7), "\\par } ");

  EXPECT_EQ(compose_footer_text(0), "");
  EXPECT_EQ(compose_footer_text(-3), "");
  // only 20 lines fit the footer window's text
  const std::string all = compose_footer_text(25);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(footer_text_length));
  // 20 slots take 2540 characters, with the brace as the last of them and 20 blanks behind it.
  EXPECT_EQ(all[static_cast<std::size_t>(footer_text_length) - 21], '}');
  EXPECT_EQ(all.find_first_not_of(' ', static_cast<std::size_t>(footer_text_length) - 20), std::string::npos);
}

}  // namespace
