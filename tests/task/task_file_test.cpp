// The task file: exact layout of the example task, round trips of every
// count, the reader's repairs and defaults for older files, and damaged
// files that must be rejected without a half-read task.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "kit/codepage.h"
#include "kit/fatal_error.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/input_check.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"
#include "tests/support/test_env.h"

namespace {

using std::int32_t;
TaskModel& t = task_model;

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int32_t load_i4(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return static_cast<int32_t>(v);
}

std::string i4(int32_t value) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  return s;
}

// The records of a file, parsed independently of the program's reader.
std::vector<std::string> split_records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const int32_t n = load_i4(bytes, at);
    EXPECT_GE(n, 0);
    EXPECT_LE(at + 8 + static_cast<std::size_t>(n), bytes.size());
    EXPECT_EQ(load_i4(bytes, at + 4 + n), n) << "markers of the record at byte " << at;
    records.push_back(bytes.substr(at + 4, static_cast<std::size_t>(n)));
    at += 8 + static_cast<std::size_t>(n);
  }
  return records;
}

std::string join_records(const std::vector<std::string>& records) {
  std::string bytes;
  for (const auto& r : records) bytes += i4(static_cast<int32_t>(r.size())) + r + i4(static_cast<int32_t>(r.size()));
  return bytes;
}

std::filesystem::path task_file(const std::string& name) {
  return test_env::fresh_folder("tasks") / name;
}

void set_task_path(const std::filesystem::path& path) { task_paths.task_path.assign(path.string()); }

std::string write_to(const std::filesystem::path& path) {
  set_task_path(path);
  write_task_file();
  return file_bytes(path);
}

void read_from(const std::filesystem::path& path) {
  set_task_path(path);
  read_task_file();
}

// Everything of the task blocks as it starts, so that a read cannot borrow
// a value that the file failed to supply.
void wipe_task() {
  const auto blank_task = std::make_unique<TaskModel>();
  task_model = *blank_task;
  project_texts = ProjectTexts{};
  footer_lines = FooterLines{};
}

// The example task with no footer lines, so that the record numbers below
// hold.
void example_task() {
  init_kept_task_settings();
  std::int32_t mode = 1;
  init_task_defaults(mode);
  footer_lines.footer_line_count = 0;
}

// A deterministic spread of values: every stored field differs from its
// neighbours and from 0, so that a field written or read in the wrong
// place shows.
struct Values {
  std::uint32_t state = 12345;
  int32_t next_int() {
    state = state * 1103515245u + 12345u;
    return static_cast<int32_t>((state >> 8) % 997) + 1;
  }
  float next_float() { return static_cast<float>(next_int()) * 0.25f; }
};

