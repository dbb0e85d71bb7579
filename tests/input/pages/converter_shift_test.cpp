// The dialogs "Es-E-Rechner" and "Paralellverschiebung" as the user works
// them.
#include "input/pages/small_dialog_handlers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "forms/es_e_converter_widgets.h"
#include "forms/parallel_shift_dialog_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/input_transfer.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "task/task_data/task_model.h"
#include "tests/input/pages/open_task_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace gui = kit::gui;
using page_fixture::shown;
using page_fixture::take_events;
using std::int32_t;

struct ConverterShift : page_fixture::OpenTask {
  const EsEConverterWidgets& converter = es_e_converter_widgets;
  const ParallelShiftDialogWidgets& shift = parallel_shift_dialog_widgets;
};

// The two moduli are linked by Es = E * (1 - ny) / ((1 + ny) * (1 - 2 * ny)). The divisor reaches
// 0 at a ratio of one half, so from there on the other entry must stay at 0, as it must for a
// ratio of 0.
TEST_F(ConverterShift, TheConverterTurnsEIntoEsAndBackOnlyForARatioBelowOneHalf) {
  struct Case {
    const char* ratio;
    bool from_e;  // E typed, else Es
    const char* typed;
    double other;  // the other entry afterwards (it starts at 0)
  };
  // For 0.3 the divisor is 1.3 * 0.4 = 0.52, which gives the factor 0.7 / 0.52 for E to Es and its
  // inverse for the way back.
  const Case cases[] = {
      {"0.3", true, "10000", 13461.54},  // 10000 * 0.7 / 0.52
      {"0.3", false, "13000", 9657.14},  // 13000 * 0.52 / 0.7
      {"0", true, "10000", 0.0},
      {"0.5", true, "10000", 0.0},
      {"0.7", false, "13000", 0.0},
  };
  GMDRAWWINDOW(converter.dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ratio) + (c.from_e ? " E " : " Es ") + c.typed);
    GMSETVALUESETTING_REAL(converter.e_modulus_entry, 0.0);
    GMSETVALUESETTING_REAL(converter.es_modulus_entry, 0.0);
    // A valid ratio has to be in place before the zeros are typed. An earlier case may have left 0
    // or 0.5 there, and with such a ratio the converter does not take a modulus, so its old values
    // would carry over into this case.
    type(converter.ny_entry, "0.3");
    type(converter.e_modulus_entry, "0");  // the converter's values back to 0
    type(converter.es_modulus_entry, "0");
    type(converter.ny_entry, c.ratio);
    type(c.from_e ? converter.e_modulus_entry : converter.es_modulus_entry, c.typed);
    const int32_t other = c.from_e ? converter.es_modulus_entry : converter.e_modulus_entry;
    // The expected results are written to two decimals, hence a tolerance of half a unit in the
    // second one.
    EXPECT_NEAR(gui::held_value(other), c.other, 0.005);
    EXPECT_EQ(shown().help_key, "[HELP E_Es]");
    EXPECT_EQ(shown().library_picture, 34);
    EXPECT_EQ(shown().library_group, 9);
  }
  // The converter works beside the task: using it must neither record an undo step nor mark the
  // input as modified.
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
  // The streamed part is evaluated just when the check fails, that is, when there is at least one
  // box, so front() is not called on an empty list.
  EXPECT_TRUE(responder.boxes().empty()) << box_texts().front();
}

TEST_F(ConverterShift, AModulusNotTakenIsComparedAgainOnTheNextConfirmation) {
  GMDRAWWINDOW(converter.dialog);
  // With ratio 0 the number is not remembered as the current E. That is why typing the same 10000
  // again further down still counts as a change and gets converted.
  type(converter.e_modulus_entry, "10000");  // ratio still 0
  EXPECT_EQ(gui::held_value(converter.es_modulus_entry), 0.0);
  type(converter.ny_entry, "0.3");
  // Focusing computes nothing; confirming the same E now does.
  ASSERT_TRUE(gui::focus(converter.e_modulus_entry));
  // The events of the focus are handled before the check, so the 0 that follows is a result and
  // not work still waiting in the queue.
  take_events();
  EXPECT_EQ(gui::held_value(converter.es_modulus_entry), 0.0);
  type(converter.e_modulus_entry, "10000");
  EXPECT_NEAR(gui::held_value(converter.es_modulus_entry), 13461.54, 0.005);
}

