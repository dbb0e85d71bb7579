#pragma once
// The choice widgets shown inside table cells, one per cell, built once
// at start-up. The chosen entry n of a combo box is the code n of its task
// field.
#include <cstdint>

#include "task/task_data/limits.h"

struct CellChoiceWidgets {
  Table<std::int32_t, step_slots> step_kind_combos;        // load_step_table column 1
  Table<std::int32_t, point_slots> point_result_combos;    // point_table column 3
  Table<std::int32_t, point_slots> point_graphic_combos;   // point_table column 4
  Table<std::int32_t, isoline_slots> isoline_kind_combos;  // isoline_table column 4
  Table<std::int32_t, section_slots> section_x_kind_combos;  // section_x_table column 3
  Table<std::int32_t, section_slots> section_y_kind_combos;  // section_y_table column 3
  // [step][area]: the toggle in row `area` of the unloading table of page
  // `step`. One step's toggles lie side by side, as the row commands take
  // them.
  Table2<std::int32_t, step_slots, rect_input_slots> rect_unload_toggles;
  Table2<std::int32_t, step_slots, circ_slots> circ_unload_toggles;
};

inline CellChoiceWidgets cell_choice_widgets;
