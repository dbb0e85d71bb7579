/*
 * Runs read_text_record against a real file of fixed 320-byte records, written into a fresh folder
 * for each test. The fixture points program_settings.prog_root at that folder and clears the error
 * state, so the reader looks for 90/tpxtexte.rnd below it. A scripted responder answers in the
 * user's place and collects the message boxes, which separates a silent empty result from a
 * reported failure to open.
 */
#include "common/text_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/gui/responder.h"
#include "tests/support/test_env.h"

namespace {

class TextRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_env::fresh_folder("records");
    std::filesystem::create_directories(folder_ / "90");
    program_settings.prog_root.assign(folder_.string() + "/");
    program_state.error_state = 0;
  }
  // Records of 320 bytes; the bytes after the text are filled with marks,
  // so a reader that takes them shows it.
  void write_records(std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& t : texts) {
      std::string record = t;
      // The first resize pads the text to its 80 bytes, the second adds 240 marks. Record n starts
      // at byte (n - 1) * 320, so record 2 at 320.
      record.resize(80, ' ');
      record.resize(320, '#');
      bytes += record;
    }
    std::ofstream(folder_ / "90" / "tpxtexte.rnd", std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

TEST_F(TextRecords, RecordsComeFromTheirOffsets) {
  write_records({"Eingabedaten", "  Schichten und Kennwerte", "", std::string(80, 'x')});
  const struct {
    std::int32_t number;
    std::string text;
    std::int32_t length;
  } cases[] = {
      {1, "Eingabedaten", 12},
      {2, "  Schichten und Kennwerte", 25},
      {3, "", 0},
      {4, std::string(80, 'x'), 80},
      // beyond the file, and numbers that count no record
      {5, "", 0},
      {0, "", 0},
      {-1, "", 0},
  };
  for (const auto& c : cases) {
    // Both outputs start with values no case expects, so a reader that leaves them alone for an
    // absent record fails here.
    TextRecord text("previous");
    std::int32_t len = -7;
    read_text_record(c.number, text, len);
    EXPECT_EQ(text.str(), c.text) << c.number;
    EXPECT_EQ(len, c.length) << c.number;
  }
  EXPECT_TRUE(responder_.boxes().empty());
  EXPECT_EQ(program_state.error_state, 0);
}

TEST_F(TextRecords, FileThatCannotBeOpenedShowsTheBoxOnEveryCall) {
  // missing, and a folder in the file's place (which the system would open
  // and then read nothing from)
  for (const bool folder_in_place : {false, true}) {
    SCOPED_TRACE(folder_in_place ? "folder" : "missing");
    if (folder_in_place) std::filesystem::create_directories(folder_ / "90" / "tpxtexte.rnd");
    kit::gui::ScriptedResponder responder;
    kit::gui::ResponderScope scope(responder);
    program_state.error_state = 0;
    TextRecord text("kept");
    std::int32_t len = 4;
    read_text_record(1, text, len);
    read_text_record(2, text, len);
    ASSERT_EQ(responder.boxes().size(), 2u);
    EXPECT_EQ(responder.boxes()[0].title, "Fehler beim Datei öffenen");
    EXPECT_EQ(responder.boxes()[0].text, "Die Datei tpxtexte.rnd konnte nicht gefunden werden.");
    // Unlike a number beyond the end, which empties the text, a failed open leaves both outputs as
    // the caller had them.
    EXPECT_EQ(text.str(), "kept");
    EXPECT_EQ(len, 4);
    EXPECT_EQ(program_state.error_state, 1);
  }
}

TEST_F(TextRecords, FileIsNotHeldBetweenCalls) {
  write_records({"alt"});
  TextRecord text;
  std::int32_t len = 0;
  read_text_record(1, text, len);
  // Opening the stream truncates the file, so a reader that kept the first contents would still
  // return "alt".
  write_records({"neu"});
  read_text_record(1, text, len);
  EXPECT_EQ(text.str(), "neu");
}

}  // namespace