// A task whose every count is n, cut to its capacity, with all stored
// fields set.
void fill_task(int32_t n, int32_t improvement, int32_t z_mode) {
  example_task();
  Values v;
  const auto count = [n](int32_t capacity) { return std::min(n, capacity); };

  footer_lines.footer_line_count = count(max_footer_lines);
  for (int32_t i = 1; i <= max_footer_lines; ++i) footer_lines.footer_lines[i].assign("Fuss " + std::to_string(i));
  project_texts.project_title.assign("Projekt");
  for (std::size_t i = 1; i < description_slots; ++i) project_texts.description_lines[i].assign(std::to_string(i));

  t.layer_count = count(max_layers);
  t.profile_count = count(max_profiles);
  for (int32_t p = 1; p <= t.profile_count; ++p) {
    t.profile_name[p].assign("P" + std::to_string(p));
    t.profile_x[p] = v.next_float();
    t.profile_y[p] = v.next_float();
    t.profile_gw_before[p] = v.next_float();
    t.profile_gw_after[p] = v.next_float();
    t.profile_level[p][0] = v.next_float();
    for (int32_t k = 1; k <= t.layer_count; ++k) t.profile_level[p][k] = t.profile_level[p][k - 1] + v.next_float();
  }
  for (int32_t k = 1; k <= t.layer_count; ++k) {
    t.layer_name[k].assign("Schicht " + std::to_string(k));
    t.layer_unit_weight[k] = v.next_float();
    t.layer_buoyant_weight[k] = v.next_float();
    t.layer_stiffness_kind[k] = 1 + k % 3;
    t.layer_modulus_load[k] = v.next_float();
    t.layer_modulus_unload[k] = v.next_float();
    t.layer_poisson[k] = 0.1f + 0.01f * static_cast<float>(k);
    t.layer_load_curve_points[k] = count(max_curve_points);
    t.layer_unload_curve_points[k] = std::max(0, count(max_curve_points) - 1);
    for (int32_t j = 1; j <= max_curve_points; ++j) {
      t.layer_load_sigma[k][j] = v.next_float();
      t.layer_load_strain[k][j] = v.next_float();
      t.layer_unload_sigma[k][j] = v.next_float();
      t.layer_unload_strain[k][j] = v.next_float();
    }
  }
  t.triangle_count = count(max_triangles);
  for (int32_t i = 1; i <= t.triangle_count; ++i) {
    t.triangle_profile_1[i] = v.next_int();
    t.triangle_profile_2[i] = v.next_int();
    t.triangle_profile_3[i] = v.next_int();
  }
  t.rect_area_count = count(max_rect_input);
  t.circ_area_count = count(max_circles);
  t.load_step_count = count(max_load_steps);
  for (int32_t s = 1; s <= max_load_steps; ++s) t.load_step_kind[s] = 1 + s % 6;
  for (int32_t i = 1; i <= t.rect_area_count; ++i) {
    for (int32_t c = 1; c <= rect_corner_count; ++c) {
      t.rect_corner_x[c][i] = v.next_float();
      t.rect_corner_y[c][i] = v.next_float();
    }
    t.rect_level[i] = v.next_float();
    t.rect_divisions_12[i] = v.next_int();
    t.rect_divisions_14[i] = v.next_int();
    for (int32_t s = 1; s <= t.load_step_count; ++s) {
      t.rect_load_v[i][s] = v.next_float();
      t.rect_load_h[i][s] = v.next_float();
      t.rect_load_from_corner[i][s] = v.next_int();
      t.rect_load_to_corner[i][s] = v.next_int();
      t.rect_unload_flag[i][s] = v.next_int();
      t.rect_tri_load_v[i][s] = v.next_float();
      t.rect_tri_from_corner[i][s] = v.next_int();
      t.rect_tri_to_corner[i][s] = v.next_int();
    }
  }
  for (int32_t i = 1; i <= t.circ_area_count; ++i) {
    t.circ_center_x[i] = v.next_float();
    t.circ_center_y[i] = v.next_float();
    t.circ_radius[i] = v.next_float();
    t.circ_level[i] = v.next_float();
    t.circ_divisions_radial[i] = v.next_int();
    t.circ_divisions_around[i] = v.next_int();
    for (int32_t s = 1; s <= t.load_step_count; ++s) {
      t.circ_unload_flag[i][s] = v.next_int();
      t.circ_load_v[i][s] = v.next_float();
    }
  }
  t.eval_reserved = v.next_int();
  t.point_count = count(max_points);
  for (int32_t j = 1; j <= t.point_count; ++j) {
    t.point_x[j] = v.next_float();
    t.point_y[j] = v.next_float();
    t.point_result_kind[j] = v.next_int();
    t.point_graphic_kind[j] = v.next_int();
    // Settlements at the surface alone have no course to draw: the page
    // shows such a point so.
    if (t.point_result_kind[j] == 1) t.point_graphic_kind[j] = 1;
    t.point_load_step[j] = v.next_int();
  }
  t.strip_width = v.next_float();
  t.limit_stress_ratio = v.next_float();
  for (int32_t f = 1; f <= output_flag_count; ++f) t.output_flags[f] = 1 + f % 2;
  t.isoline_count = count(max_isolines);
  for (int32_t i = 1; i <= t.isoline_count; ++i) {
    t.isoline_load_step[i] = v.next_int();
    t.isoline_settlement_kind[i] = v.next_int();
    t.isoline_line_count[i] = v.next_int();
    t.isoline_rect_count[i] = count(max_rect_input);
    t.isoline_circ_count[i] = std::max(0, count(max_circles) - 1);
    for (int32_t j = 1; j <= max_rect_input; ++j) t.isoline_rect_areas[j][i] = v.next_int();
    for (int32_t j = 1; j <= max_circles; ++j) t.isoline_circ_areas[j][i] = v.next_int();
  }
  t.section_x_count = count(max_sections);
  t.section_y_count = count(max_sections);
  for (int32_t j = 1; j <= max_sections; ++j) {
    t.section_x_coord[j] = v.next_float();
    t.section_x_load_step[j] = v.next_int();
    t.section_x_value_kind[j] = v.next_int();
    t.section_y_coord[j] = v.next_float();
    t.section_y_load_step[j] = v.next_int();
    t.section_y_value_kind[j] = v.next_int();
  }
  // The reader switches these off for a task without isolines or sections.
  if (t.isoline_count == 0) t.output_flags[14] = 2;
  if (t.section_x_count + t.section_y_count == 0) t.output_flags[15] = 2;
  for (int32_t g = 1; g <= graphic_count; ++g) {
    t.graphic_large[g] = 1 + g % 2;
    t.graphic_scale[g] = 100 * g;
  }
  // The filled widgets switch the large isoline picture off with it.
  if (t.isoline_count == 0) t.graphic_large[4] = 2;

  t.soil_improvement = improvement;
  t.improvement_text.assign("Schotters\xE4ulen");
  t.design_code = 2;
  // Method 2 would hold every layer at kind 3 once the widgets are filled.
  t.method = 1;
  t.load_area_stiffness = 2;
  t.z_mode = z_mode;
  t.ground_elevation = 312.5f;
  const auto fill_area = [&](auto& improved, auto& fill_present, auto& column_count, int32_t i) {
    // With the improvement off the reader takes every area as unimproved.
    improved = improvement == 2 ? 1 + i % 2 : 1;
    fill_present = improvement == 2 ? 1 + (i + 1) % 2 : 2;
    column_count = improvement == 2 ? v.next_int() : 0;
  };
  for (int32_t i = 1; i <= t.rect_area_count; ++i) {
    fill_area(t.rect_improved[i], t.rect_fill_present[i], t.rect_column_count[i], i);
    for (float* f : {&t.rect_fill_top[i], &t.rect_fill_bottom[i], &t.rect_fill_unit_weight[i],
                     &t.rect_fill_buoyant_weight[i], &t.rect_fill_modulus_load[i], &t.rect_fill_modulus_unload[i],
                     &t.rect_fill_poisson[i], &t.rect_column_top[i], &t.rect_column_bottom[i],
                     &t.rect_widening_12[i], &t.rect_widening_23[i], &t.rect_widening_34[i], &t.rect_widening_41[i],
                     &t.rect_edge_share[i]}) {
      *f = v.next_float();
    }
    t.rect_column_kind[i] = 1 + i % 3;
    t.rect_overburden[i] = 1 + i % 2;
    for (int32_t r = 0; r <= t.layer_count; ++r) {
      for (auto* table : {&t.rect_col_d, &t.rect_col_modulus_load, &t.rect_col_modulus_unload, &t.rect_col_poisson,
                          &t.rect_col_unit_weight, &t.rect_col_buoyant_weight, &t.rect_col_friction}) {
        (*table)[i][r] = v.next_float();
      }
    }
  }
  for (int32_t i = 1; i <= t.circ_area_count; ++i) {
    fill_area(t.circ_improved[i], t.circ_fill_present[i], t.circ_column_count[i], i);
    for (float* f : {&t.circ_fill_top[i], &t.circ_fill_bottom[i], &t.circ_fill_unit_weight[i],
                     &t.circ_fill_buoyant_weight[i], &t.circ_fill_modulus_load[i], &t.circ_fill_modulus_unload[i],
                     &t.circ_fill_poisson[i], &t.circ_column_top[i], &t.circ_column_bottom[i], &t.circ_widening[i],
                     &t.circ_edge_share[i]}) {
      *f = v.next_float();
    }
    t.circ_column_kind[i] = 1 + i % 3;
    t.circ_overburden[i] = 1 + i % 2;
    for (int32_t r = 0; r <= t.layer_count; ++r) {
      t.circ_col_d[i][r] = v.next_float();
      t.circ_col_modulus_load[i][r] = v.next_float();
      t.circ_col_modulus_unload[i][r] = v.next_float();
      t.circ_col_poisson[i][r] = v.next_float();
      t.circ_col_unit_weight[i][r] = v.next_float();
      t.circ_col_buoyant_weight[i][r] = v.next_float();
      t.circ_col_friction[i][r] = v.next_float();
    }
  }
}

