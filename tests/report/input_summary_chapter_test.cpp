/*
 * Runs write_input_summary_chapter on small tasks and compares the captured report with expected
 * lines. The input is the global task_model and project_texts, which the fixture empties before a
 * case fills in what it needs. A result is split at two headings: the lines up to the section
 * picture and those from the load table on are compared whole, the pictures between them by their
 * closing lines. The second test looks at the task afterwards instead of the text, because the
 * chapter writes to layer row 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/text_utils.h"
#include "report/input_chapters.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "tests/report/report_capture.h"

namespace {

using report_capture::Lines;
using report_capture::operator+;

const Lines chapter = {"# Zusammenfassung der Eingabe"};
// The order matters, since one case picks entries 0 to 3 by index and puts an empty line in place
// of entry 4, the statement on soil improvement.
const Lines method_1 = {"~", "= Berechnungsverfahren", "Verfahren: Integration der Dehnungen über die Tiefe",
                        "Die Setzung ist die Summe der Stauchungen aller Streifen unter dem Punkt.",
                        "Berechnung ohne Bodenverbesserung", "~"};
const Lines section_heading = {"~", "== Vertikalschnitt durch die Lastflächen"};
const Lines table_heading = {"= Lasten je Lastfläche und Laststufe"};
const Lines rect_head = {"Fläche Stufe    vertikal  horizont   Dreieck von bis  Art der Laststufe",
                         "                   kN/m²     kN/m²     kN/m²", std::string(71, '-')};
const Lines circ_head = {"Kreis  Stufe          vertikal    Art der Laststufe", "                         kN/m²",
                         std::string(51, '-')};

// Steps count from 1: {1, 1, 3, 5} gives a count of 4 with kind 3 in entry 3, and entry 0 is left
// alone. In the expected rows kinds 1 and 2 are loads without and with settlement, 3 and 4
// unloading without and with it, 5 groundwater without it.
void steps(std::initializer_list<std::int32_t> kinds) {
  task_model.load_step_count = static_cast<std::int32_t>(kinds.size());
  std::int32_t s = 0;
  for (const std::int32_t k : kinds) task_model.load_step_kind[++s] = k;
}

// The line numbered blank stays as the fixture emptied it. The 1.5 checks that free text keeps its
// decimal point, while numbers in the load tables get a comma.
void description(std::int32_t last, std::int32_t blank) {
  for (std::int32_t i = 1; i <= last; ++i)
    if (i != blank) project_texts.description_lines[i].assign("Zeile " + std::to_string(i) + " 1.5 m");
}

struct SummaryCase {
  const char* name;
  std::int32_t input_written;
  std::function<void()> task;
  Lines head;   // up to the heading of the section picture
  Lines table;  // from the heading of the load table on
};

class InputSummaryChapter : public report_capture::ChapterCapture {
 protected:
  void SetUp() override {
    ChapterCapture::SetUp();
    // Clearing both globals keeps the values of one case out of the next. Method 1 and soil
    // improvement 1 then yield the lines of method_1 unless a case overrides them.
    task_model = {};
    project_texts = {};
    task_model.method = 1;
    task_model.soil_improvement = 1;
  }
};

TEST_F(InputSummaryChapter, Paragraphs) {
  const SummaryCase cases[] = {
      {"no input before, nothing described, no area", 0, [] {}, chapter + method_1 + section_heading,
       table_heading},
      {"after the input: a new page", 1, [] {}, Lines{"\\par {\\f2\\fs22 \\page }"} + chapter + method_1 +
                                                    section_heading, table_heading},
      {"ten description lines, line 5 blank", 0, [] { description(10, 5); },
       chapter +
           Lines{"~", "= Projektbeschreibung", "Zeile 1 1.5 m", "Zeile 2 1.5 m", "Zeile 3 1.5 m", "Zeile 4 1.5 m",
                 "", "Zeile 6 1.5 m", "Zeile 7 1.5 m", "Zeile 8 1.5 m", "Zeile 9 1.5 m", "Zeile 10 1.5 m", "~"} +
           method_1 + section_heading,
       table_heading},
      // the statement is record 5119 + soil_improvement, as in the method
      // chapter: a value never set names a record the file leaves blank
      {"soil improvement never set", 0, [] { task_model.soil_improvement = 0; },
       chapter + Lines{method_1[0], method_1[1], method_1[2], method_1[3], "", "~"} + section_heading,
       table_heading},
      {"settlement equations with soil improvement", 0,
       [] {
         task_model.method = 2;
         task_model.soil_improvement = 2;
         // Longer than what the chapter prints: the expected line stops after "allen". The braces
         // have to come back as text and not as RTF groups.
         assign_utf8(task_model.improvement_text,
                     "Rüttelstopfsäulen {d = 0.6 m} im Raster 1.5 x 1.5 m unter allen Fundamenten des Neubaus");
       },
       chapter +
           Lines{"~", "= Berechnungsverfahren", "Verfahren: Setzungsgleichungen",
                 "Die Setzungen werden mit geschlossenen Setzungsgleichungen berechnet.",
                 "Berechnung mit Bodenverbesserung", "Art der Bodenverbesserung:",
                 "   Rüttelstopfsäulen {d = 0.6 m} im Raster 1.5 x 1.5 m unter allen", "~"} +
           section_heading,
       table_heading},
      {"rows of rectangles: loads, unloading, groundwater", 0,
       [] {
         // Area 2 has no loads, so its rows start at step 3. Unloading flag 2 gives area 1 no row
         // for that step, flag 1 gives area 2 one, and groundwater step 4 is listed for both. The
         // area number stands on the first row of its area.
         steps({1, 1, 3, 5});
         task_model.rect_area_count = 2;
         report_capture::set_rect_load(1, 1, {.v = 100.0f});
         report_capture::set_rect_load(1, 2, {.v = 60.0f});
         task_model.rect_unload_flag[1][3] = 2;
         task_model.rect_unload_flag[2][3] = 1;
       },
       chapter + method_1 + section_heading,
       table_heading + rect_head +
           Lines{"   1       1      100,00                              Lasten, ohne Setzung",
                 "           2       60,00                              Lasten, ohne Setzung",
                 "           4                                          Grundwasser, ohne Setzung",
                 "   2       3                                          Aushub, ohne Setzung",
                 "           4                                          Grundwasser, ohne Setzung", "~"}},
      {"horizontal and linearly varying loads", 0,
       [] {
         steps({2});
         task_model.rect_area_count = 2;
         report_capture::set_rect_load(1, 1, {.h = 20.0f, .from = 1, .to = 4});
         // A row has a single von/bis pair. With a triangular load it holds that load's 2 and 3
         // and not the 1 and 2 of the horizontal load; area 1 has no triangle and shows 1 and 4.
         report_capture::set_rect_load(
             2, 1, {.v = 5.0f, .h = 20.0f, .from = 1, .to = 2, .tri = 30.0f, .tri_from = 2, .tri_to = 3});
       },
       chapter + method_1 + section_heading,
       table_heading + rect_head +
           Lines{"   1       1                 20,00             1   4  Lasten, mit Setzung",
                 "   2       1        5,00     20,00     30,00   2   3  Lasten, mit Setzung", "~"}},
      {"rows of circles", 0,
       [] {
         // Circle 2 has no load, and flag 2 in step 2, so it gets no row and its number does not
         // appear. Step 3 carries no load and is left out for circle 1 too.
         steps({2, 4, 1});
         task_model.circ_area_count = 2;
         task_model.circ_load_v[1][1] = 80.0f;
         task_model.circ_unload_flag[1][2] = 1;
         task_model.circ_unload_flag[2][2] = 2;
       },
       chapter + method_1 + section_heading,
       table_heading + circ_head +
           Lines{"   1       1             80,00    Lasten, mit Setzung",
                 "           2                      Aushub, mit Setzung", "~"}},
      {"areas without load steps", 0,
       [] {
         task_model.rect_area_count = 1;
         task_model.circ_area_count = 1;
       },
       chapter + method_1 + section_heading, table_heading + rect_head + Lines{"~"} + circ_head + Lines{"~"}},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.task();
    std::int32_t input_written = c.input_written;
    write_input_summary_chapter(input_written);
    const Lines got = lines();
    const auto section = std::find(got.begin(), got.end(), section_heading.back());
    const auto table = std::find(got.begin(), got.end(), table_heading.front());
    // The iterators bound the ranges below, so a missing heading has to end the test here.
    ASSERT_NE(section, got.end());
    ASSERT_NE(table, got.end());
    EXPECT_EQ(Lines(got.begin(), section + 1), c.head);
    EXPECT_EQ(Lines(table, got.end()), c.table);
    const auto plan = std::find(section, table, "== Lageplan der Lastflächen");
    ASSERT_NE(plan, table);
    // each picture ends with one blank paragraph, then the next heading's own
    for (const auto next : {plan, table}) EXPECT_EQ(Lines(next - 3, next), (Lines{"}}", "~", "~"}));
    // The framework calls SetUp and TearDown once per test and not per case, so the loop does it
    // by hand. The SetUp after the last case leaves a state for the framework's own TearDown to
    // end.
    TearDown();
    SetUp();
  }
}

// The section picture shows the fill of the last rectangle that has one as
// layer row 0, which keeps it; nothing else of the task changes.
TEST_F(InputSummaryChapter, LastFillStaysInLayerRowZero) {
  TaskModel& t = task_model;
  steps({1, 3});
  t.rect_area_count = 2;
  t.circ_area_count = 1;
  t.soil_improvement = 2;
  // The two fills differ in buoyant weight alone, 9 + a: 10 for the first and 11 for the second.
  // The 11 expected below thus tells the last rectangle from the first, from the circle's 12 and
  // from the old 7 in row 0.
  for (std::int32_t a = 1; a <= 2; ++a) {
    t.rect_fill_present[a] = 1;
    t.rect_fill_unit_weight[a] = 19.0f;
    t.rect_fill_buoyant_weight[a] = 9.0f + static_cast<float>(a);
    t.rect_fill_modulus_load[a] = 40000.0f;
    t.rect_fill_modulus_unload[a] = 120000.0f;
    t.rect_fill_poisson[a] = 0.3f;
    t.rect_corner_x[3][a] = 10.0f;
    t.rect_corner_y[3][a] = 6.0f * static_cast<float>(a);
  }
  t.circ_fill_present[1] = 1;
  t.circ_fill_buoyant_weight[1] = 12.0f;
  t.layer_buoyant_weight[0] = 7.0f;
  t.layer_poisson[0] = 0.25f;
  t.rect_load_v[1][1] = 50.0f;
  // Copied after the task is complete and before the chapter runs; apart from the five values of
  // row 0 set next, the model has to stay as it was.
  auto expected = std::make_unique<TaskModel>(task_model);
  expected->layer_unit_weight[0] = 19.0f;
  expected->layer_buoyant_weight[0] = 11.0f;
  expected->layer_modulus_load[0] = 40000.0f;
  expected->layer_modulus_unload[0] = 120000.0f;
  expected->layer_poisson[0] = 0.3f;
  std::int32_t input_written = 1;
  write_input_summary_chapter(input_written);
  // memcmp can tell no more than that the models differ somewhere, so this value is compared by
  // itself to show which fill was taken.
  EXPECT_EQ(task_model.layer_buoyant_weight[0], 11.0f);
  EXPECT_EQ(std::memcmp(expected.get(), &task_model, sizeof(TaskModel)), 0);
}

}  // namespace
