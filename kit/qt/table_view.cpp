#include "kit/qt/table_view.h"

#include "kit/gui/model.h"

namespace kit::qt {

TableView::TableView(std::int32_t handle, QWidget* parent) : QTableWidget(parent), handle_(handle) {}

void TableView::sync() {
  const kit::gui::Widget* w = kit::gui::find_widget(handle_);
  if (!w) return;
  setColumnCount(w->table.columns);
  setRowCount(w->table.rows);
}

void TableView::place_cell_widget(std::int32_t, std::int32_t, QWidget*) {}

}  // namespace kit::qt