// Written, read into a wiped task, written again: the same bytes.
void expect_round_trip(const std::string& what) {
  const auto path = task_file("round.qvd");
  const std::string first = write_to(path);
  wipe_task();
  read_from(path);
  ASSERT_EQ(program_state.error_state, 0) << what;
  const std::string second = write_to(path);
  EXPECT_EQ(first.size(), second.size()) << what;
  EXPECT_TRUE(first == second) << what;
}

// ------------------------------------------------------------------------

TEST(TaskFileLayout, ExampleTaskHasItsExactSizeAndRecordCount) {
  example_task();
  const auto path = task_file("beispiel.qvd");
  const std::string bytes = write_to(path);
  EXPECT_EQ(bytes.size(), 4172u);
  EXPECT_EQ(split_records(bytes).size(), 108u);

  for (int32_t lines : {1, 3, 25}) {
    footer_lines.footer_line_count = lines;
    const std::string with_footer = write_to(path);
    EXPECT_EQ(with_footer.size(), 4172u + 263u * static_cast<std::size_t>(lines)) << lines;
    EXPECT_EQ(split_records(with_footer).size(), 108u + static_cast<std::size_t>(lines));
  }
  // Never more than 25 footer lines, whatever the count says.
  footer_lines.footer_line_count = 40;
  EXPECT_EQ(write_to(path).size(), 4172u + 263u * 25u);
}

// The installed example task is the one the program builds at start-up,
// byte for byte: nothing that fills the input pages adds to it.
TEST(TaskFileLayout, TheShippedExampleTaskIsTheExampleTaskAsBuilt) {
  wipe_task();  // as the program starts
  example_task();
  EXPECT_EQ(t.point_graphic_kind[1], 1);
  EXPECT_EQ(t.graphic_large[6], 0);
  const std::string shipped = file_bytes(kit::program_folder() / "beispiel.qvd");
  ASSERT_FALSE(shipped.empty());
  EXPECT_TRUE(shipped == write_to(task_file("beispiel.qvd")));
}

TEST(TaskFileLayout, EmptyTaskIs2824BytesIn47Records) {
  init_kept_task_settings();
  std::int32_t mode = 0;
  init_task_defaults(mode);
  footer_lines.footer_line_count = 0;
  const std::string bytes = write_to(task_file("leer.qvd"));
  EXPECT_EQ(bytes.size(), 2824u);
  EXPECT_EQ(split_records(bytes).size(), 47u);
}

TEST(TaskFileLayout, FirstRecordsOfTheExampleTaskByteByByte) {
  example_task();
  footer_lines.footer_line_count = 3;
  footer_lines.footer_lines[1].assign("Kopf");
  project_texts.project_title.assign(std::string("Stra\xDF" "e"));
  const std::string bytes = write_to(task_file("beispiel.qvd"));

  // the footer count: 04 00 00 00, 03 00 00 00, 04 00 00 00
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x04\0\0\0\x03\0\0\0\x04\0\0\0", 12));
  // a footer line: 255 blank-padded bytes
  EXPECT_EQ(bytes.substr(12, 4), i4(255));
  EXPECT_EQ(bytes.substr(16, 255), "Kopf" + std::string(251, ' '));
  EXPECT_EQ(bytes.substr(271, 4), i4(255));
  // the project title, Windows-1252 and blank-padded in 80 bytes
  const std::size_t title = 12 + 3 * 263;
  EXPECT_EQ(bytes.substr(title, 4), std::string("\x50\0\0\0", 4));
  EXPECT_EQ(bytes.substr(title + 4, 80), std::string("Stra\xDF" "e") + std::string(74, ' '));
  EXPECT_EQ(bytes.substr(title + 84, 4), std::string("\x50\0\0\0", 4));

  const auto records = split_records(bytes);
  // 1 + 3 footer lines + title + 25 description lines, then section 3
  EXPECT_EQ(records[30], i4(1) + i4(4));
  EXPECT_EQ(records[31], "B1" + std::string(78, ' '));
  // x, y, groundwater before and after, ground level: 0, 0, 20, 20, 0
  EXPECT_EQ(records[32], std::string("\0\0\0\0\0\0\0\0\0\0\xA0\x41\0\0\xA0\x41\0\0\0\0", 20));
  EXPECT_EQ(records[33], std::string("\0\0\xA0\x41", 4));  // bottom of layer 1 at 20.0
  // the last record: level convention and ground elevation
  EXPECT_EQ(records.back().size(), 4u);
  EXPECT_EQ(records[records.size() - 2], i4(1));
}

TEST(TaskFileRoundTrip, EveryCountFromZeroToItsCapacity) {
  for (int32_t n = 0; n <= max_triangles; ++n) {
    fill_task(n, n % 2 == 0 ? 2 : 1, 1 + n % 2);
    expect_round_trip("count " + std::to_string(n));
  }
}

TEST(TaskFileRoundTrip, ImprovementOnAndOffAndBothLevelConventions) {
  for (int32_t improvement : {1, 2}) {
    for (int32_t z_mode : {1, 2}) {
      fill_task(7, improvement, z_mode);
      const std::string what = "improvement " + std::to_string(improvement) + ", z_mode " + std::to_string(z_mode);
      expect_round_trip(what);
      EXPECT_EQ(t.soil_improvement, improvement) << what;
      EXPECT_EQ(t.z_mode, z_mode) << what;
      EXPECT_EQ(t.ground_elevation, 312.5f) << what;
      EXPECT_EQ(t.improvement_text.str(), "Schotters\xE4ulen") << what;
    }
  }
}

