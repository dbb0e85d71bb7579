// Column widths and row heights of the input tables.
#include "shell/pages/page_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"

namespace gui = kit::gui;

TEST(PageTables, SizesReachEveryColumnAndRowAndLeaveTheOtherAttributes) {
  const struct {
    const char* name;
    std::vector<std::int32_t> widths;
    std::int32_t rows;
  } cases[] = {
      {"one column", {355}, 4},
      {"more rows than columns", {64, 66, 62}, 6},
      {"more columns than rows", {40, 41, 42, 43}, 2},
      {"a single cell", {70}, 1},
  };
  // 30, not the kit's 22, so that a height that never arrives shows.
  constexpr std::int32_t height = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Kolvane");
    const auto columns = static_cast<std::int32_t>(c.widths.size());
    const std::int32_t table =
        GMCREATEVALUEARRAY(master, 0, 0, 500, 300, columns, c.rows, 30, 25, "a|b|c|d", "*");
    // A cell of the last row with decimals of its own, set before the
    // sizes; a table of one column takes one record for all its cells.
    const bool own_decimals = columns > 1;
    if (own_decimals) {
      CellAttribs own;
      GMENQCELLATTRIBS(table, columns, c.rows, own);
      own.decimals = 1;
      GMSETCELLATTRIBS(table, columns, c.rows, own);
    }
    const std::int32_t kit_decimals = gui::cell_attribs(table, 1, 1).decimals;

    set_table_cell_sizes(table, c.rows, c.widths, height);

    const gui::Table& t = gui::find_widget(table)->table;
    EXPECT_EQ(std::vector<std::int32_t>(t.column_widths.begin() + 1, t.column_widths.end()),
              c.widths);
    EXPECT_EQ(std::vector<std::int32_t>(t.row_heights.begin() + 1, t.row_heights.end()),
              std::vector<std::int32_t>(static_cast<std::size_t>(c.rows), height));
    for (std::int32_t row = 1; row <= c.rows; ++row)
      for (std::int32_t column = 1; column <= columns; ++column)
        EXPECT_EQ(gui::cell_attribs(table, column, row).decimals,
                  own_decimals && column == columns && row == c.rows ? 1 : kit_decimals)
            << "cell " << column << ", " << row;
  }
}
