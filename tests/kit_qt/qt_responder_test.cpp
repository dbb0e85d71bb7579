// The program's boxes as real Qt dialogs, answered as a user would.
#include "kit/qt/qt_responder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "kit/gui/records.h"
#include "kit/qt/application.h"
#include "tests/kit_qt/qt_test_app.h"
#include "tests/support/test_env.h"

namespace gui = kit::gui;

namespace {

// Puts up message boxes and file browsers through QtResponder and plays the user who answers them.
// The helpers first queue a callback with when_modal and then call respond, which stays in the
// dialog's event loop until that callback closes it; in the reverse order nothing would ever
// answer. The callback copies what the dialog shows into a struct of the caller's before it
// answers, and the tests compare that copy and the returned answer with the request. The tests of
// button texts also change the locale and the loaded texts of the whole process, which PlainLocale
// puts back.
gui::BoxRequest message(std::int32_t icon, std::int32_t buttons) {
  gui::BoxRequest r;
  r.kind = gui::BoxKind::message;
  r.title = "Daten l\xC3\xB6schen";
  r.text = "Die Eingabedaten wurden ver\xC3\xA4ndert.|Speichern?";
  r.icon = icon;
  r.buttons = buttons;
  return r;
}

// Sets neither icon nor buttons, so the icon and the single OK button that the tests expect of
// such a box must follow from its kind.
gui::BoxRequest box(gui::BoxKind kind) {
  gui::BoxRequest r;
  r.kind = kind;
  r.title = "Fehler";
  r.text = "Die Datei fehlt.";
  return r;
}

// What a box showed, read while it was open.
struct Shown {
  QMessageBox::StandardButtons buttons;
  // Stays NoButton when the box has no default button, so the comparison with Yes or Ok fails
  // without a null button being looked up.
  QMessageBox::StandardButton default_button = QMessageBox::NoButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  // Starts as something other than the PlainText the test expects, so a box that was never read
  // cannot pass.
  Qt::TextFormat format = Qt::AutoText;
};

// The two keys go to the box itself and so try its default and its escape button. The two clicks
// need a request that shows that button, because QMessageBox::button gives null for one it does
// not have.
enum class UserAction { enter, escape, click_no, click_cancel };

// Shows the box, takes it in and answers it as the user does.
gui::BoxAnswer answer_box(const gui::BoxRequest& request, UserAction action, Shown& shown) {
  qt_test::when_modal([action, &shown](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      // Closing the stray dialog lets respond return. FAIL leaves only this callback, so
      // answer_box still hands back an answer and shown keeps its initial values.
      modal->close();
      FAIL() << "no message box";
    }
    // All reading comes before the key or click, which ends the box.
    shown.buttons = box->standardButtons();
    if (box->defaultButton()) shown.default_button = box->standardButton(box->defaultButton());
    shown.icon = box->icon();
    shown.title = box->windowTitle();
    shown.text = box->text();
    shown.format = box->textFormat();
    switch (action) {
      case UserAction::enter: QTest::keyClick(box, Qt::Key_Return); break;
      case UserAction::escape: QTest::keyClick(box, Qt::Key_Escape); break;
      case UserAction::click_no: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
      case UserAction::click_cancel: QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton); break;
    }
  });
  return kit::qt::QtResponder().respond(request);
}

std::string write_file(const std::filesystem::path& file) {
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before a browser looks for it.
  std::ofstream(file) << "x\n";
  return file.string();
}

// What a file browser showed, read while it was open.
struct Browsed {
  QStringList name_filters;
  // Taken from the dialog's file model: for the label "Aufgaben (*.qvd)" in name_filters this
  // holds the bare "*.qvd".
  QStringList model_filters;  // the patterns the list of files applies
  QString folder;
  QStringList proposed;
  QFileDialog::AcceptMode accept_mode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode file_mode = QFileDialog::AnyFile;
  bool qt_dialog = false;
  // This flag and qt_dialog start at the opposite of what the tests expect, so a browser that was
  // never read fails them.
  bool asks_before_overwriting = true;
};

