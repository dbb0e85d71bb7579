// The on-screen table against the GUI model it mirrors.
#include "kit/qt/table_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/qt/application.h"
#include "kit/qt/view_scale.h"

namespace gui = kit::gui;

namespace {

// Notes the keys pressed with Ctrl that reach the window around the table.
class CtrlKeys : public QObject {
 public:
  std::vector<int> keys;
  // Only watches: the base class returns false, so the event still goes on to the window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Ctrl going down is a key press of its own and is not noted.
      if (key->key() != Qt::Key_Control && (key->modifiers() & Qt::ControlModifier))
        keys.push_back(key->key());
    }
    return QObject::eventFilter(watched, event);
  }
};

// One value array of 2 columns and 3 rows in the model, with a TableView on it. The constructor
// does not sync the view, so each test first sets up the model and then calls sync(). Model cells
// are given as column, row from 1, Qt items as row, column from 0.
class TableViewTest : public ::testing::Test {
 protected:
  TableViewTest() {
    // Qt needs its application object before the first QWidget is made.
    kit::qt::ensure_application();
    GMINITIALIZEMENU();
    master = GMCREATEMASTERWINDOW(66, 138, 885, 435, "Kolvane");
    panel = GMCREATEPANEL(master, 0, 0, 885, 435, panel_plain);
    GMMANAGE();
    // Column titles in Windows-1252: "Höhe".
    table = GMCREATEVALUEARRAY(panel, 10, 10, 300, 200, 2, 3, 40, 25, "H\xF6he|B", "*");
    // Both identifiers are offsets from the table's handle, so a queued callback can be told apart
    // by its number.
    change_id = table + change_id_offset;
    select_id = table + select_id_offset;
    GMDEFINECHANGECALLBACK(table, change_id);
    GMDEFINESELECTCALLBACK(table, select_id);
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    view = new kit::qt::TableView(table, window.get());
    view->setGeometry(0, 0, 400, 300);
  }
  // The scale is shared by the whole process, so a test that changes it must not pass it on to the
  // next one.
  ~TableViewTest() override { kit::qt::set_view_scale(1.0); }

  // Reads the cell's attributes, lets the caller change some and writes the whole set back, so the
  // fields not touched keep their values.
  template <typename F>
  void change_attribs(std::int32_t column, std::int32_t row, F change) {
    CellAttribs a;
    GMENQCELLATTRIBS(table, column, row, a);
    change(a);
    GMSETCELLATTRIBS(table, column, row, a);
  }
  // Takes Qt's row and column from 0; the point is in viewport coordinates, so mouse events must
  // be sent to the viewport and not to the view.
  QPoint centre(int row, int column) const {
    return view->visualItemRect(view->item(row, column)).center();
  }
  // The model's marked block: first column and row, columns and rows.
  std::vector<std::int32_t> model_block() const {
    const gui::Table& t = gui::find_widget(table)->table;
    return {t.selection_column, t.selection_row, t.selection_columns, t.selection_rows};
  }
  // Unites the selected ranges into one rectangle of columns and rows counted from 0; without a
  // selection it stays a null rectangle. The model's block {1, 2, 2, 2} corresponds to QRect(0, 1,
  // 2, 2).
  QRect qt_block() const {
    QRect r;
    for (const QTableWidgetSelectionRange& s : view->selectedRanges())
      r |= QRect(s.leftColumn(), s.topRow(), s.columnCount(), s.rowCount());
    return r;
  }

  std::int32_t master = 0;
  std::int32_t panel = 0;
  std::int32_t table = 0;
  std::int32_t change_id = 0;
  std::int32_t select_id = 0;
  std::unique_ptr<QWidget> window;
  // Owned by window as its Qt parent, so the pointer is dead once window is reset.
  kit::qt::TableView* view = nullptr;
};

}  // namespace

