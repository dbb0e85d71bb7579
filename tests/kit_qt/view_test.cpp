// The on-screen view of the GUI model: what the program sets shows in the
// Qt widgets, and what the user does in them reaches the model exactly as
// the model's own user actions do.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/codepage.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/view.h"
#include "kit/system/clock.h"
#include "kit/system/files.h"

namespace gui = kit::gui;

namespace {

std::string text_of(const QString& s) { return s.toUtf8().toStdString(); }
// The kit takes the program's texts in Windows-1252.
std::string cp(const char* utf8) { return kit::utf8_to_cp1252(utf8); }

// A small master window with one widget of each input kind.
struct Screen : ::testing::Test {
  std::int32_t master = 0, panel = 0, label = 0, entry = 0, value = 0, combo = 0, toggle = 0, button = 0;
  std::int32_t menu_bar = 0, file_title = 0, file_menu = 0, open_entry = 0, toolbar = 0, tool = 0;
  std::unique_ptr<kit::qt::View> view;

  void SetUp() override {
    GMINITIALIZEMENU();
    master = GMCREATEMASTERWINDOW(10, 10, 500, 300, cp("Prüfung"));
    menu_bar = GMCREATEMENUBAR(master);
    file_title = GMCREATEMENUENTRY(menu_bar, "Datei", 'D');
    GMDEFINECALLBACK(file_title, 0);
    file_menu = GMCREATEPULLDOWNMENU(file_title);
    open_entry = GMCREATEMENUENTRY(file_menu, cp("Öffnen"), 'f');
    toolbar = GMCREATETOOLBAR(master, "ToolBar 1");
    tool = GMCREATETOOLBUTTON(toolbar, "save", "Aufgabe speichern");
    panel = GMCREATEPANEL(master, 0, 0, 500, 250, panel_plain);
    label = GMCREATETEXTENTRY(panel, 10, 5, 200, 34, cp("Flächenlast|zweite Zeile"), 255, text_display_only);
    entry = GMCREATETEXTENTRY(panel, 10, 40, 200, 22, "", 40, text_editable);
    value = GMCREATEVALUEENTRY_REAL(panel, 10, 70, 80, 22, 1.25, 10, 2, 0.0, 100.0);
    GMDEFINESELECTCALLBACK(value, value + select_id_offset);
    combo = GMCREATECOMBOBOX(panel, 10, 100, 150, 120);
    GMSETLISTENTRY(combo, list_append, 0, "ohne");
    GMSETLISTENTRY(combo, list_append, 0, cp("mit Säulen"));
    toggle = GMCREATETOGGLEBUTTON(panel, 10, 130, 150, 20, "Grundwasser");
    button = GMCREATEPUSHBUTTON(panel, 10, 160, 120, 24, cp("Prüfen"), 'P');
    GMMANAGE();
    view = std::make_unique<kit::qt::View>();
    view->sync();
  }
  void TearDown() override { view.reset(); }