// Shows the browser, takes it in, then chooses name (relative to the folder
// shown) or, with an empty name, cancels.
gui::BoxAnswer browse(const gui::BoxRequest& request, const QString& name, Browsed& seen) {
  qt_test::when_modal([name, &seen](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
      modal->close();
      FAIL() << "no file browser";
    }
    seen.name_filters = dialog->nameFilters();
    // The model is a child of Qt's own dialog; where none is found, model_filters keeps its
    // previous value.
    if (auto* files = dialog->findChild<QFileSystemModel*>()) seen.model_filters = files->nameFilters();
    seen.folder = dialog->directory().absolutePath();
    // Must be read before selectFile below replaces the proposed name.
    seen.proposed = dialog->selectedFiles();
    seen.accept_mode = dialog->acceptMode();
    seen.file_mode = dialog->fileMode();
    seen.qt_dialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
    seen.asks_before_overwriting = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) {
      dialog->reject();
    } else {
      // An absolute path works here too; the test with the missing folder relies on that, as it
      // cannot know which folder is shown.
      dialog->selectFile(name);
      // A box the browser puts up instead of taking the name (a file that
      // is not there, a question before overwriting) fails the test rather
      // than waiting for a user.
      QTimer refuse;
      refuse.setSingleShot(true);
      // If accept opens a box, the timer fires in that box's event loop and finds it as the active
      // modal widget. If accept returns at once, refuse is destroyed at the end of this block
      // before any event loop runs, and the timer never fires.
      QObject::connect(&refuse, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          ADD_FAILURE() << "the browser asked: " << box->text().toStdString();
          box->reject();
        }
      });
      // Has to start before accept, which does not return while a box of its own is open.
      refuse.start(0);
      // As the Open or Save button does (QFileDialog keeps its accept protected).
      static_cast<QDialog*>(dialog)->accept();
      // A browser still visible has refused the name. Rejecting it ends its event loop, so the
      // test fails instead of hanging in respond.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the browser did not take " << name.toStdString();
        dialog->reject();
      }
    }
  });
  return kit::qt::QtResponder().respond(request);
}

gui::BoxRequest browser(std::int32_t mode, const std::filesystem::path& folder, std::string file_name,
                        std::string filter = "*.qvd|Aufgaben") {
  gui::BoxRequest r;
  r.kind = gui::BoxKind::file_browser;
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // two letters f would become part of \xB6.
  r.title = "Aufgabe \xC3\xB6" "ffnen";
  r.mode = mode;
  r.filter = std::move(filter);
  r.folder = folder.string();
  r.file_name = std::move(file_name);
  return r;
}

// Looks in the same folder the texts are loaded from, so that a machine without the translations
// skips the German test and does not fail it.
bool have_german_texts() {
  return std::filesystem::exists(std::filesystem::path(kit::qt::system_translations_folder().toStdString()) /
                                 "qtbase_de.qm");
}

// The buttons' texts of the box the responder shows, without the marks of
// their access letters; Escape closes it.
std::map<QMessageBox::StandardButton, QString> shown_buttons(std::int32_t buttons) {
  std::map<QMessageBox::StandardButton, QString> texts;
  qt_test::when_modal([&texts](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
      modal->close();
      FAIL() << "no message box";
    }
    // Keyed by button, so the order in which the box lays them out does not matter; "&Ja" is kept
    // as "Ja".
    for (QAbstractButton* b : box->buttons()) texts[box->standardButton(b)] = b->text().remove(QLatin1Char('&'));
    QTest::keyClick(box, Qt::Key_Escape);
  });
  kit::qt::QtResponder().respond(message(icon_question, buttons));
  return texts;
}

