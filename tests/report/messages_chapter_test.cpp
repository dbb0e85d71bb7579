// The messages chapter: warnings before errors under their own headings,
// repeated messages written once, error_state after the chapter, and the
// viewer's markers found in the work copy.
#include "report/messages_chapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/records.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_paths.h"
#include "tests/report/report_capture.h"
#include "tests/support/test_env.h"

namespace {

// Each message is a code in brackets, then Warnung or Fehler, a title and its text lines. The
// tests expect one blank before a filled number either way: "Ab Abschnitt$(I3)" with 16 gives "Ab
// Abschnitt 16", "Schicht $(I3)" with 4 gives "Schicht 4".
constexpr const char* message_file = R"([5010]
Warnung
Netz leer
Das Netz hat keine Dreiecke.
[5011]
Warnung
Weiche Schicht
Schicht $(I3)
[5006]
Fehler
Schicht fehlt
Kennwerte fehlen.
[5012]
Warnung
Angaben fehlen
Ab Abschnitt$(I3) fehlen:
$(A)
Bitte pruefen.
)";

const std::string blank = "(blank)";

// The arguments of one add_error_list_entry call. In the cases below a negative code comes out
// under the warnings, a positive one under the errors, and code 0 writes nothing.
struct Entry {
  std::int32_t code, kind, ivalue;
  float rvalue;
};

// Restarting the count drops the entries of the case before.
void set_list(const std::vector<Entry>& entries) {
  error_list.error_count = 0;
  for (const Entry& e : entries) {
    std::int32_t state = 0;
    add_error_list_entry(state, e.code, e.kind, e.ivalue, e.rvalue);
  }
}

// What a line of the report shows, without its RTF; the marker lines and
// the paragraph resets show nothing and are left out.
std::vector<std::string> shown(std::FILE* file) {
  // Matches a control word with its number and the one blank that ends it, or a brace. "\par
  // {\f2\fs22 Schicht 4}" leaves "Schicht 4"; the blank paragraph "{\f2\fs22  \par}" leaves a
  // single blank.
  static const std::regex rtf(R"(\\[a-z]+-?[0-9]* ?|[{}])");
  std::vector<std::string> lines;
  for (const std::string& line : report_capture::lines_of(file)) {
    if (line.find("[HEAD") != std::string::npos) continue;
    std::string plain = std::regex_replace(line, rtf, "");
    const std::size_t last = plain.find_last_not_of(' ');
    if (last == std::string::npos) {
      // Nothing visible is left here. A blank paragraph still has "\par}" in the raw line, while a
      // paragraph reset does not and is dropped.
      if (line.find("\\par}") != std::string::npos) lines.push_back(blank);
      continue;
    }
    lines.push_back(plain.substr(0, last + 1));
  }
  return lines;
}

// The results window's rich-text viewer.
std::int32_t make_viewer() {
  // Built from the outside in, because the panel needs the window's handle and the text entry
  // needs the panel's.
  GMINITIALIZEMENU();
  const std::int32_t window = GMCREATEMASTERWINDOW(0, 0, 400, 300, "Kolvane");
  const std::int32_t viewer =
      GMCREATETEXTENTRY(GMCREATEPANEL(window, 0, 0, 400, 300, panel_plain), 0, 0, 400, 300, "", 0, 0, {}, 1, 1);
  GMMANAGE();
  return viewer;
}

class MessagesChapter : public report_capture::ReportCapture<> {
 protected:
  // Builds a program folder of its own, with the message file above beside a copy of the installed
  // text records, and points prog_root at it before anything is written. The base SetUp then opens
  // the two report files.
  void SetUp() override {
    const std::filesystem::path folder = test_env::fresh_folder("messages_chapter");
    std::filesystem::create_directories(folder / "90");
    std::ofstream(folder / "90" / "TpxError.txt") << message_file;
    std::filesystem::copy_file(kit::program_folder() / "90" / "tpxtexte.rnd", folder / "90" / "tpxtexte.rnd");
    program_settings.prog_root.assign(folder.string() + "/");
    clear_reported_messages(0);
    program_state.output_device = 2;
    ReportCapture::SetUp();
  }
  void write_chapter(std::int32_t warning_heading, std::int32_t error_heading) {
    write_messages_chapter(viewer_, warning_heading, error_heading);
  }
  // Stays 0 except in the test that makes a viewer.
  std::int32_t viewer_ = 0;
};

