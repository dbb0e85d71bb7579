/*
 * Checks the path of a message from its number to the screen, the error list and the report. The
 * number is looked up in a text file, whose kind line decides between error and warning; a box is
 * shown unless something silences it, and the program's error state is updated. Two global records
 * are involved: the reported messages, which stop repeats until they are cleared, and the error
 * list, which goes on growing across such clearings. The placeholder tests fill in values
 * directly, and the chapter tests send the same messages to the report.
 */
#include "common/messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/fatal_error.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "tests/report/report_capture.h"
#include "tests/support/test_env.h"

namespace {

// Written in UTF-8 like the installed source; only ASCII, so the bytes are
// the same in Windows-1252.
constexpr const char* message_file = R"(header lines are skipped, [0007] too
[5006]
Fehler
Schicht fehlt
Schicht $(I3) hat keine Kennwerte.

Bitte ergaenzen.
[5007]
Fehler
Zu wenig Profile
Es sind mindestens drei Profile noetig.
[5010]
Warnung
Netz leer
Das Netz hat keine Dreiecke.
[5011]
Warnung: Fehler moeglich
Beides
Text $(I3)
[5012]
Hinweis
Ohne Art
Text
[5013]
Fehler
Datei verloren
Die Datei
$(A)
ging verloren: $(A)
[0012]
Fehler
Kurz
Nummer mit Nullen)";

// Installs the message file in a fresh folder and resets the globals the service works on, as they
// would otherwise carry over from test to test. A message in the file is a bracketed number, a
// kind line, a title and then text up to the next number.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_env::fresh_folder("messages");
    std::filesystem::create_directories(folder_ / "90");
    std::ofstream(folder_ / "90" / "TpxError.txt") << message_file;
    program_settings.prog_root.assign(folder_.string() + "/");
    // The argument 1 switches messages on while forgetting the reported ones; 0 would switch them
    // off.
    clear_reported_messages(1);
    reported_messages.warnings_quiet = 0;
    error_list.error_count = 0;
    program_state.error_state = 0;
    program_state.output_device = 0;
  }
  const std::vector<kit::gui::BoxRequest>& boxes() const { return responder_.boxes(); }

  std::filesystem::path folder_;
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(Messages, RaisedTwiceBetweenClearingsShowsAndListsOnce) {
  show_error_message(5007);
  show_error_message(5007);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].kind, kit::gui::BoxKind::error);
  EXPECT_EQ(boxes()[0].title, "Zu wenig Profile");
  // Each line of the text ends in "|", the last one included.
  EXPECT_EQ(boxes()[0].text, "Es sind mindestens drei Profile noetig.|");
  EXPECT_EQ(error_list.error_count, 1);
  // The list is indexed from 1. An error is stored with its number as it is, a warning with the
  // number negated.
  EXPECT_EQ(error_list.error_codes[1], 5007);
  EXPECT_EQ(error_list.error_value_kinds[1], 0);
  EXPECT_EQ(program_state.error_state, 1);

  // Clearing forgets what was reported but keeps the error list, so the second entry is added to
  // the first.
  clear_reported_messages(1);
  show_error_message(5007);
  EXPECT_EQ(boxes().size(), 2u);
  EXPECT_EQ(error_list.error_count, 2);
}

// A message about a file given up shows the file in each of its places,
// each time it is raised, whatever the messages switch and the output
// device (the box is the only notice), and is listed as an error.
TEST_F(Messages, FileMessageShowsTheFileEachTime) {
  clear_reported_messages(0);
  program_state.output_device = 2;
  const std::string file = "c:\\ProgramData\\Kolvane\\VAXO.wmf";
  // The box shows the path as the host system writes it, not the Windows form passed in.
  const std::string shown = kit::host_path(file).string();
  show_error_message_text(5013, file);
  show_error_message_text(5013, file);
  ASSERT_EQ(boxes().size(), 2u);
  for (const auto& box : boxes()) {
    EXPECT_EQ(box.kind, kit::gui::BoxKind::error);
    EXPECT_EQ(box.title, "Datei verloren");
    EXPECT_EQ(box.text, "Die Datei|" + shown + "|ging verloren: " + shown + "|");
  }
  ASSERT_EQ(error_list.error_count, 2);
  EXPECT_EQ(error_list.error_codes[1], 5013);
  EXPECT_EQ(program_state.error_state, 1);
}

TEST_F(Messages, ValueMessagesAreOncePerCodeAndValue) {
  show_error_message_value(5006, 3);
  show_error_message_value(5006, 4);
  // Value 3 was already reported for this number, so of three calls two show a box.
  show_error_message_value(5006, 3);
  ASSERT_EQ(boxes().size(), 2u);
  // Empty lines stay empty lines; the placeholder holds the value.
  EXPECT_EQ(boxes()[0].text, "Schicht 3 hat keine Kennwerte.||Bitte ergaenzen.|");
  EXPECT_EQ(boxes()[1].text, "Schicht 4 hat keine Kennwerte.||Bitte ergaenzen.|");
  ASSERT_EQ(error_list.error_count, 2);
  EXPECT_EQ(error_list.error_value_kinds[1], 1);
  EXPECT_EQ(error_list.error_ivalues[1], 3);
  EXPECT_EQ(error_list.error_ivalues[2], 4);
}