TEST_F(ConverterShift, OkShiftsTheTaskInOneGroupAndListenShowsTheMovedProfiles) {
  const ListsPageWidgets& lists = lists_page_widgets;
  GMDRAWWINDOW(shift.shift_dialog);
  type(shift.x0_entry, "10");
  EXPECT_EQ(shown().help_key, "[HELP Para]");
  type(shift.y0_entry, "-5");
  type(shift.z0_entry, "1");
  ASSERT_TRUE(gui::click(shift.shift_ok_button));
  // The click just queues its event; the shift happens when the queue is worked off here.
  take_events();
  // Profile 3 stood at x 50, y 50 with its first level at 20. The shift by 10, -5 and 1 moves it
  // to 60, 45 and 21.
  EXPECT_EQ(t.profile_x[3], 60.0f);
  EXPECT_EQ(t.profile_y[3], 45.0f);
  EXPECT_EQ(t.profile_level[3][1], 21.0f);
  // In this table a column is a profile: row 1 holds its x and row 6 its first level, so column 3
  // shows the moved profile 3.
  EXPECT_EQ(gui::cell_value(lists.profile_levels_table, 3, 1), 60.0);
  EXPECT_EQ(gui::cell_value(lists.profile_levels_table, 3, 6), 21.0);
  EXPECT_EQ(gui::cell_text(lists.layer_names_table, 1, 1), "Sand");
  EXPECT_FALSE(gui::is_reachable(shift.shift_dialog));
  const int32_t entries = undo_buffer.undo_count;
  ASSERT_GT(entries, 0);
  // One shift changes many values and records several entries. They must share one group, because
  // the single undo_last_change() below has to take all of them back.
  for (int32_t i = 1; i <= entries; ++i)
    EXPECT_EQ(undo_buffer.undo_entries[i].undo_group, undo_buffer.undo_entries[1].undo_group);

  // The next event on page Listen keeps the moved task.
  ASSERT_TRUE(gui::select_cell(lists.profile_levels_table, 3, 6));
  // Handling this event must not bring old values back from the tables or add undo entries, which
  // is why the count is compared with the one taken right after the shift.
  take_events();
  EXPECT_EQ(t.profile_x[3], 60.0f);
  EXPECT_EQ(t.profile_level[3][1], 21.0f);
  EXPECT_EQ(undo_buffer.undo_count, entries);

  undo_last_change();
  EXPECT_EQ(t.profile_x[3], 50.0f);
  EXPECT_EQ(t.profile_level[3][1], 20.0f);
}

// A point that the shift moves onto the origin stays a point, as do the
// points after it: through the next reading of the pages, a save and the
// task opened again.
TEST_F(ConverterShift, APointShiftedOntoTheOriginStaysThroughReadingSavingAndOpening) {
  // The points lie at 5, 10 and 15 on both axes. Shifted by -10 they land at -5, 0 and 5, so point
  // 2 is the one on the origin, with a further point behind it that would be lost if the list
  // ended there.
  t.point_count = 3;
  for (int32_t i = 1; i <= 3; ++i) {
    t.point_x[i] = t.point_y[i] = 5.0f * static_cast<float>(i);
    t.point_result_kind[i] = t.point_graphic_kind[i] = 1;
  }
  refill();
  GMDRAWWINDOW(shift.shift_dialog);
  type(shift.x0_entry, "-10");
  type(shift.y0_entry, "-10");
  ASSERT_TRUE(gui::click(shift.shift_ok_button));
  take_events();
  const auto expect_points = [this] {
    // A failed ASSERT inside the lambda leaves just the lambda; the test itself goes on with its
    // next step.
    ASSERT_EQ(t.point_count, 3);
    for (int32_t i = 1; i <= 3; ++i) {
      EXPECT_EQ(t.point_x[i], 5.0f * static_cast<float>(i - 2)) << i;
      EXPECT_EQ(t.point_y[i], t.point_x[i]) << i;
    }
  };
  expect_points();
  read_input_widgets();
  expect_points();

  const std::filesystem::path file = test_env::fresh_folder("verschoben") / "verschoben.qvd";
  // The answer for the file browser is set before the click, since the browser asks for it while
  // the event is being handled.
  responder.choose_file(file.string());
  ASSERT_TRUE(gui::click(main_menu_widgets.save_as_entry));
  take_events();
  ASSERT_TRUE(std::filesystem::exists(file));
  // Emptying the list first means that the three points checked after opening can come just from
  // the file.
  t.point_count = 0;
  responder.choose_file(file.string());
  ASSERT_TRUE(gui::click(main_menu_widgets.open_task_entry));
  take_events();
  expect_points();
  read_input_widgets();
  expect_points();
  // Saving and opening may ask for a file, but no message or question may appear on the way.
  for (const gui::BoxRequest& b : responder.boxes()) EXPECT_EQ(b.kind, gui::BoxKind::file_browser) << b.title;
}

TEST_F(ConverterShift, CancelChangesNothing) {
  // The whole model is copied before the dialog is touched, so that the profile can be compared
  // with its state before the typing.
  const TaskModel before = task_model;
  GMDRAWWINDOW(shift.shift_dialog);
  type(shift.x0_entry, "10");
  ASSERT_TRUE(gui::click(shift.shift_cancel_button));
  take_events();
  EXPECT_FALSE(gui::is_reachable(shift.shift_dialog));
  EXPECT_EQ(task_model.profile_x[3], before.profile_x[3]);
  EXPECT_EQ(undo_buffer.undo_count, 0);
  EXPECT_EQ(program_state.input_modified, 0);
}

}  // namespace
