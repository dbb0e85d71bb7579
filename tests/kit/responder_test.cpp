// Boxes, questions and the file browser through the responder.
#include "kit/gui/responder.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fixed_text.h"
#include "kit/gui/gui_kit.h"

namespace gui = kit::gui;

TEST(Responder, ScriptAnswersQuestionsInOrderAndRecordsEveryBox) {
  gui::ScriptedResponder script;
  gui::ResponderScope scope(script);
  // Two answers are queued for three questions, so the third question below has to fall back on
  // its default.
  script.answer(answer_no).answer(answer_yes);

  // The literal is split after \xF6 because a hex escape swallows every hex digit that follows,
  // and the "f" of "ffenen" is one.
  GMDISPLAYERRORBOX("Fehler beim Datei \xF6" "ffenen", "Die Datei ist nicht vorhanden.||Geben Sie den Dateinamen nochmals an.");
  EXPECT_EQ(GMDISPLAYMESSAGEBOX("Daten speichern", "Die Eingabedaten wurden ver\xE4ndert.", icon_question,
                                buttons_yes_no),
            answer_no);
  GMDISPLAYINFOBOX("Download", "F\xFChren Sie die Datei aus.");
  // This question gets the second answer although an info box came in between: error and info
  // boxes take nothing from the queue.
  EXPECT_EQ(GMDISPLAYMESSAGEBOX("Daten l\xF6schen", "Achtung:", icon_question, buttons_yes_no), answer_yes);
  // Beyond the script: the default answer, counted.
  EXPECT_EQ(GMDISPLAYMESSAGEBOX("Eingabeliste", "Ergebnisse", icon_information, buttons_ok_cancel), answer_ok);

  const auto& boxes = script.boxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].kind, gui::BoxKind::error);
  // The program passes Windows-1252 bytes, the recorder holds UTF-8: the single byte \xF6 is
  // compared here as "ö".
  EXPECT_EQ(boxes[0].title, "Fehler beim Datei öffenen");
  EXPECT_EQ(boxes[0].text, "Die Datei ist nicht vorhanden.||Geben Sie den Dateinamen nochmals an.");
  EXPECT_EQ(boxes[1].kind, gui::BoxKind::message);
  EXPECT_EQ(boxes[1].text, "Die Eingabedaten wurden verändert.");
  EXPECT_EQ(boxes[1].icon, icon_question);
  EXPECT_EQ(boxes[1].buttons, buttons_yes_no);
  EXPECT_EQ(boxes[2].kind, gui::BoxKind::info);
  EXPECT_EQ(boxes[2].text, "Führen Sie die Datei aus.");
  EXPECT_EQ(boxes[3].title, "Daten löschen");
  EXPECT_EQ(script.unscripted(), 1);
  EXPECT_EQ(script.unused_answers(), 0u);
}

// No ResponderScope is alive here, so the boxes reach the fallback. A scope that outlived its own
// test would break this one.
TEST(Responder, WithoutAViewEachBoxGetsItsDefaultAndGoesToStandardError) {
  struct Case {
    std::int32_t buttons;
    std::int32_t answer;
  };
  for (const Case c : {Case{buttons_yes_no, answer_yes}, Case{buttons_ok, answer_ok},
                       Case{buttons_ok_cancel, answer_ok}}) {
    testing::internal::CaptureStderr();
    // Passed on as a printf format, %s and %n would read and write through arguments nobody gave.
    // The bar separates lines.
    EXPECT_EQ(GMDISPLAYMESSAGEBOX("Daten speichern", "%s%n|Zeile", icon_question, c.buttons), c.answer);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Daten speichern"), std::string::npos);
    // a text is never a format; its lines stand on lines of their own
    EXPECT_NE(err.find("%s%n\n  Zeile"), std::string::npos);
  }
  testing::internal::CaptureStderr();
  GMDISPLAYERRORBOX("Fehler in Routine jt4900", "Setzungen unendlich||im Punkt 3||");
  // Both fields start filled, so that finding them empty at the end proves the browser blanked
  // them.
  FixedText<512> name("t1.qvd"), folder("/home");
  GMFILEBROWSER(name, folder, "*.qvd|Aufgaben", browse_existing_file, "Aufgabe modifizieren");
  const std::string err = testing::internal::GetCapturedStderr();
  // A double bar gives an empty line, which still gets the indent of two blanks.
  EXPECT_NE(err.find("Setzungen unendlich\n  \n  im Punkt 3\n"), std::string::npos);
  EXPECT_NE(err.find("Aufgabe modifizieren"), std::string::npos);
  EXPECT_TRUE(name.empty());  // a browser nobody answers is cancelled
  EXPECT_TRUE(folder.empty());
}

