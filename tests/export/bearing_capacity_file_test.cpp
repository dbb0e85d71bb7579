// The bearing-capacity task file: its records read back with the counts the
// file gives, compared with the section and the neighbour loads that the
// builders give for the same task, and the foundation's loads worked out
// from the task.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/text_utils.h"
#include "export/bearing_capacity_file.h"
#include "export/neighbour_loads.h"
#include "export/section_soil_profile.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/export/export_records.h"
#include "tests/export/export_task_fixture.h"
#include "tests/support/test_env.h"

namespace {

struct Line {
  std::vector<float> x;
  std::vector<float> h;
};

using Reals4 = std::array<float, 4>;

// Records 5-37 of a bearing-capacity file as the sibling program reads them.
struct BearingFile {
  std::vector<std::string> description;  // the 25 lines of the head
  Line surface;
  Line groundwater;
  std::vector<Line> boundaries;  // 1..n_b as [0..n_b-1]
  bool fill_row = false;
  std::string fill_name;
  Reals4 fill_values{};
  std::vector<std::string> layer_names;
  std::vector<Reals4> layer_values;
  std::vector<Reals4> neighbours;
  std::vector<std::int32_t> switches;  // elements 1..100 as [0..99]
  bool has_length = false;
  float length = 0.0f;
  Reals4 position{};
  std::array<float, 3> resultant{};
  std::vector<std::int32_t> flags;
  bool has_columns = false;
  float column_count = 0.0f;
  std::array<float, 2> column_levels{};
  std::array<float, 2> widenings{};
  std::vector<std::array<float, 5>> column_rows;
};

// The next record, which must hold `bytes` data bytes.
void next(RecordReader& in, std::int32_t bytes, const std::string& what) {
  const std::int32_t n = in.next_record();
  if (n != bytes) throw std::runtime_error(what + ": " + std::to_string(n) + " bytes, not " + std::to_string(bytes));
}

Line read_line(RecordReader& in, const std::string& what) {
  next(in, 4, what + " count");
  const std::int32_t count = in.get_int();
  Line line;
  for (std::int32_t i = 0; i < count; ++i) {
    next(in, 8, what + " point");
    line.x.push_back(in.get_float());
    line.h.push_back(in.get_float());
  }
  return line;
}

template <std::size_t N>
std::array<float, N> read_reals(RecordReader& in, const std::string& what) {
  next(in, static_cast<std::int32_t>(4 * N), what);
  std::array<float, N> v{};
  for (float& x : v) x = in.get_float();
  return v;
}

// Reads the file named by the task path; the task tells the layer count
// and the kind of area, the file every other count. Fixed records are
// checked as they are read.
BearingFile read_bearing_file() {
  const TaskModel& t = task_model;
  RecordReader in;
  if (!in.open(task_paths.task_path.trimmed())) throw std::runtime_error("no file");
  BearingFile f;
  next(in, 4, "footer count");
  const std::int32_t footers = in.get_int();
  for (std::int32_t i = 0; i < footers; ++i) next(in, 255, "footer line");
  next(in, 80, "project title");
  for (int i = 0; i < 25; ++i) {
    next(in, 80, "description line");
    f.description.push_back(in.get_bytes(80));
  }
  f.surface = read_line(in, "surface");
  f.groundwater = read_line(in, "groundwater");
  next(in, 4, "boundary count");
  const std::int32_t rows = in.get_int();
  for (std::int32_t k = 1; k <= rows; ++k) f.boundaries.push_back(read_line(in, "boundary"));
  f.fill_row = rows == t.layer_count + 1;
  if (f.fill_row) {
    next(in, 80, "fill name");
    f.fill_name = in.get_bytes(80);
    f.fill_values = read_reals<4>(in, "fill values");
  }
  for (std::int32_t k = 1; k <= t.layer_count; ++k) {
    next(in, 80, "layer name");
    f.layer_names.push_back(in.get_bytes(80));
    f.layer_values.push_back(read_reals<4>(in, "layer values"));
  }
  next(in, 4, "neighbour count");
  const std::int32_t neighbours = in.get_int();
  for (std::int32_t n = 0; n < neighbours; ++n) f.neighbours.push_back(read_reals<4>(in, "neighbour"));
  next(in, 400, "switches");
  for (int i = 0; i < 100; ++i) f.switches.push_back(in.get_int());
  next(in, 4, "record 19");
  EXPECT_EQ(in.get_int(), 1);
  EXPECT_EQ(read_reals<4>(in, "record 20"), (Reals4{1.35f, 1.0f, 1.0f, 1.0f}));
  f.has_length = t.export_rect_area >= 1;
  if (f.has_length) f.length = read_reals<1>(in, "foundation length")[0];
  f.position = read_reals<4>(in, "foundation position");
  f.resultant = read_reals<3>(in, "resultant");
  EXPECT_EQ(read_reals<1>(in, "record 24")[0], 0.0f);
  next(in, 80, "flags");
  for (int i = 0; i < 20; ++i) f.flags.push_back(in.get_int());
  next(in, 8, "record 26");
  EXPECT_EQ(in.get_int(), 0);
  EXPECT_EQ(in.get_int(), 0);
  EXPECT_EQ(read_reals<3>(in, "record 27"), (std::array<float, 3>{1.35f, 1.5f, 1.4f}));
  EXPECT_EQ(read_reals<3>(in, "record 28"), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(read_reals<1>(in, "record 29")[0], 1.0f);
  EXPECT_EQ(read_reals<1>(in, "record 30")[0], 0.0f);
  next(in, 4, "record 31");
  EXPECT_EQ(in.get_int(), 2);
  EXPECT_EQ(read_reals<1>(in, "record 32")[0], 1.1f);
  for (std::int32_t k = 1; k <= rows; ++k)
    EXPECT_EQ(read_reals<2>(in, "record 33"), (std::array<float, 2>{0.0f, 0.0f}));
  f.has_columns = !in.at_end();
  if (f.has_columns) {
    f.column_count = read_reals<1>(in, "column count")[0];
    f.column_levels = read_reals<2>(in, "column head and foot");
    f.widenings = read_reals<2>(in, "widenings");
    for (std::int32_t k = 1; k <= rows; ++k) f.column_rows.push_back(read_reals<5>(in, "column row"));
  }
  if (!in.at_end()) throw std::runtime_error("records after the last one");
  return f;
}

// The section and the neighbour loads the builders give for the export
// settings of the task as it stands.
struct BuiltSection {
  SectionSoilProfile sp;
  NeighbourLoadList nl;
};

BuiltSection build_section() {
  BuiltSection b;
  SectionSoilProfile& s = b.sp;
  SectionSoilProfileBuilder& build =
      task_model.export_rect_area >= 1 ? build_section_soil_profile_rect : build_section_soil_profile_circle;
  build(s.boundary_point_count, s.boundary_x, s.boundary_height, s.groundwater_point_count, s.groundwater_x,
        s.groundwater_height, s.section_origin_x, s.section_origin_y, s.section_back_x, s.section_back_y,
        s.section_base_depth, s.section_x_shift, s.widening_front, s.widening_back);
  find_neighbour_loads_on_section(s.boundary_point_count, s.boundary_x, s.boundary_height, s.groundwater_point_count,
                                  s.groundwater_x, s.groundwater_height, s.section_origin_x, s.section_origin_y,
                                  s.section_back_x, s.section_back_y, s.section_base_depth, s.section_x_shift,
                                  b.nl.neighbour_count, b.nl.neighbour_x, b.nl.neighbour_load);
  return b;
}

void expect_line(const Line& line, std::int32_t count, const SectionLineValues& x, const SectionLineValues& h) {
  ASSERT_EQ(static_cast<std::int32_t>(line.x.size()), count);
  for (std::int32_t i = 1; i <= count; ++i) {
    EXPECT_EQ(line.x[static_cast<std::size_t>(i - 1)], x[i]) << "point " << i;
    EXPECT_EQ(line.h[static_cast<std::size_t>(i - 1)], h[i]) << "point " << i;
  }
}

// Records 5-17 hold the section and the neighbour list as built.
void expect_section(const BearingFile& f, const BuiltSection& b) {
  const SectionSoilProfile& s = b.sp;
  expect_line(f.surface, s.boundary_point_count[0], s.boundary_x[0], s.boundary_height[0]);
  expect_line(f.groundwater, s.groundwater_point_count, s.groundwater_x, s.groundwater_height);
  for (std::size_t k = 1; k <= f.boundaries.size(); ++k) {
    SCOPED_TRACE("boundary " + std::to_string(k));
    expect_line(f.boundaries[k - 1], s.boundary_point_count[k], s.boundary_x[k], s.boundary_height[k]);
  }
  ASSERT_EQ(static_cast<std::int32_t>(f.neighbours.size()), b.nl.neighbour_count);
  for (std::int32_t n = 1; n <= b.nl.neighbour_count; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    EXPECT_EQ(f.neighbours[i - 1], (Reals4{b.nl.neighbour_x[1][i], b.nl.neighbour_x[2][i], b.nl.neighbour_load[1][i],
                                           b.nl.neighbour_load[2][i]}));
  }
}

std::string text80(const std::string& utf8) { return std::string(FixedText<80>(cp1252(utf8)).view()); }

// Exports the task and reads the file back, with the section the builders
// give for it, checking what the file takes from the section and the title
// of the area in the line after "Zeile A".
std::pair<BearingFile, BuiltSection> export_with_section(const std::string& title) {
  export_bearing_capacity_task();
  EXPECT_EQ(program_state.error_state, 0);
  std::pair<BearingFile, BuiltSection> read{read_bearing_file(), build_section()};
  expect_section(read.first, read.second);
  EXPECT_EQ(read.first.description[1], text80(title));
  return read;
}

float plan_distance(float ax, float ay, float bx, float by) { return std::hypot(bx - ax, by - ay); }

// Record 25: 1 in elements 1-13, 2 in 14, 16 and 18.
const std::vector<std::int32_t> expected_flags = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 2, 0, 2, 0, 0};

// Record 18: elements 1, 3, 4 (2 a rectangle, 3 a circle), 5, 6, 11 and 20
// set, the others 0.
std::vector<std::int32_t> expected_switches(bool rectangle) {
  std::vector<std::int32_t> switches(100, 0);
  const std::vector<std::pair<std::size_t, std::int32_t>> set = {{1, 1}, {3, 2}, {4, rectangle ? 2 : 3}, {5, 1},
                                                                  {6, 7},  {11, 1}, {20, 3}};
  for (const auto& [element, value] : set) switches[element - 1] = value;
  return switches;
}

// The small task, exported for the bearing-capacity program into a fresh
// folder.
class BearingCapacityFile : public ::testing::Test {
 protected:
  void SetUp() override { set_task(); }