  template <typename T>
  T* qt(std::int32_t handle) {
    return qobject_cast<T*>(view->qt_widget(handle));
  }
  // A program pass: the callbacks taken from the queue, as the event loop would.
  std::vector<std::int32_t> take_all() {
    std::vector<std::int32_t> ids = gui::pending_callbacks();
    GMFLUSHCALLBACKQUEUE();
    return ids;
  }
};

TEST_F(Screen, WhatTheProgramSetsShowsWithItsDecimalsTextsAndStates) {
  auto* l = qt<QLabel>(label);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(text_of(l->text()), "Flächenlast\nzweite Zeile");
  EXPECT_EQ(text_of(view->master_window()->windowTitle()), "Prüfung");
  EXPECT_EQ(text_of(qt<QLineEdit>(value)->text()), "1.25");

  GMSETVALUESETTING_REAL(value, 2.0 / 3.0);
  GMSETLISTENTRY(combo, list_choose, 2);
  GMSETTOGGLESWITCH(toggle, 1);
  GMSETWIDGETSTATUS(button, status_greyed);
  GMSETWIDGETSTATUS(entry, status_hidden);
  GMSETWIDGETPROP(label, 20, 12, 300, 40);
  view->sync();
  EXPECT_EQ(text_of(qt<QLineEdit>(value)->text()), "0.67");
  EXPECT_EQ(text_of(qt<QComboBox>(combo)->currentText()), "mit Säulen");
  EXPECT_TRUE(qt<QCheckBox>(toggle)->isChecked());
  EXPECT_FALSE(qt<QPushButton>(button)->isEnabled());
  EXPECT_FALSE(qt<QLineEdit>(entry)->isVisibleTo(qt<QLineEdit>(entry)->parentWidget()));
  EXPECT_EQ(qt<QLabel>(label)->geometry(), QRect(20, 12, 300, 40));
  EXPECT_EQ(text_of(qt<QPushButton>(button)->text()), "&Prüfen");
  // Keeping in step queues nothing for the program.
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

TEST_F(Screen, TypingIntoAnEntryReachesTheModelAndQueuesItsCallbacks) {
  QLineEdit* e = qt<QLineEdit>(value);
  ASSERT_NE(e, nullptr);
  e->setFocus();
  QApplication::processEvents();
  e->selectAll();
  QTest::keyClicks(e, "7.905");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(gui::find_widget(value)->value, 7.905);  // held as typed
  EXPECT_EQ(text_of(e->text()), "7.91");                    // shown at two decimals
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{value + select_id_offset, value}));

  // A value outside the limits is refused: the entry shows its number again.
  e->selectAll();
  QTest::keyClicks(e, "250");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(gui::find_widget(value)->value, 7.905);
  EXPECT_EQ(text_of(e->text()), "7.91");
  EXPECT_TRUE(take_all().empty());

  QLineEdit* t = qt<QLineEdit>(entry);
  t->setFocus();
  t->insert(QString::fromUtf8("Baugrube Süd"));  // what typing it inserts
  QTest::keyClick(t, Qt::Key_Return);
  EXPECT_EQ(gui::find_widget(entry)->text, "Baugrube Süd");
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{entry}));
}

TEST_F(Screen, ChoicesClicksMenusAndToolButtonsDeliverTheirIdentifiers) {
  QComboBox* c = qt<QComboBox>(combo);
  ASSERT_NE(c, nullptr);
  c->activated(1);  // what the list emits when the user picks its second entry
  EXPECT_EQ(gui::find_widget(combo)->chosen, 2);
  QTest::mouseClick(qt<QCheckBox>(toggle), Qt::LeftButton);
  EXPECT_EQ(gui::find_widget(toggle)->toggle_state, 1);
  QTest::mouseClick(qt<QPushButton>(button), Qt::LeftButton);
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{combo, toggle, button}));

  QMainWindow* mw = view->master_window();
  QAction* file = mw->findChild<QMenuBar*>()->actions().value(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(text_of(file->text()), "&Datei");
  ASSERT_NE(file->menu(), nullptr);
  QAction* open = file->menu()->actions().value(0);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(text_of(open->text()), "Ö&ffnen");
  open->trigger();
  auto* bar = mw->findChild<QToolBar*>();
  ASSERT_NE(bar, nullptr);
  QAction* save = bar->actions().value(0);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(text_of(save->toolTip()), "Aufgabe speichern");
  save->trigger();
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{open_entry, tool}));
}

TEST_F(Screen, KeysWithACallbackArriveAsTheirControlCharacters) {
  GMDEFINEKEYCALLBACK(3, key_event_base + 3);
  GMDEFINEKEYCALLBACK(9, key_event_base + 9);
  QApplication::clipboard()->clear();  // so that the Ctrl+V below pastes nothing
  QLineEdit* e = qt<QLineEdit>(entry);
  view->master_window()->activateWindow();
  e->setFocus();
  QApplication::processEvents();
  QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);  // no callback for it
  QTest::keyClick(e, Qt::Key_Tab);  // moves on to the value entry: its focus callback
  EXPECT_EQ(take_all(),
            (std::vector<std::int32_t>{key_event_base + 3, key_event_base + 9, value + select_id_offset}));
}

