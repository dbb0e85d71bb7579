#pragma once
// The on-screen table of a value or text array of the GUI model.
#include <QTableWidget>

#include <cstdint>

namespace kit::qt {

class TableView : public QTableWidget {
 public:
  TableView(std::int32_t handle, QWidget* parent);
  std::int32_t handle() const { return handle_; }
  // Brings the table in line with the model: its size, titles, column
  // widths and row heights, every cell's text (numbers at their decimals),
  // colour and lock, the current cell and the marked block.
  void sync();
  // Shows a widget in a cell; nullptr takes the cell's widget out again.
  // The widget stays the caller's: it is never deleted here.
  void place_cell_widget(std::int32_t column, std::int32_t row, QWidget* widget);

 private:
  std::int32_t handle_;
};

}  // namespace kit::qt