TEST_F(TableViewTest, SyncShowsTitlesTextsLooksAndLocksOfTheModel) {
  // Row 0 addresses the column as a whole: cell 1,1 is expected below with this one decimal.
  change_attribs(1, 0, [](CellAttribs& a) {
    a.decimals = 1;
    a.width = 70;
  });
  change_attribs(2, 2, [](CellAttribs& a) {
    a.edit_mode = 1;
    a.background_colour = 0xEEEEEE;
  });
  const std::int32_t combo = GMCREATECOMBOBOX(panel, 0, 0, 50, 100);
  change_attribs(2, 3, [&](CellAttribs& a) { a.cell_widget = combo; });
  // 1.25 is exact in binary, so this tie at one decimal shows how the view rounds: to "1.3", not
  // to the even "1.2".
  GMSETCELLSETTING(table, 1, 1, 1.25);
  GMSETCELLSETTING(table, 2, 1, 4.5);
  GMSETCELLSETTING(table, 1, 2, "Kies \xFC");
  GMSETACTIVECELL(table, 2, 3);
  // Set before sync(), which is expected to lay out the columns, rows and headers at this scale.
  kit::qt::set_view_scale(1.5);
  view->sync();
  window->show();

  ASSERT_EQ(view->columnCount(), 2);
  ASSERT_EQ(view->rowCount(), 3);
  EXPECT_EQ(view->horizontalHeaderItem(0)->text(), QStringLiteral("H\u00F6he"));
  EXPECT_EQ(view->horizontalHeaderItem(1)->text(), "B");
  // The row title "*" given in the fixture stands for running numbers from 1.
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(view->verticalHeaderItem(r)->text(), QString::number(r + 1));

  const Qt::Alignment number = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment text = Qt::AlignLeft | Qt::AlignVCenter;
  struct Shown {
    int column, row;
    QString text;
    Qt::Alignment alignment;
    QColor background;
    bool editable;
  } const cases[] = {
      {1, 1, "1.3", number, Qt::white, true},            // at the column's 1 decimal
      {2, 1, "4.500", number, Qt::white, true},          // the default decimals
      {1, 2, QStringLiteral("Kies \u00FC"), text, Qt::white, true},     // UTF-8 from the model
      {2, 2, "", text, QColor(0xEE, 0xEE, 0xEE), false},  // locked, grey
      {2, 3, "", text, Qt::white, false},                // covered by its combo box
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row);
    // From the model's column, row to Qt's row, column: cell 2,3 is item(2, 1).
    const QTableWidgetItem* item = view->item(c.row - 1, c.column - 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), c.text);
    EXPECT_EQ(item->data(Qt::TextAlignmentRole).value<Qt::Alignment>(), c.alignment);
    EXPECT_EQ(item->background().color(), c.background);
    EXPECT_EQ(bool(item->flags() & Qt::ItemIsEditable), c.editable);
  }

  // Model pixels at the screen's scale.
  const gui::Table& t = gui::find_widget(table)->table;
  // The 70 model pixels set above times 1.5.
  EXPECT_EQ(view->columnWidth(0), 105);
  // The model's widths and heights are indexed by its own column and row numbers, so Qt's column 1
  // goes with index 2.
  EXPECT_EQ(view->columnWidth(1), kit::qt::to_screen(t.column_widths[2]));
  EXPECT_EQ(view->rowHeight(0), kit::qt::to_screen(t.row_heights[1]));
  // The title column's 40 model pixels times 1.5.
  EXPECT_EQ(view->verticalHeader()->width(), 60);
  EXPECT_EQ(view->horizontalHeader()->height(), kit::qt::to_screen(25));

  EXPECT_EQ(view->currentRow(), 2);
  EXPECT_EQ(view->currentColumn(), 1);
  // Active cell 2,3 as a block of one cell, counted from 0.
  EXPECT_EQ(qt_block(), QRect(1, 2, 1, 1));
  // Filling items and moving the selection makes Qt emit the same signals as a user's action;
  // sync() must not pass them on as callbacks.
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

