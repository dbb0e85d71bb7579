#pragma once
// The program with a task of load areas of both kinds, each area with its
// own value in every item that moves with it, read into the widgets as a
// task file is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/undo_buffer.h"
#include "forms/cell_choice_widgets.h"
#include "forms/improvement_dialog_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "input/transfer/undo_items.h"
#include "kit/gui/model.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "task/task_commands.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace load_area_fixture {

using std::int32_t;
namespace gui = kit::gui;

// The items that move with an area, by their undo kinds: those of the
// area (index 0), the column values of layer rows 0..20, the loads and
// flags of steps 1..10.
struct ItemGroup {
  int32_t first_kind;
  int32_t last_kind;
  int32_t first_index;
  int32_t last_index;
  int32_t area_kind;  // 1 rectangles, 2 circles
};
inline constexpr ItemGroup item_groups[] = {
    {27, 33, 0, 20, 1}, {34, 40, 0, 20, 2}, {41, 60, 0, 0, 1},
    {61, 68, 1, 10, 1}, {69, 85, 0, 0, 2},  {86, 87, 1, 10, 2},
};

inline float item_value(int32_t kind, int32_t index, int32_t area) {
  const AreaElement e = area_element(kind, index, area);
  return e.real != nullptr ? *e.real : static_cast<float>(*e.whole);
}

// A value of its own for each area, item and index that a read of the
// widgets keeps: flags are yes (1) or no (2), corners 1 to 4.
inline void give_item_value(int32_t kind, int32_t index, int32_t area) {
  const AreaElement e = area_element(kind, index, area);
  if (e.real != nullptr) {
    *e.real = static_cast<float>(area * 10000 + kind * 100 + index);
  } else if (kind == 63 || kind == 86) {
    *e.whole = (area + index) % 2 + 1;
  } else if (kind == 61 || kind == 62 || kind == 67 || kind == 68) {
    *e.whole = (area + index) % 4 + 1;
  } else {
    *e.whole = area * 1000 + kind * 10 + index % 10;
  }
}

class LoadAreaTask : public page_fixture::PageHandlers {
 protected:
  const LoadAreasPageWidgets& page = load_areas_page_widgets;

  // `count` areas of each kind, soil improvement on and area 2 of each
  // kind improved; the items of areas 1..count + 1 have values of their
  // own; the pages open as for a task read. Nothing to undo afterwards.
  void give_areas(int32_t count) {
    TaskModel& t = task_model;
    t.soil_improvement = 2;
    t.rect_area_count = count;
    t.circ_area_count = count;
    for (int32_t a = 1; a <= count + 1 && a <= max_rect_input; ++a) {
      for (const ItemGroup& g : item_groups)
        for (int32_t kind = g.first_kind; kind <= g.last_kind; ++kind)
          for (int32_t index = g.first_index; index <= g.last_index; ++index) give_item_value(kind, index, a);
      if (a > count) break;
      const float x = 10.0f * static_cast<float>(a);
      t.rect_corner_x[1][a] = x;
      t.rect_corner_y[1][a] = 0.0f;
      t.rect_corner_x[2][a] = x + 5.0f;
      t.rect_corner_y[2][a] = 0.0f;
      t.rect_corner_x[4][a] = x;
      t.rect_corner_y[4][a] = 4.0f + static_cast<float>(a);
      t.rect_level[a] = 0.5f * static_cast<float>(a);
      t.rect_divisions_12[a] = a;
      t.rect_divisions_14[a] = a + 1;
      t.rect_improved[a] = a == 2 ? 2 : 1;
      t.circ_center_x[a] = x;
      t.circ_center_y[a] = 30.0f;
      t.circ_radius[a] = 1.0f + static_cast<float>(a);
      t.circ_level[a] = 0.25f * static_cast<float>(a);
      t.circ_divisions_radial[a] = a;
      t.circ_divisions_around[a] = a + 2;
      t.circ_improved[a] = a == 2 ? 2 : 1;
    }
    int32_t mode = 0;
    fill_input_widgets(mode);
    enable_task_widgets();
    // The task as a read of its widgets leaves it (derived items included).
    undo_buffer.undo_suppressed = 1;
    read_input_widgets();
    undo_buffer.undo_suppressed = 0;
    empty_undo_buffer();
    program_state.input_modified = 0;
  }

  int32_t table(int32_t kind) const { return kind == 1 ? page.rect_area_table : page.circ_area_table; }
  int32_t columns(int32_t kind) const { return kind == 1 ? 9 : 6; }
  int32_t& count(int32_t kind) const { return kind == 1 ? task_model.rect_area_count : task_model.circ_area_count; }
  int32_t insert_button(int32_t kind) const {
    return kind == 1 ? page.insert_rect_area_button : page.insert_circ_area_button;
  }
  int32_t delete_button(int32_t kind) const {
    return kind == 1 ? page.delete_rect_area_button : page.delete_circ_area_button;
  }
  int32_t improvement_button(int32_t kind) const {
    return kind == 1 ? page.rect_improvement_button : page.circ_improvement_button;
  }
  int32_t dialog(int32_t kind) const {
    return kind == 1 ? rect_improvement_dialog_widgets.improvement_dialog
                     : circ_improvement_dialog_widgets.improvement_dialog;
  }

  // The texts of row r of the area table.
  std::vector<std::string> area_row(int32_t kind, int32_t r) const {
    std::vector<std::string> texts;
    for (int32_t c = 1; c <= columns(kind); ++c) texts.push_back(gui::cell_text(table(kind), c, r));
    return texts;
  }

  // What the step pages show for row a of the kind on page s: the load
  // cells, then the unloading toggle ("1" on).
  std::vector<std::string> step_row(int32_t kind, int32_t a, int32_t s) const {
    const LoadStepPageWidgets& w = load_step_page_widgets;
    const CellChoiceWidgets& c = cell_choice_widgets;
    std::vector<std::string> texts;
    const auto add = [&](int32_t table, int32_t columns) {
      for (int32_t col = 1; col <= columns; ++col) texts.push_back(gui::cell_text(table, col, a));
    };
    if (kind == 1) {
      add(w.rect_load_table[s], 4);
      add(w.rect_tri_load_table[s], 3);
      texts.push_back(std::to_string(gui::find_widget(c.rect_unload_toggles[s][a])->toggle_state));
    } else {
      add(w.circ_load_table[s], 1);
      texts.push_back(std::to_string(gui::find_widget(c.circ_unload_toggles[s][a])->toggle_state));
    }
    return texts;
  }

  // Every cell of the area tables, the step pages and the isoline lists.
  std::vector<std::string> input_cells() const {
    std::vector<std::string> texts;
    for (int32_t kind = 1; kind <= 2; ++kind)
      for (int32_t r = 1; r <= max_rect_input; ++r) {
        for (const std::string& t : area_row(kind, r)) texts.push_back(t);
        for (int32_t s = 1; s <= max_load_steps; ++s)
          for (const std::string& t : step_row(kind, r, s)) texts.push_back(t);
      }
    for (int32_t s = 1; s <= max_isolines; ++s)
      for (int32_t c = 1; c <= 2; ++c) texts.push_back(gui::cell_text(evaluation_page_widgets.isoline_table, c, s));
    return texts;
  }
};

}  // namespace load_area_fixture