  static void set_task() {
    export_test::set_small_task();
    TaskModel& m = task_model;
    m.circ_fill_present[1] = 0;
    m.circ_column_count[1] = 0;
    m.export_target = 2;
    task_paths.task_path.assign((test_env::fresh_folder("grundbruch") / "haus.tpx").string());
  }

  // Column rows that differ from row to row, so that a row taken from the
  // wrong place shows.
  static void vary_column_rows(std::int32_t area) {
    const AreaImprovement a = area_improvement(area);
    for (std::size_t r = 0; r <= 3; ++r) {
      const float k = static_cast<float>(r) + (area > 0 ? 0.0f : 5.0f);
      a.col_d[r] = 0.6f + 0.1f * k;
      a.col_unit_weight[r] = 20.0f + k;
      a.col_buoyant_weight[r] = 10.0f + k;
      a.col_friction[r] = 30.0f + k;
    }
  }

  static std::filesystem::path path() { return std::filesystem::path(std::string(task_paths.task_path.trimmed())); }
};

// Records 34-37 of area `area` (a circle negative): the count, head and
// foot, the section's widenings and the column rows, the fill's row 0 first
// when the fill is a soil row, then the layers.
void expect_columns(const BearingFile& f, const SectionSoilProfile& sp, std::int32_t area, float count, float top,
                    float bottom) {
  ASSERT_TRUE(f.has_columns);
  EXPECT_EQ(f.column_count, count);
  EXPECT_EQ(f.column_levels, (std::array<float, 2>{sp.section_base_depth - top, sp.section_base_depth - bottom}));
  EXPECT_EQ(f.widenings, (std::array<float, 2>{sp.widening_front, sp.widening_back}));
  const AreaImprovement a = area_improvement(area);
  const std::size_t first = f.fill_row ? 0 : 1;
  ASSERT_EQ(f.column_rows.size(), static_cast<std::size_t>(task_model.layer_count) + 1 - first);
  for (std::size_t i = 0; i < f.column_rows.size(); ++i) {
    const std::size_t r = first + i;
    EXPECT_EQ(f.column_rows[i], (std::array<float, 5>{a.col_d[r], a.col_unit_weight[r], a.col_buoyant_weight[r], 0.0f,
                                                      a.col_friction[r]}))
        << "row " << r;
  }
}

TEST_F(BearingCapacityFile, HoldsTheSectionSoilRowsAndColumnsOfTheArea) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool fill_row;
    bool columns;
    bool neighbours;
  };
  const std::vector<Case> cases = {
      {"fill and 12 columns", [] {}, true, true, true},
      {"no columns: the file ends with the soil rows", [] { task_model.rect_column_count[1] = 0; }, true, false,
       true},
      {"improvement off: no fill row, the columns over the layers", [] { task_model.soil_improvement = 1; }, false,
       true, true},
      {"no neighbours on the section",
       [] {
         task_model.rect_area_count = 1;
         task_model.circ_area_count = 0;
       },
       true, true, false},
      {"direction 2 to 1: the section runs away from the neighbours", [] {
         task_model.export_from_corner = 2;
         task_model.export_to_corner = 1;
       },
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_task();
    vary_column_rows(1);
    c.change();
    const TaskModel& m = task_model;
    const auto [f, b] = export_with_section("Grundbruch für rechteckiger Lastfläche  1");
    EXPECT_EQ(f.neighbours.empty(), !c.neighbours);

    EXPECT_EQ(f.fill_row, c.fill_row);
    EXPECT_EQ(f.boundaries.size(), static_cast<std::size_t>(m.layer_count + (c.fill_row ? 1 : 0)));
    if (f.fill_row) {
      EXPECT_EQ(f.fill_name, text80("Schüttung"));
      EXPECT_EQ(f.fill_values, (Reals4{18.0f, 10.0f, 0.0f, 0.0f}));
    }
    EXPECT_EQ(f.layer_names, (std::vector<std::string>{text80("Sand"), text80("Schluff"), text80("Kies")}));
    EXPECT_EQ(f.layer_values, (std::vector<Reals4>{{19.0f, 11.0f, 0.0f, 0.0f},
                                                   {20.0f, 10.0f, 0.0f, 0.0f},
                                                   {21.0f, 12.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(f.switches, expected_switches(true));
    EXPECT_EQ(f.flags, expected_flags);

    // Rectangle 10..14 by 11..16: 4 m in the failure direction, 5 m across;
    // 100 kN/m² give the middle and 2000 kN.
    EXPECT_TRUE(f.has_length);
    EXPECT_EQ(f.length, 5.0f);
    const float centre = plan_distance(b.sp.section_origin_x, b.sp.section_origin_y, 12.0f, 13.5f);
    EXPECT_FLOAT_EQ(f.position[0], centre - 2.0f - b.sp.section_x_shift);
    EXPECT_FLOAT_EQ(f.position[2], centre + 2.0f - b.sp.section_x_shift);
    EXPECT_EQ(f.position[1], b.sp.section_base_depth);
    EXPECT_EQ(f.position[3], b.sp.section_base_depth);
    EXPECT_FLOAT_EQ(f.resultant[0], (f.position[0] + f.position[2]) / 2.0f);
    EXPECT_EQ(f.resultant[1], 0.0f);
    EXPECT_EQ(f.resultant[2], 2000.0f);

    EXPECT_EQ(f.has_columns, c.columns);
    if (f.has_columns) expect_columns(f, b.sp, 1, 12.0f, 0.5f, 4.0f);
  }
}

TEST_F(BearingCapacityFile, CircleHasNoFoundationLengthAndCarriesItsPositiveLoads) {
  struct Case {
    const char* name;
    bool improved;
  };
  for (const Case c : {Case{"plain circle", false}, Case{"with fill and 5 columns", true}}) {
    SCOPED_TRACE(c.name);
    set_task();
    TaskModel& m = task_model;
    m.export_rect_area = 0;
    m.export_circ_area = 1;
    m.export_direction = 45.0f;
    m.load_step_count = 2;
    m.circ_load_v[1][2] = -30.0f;  // an unloading counts nothing
    if (c.improved) {
      m.circ_fill_present[1] = 1;
      m.circ_fill_bottom[1] = 1.0f;
      m.circ_fill_unit_weight[1] = 17.0f;
      m.circ_fill_buoyant_weight[1] = 9.0f;
      m.circ_column_count[1] = 5;
      m.circ_column_top[1] = 0.5f;
      m.circ_column_bottom[1] = 3.0f;
      m.circ_widening[1] = 0.5f;
      vary_column_rows(-1);
    }
    const auto [f, b] = export_with_section("Grundbruch für kreisförmiger Lastfläche  1");
    EXPECT_FALSE(f.has_length);
    EXPECT_EQ(f.switches, expected_switches(false));
    EXPECT_EQ(f.fill_row, c.improved);
    if (f.fill_row) {
      EXPECT_EQ(f.fill_values, (Reals4{17.0f, 9.0f, 0.0f, 0.0f}));
    }

    const float centre = plan_distance(b.sp.section_origin_x, b.sp.section_origin_y, 32.0f, 13.5f);
    EXPECT_FLOAT_EQ(f.position[0], centre - 2.0f - b.sp.section_x_shift);
    EXPECT_FLOAT_EQ(f.position[2], centre + 2.0f - b.sp.section_x_shift);
    EXPECT_EQ(f.position[1], b.sp.section_base_depth);
    EXPECT_EQ(f.resultant, (std::array<float, 3>{(f.position[0] + f.position[2]) / 2.0f, 0.0f,
                                                 2.0f * 2.0f * 3.1415925f * 80.0f}));
    EXPECT_EQ(f.has_columns, c.improved);
    if (f.has_columns) expect_columns(f, b.sp, -1, 5.0f, 0.5f, 3.0f);
  }
}

// Rectangle 1 of the small task, 4 m along side 1-2 and 5 m along side 1-4:
// its loads of step 1 (and 2) as record 23 holds them, x_R as a share of
// the width from the front edge.
TEST_F(BearingCapacityFile, RectangleResultantFromVerticalTriangularAndHorizontalLoads) {
  struct Load {
    std::int32_t step;
    float v;
    float tri;
    std::int32_t tri_from, tri_to;
    float h;
    std::int32_t h_from, h_to;
  };
  struct Case {
    const char* name;
    std::int32_t from, to;
    std::vector<Load> loads;
    float share;  // of d from x_front
    float h;
    float v;
  };
  const std::vector<Case> cases = {
      {"uniform 100: the middle", 1, 2, {{1, 100.0f, 0, 0, 0, 0, 0, 0}}, 0.5f, 0.0f, 2000.0f},
      {"no vertical load: the middle", 1, 2, {{1, 0.0f, 0, 0, 0, 0, 0, 0}}, 0.5f, 0.0f, 0.0f},
      {"every step whatever its sign",
       1,
       2,
       {{1, 100.0f, 0, 0, 0, 0, 0, 0}, {2, -40.0f, 0, 0, 0, 0, 0, 0}},
       0.5f,
       0.0f,
       1200.0f},
      {"triangle on side 2-3: the front", 1, 2, {{1, 0.0f, 60.0f, 2, 3, 0, 0, 0}}, 1.0f / 3.0f, 0.0f, 600.0f},
      {"triangle named 3-2: the front", 1, 2, {{1, 0.0f, 60.0f, 3, 2, 0, 0, 0}}, 1.0f / 3.0f, 0.0f, 600.0f},
      {"triangle on side 4-1: the back", 1, 2, {{1, 0.0f, 60.0f, 4, 1, 0, 0, 0}}, 2.0f / 3.0f, 0.0f, 600.0f},
      {"triangle along 1-2: half to each edge", 1, 2, {{1, 0.0f, 60.0f, 1, 2, 0, 0, 0}}, 0.5f, 0.0f, 600.0f},
      {"triangle on no side counts nothing", 1, 2, {{1, 0.0f, 60.0f, 1, 3, 0, 0, 0}}, 0.5f, 0.0f, 0.0f},
      {"2→1 triangle on side 4-1: the front", 2, 1, {{1, 0.0f, 60.0f, 1, 4, 0, 0, 0}}, 1.0f / 3.0f, 0.0f, 600.0f},
      {"2→1 horizontal 3→4: +h", 2, 1, {{1, 100.0f, 0, 0, 0, 10.0f, 3, 4}}, 0.5f, 200.0f, 2000.0f},
      {"2→1 horizontal 1→2: -h", 2, 1, {{1, 100.0f, 0, 0, 0, 10.0f, 1, 2}}, 0.5f, -200.0f, 2000.0f},
      {"2→1 horizontal across 2→3: none", 2, 1, {{1, 100.0f, 0, 0, 0, 10.0f, 2, 3}}, 0.5f, 0.0f, 2000.0f},
      {"1→2 horizontal 4→3 and 2→1", 1, 2,
       {{1, 100.0f, 0, 0, 0, 10.0f, 4, 3}, {2, 0.0f, 0, 0, 0, 4.0f, 2, 1}}, 0.5f, 120.0f, 2000.0f},
      {"1→4 triangle on side 3-4: the front", 1, 4, {{1, 0.0f, 60.0f, 3, 4, 0, 0, 0}}, 1.0f / 3.0f, 0.0f, 600.0f},
      {"1→4 horizontal 2→3: +h", 1, 4, {{1, 100.0f, 0, 0, 0, 10.0f, 2, 3}}, 0.5f, 200.0f, 2000.0f},
      {"1→4 horizontal on no corner pair: none", 1, 4, {{1, 100.0f, 0, 0, 0, 10.0f, 0, 0}}, 0.5f, 0.0f, 2000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_task();
    TaskModel& m = task_model;
    m.export_from_corner = c.from;
    m.export_to_corner = c.to;
    m.load_step_count = 0;
    for (const Load& l : c.loads) {
      const auto s = static_cast<std::size_t>(l.step);
      m.rect_load_v[1][s] = l.v;
      m.rect_tri_load_v[1][s] = l.tri;
      m.rect_tri_from_corner[1][s] = l.tri_from;
      m.rect_tri_to_corner[1][s] = l.tri_to;
      m.rect_load_h[1][s] = l.h;
      m.rect_load_from_corner[1][s] = l.h_from;
      m.rect_load_to_corner[1][s] = l.h_to;
      m.load_step_count = std::max(m.load_step_count, l.step);
    }
    export_bearing_capacity_task();
    const BearingFile f = read_bearing_file();
    const float d = c.from + c.to == 3 ? 4.0f : 5.0f;  // along side 1-2, else along 1-4
    EXPECT_EQ(f.switches[3], 2);
    EXPECT_EQ(f.length, 9.0f - d);
    EXPECT_FLOAT_EQ(f.position[2] - f.position[0], d);
    EXPECT_FLOAT_EQ(f.resultant[0], f.position[0] + c.share * d);
    EXPECT_FLOAT_EQ(f.resultant[1], c.h);
    EXPECT_FLOAT_EQ(f.resultant[2], c.v);
  }
}

// The centroid of a trapezoidal load to the last bit, in the order
// x_front + (d/3)(q_front + 2 q_back)/(q_front + q_back): uniform 10 with a
// triangle of 70 on the front side 2-3 (another order gives another last
// bit here).
TEST_F(BearingCapacityFile, TheResultantOfATrapezoidKeepsItsOrderOfOperations) {
  set_task();
  TaskModel& m = task_model;
  m.export_from_corner = 1;
  m.export_to_corner = 2;
  m.load_step_count = 1;
  m.rect_load_v[1][1] = 10.0f;
  m.rect_tri_load_v[1][1] = 70.0f;
  m.rect_tri_from_corner[1][1] = 2;
  m.rect_tri_to_corner[1][1] = 3;
  export_bearing_capacity_task();
  const BearingFile f = read_bearing_file();
  const float d = 4.0f;
  const float q_front = 80.0f;
  const float q_back = 10.0f;
  EXPECT_EQ(f.resultant[0], f.position[0] + d / 3.0f * (q_front + 2.0f * q_back) / (q_front + q_back));
}

// A section that cannot be built whole is named by the builder's message,
// and nothing is written: no new file, an old one as it was.
TEST_F(BearingCapacityFile, RefusedSectionWritesNoFile) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::int32_t message;
    bool old_file;
  };
  const auto width_0 = [] {
    TaskModel& m = task_model;
    m.rect_corner_x[2][1] = m.rect_corner_x[1][1];
    m.rect_corner_x[3][1] = m.rect_corner_x[1][1];
  };
  const std::vector<Case> cases = {
      {"rectangle of width 0", width_0, 5073, false},
      {"rectangle of width 0 over an old file", width_0, 5073, true},
      {"circle of radius 0",
       [] {
         TaskModel& m = task_model;
         m.export_rect_area = 0;
         m.export_circ_area = 1;
         m.circ_radius[1] = 0.0f;
       },
       5073, true},
      {"rectangle beyond the mesh", [] { calc_test::set_rect(1, 50.0f, 11.0f, 54.0f, 16.0f, 2, 2, 100.0f); }, 5044,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_task();
    c.change();
    const std::string old = "eine alte Datei";
    if (c.old_file) export_test::put_bytes(path(), old);
    export_bearing_capacity_task();
    EXPECT_EQ(program_state.error_state, 1);
    bool shown = false;
    for (std::int32_t i = 1; i <= reported_messages.reported_count; ++i)
      shown = shown || reported_messages.reported_codes[static_cast<std::size_t>(i)] == c.message;
    EXPECT_TRUE(shown);
    if (c.old_file)
      EXPECT_EQ(export_test::file_bytes(path()), old);
    else
      EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path().parent_path()),
                            std::filesystem::directory_iterator{}),
              c.old_file ? 1 : 0);
  }
}

// The title goes into the file's description, in the line after the last
// one with text; nothing of the task changes.
TEST_F(BearingCapacityFile, ChangesNothingOfTheTask) {
  const TaskModel before = task_model;
  const ProjectTexts texts = project_texts;
  export_bearing_capacity_task();
  EXPECT_EQ(std::memcmp(&before, &task_model, sizeof(TaskModel)), 0);
  EXPECT_EQ(project_texts.project_title, texts.project_title);
  for (std::size_t i = 1; i <= 25; ++i) EXPECT_EQ(project_texts.description_lines[i], texts.description_lines[i]);
  const BearingFile f = read_bearing_file();
  EXPECT_EQ(f.description[0], text80("Zeile A"));
  EXPECT_EQ(f.description[1], text80("Grundbruch für rechteckiger Lastfläche  1"));
}

using export_test::ExpectedFile;
using export_test::Record;

Record& item(Record& r, std::int32_t v) { return r.i(v); }
Record& item(Record& r, float v) { return r.f(v); }

// One record of the given INTEGER and REAL items.
template <typename... Items>
void put(ExpectedFile& file, Items... items) {
  Record r;
  (item(r, items), ...);
  file.add(r);
}

void put_text(ExpectedFile& file, const std::string& utf8, std::size_t n) { file.add(Record().text(cp1252(utf8), n)); }

// The file named by the task path, record by record and byte for byte.
void expect_file(const ExpectedFile& expected) {
  const std::string bytes = export_test::file_bytes(std::string(task_paths.task_path.trimmed()));
  const std::vector<std::string> records = export_test::split_records(bytes);
  EXPECT_EQ(records.size(), expected.records.size());
  for (std::size_t i = 0; i < std::min(records.size(), expected.records.size()); ++i)
    EXPECT_EQ(records[i], expected.records[i]) << "record " << i + 1 << " of the file";
  EXPECT_TRUE(bytes == expected.bytes());
}

void put_line(ExpectedFile& file, const std::vector<float>& x, float h) {
  put(file, static_cast<std::int32_t>(x.size()));
  for (float xi : x) put(file, xi, h);
}

void put_line(ExpectedFile& file, const std::vector<float>& x, const std::vector<float>& h) {
  put(file, static_cast<std::int32_t>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) put(file, x[i], h[i]);
}

// Records 1-4 of the small task: two footer lines, the project title and
// the description, the export title in the line after "Zeile A".
void put_head(ExpectedFile& file, const std::string& title) {
  put(file, std::int32_t{2});
  put_text(file, "Ingenieurbüro Muster", 255);
  put_text(file, "Projekt 4711", 255);
  put_text(file, "Kleine Aufgabe", 80);
  put_text(file, "Zeile A", 80);
  put_text(file, title, 80);
  for (int i = 3; i <= 25; ++i) put_text(file, "", 80);
}

// Records 12-15: the fill row when the fill is a soil row, then the layers.
void put_soil_rows(ExpectedFile& file, bool fill) {
  if (fill) {
    put_text(file, "Schüttung", 80);
    put(file, 18.0f, 10.0f, 0.0f, 0.0f);
  }
  put_text(file, "Sand", 80);
  put(file, 19.0f, 11.0f, 0.0f, 0.0f);
  put_text(file, "Schluff", 80);
  put(file, 20.0f, 10.0f, 0.0f, 0.0f);
  put_text(file, "Kies", 80);
  put(file, 21.0f, 12.0f, 0.0f, 0.0f);
}

// Records 18-20.
void put_switches_up_to_loads(ExpectedFile& file, bool rectangle) {
  Record switches;
  for (std::int32_t v : expected_switches(rectangle)) switches.i(v);
  file.add(switches);
  put(file, std::int32_t{1});
  put(file, 1.35f, 1.0f, 1.0f, 1.0f);
}

// Records 24-33.
void put_fixed_tail(ExpectedFile& file, std::int32_t rows) {
  put(file, 0.0f);
  Record flags;
  for (std::int32_t v : expected_flags) flags.i(v);
  file.add(flags);
  put(file, std::int32_t{0}, std::int32_t{0});
  put(file, 1.35f, 1.5f, 1.4f);
  put(file, 0.0f, 0.0f, 0.0f);
  put(file, 1.0f);
  put(file, 0.0f);
  put(file, std::int32_t{2});
  put(file, 1.1f);
  for (std::int32_t k = 1; k <= rows; ++k) put(file, 0.0f, 0.0f);
}

// The section origin: 0.01 m steps of the failure direction u from the
// centre while the point lies in the mesh, then one step back. The mesh is
// the 40 m square, taken 1.25 mm wider: the 0.05 m² that the mesh test
// allows over a side of 40 m.
void step_to_mesh_edge(float& ox, float& oy, float step_x, float step_y) {
  const auto in_mesh = [](float x, float y) {
    const float e = 0.05f / 40.0f;
    return x >= -e && y >= -e && x <= 40.0f + e && y <= 40.0f + e;
  };
  ox += step_x;
  oy += step_y;
  while (in_mesh(ox, oy)) {
    ox += step_x;
    oy += step_y;
  }
  ox -= step_x;
  oy -= step_y;
}

// Eleven samples from O to B, their distances from O less the shift of a
// section lengthened to `full`, ahead of them x = 0.
std::vector<float> section_x(float ox, float oy, float bx, float by, float full, float& shift) {
  const float l = std::sqrt((bx - ox) * (bx - ox) + (by - oy) * (by - oy));
  shift = l - full;
  std::vector<float> x = {(l - full) - shift};
  for (int j = 0; j <= 10; ++j) {
    const float sx = ox + static_cast<float>(j) * ((bx - ox) / 10.0f);
    const float sy = oy + static_cast<float>(j) * ((by - oy) / 10.0f);
    x.push_back(std::sqrt((sx - ox) * (sx - ox) + (sy - oy) * (sy - oy)) - shift);
  }
  return x;
}

// The golden files of the small task, values worked out along the records.
// Both sections are short and the ground shallow: lengthened to ten widths
// and deepened to four (16 m), so that the surface lies 16 m above the base,
// the groundwater 3 m down, the layer bottoms at 2 and 5 m raised by the
// deepening of 4 m and the last one at 12 m, which stays at the base.
TEST_F(BearingCapacityFile, GoldenFileOfRectangle1From1To2) {
  // u = (1, 0), d = 4, C = (12, 13.5); the mesh ends at x = 40.
  float ox = 12.0f;
  float oy = 13.5f;
  step_to_mesh_edge(ox, oy, 1.0f / 100.0f, 0.0f / 100.0f);
  EXPECT_NEAR(ox, 40.0f, 0.011f);
  // the back end 2 m + 0.1 m + the front widening 1.0 m behind C
  const float bx = 12.0f - 1.0f * (4.0f / 2.0f + 0.1f + 1.0f);
  float shift = 0.0f;
  const std::vector<float> x = section_x(ox, oy, bx, 13.5f, 10.0f * 4.0f, shift);
  // the fill bottom 1 m down (15 m high) from the front of the improved
  // zone, F = C + u (2 + 1.0), rising 1:1 towards the origin to the surface
  const float x_f = (ox - 15.0f) - shift;
  const float x_s = x_f - (16.0f - 15.0f);
  std::vector<float> fill_x;
  std::vector<float> fill_h;
  for (float xi : x)
    if (xi < x_s) {
      fill_x.push_back(xi);
      fill_h.push_back(16.0f);
    }
  fill_x.insert(fill_x.end(), {x_s, x_f, x.back()});
  fill_h.insert(fill_h.end(), {16.0f, 15.0f, 15.0f});
  // the layer bottoms lie below the fill bottom: its bends join their points
  std::vector<float> merged = x;
  merged.insert(std::upper_bound(merged.begin(), merged.end(), x_s), x_s);
  merged.insert(std::upper_bound(merged.begin(), merged.end(), x_f), x_f);

  ExpectedFile file;
  put_head(file, "Grundbruch für rechteckiger Lastfläche  1");
  put_line(file, x, 16.0f);
  put_line(file, x, 13.0f);
  put(file, std::int32_t{4});
  put_line(file, fill_x, fill_h);
  put_line(file, merged, 14.0f);
  put_line(file, merged, 11.0f);
  put_line(file, merged, 0.0f);
  put_soil_rows(file, true);
  // rectangle 2 (x 22..26, 50 kN/m²) and circle 1 (x 30..34, 80 kN/m²)
  put(file, std::int32_t{2});
  put(file, (ox - 26.0f) - shift, (ox - 22.0f) - shift, 50.0f, 50.0f);
  put(file, (ox - 34.0f) - shift, (ox - 30.0f) - shift, 80.0f, 80.0f);
  put_switches_up_to_loads(file, true);
  put(file, 5.0f);
  const float centre = ox - 12.0f;
  const float x_front = centre - 4.0f / 2.0f - shift;
  const float x_back = centre + 4.0f / 2.0f - shift;
  put(file, x_front, 16.0f, x_back, 16.0f);
  // 100 kN/m² on 4 m by 5 m, at the middle
  put(file, x_front + 2.0f, 0.0f, 2000.0f);
  put_fixed_tail(file, 4);
  put(file, 12.0f);
  put(file, 16.0f - 0.5f, 16.0f - 4.0f);
  put(file, 1.0f, 1.5f);  // the widenings of sides 2-3 and 4-1
  for (int r = 0; r <= 3; ++r) put(file, 0.6f, 21.0f, 11.0f, 0.0f, 35.0f);

  export_bearing_capacity_task();
  expect_file(file);
  EXPECT_NO_THROW(read_bearing_file());
}

TEST_F(BearingCapacityFile, GoldenFileOfCircle1At45Degrees) {
  TaskModel& m = task_model;
  m.export_rect_area = 0;
  m.export_circ_area = 1;
  m.export_direction = 45.0f;
  const float theta = 45.0f / 180.0f * 3.1415925f;
  const float ux = std::cos(theta);
  const float uy = std::sin(theta);
  // C = (32, 13.5), R = 2: the line leaves the mesh through x = 40
  float ox = 32.0f;
  float oy = 13.5f;
  step_to_mesh_edge(ox, oy, ux / 100.0f, uy / 100.0f);
  EXPECT_NEAR(ox, 40.0f, 0.011f);
  const float bx = 32.0f - ux * (2.0f + 0.1f + 0.0f);
  const float by = 13.5f - uy * (2.0f + 0.1f + 0.0f);
  float shift = 0.0f;
  const std::vector<float> x = section_x(ox, oy, bx, by, 20.0f * 2.0f, shift);

  ExpectedFile file;
  put_head(file, "Grundbruch für kreisförmiger Lastfläche  1");
  put_line(file, x, 16.0f);
  put_line(file, x, 13.0f);
  put(file, std::int32_t{3});
  put_line(file, x, 14.0f);
  put_line(file, x, 11.0f);
  put_line(file, x, 0.0f);
  put_soil_rows(file, false);
  put(file, std::int32_t{0});
  put_switches_up_to_loads(file, false);
  const float centre = std::sqrt((32.0f - ox) * (32.0f - ox) + (13.5f - oy) * (13.5f - oy));
  const float x_front = centre - 2.0f - shift;
  const float x_back = centre + 2.0f - shift;
  put(file, x_front, 16.0f, x_back, 16.0f);
  put(file, (x_front + x_back) / 2.0f, 0.0f, 2.0f * 2.0f * 3.1415925f * 80.0f);
  put_fixed_tail(file, 3);

  export_bearing_capacity_task();
  expect_file(file);
  EXPECT_NO_THROW(read_bearing_file());
}

}  // namespace
