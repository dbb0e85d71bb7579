/*
 * Keeps an on-screen table and a table of the GUI model in step, in both directions. sync() pulls
 * the model's state into items, headers and selection, while edits, key presses and mouse gestures
 * travel back through cell_edited() and report_position(). Three flags, syncing_, keying_ and
 * mouse_marking_, hold back reports that would echo the model's own changes or come before a
 * gesture is complete. The model counts columns and rows from 1 and Qt from 0, so indexes shift by
 * one at each crossing. Widgets placed in cells belong to the caller and are tracked in placed_.
 */
#include "kit/qt/table_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <string>

#include "kit/gui/model.h"
#include "kit/gui/store.h"
#include "kit/qt/text_fit.h"

namespace kit::qt {

namespace gui = kit::gui;

namespace {

// Sets a flag for the lifetime of the guard.
class FlagGuard {
 public:
  // The earlier value is put back rather than false, so guards on the same flag can nest.
  explicit FlagGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = before_; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
  bool before_;
};

// Gives null when the handle finds no widget or one of another kind; callers then leave the table
// as it is.
const gui::Widget* table_widget(std::int32_t handle) {
  const gui::Widget* w = gui::find_widget(handle);
  if (w && (w->kind == WidgetKind::value_array || w->kind == WidgetKind::text_array)) return w;
  return nullptr;
}

// Keys that move the current cell also with Ctrl held (Ctrl+Home and the like).
bool moves_cursor(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

TableView::TableView(std::int32_t handle, QWidget* parent) : QTableWidget(parent), handle_(handle) {
  // The model knows one marked block and no whole-table selection.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setCornerButtonEnabled(false);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Sizes and titles are the model's: the user neither drags nor clicks them.
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(0);
  }
  // Qt emits itemChanged for changes made by code as well as by typing, which is why cell_edited()
  // checks syncing_ first.
  connect(this, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { cell_edited(item); });
  connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
    // A key press or a mouse gesture reports once it is complete.
    if (syncing_ || keying_ || mouse_marking_) return;
    report_position();
  });
}

TableView::~TableView() {
  // The focus leaving a widget taken out must not reach the model.
  blockSignals(true);
  syncing_ = true;
  // A widget left inside its container would be deleted along with this table, so each one still
  // alive is detached first. The QPointer is null for a widget its owner has already destroyed.
  for (auto& [cell, placed] : placed_)
    if (QWidget* w = placed.widget) {
      w->hide();
      w->setParent(nullptr);
    }
}

// The order matters: placed widgets are rescued before the table shrinks, the size is set before
// items and headers are filled, and the columns are fitted after the cells because their texts
// decide the widths.
void TableView::sync() {
  const gui::Widget* w = table_widget(handle_);
  if (!w) return;
  const gui::Table& t = w->table;
  const QSignalBlocker blocker(this);
  const FlagGuard guard(syncing_);

  // Qt deletes the cell widgets of columns and rows it drops.
  for (auto it = placed_.begin(); it != placed_.end();) {
    // Taken before take_out(), which erases the entry and so invalidates its iterator.
    const auto next = std::next(it);
    // Keys count from 0, so with 3 rows the keys 0 to 2 stay and row 3 is taken out.
    if (it->first.first >= t.rows || it->first.second >= t.columns) take_out(it);
    it = next;
  }
  if (columnCount() != t.columns) setColumnCount(t.columns);
  if (rowCount() != t.rows) setRowCount(t.rows);

  sync_headers(t);
  for (std::int32_t r = 1; r <= t.rows; ++r)
    for (std::int32_t c = 1; c <= t.columns; ++c) sync_cell(t, c, r);
  fit_columns(t);
  sync_current(t);
}