// The user's locale as a shell without a language has it (LANG=C), for
// the test's time; the system's texts are loaded again afterwards.
class PlainLocale {
 public:
  PlainLocale() {
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
      const char* v = std::getenv(name);
      // Copied before setenv, which may invalidate the pointer from getenv. An empty optional
      // marks a variable that was not set at all, as distinct from one set to an empty text.
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
      setenv(name, "C", 1);
    }
    QLocale::setDefault(QLocale::c());
  }
  ~PlainLocale() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    // The variables are back by now, and they have to be, since the system locale is drawn from
    // them. The texts are then loaded once more because later tests run in the same process.
    QLocale::setDefault(QLocale::system());
    kit::qt::load_standard_dialog_texts(kit::qt::system_translations_folder());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST(QtResponder, EachBoxAnswersWithTheButtonTheUserTook) {
  using B = QMessageBox;
  struct Case {
    gui::BoxRequest request;
    UserAction action;
    B::StandardButtons buttons;
    std::int32_t answer;
  };
  // Escape takes the refusing button where there is one (No, Cancel) and otherwise the lone OK.
  // The row with the buttons value 7 expects a plain OK box.
  const Case cases[] = {
      {message(icon_question, buttons_yes_no), UserAction::enter, B::Yes | B::No, answer_yes},
      {message(icon_question, buttons_yes_no), UserAction::click_no, B::Yes | B::No, answer_no},
      {message(icon_question, buttons_yes_no), UserAction::escape, B::Yes | B::No, answer_no},
      {message(icon_information, buttons_ok_cancel), UserAction::enter, B::Ok | B::Cancel, answer_ok},
      {message(icon_information, buttons_ok_cancel), UserAction::click_cancel, B::Ok | B::Cancel, answer_cancel},
      {message(icon_information, buttons_ok_cancel), UserAction::escape, B::Ok | B::Cancel, answer_cancel},
      {message(icon_warning, buttons_ok), UserAction::escape, B::Ok, answer_ok},
      {message(icon_warning, 7), UserAction::enter, B::Ok, answer_ok},
      {box(gui::BoxKind::error), UserAction::escape, B::Ok, answer_ok},
      {box(gui::BoxKind::info), UserAction::enter, B::Ok, answer_ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "buttons " << c.request.buttons << ", action " << static_cast<int>(c.action));
    Shown shown;
    EXPECT_EQ(answer_box(c.request, c.action, shown).code, c.answer);
    EXPECT_EQ(shown.buttons, c.buttons);
    // The first button is the default, as without a view.
    const std::int32_t first = gui::default_answer(c.request).code;
    // Two outcomes suffice, because each set of buttons in the cases begins with Yes or with OK.
    EXPECT_EQ(shown.default_button, first == answer_yes ? B::Yes : B::Ok);
  }
}

TEST(QtResponder, BoxesShowTitleIconAndTheLinesAsGiven) {
  struct Case {
    gui::BoxRequest request;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {message(icon_stop, buttons_ok), QMessageBox::Critical},
      {message(icon_information, buttons_ok), QMessageBox::Information},
      {message(icon_warning, buttons_ok), QMessageBox::Warning},
      {message(icon_question, buttons_yes_no), QMessageBox::Question},
      {box(gui::BoxKind::error), QMessageBox::Critical},
      {box(gui::BoxKind::info), QMessageBox::Information},
  };
  for (const Case& c : cases) {
    Shown shown;
    answer_box(c.request, UserAction::escape, shown);
    EXPECT_EQ(shown.icon, c.icon) << c.request.icon;
  }

  gui::BoxRequest r = message(icon_question, buttons_yes_no);
  // Each bar becomes a line break, so two of them leave an empty line. The tags must come out as
  // typed, which is why the format is checked as well: under AutoText Qt could take them for
  // markup.
  r.text = "Zeile 1||<b>Zeile 3</b> \xE2\x82\xAC";
  Shown shown;
  answer_box(r, UserAction::enter, shown);
  EXPECT_EQ(shown.title, QStringLiteral(u"Daten löschen"));
  EXPECT_EQ(shown.text, QStringLiteral(u"Zeile 1\n\n<b>Zeile 3</b> €"));
  EXPECT_EQ(shown.format, Qt::PlainText);
}

TEST(QtResponder, FileBrowserOpensAnExistingFileInTheFolderWithTheFilter) {
  const auto folder = test_env::fresh_folder("Gr\xC3\xBCnde");
  write_file(folder / "t1.qvd");
  const std::string chosen = write_file(folder / "B\xC3\xB6" "den.qvd");
  write_file(folder / "notiz.txt");

  Browsed seen;
  // The file chosen is not the one proposed, so an answer that merely repeated the request's file
  // name would fail.
  const gui::BoxAnswer a = browse(browser(browse_existing_file, folder, "t1.qvd"), QStringLiteral(u"Böden.qvd"), seen);
  EXPECT_EQ(a.path, chosen);
  EXPECT_EQ(seen.name_filters, QStringList{QStringLiteral("Aufgaben (*.qvd)")});
  EXPECT_EQ(seen.model_filters, QStringList{QStringLiteral("*.qvd")});
  EXPECT_EQ(seen.folder.toStdString(), folder.string());
  EXPECT_EQ(seen.proposed, QStringList{QString::fromStdString((folder / "t1.qvd").string())});
  EXPECT_EQ(seen.accept_mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.file_mode, QFileDialog::ExistingFile);
  EXPECT_TRUE(seen.qt_dialog);

  // Cancelled: no path.
  EXPECT_TRUE(browse(browser(browse_existing_file, folder, "t1.qvd"), QString(), seen).path.empty());
}

