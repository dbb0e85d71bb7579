// The result chapters of the moduli the calculation used and of the grid
// settlements, read back from calculated reports and compared with the
// results work file and the calculation's own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "tests/calculation/column_task_fixture.h"
#include "tests/report/results_report_fixture.h"

namespace {

using results_test::CalculatedReport;
using results_test::columns_of;
using results_test::expect_printed;
using results_test::find_line;
using results_test::Lines;
using results_test::number_at;

std::string text_of(std::int32_t record) { return kit::cp1252_to_utf8(report_capture::record(record)); }

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The paragraphs after line `at + skip` up to the next blank paragraph.
Lines rows_after(const Lines& lines, std::size_t at, std::size_t skip) {
  Lines rows;
  if (at >= lines.size()) return rows;
  for (std::size_t i = at + skip; i < lines.size() && lines[i] != "~"; ++i) rows.push_back(lines[i]);
  return rows;
}

// A fresh task on the fixture's ground with only `flag` of the output on.
void restart(std::int32_t flag) {
  calc_test::set_ground();
  for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
  task_model.output_flags[colour_pictures] = 1;
  task_model.output_flags[flag] = 1;
}

void use_plastic_columns() {
  calc_test::set_column_area(2);
  task_model.soil_improvement = 2;
  task_model.rect_improved[1] = 2;
}

// Rectangle 1 (when present) loaded again in steps 2 .. n.
void set_steps(std::int32_t n) {
  task_model.load_step_count = n;
  for (std::int32_t s = 2; s <= n; ++s) {
    task_model.load_step_kind[s] = 2;
    task_model.rect_load_v[1][s] = 50.0f * static_cast<float>(s);
  }
}

// ---- grid settlements ----

struct Surface {
  float x = 0.0f, y = 0.0f, s_step = 0.0f, s_total = 0.0f;
};

// The first `count` records of section k + 1 of the results work file.
std::vector<Surface> records_of_section(std::int32_t k, std::size_t count) {
  std::vector<Surface> records;
  std::int32_t section = k;
  EXPECT_TRUE(open_results_at_section(section));
  RecordReader& in = calc_work_files.results_reader;
  for (std::size_t i = 0; i < count; ++i) {
    Surface r;
    in.read_record(r.x, r.y, r.s_step, r.s_total);
    records.push_back(r);
  }
  in.close();
  return records;
}

// Rows of the table of area a (rectangle, -a circle): after its title, a
// blank paragraph, two head lines and the dashes.
Lines grid_table_rows(const Lines& lines, std::int32_t a) {
  char number[16];
  std::snprintf(number, sizeof number, "%3d", a > 0 ? a : -a);
  const std::size_t at = find_line(lines, text_of(a > 0 ? 5061 : 5064) + " " + number);
  EXPECT_LT(at, lines.size()) << "no table of area " << a;
  return rows_after(lines, at, 5);
}

void expect_rows_equal_records(const Lines& rows, const std::vector<Surface>& records, std::int32_t steps) {
  ASSERT_EQ(rows.size(), records.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const Surface& r = records[i];
    const std::int32_t s = static_cast<std::int32_t>(i) % steps + 1;
    if (s == 1) {
      expect_printed(rows[i], 1, 9, r.x, 2);
      expect_printed(rows[i], 11, 19, r.y, 2);
    } else {
      EXPECT_TRUE(blank(columns_of(rows[i], 1, 27)));
    }
    expect_printed(rows[i], 28, 30, s, 0);
    expect_printed(rows[i], 43, 49, r.s_step * 100.0f, 2);
    expect_printed(rows[i], 58, 64, r.s_total * 100.0f, 2);
  }
}

class GridSettlements : public CalculatedReport {
 protected:
  void SetUp() override {
    CalculatedReport::SetUp();
    task_model.output_flags[out_grid_settlements] = 1;
  }
};

// 2 x 3 divisions give 12 points of three rows each, in file order.
TEST_F(GridSettlements, RowsEqualTheRecordsPerPointAndStep) {
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 3);
  set_steps(3);
  const Lines lines = run();
  EXPECT_LT(find_line(lines, results_test::section_heading(5060)), lines.size());
  EXPECT_LT(find_line(lines, results_test::subheading(5024)), lines.size());
  EXPECT_EQ(find_line(lines, results_test::subheading(5025)), lines.size());
  expect_rows_equal_records(grid_table_rows(lines, 1), records_of_section(0, 36), 3);
}

// The records of a rectangle's isoline grid lie between its grid and the
// circles; the circle's table starts at the first record of section 2.
TEST_F(GridSettlements, CircleTableStartsAtItsSection) {
  struct Case {
    const char* name;
    std::function<void()> rectangle;
    bool rectangle_table;
  };
  const Case cases[] = {
      {"rectangle with grid and isoline grid", [] { calc_test::set_rect(1, 5.0f, 5.0f, 12.0f, 12.0f, 2, 2); }, true},
      {"improved rectangle with isoline grid only", use_plastic_columns, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(out_grid_settlements);
    c.rectangle();
    calc_test::set_circle(1, 17.0f, 17.0f, 2.0f, 1, 4);
    calc_test::set_isoline_setting(1, 5, false);
    const Lines lines = run();
    ASSERT_EQ(calc_point_setup.isoline_grid_rect[1], 1);
    EXPECT_EQ(find_line(lines, results_test::subheading(5024)) < lines.size(), c.rectangle_table);
    if (c.rectangle_table) expect_rows_equal_records(grid_table_rows(lines, 1), records_of_section(0, 9), 1);
    expect_rows_equal_records(grid_table_rows(lines, -1), records_of_section(1, 5), 1);
  }
}

TEST_F(GridSettlements, NothingWithoutFlagOrGrid) {
  struct Case {
    const char* name;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"flag off",
       [] {
         calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 3);
         task_model.output_flags[out_grid_settlements] = 2;
         task_model.output_flags[out_mean_settlements] = 1;
       }},
      {"every area improved", use_plastic_columns},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(out_grid_settlements);
    c.setup();
    const Lines lines = run();
    EXPECT_LT(find_line(lines, "# " + text_of(3)), lines.size());
    EXPECT_EQ(find_line(lines, results_test::section_heading(5060)), lines.size());
    EXPECT_EQ(find_line(lines, text_of(5062)), lines.size());
  }
}