TEST_F(Messages, ErrorStateFollowsTheList) {
  show_error_message(5010);
  EXPECT_EQ(program_state.error_state, -1);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes().back().kind, kit::gui::BoxKind::info);
  EXPECT_EQ(error_list.error_codes[1], -5010);
  // An error outranks the warning before it, and the warning that follows does not lower the state
  // again.
  show_error_message(5007);
  EXPECT_EQ(program_state.error_state, 1);
  show_error_message_value(5011, 1);
  EXPECT_EQ(program_state.error_state, 1);
}

TEST_F(Messages, KindLineWithBothWordsIsAWarning) {
  // The kind line reads "Warnung: Fehler moeglich"; the word for a warning wins.
  show_error_message_value(5011, 7);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].kind, kit::gui::BoxKind::info);
  EXPECT_EQ(boxes()[0].text, "Text 7|");
  EXPECT_EQ(error_list.error_codes[1], -5011);
  EXPECT_EQ(program_state.error_state, -1);
}

TEST_F(Messages, TheHundredAndFirstEntrySetsAnError) {
  // One hundred warnings fill the list and leave the state at -1. The next entry finds no room:
  // the count stays at 100 and the state turns to error, although the entry itself is a warning.
  for (std::int32_t i = 1; i <= 100; ++i) add_error_list_entry(program_state.error_state, -i, 0, 0, 0.0f);
  EXPECT_EQ(program_state.error_state, -1);
  add_error_list_entry(program_state.error_state, -101, 0, 0, 0.0f);
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(error_list.error_count, 100);
}

TEST_F(Messages, WarningAfterAFailedReaderBecomesWarningState) {
  // This error state has no entry behind it, so it does not outlast the next one: the state
  // follows the list, which holds just a warning.
  program_state.error_state = 1;
  add_error_list_entry(program_state.error_state, -5010, 0, 0, 0.0f);
  EXPECT_EQ(program_state.error_state, -1);
  // Code 0 sets the state to 0.
  add_error_list_entry(program_state.error_state, 0, 0, 0, 0.0f);
  EXPECT_EQ(program_state.error_state, 0);
}

TEST_F(Messages, DisabledMessagesAreRecordedOnly) {
  clear_reported_messages(0);
  show_error_message(5007);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(error_list.error_count, 0);
  // Set directly, because clear_reported_messages would also forget the number. As 5007 was noted
  // while messages were off, it stays silent now.
  reported_messages.messages_enabled = 1;
  show_error_message(5007);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(error_list.error_count, 0);
}