// Titles are read at the model's own index, starting at 1, and a title beyond the end of the list
// counts as empty. An empty title still gets a header item, since Qt shows the section's number
// where there is none.
void TableView::sync_headers(const gui::Table& t) {
  const auto title = [](const std::vector<std::string>& titles, std::int32_t i) {
    return i < static_cast<std::int32_t>(titles.size())
               ? QString::fromStdString(titles[static_cast<std::size_t>(i)])
               : QString();
  };
  for (std::int32_t c = 1; c <= t.columns; ++c) {
    const QString text = title(t.column_titles, c);
    if (QTableWidgetItem* h = horizontalHeaderItem(c - 1))
      if (h->text() != text) h->setText(text);
    if (!horizontalHeaderItem(c - 1)) setHorizontalHeaderItem(c - 1, new QTableWidgetItem(text));
  }
  for (std::int32_t r = 1; r <= t.rows; ++r) {
    const QString text = title(t.row_titles, r);
    if (QTableWidgetItem* h = verticalHeaderItem(r - 1))
      if (h->text() != text) h->setText(text);
    if (!verticalHeaderItem(r - 1)) setVerticalHeaderItem(r - 1, new QTableWidgetItem(text));
    // The heights are indexed by the model's row number, so the list must hold at least t.rows + 1
    // entries.
    const int height = to_screen(t.row_heights[static_cast<std::size_t>(r)], fit_.down);
    if (rowHeight(r - 1) != height) setRowHeight(r - 1, height);
  }
  // A title size of 0 means the table has no such titles.
  horizontalHeader()->setVisible(t.title_row_height > 0);
  if (t.title_row_height > 0) horizontalHeader()->setFixedHeight(to_screen(t.title_row_height, fit_.down));
  verticalHeader()->setVisible(t.title_column_width > 0);
}

// Takes the largest of the scaled model width, the title's size hint, the room of each text and
// the size hint of a placed widget. If the model's width comes to 40 screen pixels and the widest
// text needs 55, the column gets 55.
void TableView::fit_columns(const gui::Table& t) {
  for (std::int32_t c = 1; c <= t.columns; ++c) {
    const std::int32_t model = t.column_widths[static_cast<std::size_t>(c)];
    int width = to_screen(model, fit_.across);
    // A column the program gave no width stays closed.
    if (model > 0) {
      if (t.title_row_height > 0) width = std::max(width, horizontalHeader()->sectionSizeHint(c - 1));
      for (std::int32_t r = 1; r <= t.rows; ++r) {
        if (const QTableWidgetItem* it = item(r - 1, c - 1)) width = std::max(width, cell_room(font(), it->text()));
        if (const auto placed = placed_.find({r - 1, c - 1}); placed != placed_.end() && placed->second.widget)
          width = std::max(width, placed->second.widget->sizeHint().width());
      }
    }
    if (columnWidth(c - 1) != width) setColumnWidth(c - 1, width);
  }
  if (t.title_column_width <= 0) return;
  int width = to_screen(t.title_column_width, fit_.across);
  const QFontMetrics fm = verticalHeader()->fontMetrics();
  // The header's margin on both sides of the text, with two pixels to spare.
  const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader()) + 2;
  for (std::int32_t r = 1; r <= t.rows; ++r)
    if (const QTableWidgetItem* h = verticalHeaderItem(r - 1))
      width = std::max(width, fm.horizontalAdvance(h->text()) + margin);
  if (verticalHeader()->width() != width) verticalHeader()->setFixedWidth(width);
}