// ---- moduli ----

class ModuliChapter : public CalculatedReport {
 protected:
  void SetUp() override {
    CalculatedReport::SetUp();
    task_model.output_flags[out_moduli] = 1;
  }
  // Layer 1 given by E and its Poisson ratio.
  static void set_converted_layer() {
    TaskModel& t = task_model;
    t.layer_stiffness_kind[1] = 3;
    t.layer_modulus_load[1] = 10000.0f;
    t.layer_modulus_unload[1] = 3.0f * t.layer_modulus_load[1];
    t.layer_poisson[1] = 0.3f;
  }
};

// E = 10000 and 30000 with a Poisson ratio of 0.3: Es = E (1 - nu) / ((1 + nu)(1 - 2 nu)).
TEST_F(ModuliChapter, ConvertedLayerShowsItsConstrainedModulus) {
  set_converted_layer();
  task_model.layer_name[1].assign("Schluff, tonig, weich bis steif");
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
  const Lines lines = run();
  const std::size_t at = find_line(lines, results_test::subheading(5188),
                                   find_line(lines, results_test::section_heading(5179)));
  const Lines rows = rows_after(lines, at, 4);
  ASSERT_EQ(rows.size(), 1u);
  expect_printed(rows[0], 1, 2, 1, 0);
  EXPECT_EQ(columns_of(rows[0], 4, 23), "Schluff, tonig, weic");
  expect_printed(rows[0], 27, 36, 13461.5, 1);
  expect_printed(rows[0], 45, 54, 40384.6, 1);
  expect_printed(rows[0], 27, 36, calc_work.saved_layer_modulus_load[1], 1);
  EXPECT_EQ(columns_of(rows[0], 56, 57), "*");
  EXPECT_EQ(find_line(lines, results_test::subheading(5130)), lines.size());
}

// Plastic columns: the factors per crossed row equal the calculation's, and
// the factor of each step is member 6 times the depth factor, at most
// member 9; with the overburden one group per step, its number in the
// group's first row.
TEST_F(ModuliChapter, FactorsOfPlasticColumns) {
  struct Case {
    std::int32_t overburden;
    std::int32_t steps;
    std::int32_t groups;
  };
  for (const Case c : {Case{2, 1, 1}, Case{1, 2, 2}}) {
    SCOPED_TRACE(c.overburden);
    restart(out_moduli);
    use_plastic_columns();
    task_model.rect_overburden[1] = c.overburden;
    set_steps(c.steps);
    const Lines lines = run();
    ASSERT_LT(find_line(lines, results_test::subheading(5130)), lines.size());
    const std::size_t head = find_line(lines, text_of(5206));
    const Lines rows = rows_after(lines, head, 3);
    ASSERT_FALSE(rows.empty());
    std::vector<std::int32_t> crossed;
    for (const std::string& row : rows) {
      SCOPED_TRACE(row);
      const std::int32_t r = static_cast<std::int32_t>(number_at(row, 1, 2).value_or(0));
      if (r == 0) {
        EXPECT_EQ(columns_of(row, 4, 12), "Schüttung");
      }
      crossed.push_back(r);
      for (std::int32_t j = 1; j <= 6; ++j)
        expect_printed(row, 25 + 7 * (j - 1), 30 + 7 * (j - 1), calc_work.priebe_factors_rect[1][r][j], 2);
    }
    EXPECT_NE(std::find(crossed.begin(), crossed.end(), 1), crossed.end());

    const Lines steps = rows_after(lines, find_line(lines, text_of(5225), head), 2);
    ASSERT_EQ(steps.size(), crossed.size() * c.groups);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(steps[i]);
      const std::int32_t s = static_cast<std::int32_t>(i / crossed.size()) + 1;
      const std::int32_t r = crossed[i % crossed.size()];
      EXPECT_EQ(number_at(steps[i], 1, 2).value_or(0), r);
      if (c.overburden == 1 && i % crossed.size() == 0) {
        expect_printed(steps[i], 29, 31, s, 0);
      } else {
        EXPECT_TRUE(blank(columns_of(steps[i], 29, 31)));
      }
      const auto& f = calc_work.priebe_factors_rect[1][r];
      const float fd = calc_work.priebe_depth_factor_rect[1][s][r];
      expect_printed(steps[i], 36, 41, fd, 2);
      expect_printed(steps[i], 43, 48, f[9], 2);
      expect_printed(steps[i], 50, 55, std::min(f[6] * fd, f[9]), 2);
    }
    EXPECT_LT(find_line(lines, report_capture::small_line(report_capture::record(5209))), lines.size());
  }
}

TEST_F(ModuliChapter, NothingWithoutSomethingConverted) {
  struct Case {
    const char* name;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"settlement equations", [] {
         set_converted_layer();
         task_model.method = 2;
       }},
      {"constrained moduli given", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart(out_moduli);
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f);
    c.setup();
    const Lines lines = run();
    EXPECT_LT(find_line(lines, "# " + text_of(3)), lines.size());
    EXPECT_EQ(find_line(lines, results_test::section_heading(5179)), lines.size());
  }
}

}  // namespace