TEST_F(Screen, ACtrlKeyThatAMenuEntryNamesActsAsThatEntryAndOnlyAsIt) {
  GMDEFINEKEYCALLBACK(3, key_event_base + 3);
  const std::int32_t undo = GMCREATEMENUENTRY(file_menu, "Undo Strg/Z", 'U');
  GMCREATEMENUENTRY(file_menu, "Kopieren Strg/C", 'K');
  view->sync();
  QLineEdit* e = qt<QLineEdit>(entry);
  view->master_window()->activateWindow();
  e->setFocus();
  QApplication::processEvents();
  e->insert(QStringLiteral("Sohle"));
  GMFLUSHCALLBACKQUEUE();
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  // The program's undo, not the entry's own: the typed text stays.
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{undo}));
  EXPECT_EQ(text_of(e->text()), "Sohle");
  // A key with a callback of its own gives that callback, not the entry's.
  QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{key_event_base + 3}));
  // Other modifiers name another key.
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(take_all().empty());
  GMSETWIDGETSTATUS(undo, status_greyed);
  view->sync();
  QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(take_all().empty());
}

TEST_F(Screen, ANumberTypedWithADecimalCommaReadsAsWithAPoint) {
  QLineEdit* e = qt<QLineEdit>(value);
  e->setFocus();
  QApplication::processEvents();
  e->selectAll();
  QTest::keyClicks(e, "12,5");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(gui::find_widget(value)->value, 12.5);
  EXPECT_EQ(text_of(e->text()), "12.50");
}

TEST_F(Screen, AGreyedWidgetTakesNoInput) {
  GMSETWIDGETSTATUS(button, status_greyed);
  GMSETWIDGETSTATUS(panel, status_greyed);  // greys the entries inside too
  view->sync();
  QTest::mouseClick(qt<QPushButton>(button), Qt::LeftButton);
  QLineEdit* e = qt<QLineEdit>(value);
  QTest::keyClicks(e, "9");
  QTest::keyClick(e, Qt::Key_Return);
  GMSETWIDGETSTATUS(open_entry, status_greyed);
  view->sync();
  QAction* open = view->master_window()->findChild<QMenuBar*>()->actions().value(0)->menu()->actions().value(0);
  EXPECT_FALSE(open->isEnabled());
  open->trigger();
  EXPECT_TRUE(gui::pending_callbacks().empty());
  EXPECT_DOUBLE_EQ(gui::find_widget(value)->value, 1.25);
}

TEST_F(Screen, ClosingTheMasterWindowEndsTheEventLoop) {
  // The user does something, then closes the window, while the program waits.
  QTimer::singleShot(0, [this] { QTest::mouseClick(qt<QPushButton>(button), Qt::LeftButton); });
  std::int32_t current = 0;
  EXPECT_EQ(GMACTION(current), button);
  QTimer::singleShot(0, [this] { view->master_window()->close(); });
  EXPECT_EQ(GMACTION(current), -1);
  EXPECT_EQ(GMACTION(current), -1);  // and stays ended
}

TEST_F(Screen, ADialogIsMadeWhenFirstShownAndReportsItsClosing) {
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(master, 50, 50, 200, 100, cp("Schriftgröße"));
  const std::int32_t inner = GMCREATEPANEL(dialog, 0, 0, 200, 100, panel_plain);
  const std::int32_t ok = GMCREATEPUSHBUTTON(inner, 10, 10, 80, 24, "OK");
  view->sync();
  EXPECT_NE(view->qt_widget(dialog), nullptr);
  EXPECT_EQ(view->qt_widget(ok), nullptr);  // nothing inside until it is shown
  GMDRAWWINDOW(dialog);
  ASSERT_NE(view->qt_widget(ok), nullptr);
  EXPECT_TRUE(view->qt_widget(dialog)->isVisible());
  view->qt_widget(dialog)->close();
  EXPECT_FALSE(gui::find_widget(dialog)->visible);
  EXPECT_FALSE(view->qt_widget(dialog)->isVisible());
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{dialog}));
  EXPECT_EQ(gui::action_state().value, 2);

  // An erased widget loses its Qt widget; a handle given out again gets a new one.
  GMERASEWIDGET(ok);
  const std::int32_t again = GMCREATETOGGLEBUTTON(inner, 10, 10, 80, 24, "neu");
  EXPECT_EQ(again, ok);
  GMDRAWWINDOW(dialog);
  EXPECT_NE(qt<QCheckBox>(again), nullptr);
}

}  // namespace

