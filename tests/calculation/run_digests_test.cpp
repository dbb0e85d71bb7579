// Whole runs of small tasks pinned by one digest each over the three work
// files and the messages the run lists, so that a change to how the point
// loop is scheduled can be shown to leave every byte of the results as it
// was. A deliberate change of the results prints the new digests to take
// into the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "calculation/calc_work/point_context.h"
#include "calculation/column_improvement.h"
#include "calculation/load_share.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "task/task_data/output_flags.h"
#include "tests/calculation/column_task_fixture.h"

namespace {

using calc_test::set_circle;
using calc_test::set_rect;

// The bytes of the three work files, each after its length, and the
// messages the run listed, as one string: little-endian, whatever the
// machine, so that the bytes of one file cannot pass for those of the next.
class RunBytes {
 public:
  void add(std::uint32_t v) {
    for (std::int32_t shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>(v >> shift));
  }
  void add(std::int32_t v) { add(static_cast<std::uint32_t>(v)); }
  void add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add_file(const char* program_path) {
    std::ifstream in(kit::host_path(program_path), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(in.good() || in.eof()) << program_path;
    add(static_cast<std::uint32_t>(file.size()));
    bytes_ += file;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string bytes_of_run() {
  RunBytes d;
  d.add_file(points_work_file_path);
  d.add_file(results_work_file_path);
  d.add_file(surface_work_file_path);
  const ErrorList& e = error_list;
  d.add(e.error_count);
  for (std::int32_t i = 1; i <= e.error_count && i <= max_listed_messages; ++i) {
    d.add(e.error_codes[i]);
    d.add(e.error_value_kinds[i]);
    d.add(e.error_ivalues[i]);
    d.add(e.error_rvalues[i]);
  }
  const ReportedMessages& r = reported_messages;
  d.add(r.reported_count);
  for (std::int32_t i = 1; i <= r.reported_count && i <= max_listed_messages; ++i) {
    d.add(r.reported_codes[i]);
    d.add(r.reported_values[i]);
  }
  return d.bytes();
}

// 64-bit FNV-1a.
std::uint64_t digest_of_run() {
  std::uint64_t value = 0xcbf29ce484222325ULL;
  for (const char c : bytes_of_run()) {
    value ^= static_cast<unsigned char>(c);
    value *= 0x100000001b3ULL;
  }
  return value;
}

// The program-wide data a run reads and writes, as the test program found
// them, so that every case starts as a run in a fresh program does.
struct CleanData {
  TaskModel task = task_model;
  CalcWork work = calc_work;
  PointContext point = point_context;
  CalcPointSetup setup = calc_point_setup;
  SavedColumnModuli saved = saved_column_moduli;
  ColumnAreaTotals totals = column_area_totals;
  ProgramState state = program_state;
  void restore() const {
    task_model = task;
    calc_work = work;
    point_context = point;
    calc_point_setup = setup;
    saved_column_moduli = saved;
    column_area_totals = totals;
    program_state = state;
  }
};

// --- the tasks (each on the ground of calc_test::set_ground) ---

void set_point(std::int32_t p, float x, float y) {
  TaskModel& m = task_model;
  m.point_count = p;
  m.point_x[p] = x;
  m.point_y[p] = y;
  m.point_result_kind[p] = 2;
  m.point_graphic_kind[p] = 2;
  m.point_load_step[p] = 1;
}

void set_sections(float y_of_x_section, float x_of_y_section) {
  TaskModel& m = task_model;
  m.section_x_count = 1;
  m.section_x_coord[1] = y_of_x_section;
  m.section_x_load_step[1] = 1;
  m.section_x_value_kind[1] = 4;
  m.section_y_count = 1;
  m.section_y_coord[1] = x_of_y_section;
  m.section_y_load_step[1] = 1;
  m.section_y_value_kind[1] = 4;
}

void set_step(std::int32_t s, std::int32_t kind) {
  task_model.load_step_kind[s] = kind;
  if (task_model.load_step_count < s) task_model.load_step_count = s;
}

void rectangles_with_grids() {
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  set_rect(2, 15.0f, 5.0f, 19.0f, 15.0f, 1, 3, 200.0f);
  calc_test::set_isoline_setting(1, 5, false);
  set_point(1, 10.0f, 10.0f);
  set_sections(10.0f, 12.0f);
  // a second section beside the ground, listed with a warning where the
  // report draws the sections
  task_model.output_flags[pic_vertical_sections] = 1;
  task_model.section_x_count = 2;
  task_model.section_x_coord[2] = 25.0f;
  task_model.section_x_load_step[2] = 1;
  task_model.section_x_value_kind[2] = 4;
}

void circles_with_rings_and_rays() {
  set_circle(1, 10.0f, 10.0f, 4.0f, 2, 6);
  set_circle(2, 4.0f, 16.0f, 2.0f, 1, 4, 50.0f);
  calc_test::set_isoline_setting(1, 5, true);
  set_point(1, 11.0f, 9.0f);
}

void strips_of_a_varying_load() {
  TaskModel& m = task_model;
  set_rect(1, 5.0f, 5.0f, 15.0f, 13.0f, 2, 2, 50.0f);
  m.rect_tri_load_v[1][1] = 16.0f;
  m.rect_tri_from_corner[1][1] = 1;
  m.rect_tri_to_corner[1][1] = 2;
  set_point(1, 12.0f, 9.0f);
}

// Plastic columns under rectangle 1 over [5, 15]^2.
void plastic_columns() {
  task_model.soil_improvement = 2;
  calc_test::set_column_area(2);
  task_model.rect_improved[1] = 2;
  calc_test::set_isoline_setting(1, 5, false);
  set_point(1, 10.0f, 10.0f);
  set_sections(9.0f, 14.5f);
}

void plastic_columns_with_overburden() {
  plastic_columns();
  task_model.rect_overburden[1] = 1;
}

void elastic_columns() {
  plastic_columns();
  task_model.rect_column_kind[1] = 3;
}

// The plastic columns start below a fill of 1 m.
void fill_in_use() {
  plastic_columns();
  TaskModel& m = task_model;
  m.rect_fill_present[1] = 1;
  m.rect_fill_top[1] = 0.0f;
  m.rect_fill_bottom[1] = 1.0f;
  m.rect_fill_modulus_load[1] = 5000.0f;
  m.rect_fill_modulus_unload[1] = 15000.0f;
  m.rect_fill_poisson[1] = 0.3f;
  m.rect_fill_unit_weight[1] = 19.0f;
  m.rect_fill_buoyant_weight[1] = 9.0f;
  m.rect_column_top[1] = 1.0f;
}

// Rectangle 1 with elastic columns at 2 m inside rectangle 2, which is
// excavated down to 1.9 m in step 2.
void area_nested_in_an_unloaded_area() {
  TaskModel& m = task_model;
  m.soil_improvement = 2;
  calc_test::set_column_area(3);
  m.rect_improved[1] = 2;
  m.rect_level[1] = 2.0f;
  m.rect_column_top[1] = 2.0f;
  m.rect_encloser[1] = 2;
  m.rect_load_v[1][2] = 0.0f;
  set_rect(2, 2.0f, 2.0f, 18.0f, 18.0f, 2, 2, 0.0f);
  m.rect_level[2] = 1.9f;
  m.rect_improved[2] = 1;
  set_step(2, 4);
  m.rect_unload_flag[2][2] = 1;
  set_point(1, 10.0f, 10.0f);
}

// Rectangle 1 over [5, 15]^2 with a step 2 of the given kind and load.
void rectangle_with_second_step(std::int32_t kind, float load) {
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  set_step(2, kind);
  task_model.rect_load_v[1][2] = load;
  set_point(1, 10.0f, 10.0f);
}

void method_2() {
  task_model.method = 2;
  task_model.layer_poisson[1] = 0.3f;
  rectangle_with_second_step(2, 60.0f);
}

// The water falls from 2 to 5 m after the load of step 1.
void groundwater_change() {
  TaskModel& m = task_model;
  for (std::int32_t p = 1; p <= m.profile_count; ++p) {
    m.profile_gw_before[p] = 2.0f;
    m.profile_gw_after[p] = 5.0f;
  }
  rectangle_with_second_step(6, 0.0f);
}

// Four steps loading, unloading and reloading the same two areas; the last
// one starts again from the ground at rest.
void several_load_steps() {
  TaskModel& m = task_model;
  set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2);
  set_circle(1, 4.0f, 16.0f, 2.0f, 1, 4);
  const float rect_loads[] = {100.0f, 150.0f, 40.0f, 80.0f};
  const float circ_loads[] = {100.0f, 0.0f, 70.0f, 30.0f};
  const std::int32_t kinds[] = {2, 2, 2, 1};
  for (std::int32_t s = 1; s <= 4; ++s) {
    set_step(s, kinds[s - 1]);
    m.rect_load_v[1][s] = rect_loads[s - 1];
    m.circ_load_v[1][s] = circ_loads[s - 1];
  }
  set_point(1, 10.0f, 10.0f);
}

struct Case {
  const char* name;
  void (*set_task)();
  std::uint64_t digest;
};

const Case cases[] = {
    {"rectangles with grids", rectangles_with_grids, 0x13dbccd08ca050ddULL},
    {"circles with rings and rays", circles_with_rings_and_rays, 0x12445da569a51275ULL},
    {"strips of a varying load", strips_of_a_varying_load, 0x057bbfd77cda4b45ULL},
    {"area nested in an unloaded area", area_nested_in_an_unloaded_area, 0xd2e594dd065e903bULL},
    {"fill in use", fill_in_use, 0xb5869beef6568c54ULL},
    {"plastic columns", plastic_columns, 0x14d4b8bc3b4ab29eULL},
    {"plastic columns with overburden", plastic_columns_with_overburden, 0xac0026ab755e941fULL},
    {"elastic columns", elastic_columns, 0x6f831854c20e53d6ULL},
    {"method 2", method_2, 0x45290db0607d3975ULL},
    {"groundwater change", groundwater_change, 0xc36bb7524f73567dULL},
    {"several load steps", several_load_steps, 0x6782ce7023de7ad1ULL},
};

// The task of case c run from clean data; true when the run completed.
bool run_case(const CleanData& clean, const Case& c) {
  clean.restore();
  calc_test::start_run_task("digests");
  c.set_task();
  std::int32_t none = 0;
  run_calculation(none, none, none, none);
  EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  return last_calc_run_outcome == CalcRunOutcome::completed;
}

}  // namespace

TEST(CalculationDigests, WorkFilesAndMessagesOfEachTaskAreThoseRecorded) {
  const auto clean = std::make_unique<const CleanData>();
  kit::gui::ScriptedResponder responder;
  const kit::gui::ResponderScope scope(responder);
  std::set<std::uint64_t> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!run_case(*clean, c)) continue;
    const std::uint64_t digest = digest_of_run();
    char hex[19];
    std::snprintf(hex, sizeof hex, "0x%016" PRIx64, digest);
    EXPECT_EQ(digest, c.digest) << c.name << ": new digest " << hex << "ULL";
    // Each task must reach something the others do not.
    EXPECT_TRUE(seen.insert(digest).second) << c.name << " gives the digest of an earlier case";
  }
}

TEST(CalculationDigests, OneAndFourWorkersWriteTheSameBytes) {
  const auto clean = std::make_unique<const CleanData>();
  kit::gui::ScriptedResponder responder;
  const kit::gui::ResponderScope scope(responder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes[2];
    for (const std::int32_t threads : {1, 4}) {
      const calc_test::CalculationThreads workers(threads);
      if (run_case(*clean, c)) bytes[threads == 1 ? 0 : 1] = bytes_of_run();
    }
    EXPECT_GT(bytes[0].size(), 100u);
    const auto differ = std::mismatch(bytes[0].begin(), bytes[0].end(), bytes[1].begin(), bytes[1].end());
    EXPECT_TRUE(bytes[0] == bytes[1]) << "first difference at byte " << (differ.first - bytes[0].begin())
                                      << " of " << bytes[0].size() << " / " << bytes[1].size();
  }
}