TEST(TaskFileRoundTrip, ReadFillsEveryStoredFieldAndTheProgramState) {
  fill_task(5, 2, 2);
  const auto path = task_file("voll.qvd");
  write_to(path);
  const auto written = std::make_unique<TaskModel>(task_model);
  wipe_task();
  program_state.input_modified = 1;
  const auto registry_writes = kit::registry_file_writes();
  read_from(path);
  ASSERT_EQ(program_state.error_state, 0);
  EXPECT_EQ(kit::registry_file_writes(), registry_writes + 1);  // the settings, saved at once
  EXPECT_EQ(t.rect_col_friction[5][5], written->rect_col_friction[5][5]);
  EXPECT_EQ(t.circ_overburden[5], written->circ_overburden[5]);
  EXPECT_EQ(t.layer_poisson[4], written->layer_poisson[4]);
  EXPECT_EQ(t.isoline_circ_areas[4][5], written->isoline_circ_areas[4][5]);
  EXPECT_EQ(t.load_step_kind[5], written->load_step_kind[5]);
  EXPECT_EQ(footer_lines.footer_line_count, 5);
  EXPECT_EQ(footer_lines.footer_lines[5].str(), "Fuss 5");
  EXPECT_EQ(project_texts.description_lines[25].str(), "25");
  EXPECT_EQ(program_state.input_modified, 0);
  EXPECT_EQ(program_state.picture_id, 8);
  EXPECT_EQ(program_state.colour_mode, t.output_flags[19]);
}

TEST(TaskFileWriter, RebuildsTheCurvesOfKinds1And3AndKeepsKind2) {
  example_task();
  t.layer_count = 3;
  for (int32_t k = 1; k <= 3; ++k) {
    t.layer_stiffness_kind[k] = k;
    t.layer_modulus_load[k] = 13000.0f;
    t.layer_modulus_unload[k] = 26000.0f;
    t.layer_poisson[k] = 0.3f;
    t.layer_load_curve_points[k] = 4;
    t.layer_unload_curve_points[k] = 3;
    for (int32_t j = 1; j <= 4; ++j) {
      t.layer_load_sigma[k][j] = 50.0f * static_cast<float>(j);
      t.layer_load_strain[k][j] = static_cast<float>(j);
    }
  }
  write_to(task_file("kurven.qvd"));
  EXPECT_EQ(t.layer_load_curve_points[1], 2);
  EXPECT_EQ(t.layer_load_sigma[1][2], 13000.0f);
  EXPECT_EQ(t.layer_unload_sigma[1][2], 26000.0f);
  EXPECT_EQ(t.layer_load_sigma[1][1], 0.0f);
  EXPECT_EQ(t.layer_load_strain[1][2], 100.0f);
  EXPECT_EQ(t.layer_load_curve_points[2], 4);
  EXPECT_EQ(t.layer_load_sigma[2][3], 150.0f);
  EXPECT_EQ(t.layer_unload_curve_points[3], 2);
  EXPECT_NEAR(t.layer_load_sigma[3][2], 17500.0f, 0.01f);
  EXPECT_NEAR(t.layer_unload_sigma[3][2], 35000.0f, 0.02f);
}

// ----------------------------------------------------- reader rules

TEST(TaskFileReader, RepairsLayerBottomsThatDoNotLieBelowTheOneAbove) {
  example_task();
  t.layer_count = 3;
  t.profile_level[1][0] = 1.0f;
  t.profile_level[1][1] = 1.00005f;  // within 0.0001: 1.001
  t.profile_level[1][2] = 0.5f;      // above: 1.002
  t.profile_level[1][3] = 4.0f;      // fine
  const auto path = task_file("grenzen.qvd");
  write_to(path);
  read_from(path);
  EXPECT_FLOAT_EQ(t.profile_level[1][1], 1.001f);
  EXPECT_FLOAT_EQ(t.profile_level[1][2], 1.002f);
  EXPECT_EQ(t.profile_level[1][3], 4.0f);
}

// Soil improvement switched off, as the window leaves it: every area keeps
// its fill and columns, so that switching it on again finds them.
TEST(TaskFileReader, ImprovementOffKeepsEveryAreasFillAndColumns) {
  fill_task(3, 2, 1);
  t.soil_improvement = 1;
  for (int32_t i = 1; i <= 3; ++i) {
    t.rect_improved[i] = 2;
    t.rect_fill_present[i] = 1;
    t.rect_column_count[i] = 4 + i;
    t.circ_improved[i] = 2;
    t.circ_fill_present[i] = 1;
    t.circ_column_count[i] = 1 + i;
  }
  const auto path = task_file("aus.qvd");
  write_to(path);
  read_from(path);
  EXPECT_EQ(t.soil_improvement, 1);
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(t.rect_improved[i], 2);
    EXPECT_EQ(t.rect_fill_present[i], 1);
    EXPECT_EQ(t.rect_column_count[i], 4 + i);
    EXPECT_EQ(t.circ_improved[i], 2);
    EXPECT_EQ(t.circ_fill_present[i], 1);
    EXPECT_EQ(t.circ_column_count[i], 1 + i);
  }
}

TEST(TaskFileReader, NoIsolinesOrSectionsSwitchesTheirPicturesOff) {
  example_task();
  t.isoline_count = 0;
  t.section_x_count = 0;
  t.output_flags[19] = 0;
  t.graphic_large[4] = 1;
  const auto path = task_file("ohne.qvd");
  write_to(path);
  read_from(path);
  EXPECT_EQ(t.output_flags[14], 2);
  EXPECT_EQ(t.graphic_large[4], 2);
  EXPECT_EQ(t.output_flags[15], 2);
  EXPECT_EQ(t.isoline_rect_areas[1][1], 0);
  EXPECT_EQ(program_state.colour_mode, 2);
}