namespace {

TEST_F(Screen, ARunningCalculationShowsItsProgressAndSeesTheCancelClick) {
  const std::int32_t bar = GMCREATEPROGRESSBAR(panel, 200, 200, 200, 20);
  const std::int32_t counter = GMCREATEVALUEENTRY_REAL(panel, 200, 170, 60, 20, 0.0, 8, 0, 0.0, 0.0);
  view->sync();
  QTimer::singleShot(0, [this] { QTest::mouseClick(qt<QPushButton>(button), Qt::LeftButton); });
  int cancelled_at = 0;
  for (int point = 1; point <= 50 && cancelled_at == 0; ++point) {
    GMSETPROGRESSVALUE(bar, point * 2);
    GMDRAWWIDGET(bar);
    GMSETVALUESETTING_INTEGER(counter, point);
    GMDRAWWIDGET(counter);
    // Drawn at once, with no event loop running.
    EXPECT_EQ(qt<QProgressBar>(bar)->value(), point * 2);
    EXPECT_EQ(text_of(qt<QLineEdit>(counter)->text()), std::to_string(point));
    if (GMCHECKCALLBACK(button) == 1) cancelled_at = point;
  }
  EXPECT_EQ(cancelled_at, 1);
}

// The bar is drawn along its long side: half done, the half where it
// starts is filled and the other is not.
TEST_F(Screen, AProgressBarFillsAlongItsLongSide) {
  const struct {
    const char* name;
    std::int32_t width, height;
    QPoint done, open;  // in eighths of the bar's size
  } cases[] = {
      {"higher than wide, from the bottom", 10, 200, {4, 7}, {4, 1}},
      {"wider than high, from the left", 200, 10, {1, 4}, {7, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t bar = GMCREATEPROGRESSBAR(panel, 300, 10, c.width, c.height);
    GMSETPROGRESSVALUE(bar, 50);
    GMDRAWWIDGET(bar);
    auto* q = qt<QProgressBar>(bar);
    ASSERT_NE(q, nullptr);
    const QImage image = q->grab().toImage();
    const auto at = [&](QPoint eighths) {
      return image.pixelColor(eighths.x() * image.width() / 8, eighths.y() * image.height() / 8);
    };
    EXPECT_NE(at(c.done), at(c.open));
    GMERASEWIDGET(bar);
  }
}

// Inside a paced loop the screen follows the model only as often as the
// clock allows: a clock that stands still keeps the first picture until the
// loop is over, one that moves on by more than the pace shows every item.
TEST_F(Screen, APacedLoopRedrawsTheScreenAtItsPaceOnly) {
  const std::int32_t bar = GMCREATEPROGRESSBAR(panel, 200, 200, 200, 20);
  const struct {
    const char* name;
    std::int64_t step_ms;  // by how much the clock moves on per reading
    bool follows;
  } cases[] = {
      {"clock standing still", 0, false},
      {"clock moving on by more than the pace", 2 * kit::paced_redraw_milliseconds, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int64_t ms = 1'800'000'000'000;
    kit::set_clock_source([&] {
      ms += c.step_ms;
      return kit::ClockReading{ms / 1000, static_cast<std::int32_t>(ms % 1000) * 1000};
    });
    GMSETPROGRESSVALUE(bar, 0);
    GMDRAWWIDGET(bar);
    for (int point = 1; point <= 50; ++point) {
      const kit::PacedRedraw paced;
      GMCHECKCALLBACK(button);
      GMSETPROGRESSVALUE(bar, point * 2);
      GMDRAWWIDGET(bar);
      EXPECT_EQ(qt<QProgressBar>(bar)->value(), c.follows ? point * 2 : 0) << point;
    }
    // Outside the loop each redraw shows at once.
    GMDRAWWIDGET(bar);
    EXPECT_EQ(qt<QProgressBar>(bar)->value(), 100);
    kit::set_clock_source({});
  }
}

TEST_F(Screen, TreeEntriesShowUnderTheirParentsAndAnswerClicks) {
  const std::int32_t tree = GMCREATETREEVIEWBOX(panel, 250, 10, 200, 150);
  const std::int32_t recent = GMCREATETREEENTRY(tree, tree_append_child, cp("Zuletzt geöffnet"));
  const std::int32_t task = GMCREATETREEENTRY(recent, tree_append_child, "c:\\Projekte\\halle.qvd");
  view->sync();
  auto* t = qt<QTreeWidget>(tree);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->topLevelItemCount(), 1);
  QTreeWidgetItem* top = t->topLevelItem(0);
  EXPECT_EQ(text_of(top->text(0)), "Zuletzt geöffnet");
  ASSERT_EQ(top->childCount(), 1);
  t->itemClicked(top->child(0), 0);  // what the tree emits on a click
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{task}));
  GMERASEWIDGET(task);
  view->sync();
  EXPECT_EQ(top->childCount(), 0);
}

}  // namespace