TEST_F(TableViewTest, LaterSyncsFollowTheModelOnTheSameItems) {
  GMSETCELLSETTING(table, 1, 1, 2.0);
  change_attribs(2, 2, [](CellAttribs& a) { a.edit_mode = 1; });
  view->sync();
  // Kept to show that a later sync updates the item in place and does not replace it.
  const QTableWidgetItem* first = view->item(0, 0);

  GMSETCELLSETTING(table, 1, 1, 7.5);
  change_attribs(2, 2, [](CellAttribs& a) {
    a.edit_mode = 0;
    a.background_colour = 0xFF0000;
  });
  gui::select_cells(table, 1, 2, 2, 2);
  // Empties the queue after the selection, so that the check at the end speaks for the two syncs
  // alone.
  GMFLUSHCALLBACKQUEUE();
  view->sync();
  // A second sync with nothing changed in between must leave items, block and queue as they are.
  view->sync();

  EXPECT_EQ(view->item(0, 0), first);
  EXPECT_EQ(view->item(0, 0)->text(), "7.500");
  EXPECT_TRUE(view->item(1, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(view->item(1, 1)->background().color(), QColor(255, 0, 0));
  EXPECT_EQ(qt_block(), QRect(0, 1, 2, 2));
  EXPECT_EQ(view->currentRow(), 1);
  EXPECT_EQ(view->currentColumn(), 0);
  EXPECT_TRUE(gui::pending_callbacks().empty());

  // A table without titles shows no headers.
  const std::int32_t bare = GMCREATETEXTARRAY(panel, 0, 0, 100, 100, 1, 2, 0, 0, "", "");
  // A local object with a Qt parent: it is destroyed before the fixture's window and takes itself
  // off the parent's list, so it is not deleted twice.
  kit::qt::TableView plain(bare, window.get());
  plain.sync();
  EXPECT_TRUE(plain.horizontalHeader()->isHidden());
  EXPECT_TRUE(plain.verticalHeader()->isHidden());
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

TEST_F(TableViewTest, TypingInTheEditorReachesTheModel) {
  change_attribs(1, 1, [](CellAttribs& a) { a.decimals = 0; });
  GMSETCELLSETTING(table, 1, 1, 3.0);
  // Typing goes to the current cell, so the editor opens in the cell that holds the number.
  GMSETACTIVECELL(table, 1, 1);
  view->sync();
  window->show();

  // Plain typing opens the editor with the key typed.
  QTest::keyClick(view, Qt::Key_7);
  auto* editor = view->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // The editor already holds the 7 that opened it, so the text becomes "7.9".
  QTest::keyClicks(editor, ".9");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor commits once its key is done

  EXPECT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{change_id});
  EXPECT_EQ(gui::find_widget(table)->table.cells[0].value, 7.9);  // held as typed
  EXPECT_EQ(gui::cell_value(table, 1, 1), 7.9);
  EXPECT_EQ(view->item(0, 0)->text(), "8");  // shown at the cell's decimals

  // Confirming the text shown changes nothing.
  GMFLUSHCALLBACKQUEUE();
  // The cell shows "8" while the model holds 7.9. Return on the unchanged text must not write the
  // rounded number back.
  view->editItem(view->item(0, 0));
  editor = view->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(gui::pending_callbacks().empty());

  // Umlauts arrive in UTF-8.
  view->item(1, 1)->setText(QStringLiteral("Gr\u00FCn"));
  EXPECT_EQ(gui::cell_text(table, 2, 2), "Gr\xC3\xBCn");
  EXPECT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{change_id});
}

TEST_F(TableViewTest, RefusedTypingBringsTheModelsTextBack) {
  GMSETCELLSETTING(table, 1, 1, 1.5);
  GMSETCELLSETTING(table, 2, 2, "fest");
  // Edit mode 1 locks the cell, though its text can still be set through the item as below.
  change_attribs(2, 2, [](CellAttribs& a) { a.edit_mode = 1; });
  view->sync();

  // As an editor's commit would set them.
  view->item(1, 1)->setText("neu");
  // The view puts the model's text back into the item itself, with no sync() in between.
  EXPECT_EQ(view->item(1, 1)->text(), "fest");
  EXPECT_EQ(gui::cell_text(table, 2, 2), "fest");

  // Greying the table refuses input in cells that are not locked themselves, such as cell 1,1.
  GMSETWIDGETSTATUS(table, status_greyed);
  view->sync();
  view->item(0, 0)->setText("9");
  EXPECT_EQ(view->item(0, 0)->text(), "1.500");
  EXPECT_EQ(gui::cell_value(table, 1, 1), 1.5);
  // Neither the refused texts nor putting the old ones back may count as a change.
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

TEST_F(TableViewTest, MouseAndKeysMoveTheModelsCurrentCellAndBlock) {
  view->sync();
  window->show();
  QWidget* cells = view->viewport();

  QTest::mouseClick(cells, Qt::LeftButton, {}, centre(1, 1));
  EXPECT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{select_id});
  // Item 1,1 is the model's column 2, row 2, a block of one cell.
  EXPECT_EQ(model_block(), (std::vector<std::int32_t>{2, 2, 1, 1}));

  // Dragging reports the block once, when the button comes up.
  GMFLUSHCALLBACKQUEUE();
  QTest::mousePress(cells, Qt::LeftButton, {}, centre(0, 0));
  QTest::mouseMove(cells, centre(1, 0));
  QTest::mouseMove(cells, centre(1, 1));
  QTest::mouseMove(cells, centre(2, 1));
  EXPECT_TRUE(gui::pending_callbacks().empty());
  QTest::mouseRelease(cells, Qt::LeftButton, {}, centre(2, 1));
  EXPECT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{select_id});
  // From item 0,0 to item 2,1: starting at column 1, row 1, two columns wide and three rows high.
  EXPECT_EQ(model_block(), (std::vector<std::int32_t>{1, 1, 2, 3}));

  // The model's answer leaves the block as the user marked it.
  GMFLUSHCALLBACKQUEUE();
  view->sync();
  EXPECT_EQ(qt_block(), QRect(0, 0, 2, 3));
  EXPECT_EQ(view->currentRow(), 2);  // the user's end of the block
  EXPECT_EQ(view->currentColumn(), 1);
  EXPECT_TRUE(gui::pending_callbacks().empty());

  GMSETACTIVECELL(table, 1, 1);
  view->sync();
  QTest::keyClick(view, Qt::Key_Down);
  // Only the key press is reported; the active cell set by the program just before queued nothing.
  EXPECT_EQ(gui::pending_callbacks(), std::vector<std::int32_t>{select_id});
  EXPECT_EQ(model_block(), (std::vector<std::int32_t>{1, 2, 1, 1}));
  QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
  // Shift extends the block from cell 1,2 by one column and leaves its start where it was.
  EXPECT_EQ(model_block(), (std::vector<std::int32_t>{1, 2, 2, 1}));
  // The queue was not emptied after the Down key, so both reports are in it.
  EXPECT_EQ(gui::pending_callbacks(), (std::vector<std::int32_t>{select_id, select_id}));
}