// Settlements at the ground surface alone have no course to draw: whatever
// graphic the file gives such a point, it reads as the page shows it, and
// the other points keep theirs.
TEST(TaskFileReader, APointOfSurfaceSettlementReadsWithoutAGraphic) {
  example_task();
  t.point_count = 3;
  const int32_t result[] = {1, 1, 2};
  const int32_t graphic[] = {0, 3, 3};
  for (int32_t j = 1; j <= 3; ++j) {
    t.point_result_kind[j] = result[j - 1];
    t.point_graphic_kind[j] = graphic[j - 1];
    t.point_load_step[j] = 1;
  }
  const auto path = task_file("punkte.qvd");
  write_to(path);
  read_from(path);
  EXPECT_EQ(t.point_graphic_kind[1], 1);
  EXPECT_EQ(t.point_graphic_kind[2], 1);
  EXPECT_EQ(t.point_graphic_kind[3], 3);
}

TEST(TaskFileReader, KeepsTheFirst25OfMoreFooterLines) {
  example_task();
  footer_lines.footer_line_count = 25;
  for (int32_t i = 1; i <= 25; ++i) footer_lines.footer_lines[i].assign("Zeile " + std::to_string(i));
  const auto path = task_file("fuss.qvd");
  auto records = split_records(write_to(path));
  records[0] = i4(27);
  records.insert(records.begin() + 26, {std::string(255, 'x'), std::string(255, 'y')});
  put_bytes(path, join_records(records));
  read_from(path);
  ASSERT_EQ(program_state.error_state, 0);
  EXPECT_EQ(footer_lines.footer_line_count, 25);
  EXPECT_EQ(footer_lines.footer_lines[25].str(), "Zeile 25");
  EXPECT_EQ(t.profile_count, 4);
}

TEST(TaskFileReader, Kind3CurvesFollowEAndPoissonOfTheFile) {
  example_task();
  t.layer_stiffness_kind[1] = 3;
  t.layer_modulus_load[1] = 13000.0f;
  t.layer_poisson[1] = 0.3f;
  const auto path = task_file("kind3.qvd");
  auto records = split_records(write_to(path));
  // the second point of the loading branch, as an older program stored it
  records[44] = std::string("\0\0\x7A\x44\0\0\xC8\x42", 8);  // (1000, 100)
  put_bytes(path, join_records(records));
  read_from(path);
  EXPECT_NEAR(t.layer_load_sigma[1][2], 17500.0f, 0.01f);
}

// ------------------------------------------------- older, shorter files

// Offsets of the record boundaries of a file.
std::vector<std::size_t> record_starts(const std::string& bytes) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < bytes.size(); at += 8 + static_cast<std::size_t>(load_i4(bytes, at))) {
    starts.push_back(at);
  }
  return starts;
}

TEST(TaskFileReader, FileCutAfterSection13GetsTheDefaultsOfAnOlderFile) {
  fill_task(3, 2, 2);
  const auto path = task_file("alt.qvd");
  const std::string bytes = write_to(path);
  // Records of sections 1 to 13 of this task, section by section: footer
  // 4, texts 26, counts 1, profiles 15, layers 9 + 8 + 8 (kind 2 keeps its
  // three points), mesh 4, rectangles 28, circles 16, points 8, output 2,
  // isolines 16, sections 14, pictures 2.
  const std::size_t section_14 = record_starts(bytes)[161];
  put_bytes(path, bytes.substr(0, section_14));
  read_from(path);
  ASSERT_EQ(program_state.error_state, 0);
  EXPECT_EQ(t.soil_improvement, 1);
  EXPECT_EQ(t.design_code, 1);
  EXPECT_EQ(t.method, 1);
  EXPECT_EQ(t.load_area_stiffness, 1);
  EXPECT_EQ(t.z_mode, 1);
  EXPECT_EQ(t.graphic_large[6], 2);
  EXPECT_TRUE(t.improvement_text.empty());
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(t.point_graphic_kind[i], 1);
    EXPECT_EQ(t.point_load_step[i], 3);
    EXPECT_EQ(t.rect_improved[i], 1);
    EXPECT_EQ(t.rect_fill_present[i], 2);
    EXPECT_EQ(t.rect_column_kind[i], 1);
    EXPECT_EQ(t.circ_column_kind[i], 1);
    EXPECT_EQ(t.rect_col_d[i][0], 0.0f);
    EXPECT_EQ(t.rect_tri_load_v[i][1], 0.0f);
  }
  // the last record before the cut is still there
  EXPECT_EQ(t.graphic_scale[5], 500);
}

TEST(TaskFileReader, FileCutInsideSection16KeepsTheImprovementAndDefaultsTheRest) {
  fill_task(2, 2, 2);
  t.method = 2;
  const auto path = task_file("alt16.qvd");
  const std::string bytes = write_to(path);
  const auto records = split_records(bytes);
  // section 16 starts with the record (design code 2, method 2); cut after it
  // and the first Poisson ratio
  std::size_t at = 0;
  std::size_t cut = 0;
  for (std::size_t r = 0; r + 1 < records.size(); ++r) {
    at += 8 + records[r].size();
    if (records[r] == i4(2) + i4(2) && records[r + 1].size() == 4) cut = at + 8 + records[r + 1].size();
  }
  ASSERT_GT(cut, 0u);
  put_bytes(path, bytes.substr(0, cut));
  read_from(path);
  ASSERT_EQ(program_state.error_state, 0);
  EXPECT_EQ(t.soil_improvement, 2);
  EXPECT_EQ(t.rect_improved[1], 2);
  EXPECT_EQ(t.design_code, 1);
  EXPECT_EQ(t.method, 1);
  EXPECT_EQ(t.layer_poisson[2], 0.0f);
  EXPECT_EQ(t.rect_fill_poisson[1], 0.0f);
  EXPECT_EQ(t.load_area_stiffness, 1);
  EXPECT_EQ(t.z_mode, 1);
  for (int32_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(t.rect_edge_share[i], 0.0f);
    EXPECT_EQ(t.circ_edge_share[i], 0.0f);
    EXPECT_EQ(t.rect_col_friction[i][0], 40.0f);
    EXPECT_EQ(t.circ_col_friction[i][2], 40.0f);
    EXPECT_EQ(t.rect_overburden[i], 2);
    EXPECT_EQ(t.circ_overburden[i], 2);
  }
}

