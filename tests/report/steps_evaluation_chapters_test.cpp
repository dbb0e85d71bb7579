/*
 * Runs the load step chapter and the evaluation point chapter on small tasks built in memory and
 * compares the captured report lines with the German text expected. Each table entry pairs a
 * function that fills the global task_model with the lines it must produce, and the fixture's
 * check clears the model, fills it, runs the chapter and compares. Since task_model and
 * program_state are shared globals, the order clear, fill, write matters, and the loops tear the
 * fixture down and set it up again between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "report/input_chapters.h"
#include "task/task_data/task_model.h"
#include "tests/report/report_capture.h"

namespace {

using report_capture::Lines;
using report_capture::operator+;

// The indent comes before the rule and is not counted in n: dashes(33, 2) gives 2 spaces and 33
// dashes, 35 characters in all.
std::string dashes(std::size_t n, std::size_t indent = 0) { return std::string(indent, ' ') + std::string(n, '-'); }

const Lines steps_heading = {"~", "== Laststufen"};
// Lines are compared whole, so the column spacing here is part of what is tested.
const Lines uniform_head = {"Rechteck           vertikal     horizontal von Ecke bis Ecke",
                            " Nr.                  kN/m²          kN/m²", dashes(60)};
const Lines varying_head = {"Rechteck       Dreieckslast    von Ecke bis Ecke", " Nr.                  kN/m²",
                            dashes(48)};

// Step 1 of the given kind over the given areas.
void one_step(std::int32_t kind, std::int32_t rects, std::int32_t circles) {
  task_model.load_step_count = 1;
  // Arrays are filled from index 1. In the expected texts, kinds 1 and 2 are loads without and
  // with settlement, 3 is excavation without it and 6 is a groundwater change with it.
  task_model.load_step_kind[1] = kind;
  task_model.rect_area_count = rects;
  task_model.circ_area_count = circles;
}

// Corners without a horizontal load are not shown.
void uniform_loads() {
  // Area 1 names corners 3 and 4 but has h = 0, so its expected row ends after 0,00; area 2 has h
  // = 12.5 and shows 1 and 2.
  report_capture::set_rect_load(1, 1, {.v = 100.0f, .from = 3, .to = 4});
  report_capture::set_rect_load(2, 1, {.v = 50.0f, .h = 12.5f, .from = 1, .to = 2});
}

struct ChapterCase {
  const char* name;
  std::function<void()> task;
  Lines expected;
  bool picture_follows = false;  // only the lines before the picture are compared
};

class StepsEvaluationChapters : public report_capture::ChapterCapture {
 protected:
  void check(const ChapterCase& c, void (*chapter)()) {
    SCOPED_TRACE(c.name);
    // Clearing comes before the case's own function, so a case states only what differs from an
    // empty task.
    task_model = {};
    c.task();
    chapter();
    Lines got = lines();
    // Only surplus lines are cut. A report shorter than expected keeps its length and still fails
    // the comparison.
    if (c.picture_follows && got.size() > c.expected.size()) got.resize(c.expected.size());
    EXPECT_EQ(got, c.expected);
  }
};

TEST_F(StepsEvaluationChapters, LoadSteps) {
  const Lines kind_1 = {"~", "-- 1. Laststufe", "Art der Stufe: Vertikal- und Horizontallasten, ohne Setzungsberechnung",
                        "~"};
  const ChapterCase cases[] = {
      {"flag off", [] { one_step(1, 1, 1); }, {}},
      {"no load step", [] { task_model.output_flags[out_load_steps] = 1; }, steps_heading},
      {"groundwater: the kind line only",
       [] {
         task_model.output_flags[out_load_steps] = 1;
         // Two rectangles and a circle exist, yet no table may follow the kind line for this kind.
         one_step(6, 2, 1);
       },
       steps_heading + Lines{"~", "-- 1. Laststufe",
                             "Art der Stufe: Änderung des Grundwasserstands, mit Setzungsberechnung", "~"}},
      {"excavation, the first of two rectangles unloaded",
       [] {
         task_model.output_flags[out_load_steps] = 1;
         one_step(3, 2, 0);
         // The first index is the area, the second the step; 1 prints as entlastet and 2 as nicht
         // entlastet.
         task_model.rect_unload_flag[1][1] = 1;
         task_model.rect_unload_flag[2][1] = 2;
       },
       steps_heading + Lines{"~", "-- 1. Laststufe",
                             "Art der Stufe: Entlastung durch Aushub, ohne Setzungsberechnung", "~",
                             "Rechteck Nr.             Aushub", dashes(31), "           1             entlastet",
                             "           2             nicht entlastet", "~"}},
      {"loads without a linearly varying one",
       [] {
         task_model.output_flags[out_load_steps] = 1;
         one_step(1, 2, 0);
         uniform_loads();
       },
       steps_heading + kind_1 + uniform_head +
           Lines{"     1               100,00           0,00",
                 "     2                50,00          12,50      1       2", "~"}},
      {"a linearly varying load on area 3 of 4",
       [] {
         task_model.output_flags[out_load_steps] = 1;
         one_step(1, 4, 0);
         uniform_loads();
         // One varying load brings in the second table, and both tables then list all four areas,
         // with 0,00 where nothing is set.
         report_capture::set_rect_load(3, 1, {.tri = 30.0f, .tri_from = 2, .tri_to = 3});
         task_model.rect_tri_from_corner[1][1] = 4;  // not shown without a load
       },
       steps_heading + kind_1 + uniform_head +
           Lines{"     1               100,00           0,00",
                 "     2                50,00          12,50      1       2",
                 "     3                 0,00           0,00", "     4                 0,00           0,00", "~"} +
           varying_head +
           Lines{"     1                 0,00", "     2                 0,00", "     3                30,00         2       3",
                 "     4                 0,00", "~"}},
      {"circles only, with settlement",
       [] {
         task_model.output_flags[out_load_steps] = 1;
         one_step(2, 0, 2);
         // Circle 2 gets no load and must still appear, with 0,00. With no rectangles, their
         // tables are left out.
         task_model.circ_load_v[1][1] = 80.0f;
       },
       steps_heading + Lines{"~", "-- 1. Laststufe",
                             "Art der Stufe: Vertikal- und Horizontallasten, mit Setzungsberechnung", "~",
                             "Kreis Nr.          vertikal kN/m²", dashes(33), "     1                80,00",
                             "     2                 0,00", "~"}},
  };
  for (const ChapterCase& c : cases) {
    check(c, write_load_steps_chapter);
    EXPECT_TRUE(report_capture::work_copy_equals_report());
    // GoogleTest sets the fixture up once per test, so each case renews it by hand; the last SetUp
    // pairs with the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// For both flags the cases use 1 as on and 2 as off.
void two_points(std::int32_t table, std::int32_t picture) {
  task_model.output_flags[out_evaluation] = table;
  task_model.output_flags[pic_profiles_evaluation] = picture;
  task_model.point_count = 2;
  task_model.point_x[1] = 12.5f;
  task_model.point_y[1] = -3.25f;
  // The y of point 2 is left at the cleared model's zero, which the table prints as 0,00.
  task_model.point_x[2] = 100.0f;
}

TEST_F(StepsEvaluationChapters, EvaluationPoints) {
  const Lines heading = {"~", "== Zusätzliche Berechnungspunkte"};
  const Lines table = {"  Punkt               x           y", "  Nr.               [m]         [m]", dashes(33, 2),
                       "     1            12,50       -3,25", "     2           100,00        0,00", "~"};
  const Lines picture = {"~", "-- Lageplan der Profile und Berechnungspunkte"};
  const ChapterCase cases[] = {
      {"no point, both flags on",
       [] {
         two_points(1, 1);
         // Must follow two_points, which sets the count to 2. Without points even the heading is
         // missing, though both flags are on.
         task_model.point_count = 0;
       },
       {}},
      {"both flags off", [] { two_points(2, 2); }, {}},
      {"table only", [] { two_points(1, 2); }, heading + table},
      {"picture only", [] { two_points(2, 1); }, heading + picture, true},
      {"table and picture", [] { two_points(1, 1); }, heading + table + picture, true},
  };
  for (const ChapterCase& c : cases) {
    check(c, write_evaluation_points_chapter);
    TearDown();
    SetUp();
  }
  // The point picture may be drawn to scale; the scale ends with it.
  task_model = {};
  // Called without check, because the state left behind is tested here and not the lines.
  two_points(2, 1);
  task_model.graphic_large[3] = 1;
  task_model.graphic_scale[3] = 500;
  write_evaluation_points_chapter();
  // The 500 requested above must not stay in program_state once the chapter returns.
  EXPECT_EQ(program_state.print_to_scale, 0);
  EXPECT_EQ(program_state.scale_denominator, 0);
}

}  // namespace