TEST_F(TableViewTest, CtrlKeysGoToTheWindowWithoutEditingOrCopying) {
  GMSETCELLSETTING(table, 1, 1, 2.5);
  GMSETACTIVECELL(table, 1, 1);
  view->sync();
  window->show();
  CtrlKeys seen;
  // Key events the table ignores go on to its parent widget, where this filter sees them.
  window->installEventFilter(&seen);
  // A known text in the clipboard: a copy by Ctrl+C would replace it, and a paste by Ctrl+V would
  // bring it into the cell.
  QApplication::clipboard()->setText("vorher");

  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(seen.keys, (std::vector<int>{Qt::Key_C, Qt::Key_V}));
  EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
  EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(view->item(0, 0)->text(), "2.500");
  EXPECT_TRUE(gui::pending_callbacks().empty());
}

TEST_F(TableViewTest, CellWidgetsStayTheCallers) {
  view->sync();
  window->show();
  auto* owned = new QComboBox;
  // Turns null when the combo box is deleted, so the checks below can tell whether the table
  // destroyed it.
  QPointer<QComboBox> combo = owned;
  // Objects given to deleteLater() live until this event is delivered; sending it now brings out a
  // deletion that would otherwise come after the checks.
  const auto gone = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

  view->place_cell_widget(1, 1, combo);
  ASSERT_NE(view->cellWidget(0, 0), nullptr);
  // isAncestorOf() is false for the widget itself, so the cell holds a widget of the table's own
  // with the combo box inside.
  EXPECT_TRUE(view->cellWidget(0, 0)->isAncestorOf(combo));
  EXPECT_TRUE(combo->isVisible());

  view->place_cell_widget(2, 3, combo);  // moves there
  gone();
  ASSERT_TRUE(combo);
  // A combo box has one place only: putting it into cell 2,3 also clears cell 1,1.
  EXPECT_EQ(view->cellWidget(0, 0), nullptr);
  ASSERT_NE(view->cellWidget(2, 1), nullptr);
  EXPECT_TRUE(view->cellWidget(2, 1)->isAncestorOf(combo));

  // A null widget empties the cell; the combo box is hidden but lives on.
  view->place_cell_widget(2, 3, nullptr);
  gone();
  ASSERT_TRUE(combo);
  EXPECT_EQ(view->cellWidget(2, 1), nullptr);
  EXPECT_FALSE(combo->isVisible());

  // Also a table that goes takes no widget with it.
  view->place_cell_widget(1, 2, combo);
  // Deletes the view along with its window, so view must not be used from here on.
  window.reset();
  gone();
  ASSERT_TRUE(combo);
  // Qt deletes children with their parent, so the combo box survives only because it was detached
  // first.
  EXPECT_EQ(combo->parent(), nullptr);
  EXPECT_TRUE(gui::pending_callbacks().empty());
  // With no parent left, nothing else deletes it.
  delete owned;
}