TEST_F(Messages, NoBoxesWhileOutputGoesToFilesOrWarningsAreQuiet) {
  // Output to files and quiet warnings hold back the box but not the entry in the list, unlike
  // switched-off messages.
  program_state.output_device = 2;
  show_error_message(5007);
  program_state.output_device = 0;
  reported_messages.warnings_quiet = 1;
  show_error_message(5010);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(error_list.error_count, 2);
  EXPECT_EQ(program_state.error_state, 1);
  // Errors are shown however quiet the warnings are.
  show_error_message(5006);
  EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(Messages, BrokenInstallationListsTheNumberAsAnError) {
  // Unknown number, and a kind line with neither word.
  show_error_message(4711);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Fehler in Fehlerdatei");
  EXPECT_EQ(boxes()[0].text, "Unbekannte Fehlernummer. (4711)");
  // The kind line "Hinweis" is neither error nor warning and counts as an error.
  show_error_message(5012);
  EXPECT_EQ(boxes()[1].kind, kit::gui::BoxKind::error);
  // Found under [0012], so numbers are compared by value and not as text.
  show_error_message(12);
  EXPECT_EQ(boxes()[2].title, "Kurz");

  std::filesystem::remove(folder_ / "90" / "TpxError.txt");
  // Normally a warning, but without the file its kind cannot be known: the number is listed
  // unnegated, as an error, with its value.
  show_error_message_value(5010, 2);
  ASSERT_EQ(boxes().size(), 4u);
  EXPECT_EQ(boxes()[3].kind, kit::gui::BoxKind::info);
  EXPECT_EQ(boxes()[3].title, "Fehler mit Datei");
  EXPECT_NE(boxes()[3].text.find("TpxError.txt kann nicht gelesen werden"), std::string::npos);

  ASSERT_EQ(error_list.error_count, 4);
  EXPECT_EQ(error_list.error_codes[1], 4711);
  EXPECT_EQ(error_list.error_codes[4], 5010);
  EXPECT_EQ(error_list.error_ivalues[4], 2);
  EXPECT_EQ(program_state.error_state, 1);
}

TEST_F(Messages, FullReportedListWarnsAndStillReports) {
  // One number with 100 different values fills the record of reported messages.
  for (std::int32_t i = 1; i <= 100; ++i) show_error_message_value(5006, i);
  const std::size_t shown = boxes().size();
  show_error_message(5007);
  // Two boxes come from this one call: the notice that the record is full, then the message
  // itself.
  ASSERT_EQ(boxes().size(), shown + 2);
  EXPECT_EQ(boxes()[shown].text, "Es treten mehr als 100 Fehler auf.");
  EXPECT_EQ(boxes()[shown + 1].title, "Zu wenig Profile");
}

// Kind 0 means no value, 1 the integer, 2 the real number and 3 both.
struct PlaceholderCase {
  const char* line;
  std::int32_t value_kind;
  std::int32_t ivalue;
  float rvalue;
  const char* expected;
};

// The value reads as part of the sentence: parted by one blank from the
// word before it, the text after it right behind it.
TEST(MessagePlaceholders, FillAsTheSentenceReads) {
  // Padding of the format shrinks to one blank: 7 in $(I3) would be two blanks and a digit, yet
  // the text reads "Nr. 7". At the start of a line no blank is put in. With kind 0 the placeholder
  // goes and the blanks around it stay. A number too long for a one-place format becomes a star.
  // The literals are split after \xe4 because the "c" that follows would be read as another hex
  // digit.
  const PlaceholderCase cases[] = {
      {"Die Rechteckfl\xe4" "che Nr.$(I3), die es nicht gibt", 1, 15, 0.0f,
       "Die Rechteckfl\xe4" "che Nr. 15, die es nicht gibt"},
      {"Im Profil Nr.$(I3) liegt", 1, 7, 0.0f, "Im Profil Nr. 7 liegt"},
      {"a $(I3) b", 1, 12, 0.0f, "a 12 b"},
      {"a $(I3) b", 0, 12, 0.0f, "a  b"},
      {"x=$(F8.2)m", 2, 0, 3.14159f, "x= 3.14m"},
      // kind 3: the first placeholder takes the integer, later ones the real
      {"$(I2)/$(F5.1)/$(F5.1)", 3, 4, 2.5f, "4/ 2.5/ 2.5"},
      // a value longer than its placeholder keeps what follows
      {"$(I9)abcdefgh", 1, 123456789, 0.0f, "123456789abcdefgh"},
      {"$(I1)ab", 1, 12345, 0.0f, "*ab"},
      // only the formats of a message field are honoured
      {"$(A3) $(I12)", 1, 5, 0.0f, ""},
  };
  for (const auto& c : cases) {
    MessageLine line(c.line);
    fill_message_placeholders(line, line.length(), c.value_kind, c.ivalue, c.rvalue);
    EXPECT_EQ(line.str(), c.expected) << c.line;
  }
}

TEST(MessagePlaceholders, ValueIsCutAtTheEndOfTheLine) {
  const std::string text = std::string(250, 'x') + "$(I6)";
  MessageLine line(text);
  // Blank and value would need 257 characters after the 250; with the end at 255 the blank and
  // four digits remain.
  fill_message_placeholders(line, 255, 1, 123456, 0.0f);
  EXPECT_EQ(line.view().substr(250), " 1234");
}

class MessageChapter : public report_capture::ReportCapture<Messages> {
 protected:
  static std::string written() { return report_capture::report_text(); }
  void SetUp() override {
    ReportCapture::SetUp();
    // Set last, so that the base set-up cannot overwrite it. The first paragraph then starts
    // without \par.
    program_state.heading_just_written = 1;
  }
};

TEST_F(MessageChapter, WritesTitleAndFilledLines) {
  // An empty line of the message becomes an empty paragraph, and no box appears.
  write_message_from_file(5006, 1, 12, 0.0f);
  EXPECT_EQ(written(),
            "{\\f2\\fs22 {\\b Schicht fehlt}}\n"
            "\\par {\\f2\\fs22 Schicht 12 hat keine Kennwerte.}\n"
            "\\par {\\f2\\fs22 }\n"
            "\\par {\\f2\\fs22 Bitte ergaenzen.}\n");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(MessageChapter, UnknownNumberWritesNothingAndMissingFileIsFatal) {
  write_message_from_file(4711, 0, 0, 0.0f);
  EXPECT_EQ(written(), "");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Fehlerdatei nicht vorhanden.");
  std::filesystem::remove(folder_ / "90" / "TpxError.txt");
  // A missing file ends in an exception here, whereas the box functions report it and carry on.
  EXPECT_THROW(write_message_from_file(5006, 0, 0, 0.0f), FatalError);
}

}  // namespace
