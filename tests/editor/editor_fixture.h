#pragma once
// The graphic editor driven as a user drives it: open it by the menu entry,
// press, move and release the mouse at world positions of the picture shown
// (through the picture's own mapping), type into its entries, choose in its
// combo boxes and click its icons, each followed by a dispatch pass; the
// clock is set before every press and release.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/program_state/program_state.h"
#include "editor/edit_points.h"
#include "editor/graphic_edit_dialog_widgets.h"
#include "editor/graphic_editor_state.h"
#include "kit/gui/model.h"
#include "kit/system/clock.h"
#include "pictures/drawing/world_mapping.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "tests/input/pages/page_handler_fixture.h"

namespace editor_fixture {

namespace gui = kit::gui;
using page_fixture::take_events;

// Noon of a fixed day: the time of day in hundredths stays within that day
// whatever the local time zone.
inline constexpr std::int64_t noon = 1765886400;

class EditorUser : public page_fixture::PageHandlers {
 protected:
  const GraphicEditDialogWidgets& ge = graphic_edit_dialog_widgets;

  void TearDown() override {
    kit::set_clock_source({});
    page_fixture::PageHandlers::TearDown();
  }

  // The clock at noon plus `hundredths`.
  static void set_time(std::int32_t hundredths) {
    kit::set_clock_source([hundredths] {
      return kit::ClockReading{noon + hundredths / 100, (hundredths % 100) * 10000};
    });
  }

  void open_editor() {
    ASSERT_TRUE(gui::click(main_menu_widgets.edit_graphic_entry));
    take_events();
    ASSERT_EQ(program_state.view_mode, 1);
  }
  // The plan of the load areas (picture 5) in the editor, opened from page
  // "Flächen" and chosen in the page selector.
  void open_load_area_plan() {
    ASSERT_TRUE(gui::choose_page(input_notebook_widgets.load_areas_page));
    take_events();
    open_editor();
    choose_page(3);
    ASSERT_EQ(program_state.picture_id, 5);
  }

  // Device position of a world point in the editor's frame, as drawn.
  static float device_x(float wx) { return screen_map_x(wx); }
  static float device_y(float wy) { return screen_map_y(wy); }

  void press(float wx, float wy, std::int32_t at = 0) {
    set_time(at);
    ASSERT_TRUE(gui::pointer_press(ge.edit_frame, device_x(wx), device_y(wy)));
    take_events();
  }
  void move(float wx, float wy) {
    ASSERT_TRUE(gui::pointer_move(ge.edit_frame, device_x(wx), device_y(wy)));
    take_events();
  }
  void release(float wx, float wy, std::int32_t at = 100) {
    set_time(at);
    ASSERT_TRUE(gui::pointer_release(ge.edit_frame, device_x(wx), device_y(wy)));
    take_events();
  }
  // A drag of one second from one world point to another.
  void drag(float from_x, float from_y, float to_x, float to_y) {
    press(from_x, from_y, 0);
    move(to_x, to_y);
    release(to_x, to_y, 100);
  }
  // A press and release at one place within 0.1 s.
  void click_at(float wx, float wy) {
    press(wx, wy, 0);
    release(wx, wy, 10);
  }

  void click(std::int32_t widget) {
    ASSERT_TRUE(gui::click(widget));
    take_events();
  }
  void type_entry(std::int32_t k, const std::string& value) {
    ASSERT_TRUE(gui::type_value(ge.edit_value_entry[k], value));
    take_events();
  }
  void choose_page(std::int32_t n) {
    ASSERT_TRUE(gui::choose_entry(ge.edit_page_combo, n));
    take_events();
  }
  void choose_subpage(std::int32_t n) {
    ASSERT_TRUE(gui::choose_entry(ge.edit_subpage_combo, n));
    take_events();
  }

  static double entry_value(std::int32_t k) { return gui::held_value(graphic_edit_dialog_widgets.edit_value_entry[k]); }
  static bool shown_widget(std::int32_t handle) {
    const gui::Widget* w = gui::find_widget(handle);
    return w && w->visible && w->status != -1;
  }
};

}  // namespace editor_fixture