#include <QTextBrowser>

#include <filesystem>
#include <fstream>

#include "kit/system/files.h"

namespace {

// A report file that cannot be read says so in the window, with its host name;
// the next one that can be read replaces the message.
TEST_F(Screen, ARichTextFileThatCannotBeReadShowsAMessage) {
  const std::int32_t viewer = GMCREATETEXTENTRY(panel, 250, 10, 240, 200, "", 32768, text_display_only, {}, 1, 1);
  view->sync();
  auto* browser = qt<QTextBrowser>(viewer);
  ASSERT_NE(browser, nullptr);
  GMGETTEXTFROMFILE(viewer, "c:\\ProgramData\\Kolvane\\fehlt.rtf");
  view->sync();
  // Named as the host names it.
  EXPECT_EQ(text_of(browser->toPlainText()),
            "Die Datei \u201E" + (kit::shared_data_folder() / "fehlt.rtf").string() + "\u201C kann nicht gelesen werden.");
  std::ofstream(kit::shared_data_folder() / "da.rtf", std::ios::binary) << "{\\rtf1 Bericht\\par}";
  GMGETTEXTFROMFILE(viewer, "c:\\ProgramData\\Kolvane\\da.rtf");
  view->sync();
  EXPECT_EQ(text_of(browser->toPlainText()).rfind("Bericht", 0), 0u) << text_of(browser->toPlainText());
  EXPECT_EQ(text_of(browser->toPlainText()).find("gelesen"), std::string::npos);
}

}  // namespace

namespace {

// An image name finds its drawing in the data folder in any case; a few
// names share another's drawing; a name that is no plain file name, or that
// the kit has no drawing of, finds none.
TEST(ImageFile, NamesFindTheirDrawingInTheDataFolder) {
  const std::filesystem::path icons = kit::program_folder() / "icons";
  const struct {
    const char* image;
    const char* file;  // empty: none
  } cases[] = {
      {"save", "save.svg"},         {"SAVE", "save.svg"},         {"E_Es2", "e_es2.svg"},
      {"E_Es", "e_es2.svg"},        {"MBIG1069", "msml1069.svg"}, {"MSML1069", "msml1069.svg"},
      {"mstd1001", "mstd1001.svg"}, {"vaxo", "aqvd.svg"},        {"", ""},
      {"nonesuch", ""},             {"../icons/save", ""},       {"save.svg", ""},
  };
  for (const auto& c : cases) {
    const std::filesystem::path found = kit::qt::image_file(c.image);
    if (*c.file == 0) {
      EXPECT_TRUE(found.empty()) << c.image;
    } else {
      EXPECT_EQ(found, icons / c.file) << c.image;
    }
  }
}

}  // namespace

#include "kit/qt/rtf_plain_text.h"