// ------------------------------------------------------ damaged files

enum class Refusal { missing, damaged };

// After a rejected file: its box, error_state 1 and the cleared task. A
// file that is there is damaged, not missing, and its box names it.
void expect_rejected(const std::string& what, const kit::gui::ScriptedResponder& boxes,
                     Refusal refusal = Refusal::damaged) {
  EXPECT_EQ(program_state.error_state, 1) << what;
  ASSERT_FALSE(boxes.boxes().empty()) << what;
  const kit::gui::BoxRequest& box = boxes.boxes().back();
  EXPECT_EQ(box.kind, kit::gui::BoxKind::error) << what;
  if (refusal == Refusal::missing) {
    EXPECT_EQ(box.title, "Fehler beim Datei öffenen") << what;
    EXPECT_EQ(box.text, "Die Datei ist nicht vorhanden.||Geben Sie den Dateinamen nochmals an.") << what;
  } else {
    EXPECT_EQ(box.title, "Aufgabendatei beschädigt") << what;
    EXPECT_NE(box.text.find("beschädigt"), std::string::npos) << what;
    EXPECT_NE(box.text.find("|" + std::string(task_paths.task_path.trimmed()) + "|"), std::string::npos)
        << what << ": " << box.text;
    EXPECT_EQ(box.text.find("nicht vorhanden"), std::string::npos) << what;
  }
  EXPECT_EQ(t.layer_count, 0) << what;
  EXPECT_EQ(t.profile_count, 0) << what;
  EXPECT_EQ(t.rect_area_count, 0) << what;
  EXPECT_EQ(t.point_count, 0) << what;
  EXPECT_TRUE(t.profile_name[1].empty()) << what;
  EXPECT_TRUE(project_texts.description_lines[1].empty()) << what;
  EXPECT_EQ(project_texts.project_title.str(), "Vorher") << what;
  EXPECT_EQ(footer_lines.footer_line_count, 2) << what;
  EXPECT_EQ(t.design_code, 2) << what;  // kept from the task before, not read
}

void prepare_task_before() {
  example_task();
  project_texts.project_title.assign("Vorher");
  footer_lines.footer_line_count = 2;
  t.design_code = 2;
  t.method = 2;
}

TEST(TaskFileReader, MissingFileShowsTheBoxAndLeavesTheClearedTask) {
  prepare_task_before();
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  read_from(test_env::scratch_folder() / "fehlt.qvd");
  expect_rejected("missing file", boxes, Refusal::missing);
}

// Every length the example task file can be cut to: only the whole file
// and a file that ends at a record boundary in sections 14 to 21 (an older
// file) are read; any other cut, inside a record or in sections 1 to 13, is
// refused as damaged with one box, and never read with a section dropped.
TEST(TaskFileReader, EveryCutOfTheFileIsReadWholeAsAnOlderFileOrRefusedAsDamaged) {
  example_task();
  t.soil_improvement = 2;
  const auto path = task_file("schnitt.qvd");
  const std::string bytes = write_to(path);
  const auto starts = record_starts(bytes);
  const std::size_t section_14 = starts[80];
  ASSERT_EQ(section_14, 3684u);
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  std::size_t older_files = 0;
  // A refused file leaves the task as it was prepared; only a read one
  // needs it prepared again.
  prepare_task_before();
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    put_bytes(path, bytes.substr(0, cut));
    const std::size_t boxes_before = boxes.boxes().size();
    read_from(path);
    const std::string what = "cut at byte " + std::to_string(cut);
    const bool at_boundary = cut == bytes.size() || std::ranges::find(starts, cut) != starts.end();
    if (at_boundary && cut >= section_14) {
      EXPECT_EQ(program_state.error_state, 0) << what;
      // An older file says that it took defaults; the whole file says nothing.
      const bool older = cut < bytes.size();
      ASSERT_EQ(boxes.boxes().size(), boxes_before + (older ? 1 : 0)) << what;
      if (older) {
        EXPECT_EQ(boxes.boxes().back().kind, kit::gui::BoxKind::info) << what;
        EXPECT_EQ(boxes.boxes().back().title, "Aufgabendatei endete vorzeitig") << what;
      }
      EXPECT_EQ(t.profile_count, 4) << what;
      EXPECT_EQ(t.section_x_count, 1) << what;
      if (cut == bytes.size()) {
        EXPECT_EQ(t.soil_improvement, 2) << what;
      }
      ++older_files;
      prepare_task_before();
    } else {
      EXPECT_EQ(boxes.boxes().size(), boxes_before + 1) << what;
      expect_rejected(what, boxes);
    }
  }
  EXPECT_EQ(older_files, starts.size() - 80 + 1);
}

// The input that each section from 14 on holds, by a word that the
// warning about an older file uses for it and for nothing else.
struct SectionInput {
  int32_t section;
  const char* word;
};
constexpr SectionInput section_inputs[] = {
    {14, "Berechnungspunkte"}, {15, "Bodenverbesserung"}, {16, "Querdehnzahlen"}, {17, "Dreieckslasten"},
    {18, "Säulenart"},         {19, "Randsäulen"},        {20, "Überlagerungsdruck"}, {21, "z-Koten"},
};

void expect_named(const std::string& text, const std::set<int32_t>& defaulted, const std::string& what) {
  for (const auto& [section, word] : section_inputs)
    EXPECT_EQ(text.find(word) != std::string::npos, defaulted.contains(section))
        << what << ", section " << section << " (" << word << "): " << text;
}

// What a full check of the task in memory lists about its file (UTF-8);
// empty when it lists nothing about it.
std::string listed_older_file_warning() {
  program_state.error_state = 0;
  error_list.error_count = 0;
  clear_reported_messages(1);
  program_state.output_device = 2;
  check_input_data(check_part_all, 0);
  program_state.output_device = 0;
  std::string text;
  for (int32_t i = 1; i <= std::min(error_list.error_count, max_listed_messages); ++i)
    if (error_list.error_codes[i] == -5320) text += kit::cp1252_to_utf8(error_list.error_texts[i].trimmed());
  return text;
}

