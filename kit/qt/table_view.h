#pragma once
// The on-screen table of a value or text array of the GUI model.
#include <QPointer>
#include <QTableWidget>

#include <cstdint>
#include <map>
#include <utility>

#include "kit/qt/view_scale.h"

namespace kit::gui {
struct Table;
}

namespace kit::qt {

class TableView : public QTableWidget {
 public:
  TableView(std::int32_t handle, QWidget* parent);
  // Widgets still shown in cells go back to their caller, unparented.
  ~TableView() override;
  std::int32_t handle() const { return handle_; }
  // Brings the table in line with the model: its size, titles, column
  // widths and row heights, every cell's text (numbers at their decimals),
  // colour and lock, the current cell and the marked block.
  void sync();
  // How much the table's window grows its model pixels. A column is at
  // least that much wider than the model's, and as wide as its widest text.
  void set_fit(Fit fit) { fit_ = fit; }
  // Shows a widget in a cell; nullptr takes the cell's widget out again.
  // The widget stays the caller's: it is never deleted here.
  void place_cell_widget(std::int32_t column, std::int32_t row, QWidget* widget);

 private:
  // A block of cells, 0-based as Qt counts; columns == 0: none.
  struct Block {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
    bool operator==(const Block&) const = default;
  };
  // What QTableWidget deletes on its own (setCellWidget, fewer rows) is the
  // container; the caller's widget sits inside it.
  struct Placed {
    QPointer<QWidget> container;
    QPointer<QWidget> widget;
  };
  using CellKey = std::pair<int, int>;  // row, column; 0-based

  void sync_headers(const kit::gui::Table& t);
  void sync_cell(const kit::gui::Table& t, std::int32_t column, std::int32_t row);
  void sync_current(const kit::gui::Table& t);
  // Column widths: the model's grown by the fit, widened for every cell's
  // and the title's whole text; the title column for the row titles.
  void fit_columns(const kit::gui::Table& t);
  void take_out(std::map<CellKey, Placed>::iterator at);
  // The marked block as Qt holds it; exact is false when the selection is
  // no plain rectangle.
  Block marked_block(bool* exact = nullptr) const;
  // Tells the model where the user put the current cell and the block.
  void report_position();
  void cell_edited(QTableWidgetItem* item);

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  std::int32_t handle_;
  bool syncing_ = false;        // changes come from the model, not the user
  bool keying_ = false;         // inside a key press: report once it is done
  bool mouse_marking_ = false;  // between press and release: report at release
  std::map<CellKey, Placed> placed_;
  Fit fit_;
};

}  // namespace kit::qt