namespace {

TEST(RtfPlainText, KeepsTheWordsAndLeavesOutTablesAndControlWords) {
  const struct {
    const char* rtf;
    const char* plain;
  } cases[] = {
      {"keine RTF {\\b}", "keine RTF {\\b}"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil MS Sans Serif;}}{\\colortbl ;\\red0\\green0\\blue0;}"
       "\\f0\\fs16 Setzung der \\b Fl\\'e4che\\b0\\par zweite\\tab Zeile \\{x\\}}",
       "Setzung der Fl\xC3\xA4" "che\nzweite\tZeile {x}"},
      {"{\\rtf1{\\*\\generator Writer;}Text}", "Text"},
      {"{\\rtf1|\\pard Text|\\par|}", "Text\n"},  // lines joined as the kit joins them
      {"{\\rtf1 offen {\\b fett", "offen fett"},  // damaged: what is there
  };
  for (const auto& c : cases) EXPECT_EQ(kit::qt::rtf_plain_text(c.rtf), c.plain) << c.rtf;
}

}  // namespace

#include <QTableWidget>

namespace {

TEST_F(Screen, TablesTakeTypingAndCarryTheirChoiceWidgetsInCells) {
  const std::int32_t table = GMCREATEVALUEARRAY(panel, 220, 10, 260, 120, 2, 3, 30, 20, "z|Art", "*");
  GMDEFINECHANGECALLBACK(table, table + change_id_offset);
  const std::int32_t choice = GMCREATECOMBOBOX(table, 0, 0, 100, 80);
  GMSETLISTENTRY(choice, list_append, 0, "ja");
  GMSETLISTENTRY(choice, list_append, 0, "nein");
  CellAttribs a;
  GMENQCELLATTRIBS(table, 2, 2, a);
  a.cell_widget = choice;
  GMSETCELLATTRIBS(table, 2, 2, a);
  GMSETCELLSETTING(table, 1, 1, 2.0);
  view->sync();
  auto* t = qobject_cast<QTableWidget*>(view->qt_widget(table));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(text_of(t->item(0, 0)->text()), "2.000");

  t->item(1, 0)->setText("4.5");  // as the cell editor commits it
  EXPECT_DOUBLE_EQ(gui::cell_value(table, 1, 2), 4.5);
  auto* c = qt<QComboBox>(choice);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisibleTo(t));
  c->activated(1);
  EXPECT_EQ(gui::find_widget(choice)->chosen, 2);
  // The choice changes its cell.
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{table + change_id_offset, choice, table + change_id_offset}));
  EXPECT_EQ(gui::action_state().row, 2);
  EXPECT_EQ(gui::action_state().column, 2);

  // Out of its cell, the choice is no longer shown; into another, it moves.
  a.cell_widget = 0;
  GMSETCELLATTRIBS(table, 2, 2, a);
  view->sync();
  EXPECT_FALSE(c->isVisibleTo(t));
  a.cell_widget = choice;
  GMSETCELLATTRIBS(table, 2, 3, a);
  view->sync();
  EXPECT_TRUE(c->isVisibleTo(t));
  EXPECT_EQ(t->cellWidget(2, 1)->findChild<QComboBox*>(), c);
}

}  // namespace

#include "kit/qt/view_scale.h"

namespace {

// On a screen of more dots per inch the model's pixels are scaled; the model
// keeps its own, also for a size the user gives the window.
TEST_F(Screen, SizesAreScaledOnTheScreenAndKeptInModelPixels) {
  kit::qt::set_view_scale(1.5);
  GMSETWIDGETPROP(button, 10, 160, 120, 24);
  GMSETWIDGETPROP(master, 10, 10, 600, 400);
  view->sync();
  EXPECT_EQ(view->qt_widget(button)->geometry(), QRect(15, 240, 180, 36));
  EXPECT_EQ(view->master_window()->size(), QSize(900, 600));
  EXPECT_TRUE(gui::pending_callbacks().empty());

  view->master_window()->resize(1200, 750);  // the user drags the window larger
  const gui::Widget* w = gui::find_widget(master);
  EXPECT_EQ(w->width, 800);
  EXPECT_EQ(w->height, 500);
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{master}));
  EXPECT_EQ(gui::action_state().value, 1);
}

}  // namespace