// A task with soil improvement (4 layers, 4 rectangles and a circle on
// columns, 2 load steps, 3 points) cut after each record of sections 14 to
// 21, and whole. Each cut is read as an older file; its box, and the
// warning that a run of it lists for its report, name every section that
// took its defaults: the one the file ends in and all after it, except
// the columns' sections 19 and 20 when the file ended before the soil
// improvement was read (it is then off). The whole file names none, nor
// does a new task after a cut one.
TEST(TaskFileReader, AFileCutAfterAnyRecordOfItsLastSectionsNamesWhatTookDefaults) {
  const std::string bytes = file_bytes(std::filesystem::path(KOLVANE_TASK_FIXTURES) / "wohnanlage_saeulen.qvd");
  const auto starts = record_starts(bytes);
  const auto path = task_file("wohnanlage.qvd");
  put_bytes(path, bytes);
  read_from(path);
  ASSERT_EQ(program_state.error_state, 0);
  ASSERT_EQ(t.soil_improvement, 2);
  const std::size_t areas = static_cast<std::size_t>(t.rect_area_count + t.circ_area_count);
  const std::size_t layers = static_cast<std::size_t>(t.layer_count), rows = layers + 1;
  // Records of sections 14 to 21 as the format lays them out.
  const std::size_t records_in[] = {static_cast<std::size_t>(t.point_count) + 1,
                                    2 + areas + areas * (7 + 2 * rows),
                                    1 + layers + areas * (1 + rows),
                                    static_cast<std::size_t>(t.rect_area_count * t.load_step_count) + 1,
                                    areas,
                                    areas + areas * rows,
                                    areas,
                                    2};
  std::size_t tail = 0;
  for (const std::size_t n : records_in) tail += n;
  ASSERT_EQ(tail, 182u);

  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  std::size_t record = starts.size() - tail;
  for (int32_t section = 14; section <= 21; ++section) {
    std::set<int32_t> defaulted;
    for (int32_t s = section; s <= 21; ++s)
      if (section > 15 || (s != 19 && s != 20)) defaulted.insert(s);
    for (std::size_t k = 0; k < records_in[section - 14]; ++k, ++record) {
      const std::size_t cut = starts[record];
      const std::string what = "cut at byte " + std::to_string(cut) + " in section " + std::to_string(section);
      put_bytes(path, bytes.substr(0, cut));
      const std::size_t boxes_before = boxes.boxes().size();
      read_from(path);
      ASSERT_EQ(program_state.error_state, 0) << what;
      ASSERT_EQ(boxes.boxes().size(), boxes_before + 1) << what;
      EXPECT_EQ(boxes.boxes().back().title, "Aufgabendatei endete vorzeitig") << what;
      expect_named(boxes.boxes().back().text, defaulted, what + ", box");
      expect_named(listed_older_file_warning(), defaulted, what + ", listed");
    }
  }

  reset_task_and_colour_scheme();
  EXPECT_EQ(listed_older_file_warning(), "");
  put_bytes(path, bytes);
  const std::size_t boxes_before = boxes.boxes().size();
  read_from(path);
  EXPECT_EQ(boxes.boxes().size(), boxes_before);
  EXPECT_EQ(listed_older_file_warning(), "");
}

struct Damage {
  const char* what;
  std::size_t record;  // 0-based index in the example task without footer lines
  std::size_t offset;  // of the 4-byte integer in the record's data
  int32_t value;
};

TEST(TaskFileReader, CountsOutOfRangeAreRejectedBeforeAnyTableOverruns) {
  const Damage damages[] = {
      {"negative footer count", 0, 0, -1},  {"21 layers", 27, 0, 21},
      {"51 profiles", 27, 4, 51},           {"negative profile count", 27, 4, -3},
      {"11 curve points", 42, 0, 11},       {"151 triangles", 48, 0, 151},
      {"51 rectangles", 51, 0, 51},         {"11 load steps", 51, 4, 11},
      {"51 circles", 59, 0, 51},            {"101 points", 61, 0, 101},
      {"11 isoline settings", 68, 0, 11},   {"51 isoline areas", 70, 0, 51},
      {"11 sections along x", 74, 0, 11},   {"huge section count", 77, 0, 0x7FFFFFFF},
  };
  example_task();
  const auto path = task_file("kaputt.qvd");
  const auto records = split_records(write_to(path));
  ASSERT_EQ(records[59], i4(0));  // circle count
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  for (const Damage& d : damages) {
    auto damaged = records;
    damaged[d.record].replace(d.offset, 4, i4(d.value));
    put_bytes(path, join_records(damaged));
    prepare_task_before();
    read_from(path);
    expect_rejected(d.what, boxes);
  }
}

std::string f4(float value) { return i4(std::bit_cast<int32_t>(value)); }

// The first record that starts with these bytes.
std::size_t record_starting_with(const std::vector<std::string>& records, const std::string& start) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].starts_with(start)) return i;
  ADD_FAILURE() << "no such record";
  return 0;
}

TEST(TaskFileReader, RealsThatAreNotFiniteNumbersAreRejected) {
  example_task();
  const auto path = task_file("nan.qvd");
  const auto records = split_records(write_to(path));
  // a corner of the area, the vertical load of the step, and the ground
  // elevation in the last, tolerant section (a cut there would be read)
  const std::size_t corner = record_starting_with(records, f4(10.0f) + f4(10.0f));
  const std::size_t load = record_starting_with(records, f4(200.0f) + f4(0.0f) + i4(2));
  const std::size_t elevation = records.size() - 1;
  const struct {
    const char* what;
    std::size_t record;
    std::size_t offset;
    int32_t bits;
  } damages[] = {
      {"quiet NaN in a corner", corner, 4, 0x7FC00000},
      {"negative NaN in a load", load, 0, static_cast<int32_t>(0xFFC00000u)},
      {"signalling NaN in a load", load, 4, 0x7F800001},
      {"+infinity in a corner", corner, 0, 0x7F800000},
      {"-infinity as ground elevation", elevation, 0, static_cast<int32_t>(0xFF800000u)},
  };
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  for (const auto& d : damages) {
    auto damaged = records;
    ASSERT_GE(damaged[d.record].size(), d.offset + 4) << d.what;
    damaged[d.record].replace(d.offset, 4, i4(d.bits));
    put_bytes(path, join_records(damaged));
    prepare_task_before();
    read_from(path);
    expect_rejected(d.what, boxes);
  }
  // The largest finite values are numbers like any other.
  auto extreme = records;
  extreme[corner].replace(0, 4, f4(std::numeric_limits<float>::max()));
  extreme[elevation].replace(0, 4, f4(-std::numeric_limits<float>::max()));
  put_bytes(path, join_records(extreme));
  read_from(path);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(t.rect_corner_x[1][1], std::numeric_limits<float>::max());
  EXPECT_EQ(t.ground_elevation, -std::numeric_limits<float>::max());
}