TEST(Responder, FileBrowserSplitsTheChosenPathAndBlanksOnCancel) {
  gui::ScriptedResponder script;
  gui::ResponderScope scope(script);
  // Each browser call below takes one entry: a plain path, a cancel, a name of 604 characters for
  // a field of 512, a character outside Windows-1252, and an umlaut that fits.
  script.choose_file("/home/ing/Aufgaben/Halle 3/t1.qvd")
      .cancel_file()
      .choose_file("/home/ing/Gr\xC3\xBC" "nde/" + std::string(600, 'a') + ".qvd")
      .choose_file("/home/ing/\xE2\x82\xAC" "uro/\xE5\xA4\xA9.qvd")
      .choose_file("/home/ing/B\xC3\xB6" "den.qvd");

  FixedText<512> name("vorher.qvd"), folder("/tmp");
  GMFILEBROWSER(name, folder, "*.qvd|Aufgabendateien (*.qvd)|", browse_file_to_write, "Aufgabe speichern");
  EXPECT_EQ(name.str(), "t1.qvd");
  // The folder in the program's form, on the host root's drive.
  EXPECT_EQ(folder.str(), "Z:\\home\\ing\\Aufgaben\\Halle 3");
  // An accepted choice records the browser's own request and no error box after it.
  ASSERT_EQ(script.boxes().size(), 1u);
  const gui::BoxRequest& asked = script.boxes()[0];
  EXPECT_EQ(asked.kind, gui::BoxKind::file_browser);
  EXPECT_EQ(asked.mode, browse_file_to_write);
  EXPECT_EQ(asked.title, "Aufgabe speichern");
  // The request keeps the proposal as it was before the call; name and folder already hold the
  // choice by now. The reference is read before the next call adds to the list it points into.
  EXPECT_EQ(asked.file_name, "vorher.qvd");
  EXPECT_EQ(asked.folder, "/tmp");

  GMFILEBROWSER(name, folder, "*.qvd", browse_existing_file, "Aufgabe modifizieren");
  EXPECT_TRUE(name.empty());
  EXPECT_TRUE(folder.empty());

  // A name the program could only hold cut short, or with characters it
  // cannot store, is refused with a box instead of naming another file.
  for (int i = 0; i < 2; ++i) {
    // The name is filled again in each round, otherwise the blank left by the round before would
    // pass for a refusal.
    name.assign("x.qvd");
    GMFILEBROWSER(name, folder, "*.qvd", browse_file_to_write, "Aufgabe speichern");
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(script.boxes().back().kind, gui::BoxKind::error);
  }
  // The euro sign exists in Windows-1252; the other one does not.
  EXPECT_NE(script.boxes().back().text.find("\xE5\xA4\xA9"), std::string::npos);

  // A refusal leaves nothing behind: the next choice is taken normally, and its UTF-8 "ö" arrives
  // as the one byte \xF6.
  GMFILEBROWSER(name, folder, "*.qvd", browse_existing_file, "Aufgabe berechnen");
  EXPECT_EQ(name.str(), "B\xF6" "den.qvd");
  EXPECT_EQ(folder.str(), "Z:\\home\\ing");
}
