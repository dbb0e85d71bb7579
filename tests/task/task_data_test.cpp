// The program-wide blocks must start as the task defaults and the file
// reader expect: every number 0 and every text blank (not NUL), because
// fields that a new task keeps from the previous one are read before
// anything writes them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "calculation/calc_work/calc_point_setup.h"
#include "calculation/calc_work/calc_work.h"
#include "calculation/calc_work/point_context.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"

namespace {

template <class T>
bool all_bytes_are(const T& block, unsigned char value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&block);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    if (bytes[i] != value) return false;
  return true;
}

// Each block as the program started: looked at before any test ran, as the
// tests change them.
struct StartCheck {
  const char* what;
  bool holds;
};
const std::vector<StartCheck> at_start = {
    {"task integers 0", all_bytes_are(static_cast<const TaskIntegers&>(task_model), 0)},
    {"task reals 0", all_bytes_are(static_cast<const TaskReals&>(task_model), 0)},
    {"task texts blank", all_bytes_are(static_cast<const TaskTexts&>(task_model), ' ')},
    {"project texts blank", all_bytes_are(project_texts, ' ')},
    {"footer lines blank", all_bytes_are(footer_lines.footer_lines, ' ')},
    {"no footer line", footer_lines.footer_line_count == 0},
    {"task paths blank", all_bytes_are(task_paths, ' ')},
    {"recent paths blank", all_bytes_are(recent_task_list.recent_task_paths, ' ')},
    {"no recent task", recent_task_list.recent_task_count == 0},
    {"no path display option", recent_task_list.path_display_option == 0},
    {"settings blank", all_bytes_are(program_settings, ' ')},
    {"picture state 0", all_bytes_are(static_cast<const PictureState&>(program_state), 0)},
    {"picture colours 0", all_bytes_are(static_cast<const PictureColours&>(program_state), 0)},
    {"report state 0", all_bytes_are(static_cast<const ReportState&>(program_state), 0)},
    {"input state 0", all_bytes_are(static_cast<const InputState&>(program_state), 0)},
    {"window state 0", all_bytes_are(static_cast<const WindowState&>(program_state), 0)},
    {"no error", program_state.error_state == 0},
    {"no batch mode", program_state.batch_mode == 0},
    {"no library path", program_state.library_path.empty()},
    {"no command line argument", program_state.command_line_argument.empty()},
    {"point setup 0", all_bytes_are(calc_point_setup, 0)},
    {"calculation work 0", all_bytes_are(calc_work, 0)},
};

}  // namespace

TEST(TaskData, BlocksStartZeroAndTextsBlank) {
  for (const StartCheck& c : at_start) EXPECT_TRUE(c.holds) << c.what;
}

// A row-0 work cell and the last slot of the strip tables are real elements
// of the tables, not one past their end.
TEST(TaskData, WorkRowsAndStripSlotsAreAddressable) {
  PointProfiles& p = point_context.profiles;
  task_model.layer_load_sigma.at(0).at(max_curve_points) = 1.0f;
  task_model.rect_level.at(0) = 2.0f;
  task_model.rect_load_v.at(max_rect_slots).at(max_load_steps) = 3.0f;
  task_model.rect_col_friction.at(max_rect_slots).at(max_layers) = 4.0f;
  task_model.circ_col_unit_weight.at(max_circles).at(0) = 5.0f;
  task_model.isoline_rect_areas.at(max_rect_input).at(max_isolines) = 6;
  calc_work.column_transfer_profile.at(max_depth_points).at(max_any_area).at(max_load_steps) = 7.0f;
  p.last_depth_index.at(max_depth_rows) = 8;
  EXPECT_EQ(task_model.rect_load_v[max_rect_slots][max_load_steps], 3.0f);
  EXPECT_EQ(p.last_depth_index[max_depth_rows], 8);
}

// An index one past a table would land in the next field of the block,
// where no sanitizer can see it; the checked build stops there instead.
TEST(TaskDataDeathTest, SubscriptPastATableStopsTheCheckedBuild) {
  if (!KOLVANE_INDEX_CHECK) GTEST_SKIP() << "built without KOLVANE_INDEX_CHECK";
  volatile std::size_t past = point_slots;
  EXPECT_DEATH(task_model.point_x[past] = 1.0f, "table index 101 out of range \\(size 101\\)");
  volatile std::size_t past_row = layer_rows;
  EXPECT_DEATH((void)task_model.rect_col_d[1][past_row], "table index 21 out of range \\(size 21\\)");
  volatile std::size_t past_byte = name_length;
  EXPECT_DEATH((void)project_texts.project_title[past_byte], "out of range \\(size 80\\)");
  // Inside the tables nothing stops.
  task_model.point_x[max_points] = 1.0f;
  EXPECT_EQ(task_model.point_x[max_points], 1.0f);
}