TEST_F(MessagesChapter, WarningsComeFirstAndRepeatedMessagesAreWrittenOnce) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<std::string> report;
    std::int32_t error_state;
  };
  const std::vector<std::string> error_part = {blank, "Fehler der Berechnung", "Schicht fehlt", "Kennwerte fehlen."};
  // Entries count as repeated when code and integer agree: value 4 with the reals 1, 2 and 3 is
  // written once, even though the last has another kind, while the integers 4, 5 and 6 give three
  // messages, each with its title.
  const Case cases[] = {
      {"two warnings and an error",
       {{-5010, 0, 0, 0.0f}, {5006, 0, 0, 0.0f}, {-5011, 1, 4, 0.0f}},
       {blank, "Warnungen der Berechnung", "Netz leer", "Das Netz hat keine Dreiecke.", "Weiche Schicht", "Schicht 4",
        blank, "Fehler der Berechnung", "Schicht fehlt", "Kennwerte fehlen."},
       1},
      {"warnings only",
       {{-5010, 0, 0, 0.0f}, {-5011, 1, 4, 0.0f}},
       {blank, "Warnungen der Berechnung", "Netz leer", "Das Netz hat keine Dreiecke.", "Weiche Schicht", "Schicht 4"},
       0},
      {"one value thrice, the real value apart",
       {{-5011, 1, 4, 1.0f}, {-5011, 1, 4, 2.0f}, {-5011, 3, 4, 3.0f}},
       {blank, "Warnungen der Berechnung", "Weiche Schicht", "Schicht 4"},
       0},
      {"three values",
       {{-5011, 1, 4, 0.0f}, {-5011, 1, 5, 0.0f}, {-5011, 1, 6, 0.0f}},
       {blank, "Warnungen der Berechnung", "Weiche Schicht", "Schicht 4", "Weiche Schicht", "Schicht 5",
        "Weiche Schicht", "Schicht 6"},
       0},
      {"skipped entries only", {{0, 0, 0, 0.0f}}, {}, 0},
      {"empty list", {}, {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp, so the open files are closed before new ones replace
    // them; each case then reads back its own lines alone. The last pair is closed by the
    // framework's TearDown.
    TearDown();
    SetUp();
    set_list(c.entries);
    // 7 is neither result of the chapter, so it shows whether the state was set: 1 with an error,
    // 0 with entries but no error, untouched for an empty list. It is set after the list is
    // filled, so filling cannot change it.
    program_state.error_state = 7;
    write_chapter(398, 399);
    EXPECT_EQ(shown(report_files.report), c.report);
    EXPECT_EQ(shown(report_files.preview), c.report);
    EXPECT_EQ(program_state.error_state, c.error_state);
    // Repeats are left out of the report, not removed from the list.
    EXPECT_EQ(error_list.error_count, static_cast<std::int32_t>(c.entries.size()));
  }
}

// A message about named things (what a file lacked): its box and its
// entry in the chapter show the text where "$(A)" stands, each "|"-parted
// part a line, a "$" in it no placeholder, the message's value filled as
// ever. Raised again, it is neither shown nor listed again.
TEST_F(MessagesChapter, AMessagesTextStandsInItsBoxAndInTheChapterLineByLine) {
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  clear_reported_messages(1);
  error_list.error_count = 0;
  program_state.output_device = 0;
  show_error_message_about(5012, 16, "- Daten $(I3)|- z-Koten");
  program_state.output_device = 2;
  show_error_message_about(5012, 16, "- Daten $(I3)|- z-Koten");
  // Stops the test here if no box was recorded, since the next lines read the first one.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].kind, kit::gui::BoxKind::info);
  // The box text is one string with "|" after each line, the last included; the chapter below has
  // a paragraph for each. 16 fills the message's own placeholder, not the one inside the passed
  // text.
  EXPECT_EQ(boxes.boxes()[0].text, "Ab Abschnitt 16 fehlen:|- Daten $(I3)|- z-Koten|Bitte pruefen.|");
  ASSERT_EQ(error_list.error_count, 1);
  EXPECT_EQ(program_state.error_state, -1);

  write_chapter(398, 399);
  EXPECT_EQ(shown(report_files.report),
            (std::vector<std::string>{blank, "Warnungen der Berechnung", "Angaben fehlen", "Ab Abschnitt 16 fehlen:",
                                      "- Daten $(I3)", "- z-Koten", "Bitte pruefen."}));
  EXPECT_EQ(warnings_in_messages_chapter(), 1);
}

TEST_F(MessagesChapter, OpensTheReportedListAgainAndWritesTheStoredEntriesOnly) {
  std::int32_t state = 0;
  // The integers all differ, so no entry is dropped as a repeat and the titles counted below equal
  // the entries stored: 100 of 104, ending with "Schicht 100".
  for (std::int32_t i = 1; i <= 104; ++i) add_error_list_entry(state, -5011, 1, i, 0.0f);
  // A count left over from before, which the chapter must bring back to 0.
  reported_messages.reported_count = 3;
  write_chapter(5, 4);
  const std::vector<std::string> lines = shown(report_files.report);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Weiche Schicht"), 100);
  EXPECT_EQ(lines[1], "Warnungen zu den Eingabedaten");
  EXPECT_EQ(lines.back(), "Schicht 100");
  EXPECT_EQ(reported_messages.reported_count, 0);
  EXPECT_EQ(reported_messages.messages_enabled, 1);
}

TEST_F(MessagesChapter, ViewerFindsEveryMarkerOfTheWorkCopyAsWrittenSoFar) {
  viewer_ = make_viewer();
  const char* work = "c:\\ProgramData\\Kolvane\\VAXO.rtf";
  task_paths.work_report_path.assign(work);
  // The positions are checked in a file that can be opened by name, so the temporary preview file
  // gives way to one at the work copy's path. TearDown closes the new one.
  std::fclose(report_files.preview);
  report_files.preview = kit::open_file(work, "w+b");
  ASSERT_NE(report_files.preview, nullptr);
  // the head and one chapter of the input part before
  program_state.heading_count = 0;
  const std::int32_t chapter = 5;
  report_record("{\\rtf1 head");
  write_chapter_heading(chapter, chapter);
  set_list({{-5010, 0, 0, 0.0f}, {5006, 0, 0, 0.0f}});
  write_chapter(398, 399);

  // One marker for the earlier chapter, one for the warnings and one for the errors.
  ASSERT_EQ(program_state.heading_count, 3);
  // The file is read through a second stream, which sees only what has been flushed.
  std::fflush(report_files.preview);
  std::ifstream in(kit::host_path(work), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  for (const std::int32_t i : {1, 2, 3}) {
    const std::size_t at = text.find("HEAD00" + std::to_string(i));
    ASSERT_NE(at, std::string::npos);
    // Positions count from index 1 and hold the byte offset of the "H", just behind the bracket;
    // reading in binary keeps the offsets exact.
    EXPECT_EQ(program_state.heading_positions[i], static_cast<std::int32_t>(at)) << i;
  }
  const kit::gui::Widget* w = kit::gui::find_widget(viewer_);
  ASSERT_NE(w, nullptr);
  // Start and end are equal, so nothing is selected: the viewer stands at the first heading of the
  // whole report, not at the messages.
  EXPECT_EQ(w->selection_start, program_state.heading_positions[1]);
  EXPECT_EQ(w->selection_end, program_state.heading_positions[1]);
}

}  // namespace