TEST(TaskFileReader, BadFramingIsRejectedButLongRecordsAreRead) {
  example_task();
  const auto path = task_file("rahmen.qvd");
  const std::string bytes = write_to(path);
  const auto records = split_records(bytes);
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);

  // markers that disagree: the closing length of the title record
  std::string markers = bytes;
  markers.replace(12 + 84, 4, i4(81));
  // the counts record (layer and profile count) with only one of its two items
  auto short_records = records;
  short_records[27] = i4(1);
  // a record length beyond the end of the file
  std::string huge = bytes;
  huge.replace(12, 4, i4(0x7FFFFFF0));
  for (const auto& [what, damaged] : {std::pair<std::string, std::string>{"markers", markers},
                                      {"short record", join_records(short_records)},
                                      {"length beyond the file", huge},
                                      {"empty file", std::string()}}) {
    put_bytes(path, damaged);
    prepare_task_before();
    read_from(path);
    expect_rejected(what, boxes);
  }

  auto long_records = records;
  long_records[27] += i4(99) + "Rest";
  long_records[104] += i4(7);  // section 18, tolerant
  put_bytes(path, join_records(long_records));
  read_from(path);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(t.layer_count, 1);
  EXPECT_EQ(t.profile_count, 4);
  EXPECT_EQ(t.z_mode, 1);
  EXPECT_EQ(t.triangle_count, 2);
}

// ------------------------------------------------------ writer failure

// The writer's box, which ends the program.
void expect_write_refused(const std::filesystem::path& path) {
  set_task_path(path);
  try {
    write_task_file();
    ADD_FAILURE() << path << " was written";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.title(), "Fehler mit Datei");
    EXPECT_EQ(e.text(), "Die Datei " + path.string() + " kann nicht geöffnet werden oder nicht beschrieben werden");
  }
}

std::ptrdiff_t files_in(const std::filesystem::path& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(TaskFileWriter, FailureEndsTheProgramAndLeavesTheOldFile) {
  example_task();
  const auto folder = test_env::fresh_folder("schreiben");
  // a folder in the place of the file: the new file cannot replace it
  const auto blocked = folder / "besetzt.qvd";
  std::filesystem::create_directory(blocked);
  put_bytes(blocked / "inhalt.txt", "alt");
  expect_write_refused(blocked);
  EXPECT_EQ(file_bytes(blocked / "inhalt.txt"), "alt");
  // nothing half-written is left beside it
  EXPECT_EQ(files_in(folder), 1);

  set_task_path(folder / "fehlt" / "neu.qvd");
  EXPECT_THROW(write_task_file(), FatalError);
}

// ------------------------------------------------ what the user has

TEST(TaskFileWriter, SavesThroughLinksAndKeepsThem) {
  example_task();
  const auto folder = test_env::fresh_folder("verknuepft");
  const std::string expected = write_to(folder / "direkt.qvd");
  std::filesystem::create_directories(folder / "daten");
  std::filesystem::create_directories(folder / "arbeit");
  const auto real = folder / "daten" / "a.qvd";
  put_bytes(real, "alte Aufgabe");
  // a relative link to an absolute one to the file
  std::filesystem::create_symlink(real, folder / "daten" / "absolut.qvd");
  std::filesystem::create_symlink("../daten/absolut.qvd", folder / "arbeit" / "a.qvd");
  set_task_path(folder / "arbeit" / "a.qvd");
  write_task_file();
  EXPECT_EQ(file_bytes(real), expected);
  EXPECT_EQ(std::filesystem::read_symlink(folder / "arbeit" / "a.qvd"), "../daten/absolut.qvd");
  EXPECT_EQ(std::filesystem::read_symlink(folder / "daten" / "absolut.qvd"), real);
  EXPECT_EQ(files_in(folder / "daten"), 2);
}

TEST(TaskFileWriter, ReadOnlyFileIsNotReplaced) {
  example_task();
  const auto folder = test_env::fresh_folder("schreibgeschuetzt");
  const auto path = folder / "a.qvd";
  put_bytes(path, "alte Aufgabe");
  using std::filesystem::perms;
  const perms read_only = perms::owner_read | perms::group_read | perms::others_read;
  std::filesystem::permissions(path, read_only);
  expect_write_refused(path);
  EXPECT_EQ(file_bytes(path), "alte Aufgabe");
  EXPECT_EQ(std::filesystem::status(path).permissions(), read_only);
  EXPECT_EQ(files_in(folder), 1);
}

TEST(TaskFileReader, LeftoverOfAKilledSaveIsNoTask) {
  example_task();
  const auto folder = test_env::fresh_folder("abgebrochen");
  const std::string bytes = write_to(folder / "a.qvd");
  // A save caught with the whole task in its temporary file.
  kit::AtomicFile save((folder / "a.qvd").string());
  ASSERT_TRUE(save.is_open());
  std::fwrite(bytes.data(), 1, bytes.size(), save.file());
  std::fflush(save.file());
  std::filesystem::path leftover;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename() != "a.qvd") leftover = e.path();
  ASSERT_EQ(file_bytes(leftover), bytes);

  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  prepare_task_before();
  read_from(leftover);
  expect_rejected("leftover " + leftover.filename().string(), boxes, Refusal::missing);
  // the task itself still reads
  read_from(folder / "a.qvd");
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(t.profile_count, 4);
}

}  // namespace