namespace {

std::vector<std::int32_t> geometry_of(std::int32_t handle) {
  const gui::Widget* w = gui::find_widget(handle);
  return {w->x, w->y, w->width, w->height, w->window_state};
}

// Where the program puts its window, and whether it is maximised, stays the
// program's: the platform's answer (a position it chose) neither changes
// the model nor reaches the program as a resize. A maximised window is as
// large as the room the platform gives it, the screen less its frame, and
// the program lays it out for that room; back to normal it has the
// program's geometry again.
TEST_F(Screen, TheWindowKeepsTheGeometryTheProgramGaveIt) {
  QMainWindow* mw = view->master_window();
  const auto settle = [this] {
    view->sync();
    QApplication::processEvents();
  };
  GMSETWIDGETPROP(master, 120, 130, 600, 400);
  settle();
  EXPECT_EQ(mw->geometry().size(), QSize(600, 400));
  EXPECT_EQ(mw->pos(), QPoint(120, 130));

  GMSETWIDGETPROP(master, WidgetProp::window_state, prop_state_maximised);
  settle();
  EXPECT_TRUE(mw->isMaximized());
  // Maximised, the model's window fills the screen the view is on, less
  // the window's frame.
  const QSize screen = mw->screen()->availableGeometry().size();
  EXPECT_EQ(mw->frameGeometry().size(), screen);
  const QSize room = mw->size();
  EXPECT_EQ(geometry_of(master), (std::vector<std::int32_t>{0, 0, kit::qt::to_model(room.width()),
                                                            kit::qt::to_model(room.height()), info_state_maximised}));
  if (room != screen) {
    EXPECT_FALSE(gui::pending_callbacks().empty());  // the program lays it out for that room
    gui::drop_pending_callbacks();
  }

  GMSETWIDGETPROP(master, WidgetProp::window_state, prop_state_normal);
  GMSETWIDGETPROP(master, 30, 40, 500, 300);
  settle();
  EXPECT_FALSE(mw->isMaximized());
  EXPECT_EQ(mw->pos(), QPoint(30, 40));
  EXPECT_EQ(mw->geometry().size(), QSize(500, 300));
  EXPECT_EQ(geometry_of(master), (std::vector<std::int32_t>{30, 40, 500, 300, info_state_normal}));
  EXPECT_TRUE(gui::pending_callbacks().empty());

  mw->move(60, 70);  // the user moves it: the model knows, the program is not called
  EXPECT_EQ(geometry_of(master), (std::vector<std::int32_t>{60, 70, 500, 300, info_state_normal}));
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

// A window brought to the front gives the focus to its first widget, or
// back to the one that had it: the user entered none, so no select callback
// is queued. A click into an entry is the user's, also one that comes before
// its window is in front.
TEST_F(Screen, AWindowShownOrHiddenByTheProgramQueuesNoFocus) {
  const std::int32_t dialog = GMCREATECOMPLEXDIALOGUEBOX(master, 50, 50, 200, 100, "Abstand");
  const std::int32_t inner = GMCREATEPANEL(dialog, 0, 0, 200, 100, panel_plain);
  const std::int32_t first = GMCREATEVALUEENTRY_REAL(inner, 10, 10, 80, 22, 0.0, 10, 2, 0.0, 0.0);
  const std::int32_t second = GMCREATEVALUEENTRY_REAL(inner, 10, 40, 80, 22, 0.0, 10, 2, 0.0, 0.0);
  for (std::int32_t e : {first, second}) GMDEFINESELECTCALLBACK(e, e + select_id_offset);
  QTest::mouseClick(qt<QLineEdit>(value), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{value + select_id_offset}));
  GMDRAWWINDOW(dialog);
  QApplication::processEvents();
  EXPECT_TRUE(gui::pending_callbacks().empty());
  QTest::mouseClick(qt<QLineEdit>(second), Qt::LeftButton);
  EXPECT_EQ(take_all(), (std::vector<std::int32_t>{second + select_id_offset}));
  GMREMOVEWINDOW(dialog);
  view->sync();
  view->master_window()->activateWindow();  // back to the entry it had
  QApplication::processEvents();
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

}  // namespace
