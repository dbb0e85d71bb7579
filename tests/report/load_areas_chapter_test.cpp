/*
 * Compares the RTF lines that write_load_areas_chapter puts into the report with lines assembled
 * from small builders for headings, table heads and notes. A case is a function that changes the
 * global task_model: chapter_lines lays down a fresh three-layer ground, switches on one report
 * option and soil improvement, runs the case's function over that and resets the report state.
 * Then it opens the report, writes the chapter, reads the lines back and closes the report. The
 * cases cover the tables of areas and the soil improvement with fills and columns; a last test
 * checks the heading over the picture.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "report/input_chapters.h"
#include "report/rtf_writer.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/output_flags.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/report/report_capture.h"

namespace {

using calc_test::set_circle;
using calc_test::set_rect;
using report_capture::Lines;

// A normal paragraph as the report holds it.
std::string par(const std::string& text) { return "\\par {\\f2\\fs22 " + text + "}"; }
// A line of a table's column head, kept with the next.
std::string kept(const std::string& text) { return "\\par \\keepn{\\f2\\fs22 " + text + "}"; }
std::string small(const std::string& text) { return "\\par {\\f2\\fs18 " + text + "}"; }
const std::string blank = "{\\f2\\fs22  \\par}";
const std::string plain = "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright";

// The report's lines of the headings and of the head and notes of a column
// value table.
Lines section(int marker, const std::string& text) {
  // The marker is hidden text (\v) ahead of the visible heading. Its number follows two fixed
  // zeros, so the builders suit one-digit markers. section(1) and subheading(1) carry the same
  // marker text and differ in its font size, 26 against 22 half points.
  return {blank, "\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD00" + std::to_string(marker) + "]}",
          "{\\b0\\f1\\ul\\fs24\\cf2 " + text + "}\\par", plain + "\\keepn"};
}
Lines subheading(int marker, const std::string& text) {
  return {blank, "\\keepn{\\b0\\v\\f2\\fs22\\cf11 [HEAD00" + std::to_string(marker) + "]}",
          "{\\f1\\fs24\\cf2 " + text + "\\par }", plain};
}
Lines minor(const std::string& text) { return {blank, "\\keepn{\\b0\\f1\\fs22\\cf2 " + text + "\\par }", plain}; }
Lines column_head() {
  // Raw strings keep the backslashes, so \'b2, \'b3 and \'b0 are the RTF escapes for ², ³ and °.
  // An escape takes four characters here but one in print, which is why the columns look shifted.
  return {kept(R"(Schicht                d   Modul   Modul Pois Wichte Wichte Reib.-)"),
          kept(R"(                          Erstb.  Wiedb.  son        Auftr. winkel)"),
          kept(R"(                       m   MN/m\'b2   MN/m\'b2    -  kN/m\'b3  kN/m\'b3      \'b0)"),
          kept(R"(------------------------------------------------------------------)")};
}
Lines column_notes() {
  return {small(R"(Erstb.: Erstbelastung, Wiedb.: Ent- und Wiederbelastung)"),
          small(R"(Mit Poissonzahl: Elastizit\'e4tsmoduln, sonst Steifemoduln)"),
          small(R"(Wichten in kN/m\'b3, Moduln der Schichten in kN/m\'b2, der S\'e4ulen in MN/m\'b2)")};
}
Lines cat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The sub-heading and the head of each table of areas.
Lines rect_head() {
  // The first line of the table head has no \par of its own, since the sub-heading has already
  // ended its paragraph; the lines after it open theirs.
  return cat({subheading(2, R"(Rechteckige Lastfl\'e4chen)"),
              {R"(\keepn{\f2\fs22  Nr.  Ecke          x        y    Niveau  n 1-2 n 1-4   Verb.})",
               kept(R"(                  [m]      [m]       [m])"),
               kept(R"( ------------------------------------------------------------)")}});
}
Lines circle_head() {
  return cat({subheading(3, R"(Kreisf\'f6rmige Lastfl\'e4chen)"),
              {R"(\keepn{\f2\fs22  Nr.        xm       ym   Radius   Niveau    n rad. n umf. Verb.})",
               kept(R"(           [m]      [m]      [m]      [m])"),
               kept(R"( ---------------------------------------------------------------)")}});
}

// The sub-heading of the soil improvement with the heading of its first
// area; the lines of an area without fill.
Lines improvement_heading(const std::string& area) { return cat({subheading(1, R"(Bodenverbesserung)"), minor(area)}); }
Lines no_fill() { return {R"({\f2\fs22 Keine Sch\'fcttung})", blank}; }

// A field of columns from 2.5 to 12 m: count, kind and levels.
Lines column_field(int count, const std::string& kind) {
  // Right-aligns the count in 15 characters: 9 gets 14 spaces, 25 would get 13. An int has far
  // fewer digits than 15, so the unsigned subtraction cannot wrap.
  std::string number = std::to_string(count);
  return {par(R"(Anzahl der S\'e4ulen)" + std::string(15 - number.size(), ' ') + number), par(kind),
          par(R"(  Oberkante S\'e4ulen [m]         2,50)"), par(R"(  Unterkante S\'e4ulen [m]       12,00)")};
}

// Three layers under the square of profiles: 0-2, 2-5 and 5-10 m; every
// report option off.
void set_three_layers() {
  static const TaskModel blank_task{};
  task_model = blank_task;
  calc_test::set_ground(20.0f, 10.0f);
  TaskModel& m = task_model;
  m.layer_count = 3;
  // Row 0 is the ground surface and row k the bottom of layer k, the same in all four profiles.
  // The columns of the cases are placed against these depths, which decide the layers that get a
  // row in the value table.
  const float bottoms[] = {0.0f, 2.0f, 5.0f, 10.0f};
  for (std::int32_t p = 1; p <= 4; ++p)
    for (std::int32_t k = 0; k <= 3; ++k) m.profile_level[p][k] = bottoms[k];
  // The report writes the ü as \'fc, its code in cp1252, hence the conversion. The name is also
  // too long for the value table, which shows its first 17 characters, "Auffüllung, locke".
  m.layer_name[1].assign(cp1252("Auffüllung, locker gelagert"));
  m.layer_name[2].assign("Schluff");
  // The braces have to reach the report escaped as \{ and \}, since bare ones would open and close
  // an RTF group.
  m.layer_name[3].assign("Kies {sandig}");
  // No expected text contains this description, so a chapter that printed it would fail the
  // comparison.
  m.improvement_text.assign("Beschreibung der Verbesserung");
  // Here 2 means off and 1 means on; chapter_lines then sets a single flag to 1.
  m.output_flags.fill(2);
}

// The report's lines after the chapter was written for a fresh task that
// setup completes, with the given option and soil improvement on.
Lines chapter_lines(std::int32_t flag, const std::function<void()>& setup) {
  set_three_layers();
  task_model.output_flags[flag] = 1;
  task_model.soil_improvement = 2;
  // Runs after the defaults so that a case can override them, for example by setting soil
  // improvement back to 1 or 0.
  setup();
  // The cast picks the ReportState part of program_state and leaves the rest alone. Without the
  // reset, what one run leaves there could carry over into the next.
  static_cast<ReportState&>(program_state) = ReportState{};
  report_capture::open_report_files();
  write_load_areas_chapter();
  const Lines lines = report_capture::report_lines();
  report_capture::close_report_files();
  // With this environment variable set, the lines are also printed between bars, which makes
  // leading and trailing spaces visible when texts are compared by eye.
  if (std::getenv("KOLVANE_DUMP"))
    for (const auto& l : lines) std::cout << "DUMP|" << l << "|\n";
  return lines;
}

struct ChapterCase {
  const char* what;
  std::function<void()> setup;
  Lines expected;
};

// EXPECT lets the remaining cases run after a difference, and c.what names the case in the
// message.
void expect_cases(std::int32_t flag, const std::vector<ChapterCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(chapter_lines(flag, c.setup), c.expected) << c.what;
}

// Soil improvement decides the last columns of a row: 1 gives the divisions without a mark, 2
// gives "mit" without divisions or "ohne" with them, depending on the area, and 0 gives neither.
TEST(LoadAreasChapter, AreaTables) {
  expect_cases(out_load_areas,
               {
                   {"no areas", [] {}, cat({section(1, R"(Lastfl\'e4chen)")})},
                   {"without improvement: divisions and no mark; a coordinate too wide",
                    [] {
                      task_model.soil_improvement = 1;
                      // The corners run round the rectangle: (0, 0), (100000, 0), (100000, 12.5),
                      // (0, 12.5). The text 100000,00 needs nine characters where the column has
                      // eight, so asterisks fill the column and the row keeps its alignment.
                      set_rect(1, 0.0f, 0.0f, 100000.0f, 12.5f, 4, 3);
                      task_model.rect_level[1] = 1.5f;
                      set_circle(1, 10.0f, 10.0f, 2.5f, 3, 12);
                      task_model.circ_level[1] = 0.25f;
                    },
                    cat({section(1, R"(Lastfl\'e4chen)"),
                         rect_head(),
                         {par(R"(   1     1       0,00     0,00      1,50     4     3)"),
                          par(R"(         2   ********     0,00)"), par(R"(         3   ********    12,50)"),
                          par(R"(         4       0,00    12,50)"), blank},
                         circle_head(),
                         {par(R"(   1     10,00    10,00     2,50     0,25       3     12)"), blank}})},
                   {"with improvement: mit without divisions, ohne with them; elevations",
                    [] {
                      TaskModel& m = task_model;
                      m.soil_improvement = 2;
                      // With z_mode 2 the level column holds elevations, the ground elevation
                      // minus the level: rectangle 2 at level 1.2 gives 312.5 - 1.2 = 311,30, and
                      // the other areas show the 312,50 of the ground itself.
                      m.z_mode = 2;
                      m.ground_elevation = 312.5f;
                      set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f, 5, 6);
                      m.rect_improved[1] = 2;
                      set_rect(2, 10.0f, 2.0f, 16.0f, 8.0f, 2, 3);
                      m.rect_level[2] = 1.2f;
                      set_circle(1, 5.0f, 15.0f, 3.0f, 4, 16);
                      m.circ_improved[1] = 2;
                      set_circle(2, 15.0f, 15.0f, 2.0f, 2, 8);
                    },
                    cat({section(1, R"(Lastfl\'e4chen)"),
                         rect_head(),
                         {par(R"(   1     1       1,00     2,00    312,50                 mit)"),
                          par(R"(         2       6,00     2,00)"), par(R"(         3       6,00     8,00)"),
                          par(R"(         4       1,00     8,00)"),
                          par(R"(   2     1      10,00     2,00    311,30     2     3     ohne)"),
                          par(R"(         2      16,00     2,00)"), par(R"(         3      16,00     8,00)"),
                          par(R"(         4      10,00     8,00)"), blank},
                         circle_head(),
                         {par(R"(   1      5,00    15,00     3,00   312,50                   mit)"),
                          par(R"(   2     15,00    15,00     2,00   312,50       2      8    ohne)"), blank}})},
                   {"neither with nor without improvement: no divisions, no mark",
                    [] {
                      task_model.soil_improvement = 0;
                      set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f, 5, 6);
                      set_circle(1, 5.0f, 15.0f, 3.0f, 4, 16);
                    },
                    cat({section(1, R"(Lastfl\'e4chen)"),
                         rect_head(),
                         {par(R"(   1     1       1,00     2,00      0,00)"), par(R"(         2       6,00     2,00)"),
                          par(R"(         3       6,00     8,00)"), par(R"(         4       1,00     8,00)"), blank},
                         circle_head(),
                         {par(R"(   1      5,00    15,00     3,00     0,00)"), blank}})},
               });
}

// Column values of area a (circle -a) in rows 0..3, each row its own.
void set_column_rows(std::int32_t a) {
  // m is const and its members can still be assigned, because they refer to the area's own fields:
  // writing through m changes the task. A positive number picks a rectangle, a negative one a
  // circle.
  const AreaImprovement m = area_improvement(a);
  // The value table prints a positive ratio and leaves the others out: rows 0 and 1 with -0.2 and
  // 0 have an empty column, rows 2 and 3 show 0,30 and 0,25.
  const float poisson[] = {-0.2f, 0.0f, 0.3f, 0.25f};
  for (std::int32_t r = 0; r <= 3; ++r) {
    // Row 0 belongs to the fill and row r to layer r. The values change with the row, so a printed
    // line shows where it was read from: row 2, Schluff, gives 0,80, 82,0, 242,5, 23,00, 13,00 and
    // 38,00.
    m.col_d[r] = 0.6f + 0.1f * static_cast<float>(r);
    m.col_modulus_load[r] = 80.0f + static_cast<float>(r);
    m.col_modulus_unload[r] = 240.5f + static_cast<float>(r);
    m.col_poisson[r] = poisson[r];
    m.col_unit_weight[r] = 21.0f + static_cast<float>(r);
    m.col_buoyant_weight[r] = 11.0f + static_cast<float>(r);
    m.col_friction[r] = 40.0f - static_cast<float>(r);
  }
}

// An improved area a (circle -a) with columns of the kind from top to
// bottom and without a fill.
void set_columns(std::int32_t a, std::int32_t kind, std::int32_t count, float top, float bottom) {
  const AreaImprovement m = area_improvement(a);
  m.improved = 2;
  // 2 stands for no fill. set_fill changes it to 1, so a case has to call set_fill after
  // set_columns, or the fill would be switched off again.
  m.fill_present = 2;
  m.column_count = count;
  // The report names kind 1 an improved modulus of the soil, kind 2 plastic columns and kind 3
  // elastic columns.
  m.column_kind = kind;
  m.column_top = top;
  m.column_bottom = bottom;
  set_column_rows(a);
}

// Circle 1 with columns of the kind from 2.5 to 12 m.
void set_circle_columns(std::int32_t kind, std::int32_t count) {
  set_circle(1, 10.0f, 10.0f, 3.0f);
  set_columns(-1, kind, count, 2.5f, 12.0f);
}

void set_fill(std::int32_t a, float poisson) {
  const AreaImprovement m = area_improvement(a);
  m.fill_present = 1;
  m.fill_top = -0.5f;
  m.fill_bottom = 1.0f;
  m.fill_unit_weight = 19.5f;
  m.fill_buoyant_weight = 10.25f;
  m.fill_modulus_load = 45000.0f;
  m.fill_modulus_unload = 135000.5f;
  // For the fill itself a ratio of 0 gives constrained moduli and no line for the ratio, while
  // -0.1 gives elastic moduli and is printed. The value table of the columns treats a negative
  // ratio differently and leaves it out.
  m.fill_poisson = poisson;
}

// The block of an area runs from its heading over the fill and the column field to the value table
// and its notes. The sub-heading stands once, before the first improved area; later areas get the
// minor heading alone.
TEST(LoadAreasChapter, SoilImprovement) {
  expect_cases(
      out_improvement,
      {
          {"no area improved",
           [] {
             set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f);
             set_circle(1, 5.0f, 15.0f, 3.0f);
           },
           {}},
          {"improvement off",
           [] {
             // The general switch outweighs the mark of the area: rect_improved is 2, yet nothing
             // is written, not even a heading.
             task_model.soil_improvement = 1;
             set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f);
             task_model.rect_improved[1] = 2;
           },
           {}},
          {"no fill and no columns; no chapter heading and no description",
           [] {
             set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f);
             // With a count of 0 the column field and the value table are left out, so the kind
             // given here does not show.
             set_columns(1, 2, 0, 0.0f, 0.0f);
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Rechteck) Nr.  1)"), no_fill(), {blank}})},
          {"a fill without Poisson ratio: constrained moduli",
           [] {
             set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f);
             set_columns(1, 2, 0, 0.0f, 0.0f);
             set_fill(1, 0.0f);
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Rechteck) Nr.  1)"),
                {R"({\f2\fs22 Sch\'fcttung:})", par(R"(  Oberkante [m]               -0,50)"),
                 par(R"(  Unterkante [m]               1,00)"),
                 par(R"(  Wichte [kN/m\'b3]                                         19,50)"),
                 par(R"(  Wichte unter Auftrieb [kN/m\'b3]                          10,25)"),
                 par(R"(  Steifemodul Erstbelastung [kN/m\'b2]                    45000,0)"),
                 par(R"(  Steifemodul Ent- und Wiederbelastung [kN/m\'b2]        135000,5)"), blank, blank}})},
          {"a fill with a negative Poisson ratio: elastic moduli",
           [] {
             set_circle(1, 5.0f, 15.0f, 3.0f);
             set_columns(-1, 2, 0, 0.0f, 0.0f);
             set_fill(-1, -0.1f);
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Kreis) Nr.  1)"),
                {R"({\f2\fs22 Sch\'fcttung:})", par(R"(  Oberkante [m]               -0,50)"),
                 par(R"(  Unterkante [m]               1,00)"),
                 par(R"(  Wichte [kN/m\'b3]                                         19,50)"),
                 par(R"(  Wichte unter Auftrieb [kN/m\'b3]                          10,25)"),
                 par(R"(  E-Modul Erstbelastung [kN/m\'b2]                        45000,0)"),
                 par(R"(  E-Modul Ent- und Wiederbelastung [kN/m\'b2]            135000,5)"),
                 par(R"(  Poissonzahl [-]                                        -0,10)"), blank, blank}})},
          {"plastic columns under a fill: field, two widened sides, rows of the fill and the crossed layers",
           [] {
             TaskModel& m = task_model;
             set_rect(12, 2.0f, 2.0f, 8.0f, 8.0f);
             // Columns from 0.5 to 4 m start inside the fill, which ends at 1 m, and cross layer 1
             // (0 to 2 m) and layer 2 (2 to 5 m). Layer 3 begins at 5 m and gets no row.
             set_columns(12, 2, 25, 0.5f, 4.0f);
             set_fill(12, 0.0f);
             m.rect_widening_12[12] = 0.5f;
             m.rect_widening_34[12] = 1.25f;
             // Stored as a fraction and printed in percent: 0.35 becomes 35,00.
             m.rect_edge_share[12] = 0.35f;
             m.rect_overburden[12] = 1;
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Rechteck) Nr. 12)"),
                {R"({\f2\fs22 Sch\'fcttung:})", par(R"(  Oberkante [m]               -0,50)"),
                 par(R"(  Unterkante [m]               1,00)"),
                 par(R"(  Wichte [kN/m\'b3]                                         19,50)"),
                 par(R"(  Wichte unter Auftrieb [kN/m\'b3]                          10,25)"),
                 par(R"(  Steifemodul Erstbelastung [kN/m\'b2]                    45000,0)"),
                 par(R"(  Steifemodul Ent- und Wiederbelastung [kN/m\'b2]        135000,5)"), blank,
                 par(R"(Anzahl der S\'e4ulen             25)"), par(R"(Berechnung mit plastischen S\'e4ulen)"),
                 par(R"(  Oberkante S\'e4ulen [m]         0,50)"), par(R"(  Unterkante S\'e4ulen [m]        4,00)"),
                 par(R"(Verbreiterung des S\'e4ulenfeldes \'fcber die Lastfl\'e4che hinaus:)"),
                 par(R"(  an Seite 1-2                                      0,50 m)"),
                 par(R"(  an Seite 3-4                                      1,25 m)"),
                 par(R"(Anteil der Rands\'e4ulen [%]                          35,00)"),
                 par(R"(\'dcberlagerungsdruck (Tiefenfaktor) ber\'fccksichtigt)"), blank},
                column_head(),
                {par(R"(Sch\'fcttung           0,60    80,0   240,5       21,00  11,00  40,00)"),
                 par(R"(Auff\'fcllung, locke   0,70    81,0   241,5       22,00  12,00  39,00)"),
                 par(R"(Schluff             0,80    82,0   242,5 0,30  23,00  13,00  38,00)")},
                column_notes(),
                {blank, blank}})},
          {"a circle of improved moduli with settlement equations: widened radius, no notes",
           [] {
             TaskModel& m = task_model;
             // With method 2 the table of improved moduli ends without notes; the next case uses
             // method 1 and expects two lines about the modulus there.
             m.method = 2;
             // Columns from 2.5 to 12 m miss layer 1, which ends at 2 m, and reach past the last
             // layer bottom at 10 m. The part below adds no row, so layers 2 and 3 remain.
             set_circle_columns(1, 9);
             m.circ_widening[1] = 0.8f;
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Kreis) Nr.  1)"),
                no_fill(),
                column_field(9, R"(Berechnung mit verbessertem Steifemodul des Bodens)"),
                {par(R"(Verbreiterung des S\'e4ulenfeldes \'fcber die Lastfl\'e4che hinaus:)"),
                 par(R"(  Verbreiterung des Radius         0,80 m)"), blank},
                column_head(),
                {par(R"(Schluff             0,80    82,0   242,5 0,30  23,00  13,00  38,00)"),
                 par(R"(Kies \{sandig\}       0,90    83,0   243,5 0,25  24,00  14,00  37,00)"), blank, blank}})},
          {"integration of strains: improved moduli with their notes, elastic columns without edge share",
           [] {
             TaskModel& m = task_model;
             m.method = 1;
             set_rect(1, 2.0f, 2.0f, 8.0f, 8.0f);
             set_columns(1, 1, 4, 2.5f, 12.0f);
             set_circle_columns(3, 7);
             // Elastic columns print neither the edge share nor the overburden line, so this value
             // has to leave no trace in the text.
             m.circ_overburden[1] = 1;
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Rechteck) Nr.  1)"),
                no_fill(),
                column_field(4, R"(Berechnung mit verbessertem Steifemodul des Bodens)"),
                {blank},
                column_head(),
                {par(R"(Schluff             0,80    82,0   242,5 0,30  23,00  13,00  38,00)"),
                 par(R"(Kies \{sandig\}       0,90    83,0   243,5 0,25  24,00  14,00  37,00)"),
                 small(R"(E: verbesserter Steifemodul im Bereich der S\'e4ulen; er ersetzt bei der)"),
                 small(R"(Integration der Dehnungen den Steifemodul des Bodens.)"), blank},
                minor(R"(Lastfl\'e4che (Kreis) Nr.  1)"),
                no_fill(),
                column_field(7, R"(Berechnung mit elastischen S\'e4ulen)"),
                {blank},
                column_head(),
                {par(R"(Schluff             0,80    82,0   242,5 0,30  23,00  13,00  38,00)"),
                 par(R"(Kies \{sandig\}       0,90    83,0   243,5 0,25  24,00  14,00  37,00)")},
                column_notes(),
                {blank, blank}})},
          {"plastic columns with an unknown overburden choice: a blank line",
           [] {
             TaskModel& m = task_model;
             // The circle is set up first and still comes second in the report: rectangles are
             // written before circles, whatever the order of the calls.
             set_circle_columns(2, 7);
             m.circ_overburden[1] = 2;
             set_rect(1, 2.0f, 2.0f, 8.0f, 8.0f);
             // From 2.5 to 4 m the columns stay within layer 2, so the table has a single row.
             set_columns(1, 2, 4, 2.5f, 4.0f);
             // Overburden 1 is reported as considered and 2 as not considered. 0 is neither and
             // gives an empty paragraph in place of the statement.
             m.rect_overburden[1] = 0;
           },
           cat({improvement_heading(R"(Lastfl\'e4che (Rechteck) Nr.  1)"),
                no_fill(),
                {par(R"(Anzahl der S\'e4ulen              4)"), par(R"(Berechnung mit plastischen S\'e4ulen)"),
                 par(R"(  Oberkante S\'e4ulen [m]         2,50)"), par(R"(  Unterkante S\'e4ulen [m]        4,00)"),
                 par(R"(Anteil der Rands\'e4ulen [%]                           0,00)"), par(R"()"), blank},
                column_head(),
                {par(R"(Schluff             0,80    82,0   242,5 0,30  23,00  13,00  38,00)")},
                column_notes(),
                {blank},
                minor(R"(Lastfl\'e4che (Kreis) Nr.  1)"),
                no_fill(),
                column_field(7, R"(Berechnung mit plastischen S\'e4ulen)"),
                {par(R"(Anteil der Rands\'e4ulen [%]                           0,00)"),
                 par(R"(\'dcberlagerungsdruck (Tiefenfaktor) nicht ber\'fccksichtigt)"), blank},
                column_head(),
                {par(R"(Schluff             0,80    82,0   242,5 0,30  23,00  13,00  38,00)"),
                 par(R"(Kies \{sandig\}       0,90    83,0   243,5 0,25  24,00  14,00  37,00)")},
                column_notes(),
                {blank, blank}})},
      });
}

TEST(LoadAreasChapter, PictureAloneHasItsHeading) {
  // The picture groups follow the heading; only the heading is this chapter's.
  Lines lines = chapter_lines(pic_profiles_load_areas, [] { set_rect(1, 1.0f, 2.0f, 6.0f, 8.0f); });
  // The sub-heading has four lines. The size check keeps resize from padding a shorter result with
  // empty strings, which would blur the failure message.
  if (lines.size() > 4) lines.resize(4);
  EXPECT_EQ(lines, subheading(1, R"(Lageplan der Profile und Lastfl\'e4chen)"));
}

}  // namespace