TEST(QtResponder, FileBrowserToWriteTakesANewOrAnExistingNameWithoutAsking) {
  const auto folder = test_env::fresh_folder("Aufgaben");
  const std::string existing = write_file(folder / "alt.qvd");

  Browsed seen;
  gui::BoxAnswer a = browse(browser(browse_file_to_write, folder, "neu.qvd"), QStringLiteral("neu.qvd"), seen);
  EXPECT_EQ(a.path, (folder / "neu.qvd").string());
  EXPECT_EQ(seen.accept_mode, QFileDialog::AcceptSave);
  EXPECT_EQ(seen.proposed, QStringList{QString::fromStdString((folder / "neu.qvd").string())});
  EXPECT_FALSE(seen.asks_before_overwriting);

  // This name exists, so a question before overwriting would come up here, and browse would report
  // it as a failure.
  a = browse(browser(browse_file_to_write, folder, "neu.qvd"), QStringLiteral("alt.qvd"), seen);
  EXPECT_EQ(a.path, existing);

  // A folder that is gone: the browser opens elsewhere, and the answer is
  // still an absolute path.
  a = browse(browser(browse_file_to_write, folder / "weg", "neu.qvd"),
             QString::fromStdString((folder / "neu.qvd").string()), seen);
  EXPECT_NE(seen.folder.toStdString(), (folder / "weg").string());
  EXPECT_EQ(a.path, (folder / "neu.qvd").string());
}

TEST(QtResponder, FileBrowserFiltersComeFromTheKitsText) {
  const auto folder = test_env::fresh_folder("filter");
  struct Case {
    std::string kit;
    QStringList qt;
  };
  // Patterns and labels alternate between the bars, and semicolons become spaces. A label that
  // already ends in its pattern is not given it twice, while other brackets do not count:
  // "Ergebnisse (alt)" still gets "(*.rtf)".
  const Case cases[] = {
      {"*.qvd|Aufgaben", {"Aufgaben (*.qvd)"}},
      {"*.qvd|Aufgabendateien (*.qvd)|", {"Aufgabendateien (*.qvd)"}},
      {"*.qvd", {"*.qvd"}},
      {"*.qvd;*.qv1|Aufgaben|*.*|Alle Dateien", {"Aufgaben (*.qvd *.qv1)", "Alle Dateien (*.*)"}},
      {"*.rtf|Ergebnisse (alt)", {"Ergebnisse (alt) (*.rtf)"}},
      {"*.txt|Textdateien \xC3\xA4", {QStringLiteral(u"Textdateien ä (*.txt)")}},
  };
  for (const Case& c : cases) {
    Browsed seen;
    // The empty name cancels the browser; only the filters it showed matter.
    browse(browser(browse_existing_file, folder, "", c.kit), QString(), seen);
    EXPECT_EQ(seen.name_filters, c.qt) << c.kit;
  }
}

TEST(StandardDialogTexts, MessageBoxButtonsAreGermanUnderThePlainLocale) {
  if (!have_german_texts()) GTEST_SKIP() << "Qt's German translations (Debian package qt6-translations-l10n) are not installed";
  PlainLocale plain;
  // Asserted, since without the German texts the comparisons below would say nothing more.
  ASSERT_TRUE(kit::qt::load_standard_dialog_texts(kit::qt::system_translations_folder()));
  using B = QMessageBox;
  const std::map<B::StandardButton, QString> yes_no{{B::Yes, "Ja"}, {B::No, "Nein"}};
  const std::map<B::StandardButton, QString> ok_cancel{{B::Ok, "OK"}, {B::Cancel, "Abbrechen"}};
  EXPECT_EQ(shown_buttons(buttons_yes_no), yes_no);
  EXPECT_EQ(shown_buttons(buttons_ok_cancel), ok_cancel);
}

TEST(StandardDialogTexts, WithoutTheTranslationFileTheBoxesKeepQtsEnglishTexts) {
  PlainLocale plain;
  const std::filesystem::path empty = test_env::fresh_folder("no_translations");
  // The folder holds no translation file, so loading must report failure. If German texts were
  // loaded earlier in this process, the English buttons expected below also require that none of
  // them remain.
  EXPECT_FALSE(kit::qt::load_standard_dialog_texts(QString::fromStdString(empty.string())));
  using B = QMessageBox;
  const std::map<B::StandardButton, QString> yes_no{{B::Yes, "Yes"}, {B::No, "No"}};
  EXPECT_EQ(shown_buttons(buttons_yes_no), yes_no);
}
