#pragma once
// A new task into which layers and profiles are typed on their pages, each
// page read as its handler reads it; what the tests then look at.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "forms/layer_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/profiles.h"
#include "input/transfer/soil_layers.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/method_page_widgets.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace ground_pages {

namespace gui = kit::gui;

struct LayerInput {
  std::string name = {};
  std::string unit_weight = {};
  std::int32_t kind = 1;
  std::string modulus = {};                                 // first loading
  std::vector<std::array<std::string, 2>> load_curve = {};  // stress, strain
};

struct ProfileInput {
  std::string name = {};
  std::string x = {};
  std::string y = {};
  std::vector<std::string> levels = {};  // level table from row 1, as shown
};

// The task as "Neue Aufgabe" leaves it.
inline void new_task() {
  std::int32_t defaults_only = 0;
  init_task_defaults(defaults_only);
}

// Levels shown as elevations above a ground elevation.
inline void use_elevations(float ground_elevation) {
  GMSETLISTENTRY(method_page_widgets.z_mode_combo, list_choose, 2);
  GMSETVALUESETTING_REAL(method_page_widgets.ground_elevation_entry, ground_elevation);
  task_model.z_mode = 2;
  task_model.ground_elevation = ground_elevation;
}

// A number typed into a value entry, unless none is given.
inline void type_if_given(std::int32_t entry, const std::string& value) {
  if (!value.empty()) {
    EXPECT_TRUE(gui::type_value(entry, value));
  }
}

// The kind is chosen first, so that the page shows what the kind asks for.
inline void type_layer(std::int32_t k, const LayerInput& in) {
  const LayerPageWidgets& l = layer_page_widgets;
  EXPECT_TRUE(gui::choose_entry(l.stiffness_kind_combo[k], in.kind));
  read_soil_layers();
  EXPECT_TRUE(gui::type_text(l.layer_name_entry[k], in.name));
  type_if_given(l.unit_weight_entry[k], in.unit_weight);
  type_if_given(l.modulus_load_entry[k], in.modulus);
  std::int32_t row = 0;
  for (const auto& point : in.load_curve) {
    ++row;
    EXPECT_TRUE(gui::type_cell(l.load_curve_table[k], 1, row, point[0]));
    EXPECT_TRUE(gui::type_cell(l.load_curve_table[k], 2, row, point[1]));
  }
  read_soil_layers();
}

inline void type_profile(std::int32_t p, const ProfileInput& in) {
  const ProfilePageWidgets& w = profile_page_widgets;
  EXPECT_TRUE(gui::type_text(w.profile_name_entry[p], in.name));
  type_if_given(w.profile_x_entry[p], in.x);
  type_if_given(w.profile_y_entry[p], in.y);
  std::int32_t row = 0;
  for (const std::string& level : in.levels) EXPECT_TRUE(gui::type_cell(w.level_table[p], 1, ++row, level));
  std::int32_t with_levels = 1;
  read_profiles(with_levels);
}

// Nothing to undo and nothing to save, as after opening the task.
inline void forget_changes() {
  empty_undo_buffer();
  program_state.input_modified = 0;
}

inline bool same_task(const TaskModel& a, const TaskModel& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline const UndoEntry& undo_entry(std::int32_t i) { return undo_buffer.undo_entries[static_cast<std::size_t>(i)]; }

// Whether the entries after the first `before` form one group of their own.
inline bool one_group_after(std::int32_t before) {
  if (undo_buffer.undo_count <= before) return false;
  const std::int32_t group = undo_entry(before + 1).undo_group;
  if (group == 0 || (before > 0 && undo_entry(before).undo_group == group)) return false;
  for (std::int32_t i = before + 1; i <= undo_buffer.undo_count; ++i)
    if (undo_entry(i).undo_group != group) return false;
  return true;
}

// The values recorded under an undo kind after the first `before` entries.
inline std::vector<float> recorded(std::int32_t kind, std::int32_t before = 0) {
  std::vector<float> values;
  for (std::int32_t i = before + 1; i <= undo_buffer.undo_count; ++i)
    if (undo_entry(i).undo_kind == kind) values.push_back(undo_entry(i).undo_value);
  return values;
}

// Calls on slots that hold no item of the task: each leaves the task as it
// was, records nothing and leaves an entry's text as it was.
using Call = std::pair<const char*, std::function<void()>>;
inline void expect_no_change(std::initializer_list<Call> calls, const TaskModel& before, std::int32_t entry,
                             const std::string& text) {
  for (const auto& [what, call] : calls) {
    SCOPED_TRACE(what);
    call();
    EXPECT_TRUE(same_task(task_model, before));
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(gui::shown_text(entry), text);
  }
}

inline std::string title(std::int32_t widget) { return gui::find_widget(widget)->text; }
inline std::string row_title(std::int32_t table, std::int32_t row) {
  return gui::find_widget(table)->table.row_titles[static_cast<std::size_t>(row)];
}

}  // namespace ground_pages