// Creates the item on first use and then writes a property only where it differs from the model.
// It relies on its callers to hold syncing_, since otherwise the changes would come back as user
// edits through cell_edited().
void TableView::sync_cell(const gui::Table& t, std::int32_t column, std::int32_t row) {
  const gui::Cell& cell = t.cells[t.cell_index(column, row)];
  QTableWidgetItem* item = this->item(row - 1, column - 1);
  if (!item) {
    item = new QTableWidgetItem;
    setItem(row - 1, column - 1, item);
  }
  const QString text = QString::fromStdString(gui::cell_text(handle_, column, row));
  if (item->text() != text) item->setText(text);

  double number = 0.0;
  const Qt::Alignment alignment =
      (gui::detail::cell_number(cell, number) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  if (item->data(Qt::TextAlignmentRole).value<Qt::Alignment>() != alignment)
    item->setTextAlignment(alignment);

  // The mask keeps the three colour bytes and drops the top one: 0x01FF8000 becomes 0xFF8000, red
  // 255, green 128, blue 0.
  const QColor colour(QRgb(static_cast<std::uint32_t>(cell.attribs.background_colour) & 0xFFFFFFu));
  const QBrush background = item->background();
  if (background.style() != Qt::SolidPattern || background.color() != colour)
    item->setBackground(colour);

  // A cell covered by its choice widget takes no typing, as in the model.
  const bool editable = cell.attribs.edit_mode == 0 && !gui::find_widget(cell.attribs.cell_widget);
  // A locked cell loses just the editable flag; it can still be selected and become the current
  // cell.
  const Qt::ItemFlags flags =
      Qt::ItemIsSelectable | Qt::ItemIsEnabled | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
  if (item->flags() != flags) item->setFlags(flags);
}

// Works out the block the model wants, then sets the current cell and the selection separately. A
// selection at column 2, row 3, two columns wide and four rows high becomes {1, 2, 2, 4}. Without
// a selection the current cell alone is the block, and without either the block stays empty.
void TableView::sync_current(const gui::Table& t) {
  Block wanted;
  if (t.selection_columns > 0 && t.selection_rows > 0)
    wanted = {t.selection_column - 1, t.selection_row - 1, t.selection_columns, t.selection_rows};
  else if (t.current_column > 0 && t.current_row > 0)
    wanted = {t.current_column - 1, t.current_row - 1, 1, 1};

  const QModelIndex current = currentIndex();
  if (t.current_column > 0 && t.current_row > 0) {
    // The model puts the current cell of a block at its top left corner; the
    // user's end of the block stays current, so that Shift and the arrow
    // keys go on from there.
    const bool inside_block =
        wanted.columns * wanted.rows > 1 && current.isValid() &&
        current.column() >= wanted.column && current.column() < wanted.column + wanted.columns &&
        current.row() >= wanted.row && current.row() < wanted.row + wanted.rows;
    // NoUpdate below moves the current cell without touching the selection, which is compared and
    // set further down.
    const QModelIndex target = model()->index(t.current_row - 1, t.current_column - 1);
    if (!inside_block && current != target)
      selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
  } else if (current.isValid()) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }

  // A selection that already matches is left alone. An empty one matches an empty block, as 0
  // cells equal 0 * 0.
  bool exact = false;
  if (marked_block(&exact) == wanted && exact) return;
  if (wanted.columns == 0) {
    selectionModel()->clearSelection();
    return;
  }
  const QItemSelection block(
      model()->index(wanted.row, wanted.column),
      model()->index(wanted.row + wanted.rows - 1, wanted.column + wanted.columns - 1));
  selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

// Returns the rectangle around all selected ranges and compares its area with the cells they hold.
// Two cells in one row and one in the next span 2 * 2 = 4 but count 3, so exact becomes false.
TableView::Block TableView::marked_block(bool* exact) const {
  const QItemSelection selection = selectionModel()->selection();
  Block b;
  // A right edge of -1 means that no valid range has been seen yet.
  int left = 0, top = 0, right = -1, bottom = -1, cells = 0;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid()) continue;
    if (right < 0) {
      left = range.left();
      top = range.top();
      right = range.right();
      bottom = range.bottom();
    } else {
      left = std::min(left, range.left());
      top = std::min(top, range.top());
      right = std::max(right, range.right());
      bottom = std::max(bottom, range.bottom());
    }
    cells += range.width() * range.height();
  }
  if (right >= 0) b = {left, top, right - left + 1, bottom - top + 1};
  if (exact) *exact = cells == b.columns * b.rows;
  return b;
}

// More than one marked cell is reported as a block, otherwise the current cell is. The block {1,
// 2, 2, 4} goes out as column 2, row 3 with its size unchanged.
void TableView::report_position() {
  const Block b = marked_block();
  if (b.columns * b.rows > 1) {
    gui::select_cells(handle_, b.column + 1, b.row + 1, b.columns, b.rows);
    return;
  }
  const QModelIndex current = currentIndex();
  if (current.isValid()) gui::select_cell(handle_, current.column() + 1, current.row() + 1);
}

// Passes typed text to the model if it differs from what the model shows, then writes the model's
// version back into the cell.
void TableView::cell_edited(QTableWidgetItem* item) {
  if (syncing_ || !item) return;
  const std::int32_t column = item->column() + 1;
  const std::int32_t row = item->row() + 1;
  const std::string typed = item->text().toStdString();
  if (typed != gui::cell_text(handle_, column, row)) gui::type_cell(handle_, column, row, typed);
  // The model may have refused the text, or shows a number its own way.
  const gui::Widget* w = table_widget(handle_);
  // The table is looked up after type_cell(), and the cell's position is checked against its size
  // at that point.
  if (!w || column > w->table.columns || row > w->table.rows) return;
  const QSignalBlocker blocker(this);
  const FlagGuard guard(syncing_);
  sync_cell(w->table, column, row);
}

// Column and row count from 1. A position outside the table's present size is ignored, so sync()
// has to create the cell before a widget can go into it.
void TableView::place_cell_widget(std::int32_t column, std::int32_t row, QWidget* widget) {
  const CellKey key{row - 1, column - 1};
  if (key.first < 0 || key.second < 0 || key.first >= rowCount() || key.second >= columnCount())
    return;
  if (const auto here = placed_.find(key);
      widget && here != placed_.end() && here->second.widget == widget)
    return;
  // The focus leaving a widget taken out must not reach the model.
  const QSignalBlocker blocker(this);
  const FlagGuard guard(syncing_);
  // A widget can sit in one cell at a time, so it leaves its old cell before it enters the new
  // one.
  if (widget)
    for (auto it = placed_.begin(); it != placed_.end(); ++it)
      if (it->second.widget == widget) {
        take_out(it);
        break;
      }
  if (const auto here = placed_.find(key); here != placed_.end()) take_out(here);
  if (!widget) return;
  auto* container = new QWidget;
  auto* layout = new QHBoxLayout(container);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(widget);
  // A widget moved from another cell was hidden by take_out() and has to be shown again.
  widget->show();
  setCellWidget(key.first, key.second, container);
  placed_[key] = Placed{container, widget};
  // The column is as wide as the widget it shows.
  if (columnWidth(key.second) > 0 && columnWidth(key.second) < widget->sizeHint().width())
    setColumnWidth(key.second, widget->sizeHint().width());
}

// The widget moves to the viewport before the cell is cleared, because removing the container
// deletes whatever is still inside it. The cell is cleared only if it still holds this entry's
// container. The iterator is invalid afterwards.
void TableView::take_out(std::map<CellKey, Placed>::iterator at) {
  if (QWidget* w = at->second.widget) {
    w->hide();
    w->setParent(viewport());
  }
  if (at->second.container && cellWidget(at->first.first, at->first.second) == at->second.container)
    removeCellWidget(at->first.first, at->first.second);
  placed_.erase(at);
}

void TableView::keyPressEvent(QKeyEvent* event) {
  // Ctrl with a letter belongs to the program's key callbacks (copy, paste):
  // no editor opens and the item view's own copy stays out.
  if ((event->modifiers() & Qt::ControlModifier) && !moves_cursor(event->key())) {
    event->ignore();
    return;
  }
  // The state before the key is kept so that one key press gives at most one report from here, and
  // none if neither the current cell nor the block moved. The inner scope ends keying_ before that
  // report.
  const QModelIndex before = currentIndex();
  const Block block_before = marked_block();
  {
    const FlagGuard guard(keying_);
    QTableWidget::keyPressEvent(event);
  }
  if (currentIndex() != before || marked_block() != block_before) report_position();
}

void TableView::mousePressEvent(QMouseEvent* event) {
  // Set before the base class handles the press, because that call already moves the current cell
  // and would otherwise trigger a report for an unfinished block.
  if (event->button() == Qt::LeftButton) mouse_marking_ = true;
  QTableWidget::mousePressEvent(event);
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class finishes the selection first while mouse_marking_ still holds back reports, so
  // the report below carries the final block.
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !mouse_marking_) return;
  mouse_marking_ = false;
  // Every click reports, also on the current cell: the table takes the
  // model's focus back from the widget the user was in.
  report_position();
}

}  // namespace kit::qt
