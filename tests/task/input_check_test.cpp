// The plausibility check against the installed message file: a sound task
// raises nothing, and each small fault raises exactly its numbered message,
// only on the pages whose gate admits it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "numerics/column_field.h"
#include "task/input_check.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace {

// A listed message: +number for an error, -number for a warning.
struct Finding {
  // The sign carries the kind of message: 5004 is an error, -5006 a warning.
  std::int32_t code = 0;
  bool has_value = false;
  // Stays 0 when has_value is false, as E(code) and W(code) build it.
  std::int32_t value = 0;
  // Compares all three fields, value included. A listed message without a value therefore equals
  // E(code) only while its entry in error_ivalues is 0.
  friend bool operator==(const Finding&, const Finding&) = default;
  // Lets a failed comparison print readable findings: E(5009, 1) as 5009(1) and W(5006, 1) as
  // -5006(1).
  friend std::ostream& operator<<(std::ostream& os, const Finding& f) {
    os << f.code;
    if (f.has_value) os << "(" << f.value << ")";
    return os;
  }
};
// The one-argument forms stand for messages that name no number. E(5017) and E(5017, 0) are
// different findings.
Finding E(std::int32_t code) { return {code, false, 0}; }
Finding E(std::int32_t code, std::int32_t value) { return {code, true, value}; }
Finding W(std::int32_t code) { return {-code, false, 0}; }
Finding W(std::int32_t code, std::int32_t value) { return {-code, true, value}; }

using Findings = std::vector<Finding>;

// Copies error_list as the last check left it, in the order of raising. The tables of the list
// count from 1, and a value kind of 1 marks a message that carries a whole number.
Findings listed() {
  Findings out;
  for (std::int32_t i = 1; i <= error_list.error_count; ++i)
    out.push_back({error_list.error_codes[i], error_list.error_value_kinds[i] == 1, error_list.error_ivalues[i]});
  return out;
}

// The error_state that must go with a list: one error among warnings is enough for 1, warnings
// alone give -1, an empty list 0.
std::int32_t expected_error_state(const Findings& f) {
  if (f.empty()) return 0;
  for (const Finding& x : f)
    if (x.code > 0) return 1;
  return -1;
}

// Puts profile p at x, y with the same ground everywhere. Levels are depths that grow downwards:
// surface 0, layer 1 down to 2 m, layer 2 down to 12 m, groundwater at 1 m before and after the
// change.
void set_levels(std::int32_t p, float x, float y) {
  TaskModel& m = task_model;
  m.profile_x[p] = x;
  m.profile_y[p] = y;
  m.profile_level[p][0] = 0.0f;
  m.profile_level[p][1] = 2.0f;
  m.profile_level[p][2] = 12.0f;
  m.profile_gw_before[p] = 1.0f;
  m.profile_gw_after[p] = 1.0f;
}

// Sets a plain rectangle with its corners in turn: 1 at (x0, y0), 2 at (x1, y0), 3 at (x1, y1), 4
// at (x0, y1). The corner is the first index, the area the second.
void set_rect(std::int32_t a, float x0, float y0, float x1, float y1, float level) {
  TaskModel& m = task_model;
  // The leading 0 is a filler, so that the index is the corner number.
  const float xs[] = {0, x0, x1, x1, x0};
  const float ys[] = {0, y0, y0, y1, y1};
  for (std::int32_t c = 1; c <= 4; ++c) {
    m.rect_corner_x[c][a] = xs[c];
    m.rect_corner_y[c][a] = ys[c];
  }
  m.rect_level[a] = level;
  m.rect_divisions_12[a] = 4;
  m.rect_divisions_14[a] = 4;
  // 1 is a plain area, 2 an improved one. Calling set_rect on an improved area therefore makes it
  // plain again.
  m.rect_improved[a] = 1;
}

// Fill from the area level down to 1.0 m, elastic columns from 0.8 m to
// 8 m: they cross the fill and both layers.
void improve_rect(std::int32_t a) {
  // To be called after set_rect, which fixes the level used as the top of the fill, the corners of
  // the outline and the plain state that is overwritten here.
  TaskModel& m = task_model;
  m.rect_improved[a] = 2;
  m.rect_fill_present[a] = 1;
  // The fill starts right at the area. For rectangle 1 it reaches from 0.5 m to 1.0 m.
  m.rect_fill_top[a] = m.rect_level[a];
  m.rect_fill_bottom[a] = 1.0f;
  m.rect_fill_unit_weight[a] = 20.0f;
  m.rect_fill_buoyant_weight[a] = 11.0f;
  m.rect_fill_modulus_load[a] = 40000.0f;
  m.rect_fill_modulus_unload[a] = 120000.0f;
  m.rect_fill_poisson[a] = 0.3f;
  m.rect_column_count[a] = 25;
  // Kind 3 is the elastic column; the rows about plastic columns set kind 2.
  m.rect_column_kind[a] = 3;
  m.rect_column_top[a] = 0.8f;
  m.rect_column_bottom[a] = 8.0f;
  m.rect_widening_12[a] = m.rect_widening_23[a] = m.rect_widening_34[a] = m.rect_widening_41[a] = 1.0f;
  // Row 0 holds the column's values in the fill, rows 1 and 2 those in the two layers. Columns
  // from 0.8 m to 8 m cross all three, so all three must be filled in.
  for (std::int32_t k = 0; k <= 2; ++k) {
    m.rect_col_d[a][k] = 0.6f;
    m.rect_col_modulus_load[a][k] = 100.0f;
    m.rect_col_modulus_unload[a][k] = 300.0f;
    m.rect_col_poisson[a][k] = 0.3f;
    m.rect_col_unit_weight[a][k] = 22.0f;
    m.rect_col_buoyant_weight[a][k] = 12.0f;
    m.rect_col_friction[a][k] = 40.0f;
  }
  // Comes last, because the outline follows from the corners and the widenings set above.
  build_column_field_outline(a);
}

// The counterpart of set_rect for circles: a plain area with its own radial and circumferential
// divisions.
void set_circ(std::int32_t a, float x, float y, float radius, float level) {
  TaskModel& m = task_model;
  m.circ_center_x[a] = x;
  m.circ_center_y[a] = y;
  m.circ_radius[a] = radius;
  m.circ_level[a] = level;
  m.circ_divisions_radial[a] = 3;
  m.circ_divisions_around[a] = 12;
  m.circ_improved[a] = 1;
}

// Gives a circle the same fill and columns as improve_rect gives a rectangle, with one widening
// all around instead of one for each side. It too needs set_circ to have run first.
void improve_circ(std::int32_t a) {
  TaskModel& m = task_model;
  m.circ_improved[a] = 2;
  m.circ_fill_present[a] = 1;
  m.circ_fill_top[a] = m.circ_level[a];
  m.circ_fill_bottom[a] = 1.0f;
  m.circ_fill_unit_weight[a] = 20.0f;
  m.circ_fill_buoyant_weight[a] = 11.0f;
  m.circ_fill_modulus_load[a] = 40000.0f;
  m.circ_fill_modulus_unload[a] = 120000.0f;
  m.circ_fill_poisson[a] = 0.3f;
  m.circ_column_count[a] = 9;
  m.circ_column_kind[a] = 3;
  m.circ_column_top[a] = 0.8f;
  m.circ_column_bottom[a] = 8.0f;
  m.circ_widening[a] = 0.5f;
  for (std::int32_t k = 0; k <= 2; ++k) {
    m.circ_col_d[a][k] = 0.6f;
    m.circ_col_modulus_load[a][k] = 100.0f;
    m.circ_col_modulus_unload[a][k] = 300.0f;
    m.circ_col_poisson[a][k] = 0.3f;
    m.circ_col_unit_weight[a][k] = 22.0f;
    m.circ_col_buoyant_weight[a][k] = 12.0f;
    m.circ_col_friction[a][k] = 40.0f;
  }
  // The outlines share one numbering: a rectangle goes in with its number, a circle with the
  // negative of its own.
  build_column_field_outline(-a);
}

// Two layers (constrained modulus; compression curves) over four profiles
// at the corners of a 40 m square, meshed by two triangles; an improved and
// a plain area of each shape, two load steps, one calculation point, one
// isoline setting and a section along each axis.
void build_sound_task() {
  // An empty model is made once and kept. Assigning it clears whatever an earlier change or repair
  // left in task_model, so no field has to be reset by hand.
  static const std::unique_ptr<TaskModel> blank = std::make_unique<TaskModel>();
  task_model = *blank;
  TaskModel& m = task_model;
  m.layer_count = 2;
  for (std::int32_t l = 1; l <= 2; ++l) {
    m.layer_unit_weight[l] = 19.0f;
    m.layer_buoyant_weight[l] = 10.0f;
    m.layer_poisson[l] = 0.3f;
  }
  // Kind 1 takes the stiffness from the two moduli, kind 2 of the second layer from its curves.
  // The rows on moduli therefore change layer 1 and those on curves layer 2.
  m.layer_stiffness_kind[1] = 1;
  m.layer_modulus_load[1] = 8000.0f;
  m.layer_modulus_unload[1] = 24000.0f;
  m.layer_stiffness_kind[2] = 2;
  m.layer_load_curve_points[2] = 3;
  // The first entry is a filler again. The curve runs through (0, 0), (100, 1.0) and (200, 1.8),
  // stresses rising and strains in percent.
  const float load_sigma[] = {0, 0, 100, 200};
  const float load_strain[] = {0, 0, 1.0f, 1.8f};
  for (std::int32_t i = 1; i <= 3; ++i) {
    m.layer_load_sigma[2][i] = load_sigma[i];
    m.layer_load_strain[2][i] = load_strain[i];
  }
  // Point 1 stays at (0, 0) from the empty model, so only the second of the two points is written.
  m.layer_unload_curve_points[2] = 2;
  m.layer_unload_sigma[2][2] = 200.0f;
  m.layer_unload_strain[2][2] = 0.5f;

  m.profile_count = 4;
  // The four corners run around the square from (0, 0) by (40, 0) and (40, 40) to (0, 40), each
  // with the same levels.
  set_levels(1, 0, 0);
  set_levels(2, 40, 0);
  set_levels(3, 40, 40);
  set_levels(4, 0, 40);
  m.triangle_count = 2;
  // Triangles 1-2-3 and 1-3-4 share the diagonal from profile 1 to profile 3 and cover the whole
  // square without a gap.
  m.triangle_profile_1[1] = 1, m.triangle_profile_2[1] = 2, m.triangle_profile_3[1] = 3;
  m.triangle_profile_1[2] = 1, m.triangle_profile_2[2] = 3, m.triangle_profile_3[2] = 4;

  m.design_code = 1;
  m.method = 1;
  // 2 switches the improvement on, 1 off. With it on, at least one area has to be improved, or
  // warning 5219 comes.
  m.soil_improvement = 2;
  m.load_area_stiffness = 1;
  m.limit_stress_ratio = 1.2f;
  m.strip_width = 0.5f;
  m.z_mode = 1;
  m.improvement_text.assign("Stopfverdichtung");

  m.rect_area_count = 2;
  // The order matters: set_rect first, then improve_rect, which builds on the level and the
  // corners.
  set_rect(1, 5, 5, 15, 15, 0.5f);
  improve_rect(1);
  set_rect(2, 25, 5, 35, 15, 0.0f);
  m.circ_area_count = 2;
  // Circle 1 keeps clear of rectangle 1: its field reaches down to y = 26.5, that of the rectangle
  // up to 16.
  set_circ(1, 20, 30, 3, 0.5f);
  improve_circ(1);
  set_circ(2, 30, 30, 2, 0.0f);

  m.load_step_count = 2;
  m.load_step_kind[1] = 1;
  m.load_step_kind[2] = 2;
  // The first index is the load step, the second the area. Rectangle 2 is loaded in step 1 only,
  // which the test of the repairs makes use of.
  m.rect_load_v[1][1] = 100.0f;
  m.rect_load_v[2][1] = 50.0f;
  m.rect_load_v[1][2] = 20.0f;
  m.circ_load_v[1][1] = 80.0f;
  m.circ_load_v[2][1] = 60.0f;

  m.point_count = 1;
  m.point_x[1] = 20.0f;
  m.point_y[1] = 20.0f;
  m.point_result_kind[1] = 1;
  // Kind 2 asks for a diagram of the load step named below, kind 1 for none. With kind 2 the step
  // has to exist.
  m.point_graphic_kind[1] = 2;
  m.point_load_step[1] = 2;

  // Switches every output on, so that the tests which depend on pictures being drawn are reached.
  // 2 is off.
  for (std::int32_t f = 1; f <= output_flag_count; ++f) m.output_flags[f] = 1;
  m.isoline_count = 1;
  m.isoline_load_step[1] = 1;
  m.isoline_settlement_kind[1] = 1;
  m.isoline_line_count[1] = 5;
  m.isoline_rect_count[1] = 2;
  // The first index is the place in the list, the second the isoline setting. Both rectangles and
  // both circles are listed.
  m.isoline_rect_areas[1][1] = 1;
  m.isoline_rect_areas[2][1] = 2;
  m.isoline_circ_count[1] = 2;
  m.isoline_circ_areas[1][1] = 1;
  m.isoline_circ_areas[2][1] = 2;
  m.section_x_count = 1;
  // Both sections run through the middle of the square, and their value kinds lie inside the range
  // that the rows with 0 and 6 leave.
  m.section_x_coord[1] = 20.0f;
  m.section_x_value_kind[1] = 2;
  m.section_y_count = 1;
  m.section_y_coord[1] = 20.0f;
  m.section_y_value_kind[1] = 4;
}

// Fixture for the check without windows. run() makes the task, changes it and checks it;
// afterwards task_model and error_list still hold the outcome, so a test can look at the repairs
// as well as at the messages.
class InputCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The task is built by hand: nothing of a task an earlier test read.
    test_env::start_program_blocks_afresh();
    load_settings();  // the program folder, where the message file lies
    // With this output device the findings go to the list and no box comes up. LeavingAPage sets 0
    // to get the boxes.
    program_state.output_device = 2;
  }

  // A fresh check of the sound task changed by mutate, leaving the page part.
  Findings run(const std::function<void()>& mutate, InputCheckPart part) {
    // Built anew for each run, because the check repairs the task in place and a second run would
    // otherwise meet the repaired values.
    build_sound_task();
    // A null function means the sound task itself.
    if (mutate) mutate();
    // The state and the list are emptied by hand, since a check of one page adds to what is there.
    // Left alone, the findings of the previous run would show up again.
    program_state.error_state = 0;
    error_list.error_count = 0;
    // Forgets which messages have been reported and switches messages on. With 0 instead of 1 they
    // are silenced, as LeavingAPage shows.
    clear_reported_messages(1);
    // The 0 stands in place of the page's panel: there is no page here that could be brought back
    // to the front.
    check_input_data(part, 0);
    return listed();
  }

  // Declared before scope_, so that the responder is built first and destroyed last, and the scope
  // never refers to a dead one.
  kit::gui::ScriptedResponder boxes_;
  kit::gui::ResponderScope scope_{boxes_};
};

// The base of the tests below: only because the unchanged task raises nothing can a finding be put
// down to the change a row makes.
TEST_F(InputCheck, SoundTaskRaisesNothingOnAnyPage) {
  // Walks from the full check through the single pages, relying on check_part_all being the first
  // value and check_part_output the last.
  for (InputCheckPart part = check_part_all; part <= check_part_output; ++part) {
    EXPECT_EQ(run(nullptr, part), Findings{}) << "part " << part;
    EXPECT_EQ(program_state.error_state, 0);
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

// One fault with the messages it must raise. The same change is checked three times: in full, on
// leaving its page, and on leaving a page it does not belong to.
struct Row {
  const char* name;
  std::function<void()> mutate;
  InputCheckPart page;  // the page besides the full check whose gate is tested
  Findings full;        // listed by the full check
  Findings on_page;     // listed on leaving that page
};

// Rows whose findings are the same in the full check and on the page.
Row same(const char* name, std::function<void()> mutate, InputCheckPart page, Findings f) {
  // The list is copied twice, once for the full check and once for the page.
  return {name, std::move(mutate), page, f, f};
}

// A short name for the one global task, so that several fields can be changed in a single line. It
// refers to the model itself, not to a copy.
TaskModel& t() { return task_model; }

// The table of single faults in the order of the input pages. A list of findings is compared as a
// whole, so the order inside the braces is the order in which the check raises them. Rows written
// without same() give two lists, because the full check and the page differ there.
std::vector<Row> finding_rows() {
  return {
      // profiles, mesh and layers
      // Profile 2 takes the place of profile 3; the mesh then names profiles
      // beyond the count.
      {"two profiles",
       [] {
         // The sound task has profile 2 at (40, 0) and profile 3 at (40, 40). Swapped, the two
         // profiles that remain lie on the diagonal and span the whole extent, so that the areas
         // still fall inside it.
         t().profile_count = 2, set_levels(2, 40, 40), set_levels(3, 40, 0);
         // The triangles follow the swap and become 1-3-2 and 1-2-4, on the same ground as before.
         // With a count of 2, profiles 3 and 4 lie beyond it, so both triangles are named.
         t().triangle_profile_2[1] = 3, t().triangle_profile_3[1] = 2, t().triangle_profile_2[2] = 2;
       },
       check_part_profiles,
       {E(5004), E(5009, 1), E(5009, 2)}, {E(5004)}},
      {"boundary at the one above", [] { t().profile_level[1][2] = 2.0f; }, check_part_profiles, {}, {W(5006, 1)}},
      {"101 triangles",
       [] {
         // One more than the 100 allowed. The added ones repeat the sound triangle 1-3-4, so that
         // none of them is a fault by itself and only the count is listed.
         t().triangle_count = 101;
         for (std::int32_t i = 3; i <= 101; ++i)
           t().triangle_profile_1[i] = 1, t().triangle_profile_2[i] = 3, t().triangle_profile_3[i] = 4;
       },
       check_part_mesh, {E(5007)}, {}},
      same("profile in no triangle", [] { t().profile_count = 5; set_levels(5, 20, 20); }, check_part_mesh, {W(5008, 5)}),
      same("collinear triangle",
           [] { t().triangle_count = 3, t().triangle_profile_1[3] = 1, t().triangle_profile_2[3] = 2, t().triangle_profile_3[3] = 2; },
           check_part_mesh, {E(5009, 3)}),
      same("stiffness kind 4", [] { t().layer_stiffness_kind[1] = 4; }, check_part_layers, {E(5010, 1)}),
      same("negative unit weight", [] { t().layer_unit_weight[1] = -1.0f; }, check_part_layers, {E(5014, 1)}),
      same("no unloading modulus", [] { t().layer_modulus_unload[1] = 0.0f; }, check_part_layers, {E(5014, 1)}),
      same("curve layer with negative weight skips its curves",
           [] { t().layer_buoyant_weight[2] = -1.0f, t().layer_load_curve_points[2] = 1; }, check_part_layers, {E(5014, 2)}),
      same("kind 3 without Poisson ratio", [] { t().layer_stiffness_kind[1] = 3, t().layer_poisson[1] = 0.0f; },
           check_part_layers, {E(5213, 1)}),
      same("kind 3 with Poisson ratio 0.5", [] { t().layer_stiffness_kind[1] = 3, t().layer_poisson[1] = 0.5f; },
           check_part_layers, {E(5991, 1)}),
      same("one loading point", [] { t().layer_load_curve_points[2] = 1; }, check_part_layers, {E(5011, 2)}),
      same("eleven unloading points",
           [] {
             // Ten points are allowed. The stresses written below rise from 20 to 200 over the
             // ten, so the count is the only fault and the test for equal stresses stays quiet.
             t().layer_unload_curve_points[2] = 11;
             for (std::int32_t i = 1; i <= 10; ++i) t().layer_unload_sigma[2][i] = 20.0f * static_cast<float>(i);
           },
           check_part_layers, {E(5238, 2)}),
      same("negative loading strain", [] { t().layer_load_strain[2][2] = -0.1f; }, check_part_layers, {E(5012, 2)}),
      same("equal loading stresses", [] { t().layer_load_sigma[2][3] = 100.0f; }, check_part_layers, {E(5013, 2)}),
      same("negative unloading stress", [] { t().layer_unload_sigma[2][1] = -1.0f; }, check_part_layers, {E(5239, 2)}),
      same("equal unloading stresses", [] { t().layer_unload_sigma[2][2] = 0.0f; }, check_part_layers, {E(5240, 2)}),

      // load areas
      {"no load area",
       [] { t().rect_area_count = 0, t().circ_area_count = 0, t().soil_improvement = 1; }, check_part_load_areas,
       {E(5015)}, {}},
      {"51 rectangles",
       [] {
         // One more than the 50 allowed. Those added are copies of the plain rectangle 2; plain
         // areas may lie on top of each other, so only the count is listed.
         t().rect_area_count = 51;
         for (std::int32_t a = 3; a <= 51; ++a) set_rect(a, 25, 5, 35, 15, 0.0f);
       },
       check_part_load_areas, {E(5016)}, {}},
      same("corner beyond the profiles",
           [] { t().rect_corner_x[2][2] = 45.0f, t().rect_corner_x[3][2] = 45.0f; }, check_part_load_areas,
           {E(5017), E(5044)}),
      same("corners 1 and 2 at x = 0 skip the extent test",
           [] {
             // Gives corners (0, -3), (5, -3), (5, 5) and (0, 5), which the next lines renumber
             // the other way round.
             set_rect(2, 0, -3, 5, 5, 0.0f);
             // Corner 2 goes to (0, 5), which puts corners 1 and 2 both at x = 0. The rectangle
             // reaches to y = -3, outside the profiles, yet only the mesh test (5044) reports it
             // and the extent test (5017) does not.
             t().rect_corner_x[2][2] = 0.0f, t().rect_corner_y[2][2] = 5.0f;
             t().rect_corner_x[3][2] = 5.0f, t().rect_corner_y[3][2] = 5.0f;
             t().rect_corner_x[4][2] = 5.0f, t().rect_corner_y[4][2] = -3.0f;
           },
           check_part_load_areas, {E(5044)}),
      same("rectangle above depth 0", [] { t().rect_level[2] = -0.1f; }, check_part_load_areas, {E(5018)}),
      same("new rectangle without divisions", [] { t().rect_improved[2] = 0, t().rect_divisions_14[2] = 0; },
           check_part_load_areas, {E(5019)}),
      same("improved rectangle needs no divisions", [] { t().rect_divisions_12[1] = 0; }, check_part_load_areas, {}),
      same("rectangle of 0.0009 m2", [] { set_rect(2, 25, 5, 25.03f, 5.03f, 0.0f); }, check_part_load_areas,
           {E(5059, 2)}),
      same("fill top below the level", [] { t().rect_fill_top[1] = 0.6f; }, check_part_load_areas, {E(5188, 1)}),
      same("fill bottom above the level", [] { t().rect_fill_top[1] = 0.3f, t().rect_fill_bottom[1] = 0.4f; },
           check_part_load_areas, {E(5189, 1)}),
      same("fill bottom at its top", [] { t().rect_fill_bottom[1] = 0.5f; }, check_part_load_areas, {E(5190, 1)}),
      same("fill without unit weight", [] { t().rect_fill_unit_weight[1] = 0.0f; }, check_part_load_areas,
           {E(5201, 1)}),
      same("fill without modulus", [] { t().rect_fill_modulus_unload[1] = 0.0f; }, check_part_load_areas,
           {E(5203, 1)}),
      {"method 2, fill without Poisson ratio",
       [] { t().method = 2, t().rect_fill_poisson[1] = 0.0f; }, check_part_load_areas,
       {E(5214, 1), E(5061), E(5212)}, {E(5214, 1)}},
      {"method 2, fill Poisson ratio 0.5",
       [] { t().method = 2, t().rect_fill_poisson[1] = 0.5f; }, check_part_load_areas,
       {E(5991, 1), E(5061), E(5212)}, {E(5991, 1)}},
      same("column top above the level", [] { t().rect_column_top[1] = 0.4f; }, check_part_load_areas, {E(5194, 1)}),
      same("column top 4 mm above the level", [] { t().rect_column_top[1] = 0.496f; }, check_part_load_areas, {}),
      same("column top below its bottom", [] { t().rect_column_top[1] = 9.0f; }, check_part_load_areas, {E(5195, 1)}),
      {"method 2, plastic columns",
       [] { t().method = 2, t().rect_column_kind[1] = 2; }, check_part_load_areas,
       {E(5228, 1), E(5061), E(5212)}, {E(5228, 1)}},
      same("column diameter 0", [] { t().rect_col_d[1][1] = 0.0f; }, check_part_load_areas, {E(5205, 1)}),
      same("uncrossed row is not tested",
           [] { t().rect_column_bottom[1] = 1.5f, t().rect_col_d[1][2] = 0.0f; }, check_part_load_areas, {}),
      same("column modulus 0", [] { t().rect_col_modulus_load[1][2] = 0.0f; }, check_part_load_areas, {E(5207, 1)}),
      {"method 2, columns without Poisson ratio",
       [] { t().method = 2, t().rect_col_poisson[1][1] = 0.0f; }, check_part_load_areas,
       {E(5216, 1), E(5061), E(5212)}, {E(5216, 1)}},
      {"method 2, columns with Poisson ratio 0.5",
       [] { t().method = 2, t().rect_col_poisson[1][1] = 0.5f; }, check_part_load_areas,
       {E(5991, 1), E(5061), E(5212)}, {E(5991, 1)}},
      same("column unit weight 0 in the fill", [] { t().rect_col_buoyant_weight[1][0] = 0.0f; }, check_part_load_areas,
           {E(5209, 1)}),
      same("plastic columns, fill Poisson ratio 0", [] { t().rect_column_kind[1] = 2, t().rect_fill_poisson[1] = 0.0f; },
           check_part_load_areas, {E(5226)}),
      same("plastic columns, layer Poisson ratio 0", [] { t().rect_column_kind[1] = 2, t().layer_poisson[2] = 0.0f; },
           check_part_load_areas, {E(5227, 2)}),
      same("plastic columns, friction 0 in the fill",
           [] { t().rect_column_kind[1] = 2, t().rect_col_friction[1][0] = 0.0f; }, check_part_load_areas, {E(5236)}),
      same("plastic columns, friction 0 in a layer",
           [] { t().rect_column_kind[1] = 2, t().rect_col_friction[1][2] = 0.0f; }, check_part_load_areas, {E(5237, 2)}),
      same("negative widening", [] { t().rect_widening_34[1] = -0.5f; }, check_part_load_areas, {E(5222, 1)}),
      same("column field beyond the mesh", [] { t().rect_widening_12[1] = 12.0f, build_column_field_outline(1); },
           check_part_load_areas, {E(5044)}),
      // The check judges the fields as the areas stand, not as last drawn.
      same("column field widened beyond the mesh since it was built", [] { t().rect_widening_12[1] = 12.0f; },
           check_part_load_areas, {E(5044)}),
      same("column fields of two rectangles overlap",
           [] {
             // Moved onto rectangle 1: that one reaches from 5 to 15, this one from 10 to 20, so
             // they cover each other between 10 and 15 even before the fields are widened.
             set_rect(2, 10, 10, 20, 20, 0.5f);
             improve_rect(2);
             // Without a fill the second area takes part with its columns alone. The overlap is
             // reported for both areas, one message each.
             t().rect_fill_present[2] = 2;
           },
           check_part_load_areas, {E(5223, 1), E(5223, 2)}),
      same("column field reaches a circular one",
           [] { t().circ_center_x[1] = 17.0f, t().circ_center_y[1] = 17.0f, build_column_field_outline(-1); },
           check_part_load_areas, {E(5223, 1)}),
      same("plain circle without divisions", [] { t().circ_divisions_radial[2] = 0; }, check_part_load_areas, {E(5020)}),
      same("circle above depth 0", [] { t().circ_level[2] = -1.0f; }, check_part_load_areas, {E(5021)}),
      same("circle rim beyond the mesh", [] { t().circ_center_x[2] = 39.0f; }, check_part_load_areas, {E(5044)}),
      same("circle centre beyond the profiles", [] { t().circ_center_x[2] = 41.0f; }, check_part_load_areas,
           {E(5044), E(5022)}),
      same("circle of radius 0.017 m", [] { t().circ_radius[2] = 0.017f; }, check_part_load_areas, {E(5060, 2)}),
      same("circle fill top below the level", [] { t().circ_fill_top[1] = 0.6f; }, check_part_load_areas,
           {E(5191, 1)}),
      same("circle fill bottom above the level", [] { t().circ_fill_top[1] = 0.3f, t().circ_fill_bottom[1] = 0.4f; },
           check_part_load_areas, {E(5192, 1)}),
      same("circle fill bottom at its top", [] { t().circ_fill_bottom[1] = 0.5f; }, check_part_load_areas,
           {E(5193, 1)}),
      same("circle fill without unit weight", [] { t().circ_fill_unit_weight[1] = 0.0f; }, check_part_load_areas,
           {E(5202, 1)}),
      same("circle fill without modulus", [] { t().circ_fill_modulus_load[1] = 0.0f; }, check_part_load_areas,
           {E(5204, 1)}),
      {"method 2, circle fill without Poisson ratio",
       [] { t().method = 2, t().circ_fill_poisson[1] = 0.0f; }, check_part_load_areas,
       {E(5215, 1), E(5061), E(5212)}, {E(5215, 1)}},
      same("circle column top above the level", [] { t().circ_column_top[1] = 0.4f; }, check_part_load_areas,
           {E(5196, 1)}),
      same("circle column top below its bottom", [] { t().circ_column_top[1] = 9.0f; }, check_part_load_areas,
           {E(5197, 1)}),
      {"method 2, plastic columns in a circle",
       [] { t().method = 2, t().circ_column_kind[1] = 2; }, check_part_load_areas,
       {E(5229, 1), E(5061), E(5212)}, {E(5229, 1)}},
      same("circle column diameter 0", [] { t().circ_col_d[1][1] = 0.0f; }, check_part_load_areas, {E(5205, 1)}),
      same("circle column modulus 0", [] { t().circ_col_modulus_unload[1][1] = 0.0f; }, check_part_load_areas,
           {E(5207, 1)}),
      {"method 2, circle columns without Poisson ratio",
       [] { t().method = 2, t().circ_col_poisson[1][2] = 0.0f; }, check_part_load_areas,
       {E(5217, 1), E(5061), E(5212)}, {E(5217, 1)}},
      same("circle column unit weight 0", [] { t().circ_col_unit_weight[1][1] = 0.0f; }, check_part_load_areas,
           {E(5209, 1)}),
      same("plastic circle columns, fill Poisson ratio 0",
           [] { t().circ_column_kind[1] = 2, t().circ_fill_poisson[1] = 0.0f; }, check_part_load_areas, {E(5226)}),
      same("plastic circle columns, layer Poisson ratio 0",
           [] { t().circ_column_kind[1] = 2, t().layer_poisson[1] = 0.0f; }, check_part_load_areas, {E(5227, 1)}),
      same("plastic circle columns have no friction test",
           [] { t().circ_column_kind[1] = 2, t().circ_col_friction[1][1] = 0.0f; }, check_part_load_areas, {}),
      same("negative circle widening", [] { t().circ_widening[1] = -0.1f; }, check_part_load_areas, {E(5224, 1)}),
      same("circular column fields overlap",
           [] {
             // The centres are 4 m apart, while the fields reach 3 + 0.5 and 2 + 0.5, together 6
             // m. Both circles are named.
             set_circ(2, 24, 30, 2, 0.5f);
             improve_circ(2);
           },
           check_part_load_areas, {E(5225, 1), E(5225, 2)}),
      same("improvement on, no area improved", [] { t().rect_improved[1] = 1, t().circ_improved[1] = 1; },
           check_part_load_areas, {W(5219)}),
      same("improved rectangle without fill or columns",
           [] { t().rect_fill_present[1] = 2, t().rect_column_count[1] = 0; }, check_part_load_areas, {W(5220, 1)}),
      same("improved circle without fill or columns",
           [] { t().circ_fill_present[1] = 2, t().circ_column_count[1] = 0; }, check_part_load_areas, {W(5221, 1)}),

      // load steps
      {"no load step", [] { t().load_step_count = 0; }, check_part_load_steps, {E(5023), E(5050, 1), E(5034, 1)}, {}},
      same("step kind 7", [] { t().load_step_kind[2] = 7; }, check_part_load_steps, {E(5024, 2)}),
      same("two unloading steps", [] { t().load_step_kind[1] = 3, t().load_step_kind[2] = 4; }, check_part_load_steps,
           {E(5025)}),
      same("two groundwater steps", [] { t().load_step_kind[1] = 5, t().load_step_kind[2] = 5; }, check_part_load_steps,
           {E(5026)}),
      same("horizontal load from corner 1 to 3",
           [] { t().rect_load_h[2][1] = 10.0f, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 3; },
           check_part_load_steps, {E(5017)}),
      same("horizontal load from corner 1 to 1",
           [] { t().rect_load_h[2][1] = 10.0f, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 1; },
           check_part_load_steps, {}),
      same("horizontal load from corner 1 to 6",
           [] { t().rect_load_h[2][1] = 10.0f, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 6; },
           check_part_load_steps, {E(5028)}),
      same("negative vertical load", [] { t().rect_load_v[2][1] = -1.0f; }, check_part_load_steps, {E(5062, 2)}),
      same("negative horizontal load",
           [] { t().rect_load_h[2][1] = -5.0f, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 2; },
           check_part_load_steps, {E(5063, 2)}),
      same("negative triangular load",
           [] { t().rect_tri_load_v[2][1] = -5.0f, t().rect_tri_from_corner[2][1] = 1, t().rect_tri_to_corner[2][1] = 2; },
           check_part_load_steps, {E(5064, 2)}),
      same("triangular load from corner 2 to 4",
           [] { t().rect_tri_load_v[2][2] = 10.0f, t().rect_tri_from_corner[2][2] = 2, t().rect_tri_to_corner[2][2] = 4; },
           check_part_load_steps, {E(5051, 2)}),
      same("triangular load without corners", [] { t().rect_tri_load_v[2][1] = 10.0f; }, check_part_load_steps,
           {E(5051, 1)}),
      same("horizontal and triangular load",
           [] {
             // Each load by itself is sound, running from corner 1 to its neighbour 2. Only having
             // both on one area in the same step is refused.
             t().rect_load_h[2][1] = 10.0f, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 2;
             t().rect_tri_load_v[2][1] = 10.0f, t().rect_tri_from_corner[2][1] = 1, t().rect_tri_to_corner[2][1] = 2;
           },
           check_part_load_steps, {E(5052, 2)}),
      same("negative circle load", [] { t().circ_load_v[2][1] = -1.0f; }, check_part_load_steps, {E(5065, 2)}),

      // evaluation and method
      {"101 calculation points",
       [] {
         // The count is one past the table; only the table's own points exist.
         t().point_count = max_points + 1;
         for (std::int32_t i = 2; i <= max_points; ++i) t().point_x[i] = 1.0f, t().point_y[i] = 1.0f;
       },
       check_part_evaluation, {E(5030)}, {}},
      same("point beyond the mesh", [] { t().point_y[1] = 45.0f; }, check_part_evaluation, {E(5044)}),
      same("diagram of a missing step", [] { t().point_load_step[1] = 3; }, check_part_evaluation, {E(5050, 1)}),
      same("no diagram of a missing step", [] { t().point_load_step[1] = 3, t().point_graphic_kind[1] = 1; },
           check_part_evaluation, {}),
      same("method 2 with soil improvement", [] { t().method = 2, t().circ_area_count = 0; }, check_part_method,
           {E(5061)}),
      same("method 2 with circles", [] { t().method = 2, t().soil_improvement = 1; }, check_part_method, {E(5212)}),
      same("method 2 with a horizontal load",
           [] {
             // Method 2 also refuses soil improvement and circles, as the rows above show. Both
             // are taken out here so that the horizontal load is the only fault left.
             t().method = 2, t().soil_improvement = 1, t().circ_area_count = 0;
             t().rect_load_h[2][1] = 10.0f, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 2;
           },
           check_part_method, {E(5218)}),
      same("improvement text of 61 characters", [] { t().improvement_text.assign(std::string(61, 'x')); },
           check_part_method, {W(5187)}),
      same("limit stress ratio 2.01", [] { t().limit_stress_ratio = 2.01f; }, check_part_method, {E(5031)}),
      same("limit stress ratio 1", [] { t().limit_stress_ratio = 1.0f; }, check_part_method, {}),
      same("limit stress ratio 2", [] { t().limit_stress_ratio = 2.0f; }, check_part_method, {}),
      same("strip width 0", [] { t().strip_width = 0.0f; }, check_part_method, {E(5032)}),
      same("too many slices", [] { t().strip_width = 0.1f; }, check_part_method, {E(5033)}),
      same("isoline step 3", [] { t().isoline_load_step[1] = 3; }, check_part_evaluation, {E(5034, 1)}),
      same("isoline settlement kind 3", [] { t().isoline_settlement_kind[1] = 3; }, check_part_evaluation,
           {E(5035, 1)}),
      same("no isolines", [] { t().isoline_line_count[1] = 0; }, check_part_evaluation, {E(5036, 1)}),
      same("isoline setting without areas", [] { t().isoline_rect_count[1] = 0, t().isoline_circ_count[1] = 0; },
           check_part_evaluation, {E(5037, 1)}),
      same("negative isoline rectangle", [] { t().isoline_rect_areas[2][1] = -1; }, check_part_evaluation,
           {E(5038, 1)}),
      same("negative isoline circle", [] { t().isoline_circ_areas[1][1] = -1; }, check_part_evaluation, {E(5039, 1)}),
      // The report draws the contour plan of every setting whether the
      // isoline pictures are on or not.
      same("no isolines without isoline pictures",
           [] { t().output_flags[pic_isolines] = 2, t().isoline_line_count[1] = 0; }, check_part_evaluation,
           {E(5036, 1)}),
      same("isoline step 0 without isoline pictures",
           [] { t().output_flags[pic_isolines] = 2, t().isoline_load_step[1] = 0; }, check_part_evaluation,
           {E(5034, 1)}),
      same("isoline step 9 without isoline pictures",
           [] { t().output_flags[pic_isolines] = 0, t().isoline_load_step[1] = 9; }, check_part_evaluation,
           {E(5034, 1)}),
      same("isoline settlement kind 0 without isoline pictures",
           [] { t().output_flags[pic_isolines] = 2, t().isoline_settlement_kind[1] = 0; }, check_part_evaluation,
           {E(5035, 1)}),
      same("isoline setting without areas or isoline pictures",
           [] {
             t().output_flags[pic_isolines] = 2, t().isoline_rect_count[1] = 0, t().isoline_circ_count[1] = 0;
           },
           check_part_evaluation, {E(5037, 1)}),
      // Only the list's tests ride on the pictures.
      same("negative isoline rectangle unseen without isoline pictures",
           [] { t().output_flags[pic_isolines] = 2, t().isoline_rect_areas[2][1] = -1; }, check_part_evaluation, {}),
      same("section beyond the profiles' y", [] { t().section_x_coord[1] = 41.0f; }, check_part_evaluation,
           {W(5040)}),
      same("section beyond the profiles' x", [] { t().section_y_coord[1] = -1.0f; }, check_part_evaluation,
           {W(5041)}),
      same("section faults unseen without section pictures",
           [] { t().output_flags[pic_vertical_sections] = 2, t().section_y_coord[1] = -1.0f; }, check_part_evaluation, {}),

      // grid sizes that no run could finish
      same("1000 divisions along a side", [] { t().rect_divisions_14[2] = 1000; }, check_part_load_areas,
           {E(5241, 2)}),
      same("largest divisions on both sides",
           [] { t().rect_divisions_12[2] = 0x7FFFFFFF, t().rect_divisions_14[2] = 0x7FFFFFFF; },
           check_part_load_areas, {E(5241, 2), E(5243)}),
      same("largest number of rays", [] { t().circ_divisions_around[2] = 0x7FFFFFFF; }, check_part_load_areas,
           {E(5242, 2), E(5243)}),
      same("grids too fine together", [] { t().rect_divisions_12[2] = 400, t().rect_divisions_14[2] = 300; },
           check_part_load_areas, {E(5243)}),
      // two such grids alone would overflow a 64-bit sum
      same("every area at the largest divisions",
           [] {
             // An improved rectangle is let off its divisions, as a row above shows. With
             // improvement off, area 1 of each shape is judged like a plain one and is named as
             // well.
             t().soil_improvement = 1;
             for (std::int32_t a = 1; a <= 2; ++a) {
               // The largest 32-bit number on both sides: a product of two is near 2^62, so the
               // sum over the areas must be bounded before it is formed.
               t().rect_divisions_12[a] = 0x7FFFFFFF, t().rect_divisions_14[a] = 0x7FFFFFFF;
               t().circ_divisions_radial[a] = 0x7FFFFFFF, t().circ_divisions_around[a] = 0x7FFFFFFF;
             }
           },
           check_part_load_areas, {E(5241, 1), E(5241, 2), E(5242, 1), E(5242, 2), E(5243)}),

      // codes that no choice offers
      same("design code 0", [] { t().design_code = 0; }, check_part_method, {E(5244)}),
      same("method 99", [] { t().method = 99; }, check_part_method, {E(5245)}),
      same("soil improvement 3", [] { t().soil_improvement = 3; }, check_part_method, {E(5246)}),
      same("z mode -1", [] { t().z_mode = -1; }, check_part_method, {E(5247)}),
      same("stiffness of the areas 3", [] { t().load_area_stiffness = 3; }, check_part_method, {E(5248)}),
      same("stiffness of the areas 0 is made flexible by the run", [] { t().load_area_stiffness = 0; },
           check_part_method, {}),
      same("unloading flag 3", [] { t().rect_unload_flag[2][2] = 3; }, check_part_load_areas, {E(5249, 2)}),
      same("column kind 4", [] { t().rect_column_kind[1] = 4; }, check_part_load_areas, {E(5249, 1)}),
      same("column kind unseen without columns", [] { t().rect_column_kind[1] = 4, t().rect_column_count[1] = 0; },
           check_part_load_areas, {}),
      same("circle improvement 7", [] { t().circ_improved[2] = 7; }, check_part_load_areas, {E(5250, 2)}),
      same("circle fill choice 5", [] { t().circ_fill_present[1] = 5; }, check_part_load_areas, {E(5250, 1)}),
      same("point graphic kind 5", [] { t().point_graphic_kind[1] = 5; }, check_part_evaluation, {E(5251, 1)}),
      same("point result kind -2", [] { t().point_result_kind[1] = -2; }, check_part_evaluation, {E(5251, 1)}),
      same("section value kind 6", [] { t().section_x_value_kind[1] = 6; }, check_part_evaluation, {E(5252, 1)}),
      same("section value kind 0", [] { t().section_y_value_kind[1] = 0; }, check_part_evaluation, {E(5253, 1)}),
      {"output flag 3", [] { t().output_flags[out_load_steps] = 3; }, check_part_output, {E(5254)}, {}},
      {"picture format 9", [] { t().graphic_large[6] = 9; }, check_part_output, {E(5254)}, {}},
      same("flag without a toggle keeps its value", [] { t().output_flags[30] = 77; }, check_part_output, {}),
  };
}

// Goes through the table of faults. A row fails on a message too many just as on one missing,
// since the lists must be equal.
TEST_F(InputCheck, EachFaultRaisesItsMessageOnlyWhereItsGateAdmits) {
  for (const Row& row : finding_rows()) {
    SCOPED_TRACE(row.name);
    // Each run() builds and changes the task again, so what the full check repaired does not hide
    // the fault from the page's check.
    EXPECT_EQ(run(row.mutate, check_part_all), row.full);
    // The state is worked out from the expected list: rows with warnings only must end at -1, rows
    // without findings at 0.
    EXPECT_EQ(program_state.error_state, expected_error_state(row.full));
    EXPECT_EQ(run(row.mutate, row.page), row.on_page) << "page " << row.page;
    EXPECT_EQ(program_state.error_state, expected_error_state(row.on_page));
    // Leaving another page raises none of them.
    const InputCheckPart other = row.page == check_part_output ? check_part_layers : check_part_output;
    // The other page is the output page, or the layers page for the rows that belong to the output
    // page itself.
    EXPECT_EQ(run(row.mutate, other), Findings{});
  }
  EXPECT_TRUE(boxes_.boxes().empty());  // output_device 2
}

// A value that the calculation multiplies or divides, written into the
// sound task: refused beyond its bound (or when not a number) with the
// finding named, on the full check and on leaving its page; just inside
// the bound the task stays sound.
struct BoundRow {
  // Used in the trace of a failure together with the value written.
  const char* name;
  // Writes one value into the sound task, along with whatever else has to be set for that value to
  // count.
  std::function<void(float)> set;
  InputCheckPart page;
  // Looked for among the findings, not compared with the whole list: a value far out of range may
  // break other rules too.
  Finding refused_as;
  // Values on the wrong side, among them some just past the bound, such as 1.01e9 where 1e9 is the
  // last one allowed.
  std::vector<float> refused;
  // Values the full check must let pass. Empty where the row tests refusals only.
  std::vector<float> accepted;
};

// Comparisons with a NaN are false, so a test such as v > bound lets it through. That is why it
// stands in so many rows beside the values that are merely too large.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
// Larger than any bound, but it would turn sums and quotients of the calculation into infinities
// or NaN.
constexpr float inf = std::numeric_limits<float>::infinity();
// The integer 11 read as a float, as a damaged or foreign file holds it.
const float int_bits_11 = std::bit_cast<float>(std::int32_t{11});

// The table of bounds, written as pairs around each limit: a modulus must lie between 1e-6 and
// 1e9, so 9.9e-7 and 1.01e9 are refused and the two limits accepted. 1e-40 is positive but below
// the smallest normal float, so asking only for v > 0 would not stop it.
std::vector<BoundRow> bound_rows() {
  const InputCheckPart layers = check_part_layers, profiles = check_part_profiles,
                       areas = check_part_load_areas, steps = check_part_load_steps, method = check_part_method;
  // Some setters change more than the value. A horizontal or triangular load needs corners 1 and 2
  // to be sound, and a step of kind 3 is an unloading step, where a negative load down to -1e7 is
  // allowed.
  return {
      {"layer modulus for loading", [](float v) { t().layer_modulus_load[1] = v; }, layers, E(5285, 1),
       {nan, inf, 1e-40f, int_bits_11, 9.9e-7f, 1.01e9f, 1e30f}, {1e-6f, 1e9f}},
      {"layer modulus for unloading, E and Poisson ratio",
       [](float v) { t().layer_stiffness_kind[1] = 3, t().layer_modulus_unload[1] = v; }, layers, E(5285, 1),
       {nan, 1e-40f, 2e9f}, {1e-6f, 1e9f}},
      {"layer unit weight", [](float v) { t().layer_unit_weight[1] = v; }, layers, E(5286, 1),
       {nan, inf, 1000.1f}, {1000.0f}},
      {"buoyant weight of a curve layer", [](float v) { t().layer_buoyant_weight[2] = v; }, layers, E(5286, 2),
       {nan, 1e30f}, {1000.0f}},
      {"layer Poisson ratio", [](float v) { t().layer_poisson[1] = v; }, layers, E(5286, 1), {nan, inf, -inf},
       {0.0f}},
      {"stress of a loading curve point", [](float v) { t().layer_load_sigma[2][3] = v; }, layers, E(5286, 2),
       {nan, inf, 1.01e9f}, {1e9f}},
      {"strain of a loading curve point", [](float v) { t().layer_load_strain[2][3] = v; }, layers, E(5286, 2),
       {nan, 100.01f, 1e30f}, {100.0f}},
      // from 0 to this stress the strain grows by 0.5 %
      {"stress of an unloading curve point", [](float v) { t().layer_unload_sigma[2][2] = v; }, layers,
       E(5286, 2), {1e-10f, 1e-40f}, {1e-8f}},
      {"groundwater depth", [](float v) { t().profile_gw_before[2] = v; }, profiles, E(5287, 2),
       {nan, inf, -1.01e5f, 2e5f}, {1e5f, -1e5f}},
      {"groundwater depth after the change", [](float v) { t().profile_gw_after[1] = v; }, profiles, E(5287, 1),
       {nan, -inf}, {1e5f}},
      {"profile position", [](float v) { t().profile_x[3] = v; }, profiles, E(5287, 3), {nan, inf, 1e30f, 1.01e8f}, {}},
      {"layer boundary", [](float v) { t().profile_level[4][2] = v; }, profiles, E(5287, 4), {nan, inf, 1e30f},
       {}},
      {"rectangle level", [](float v) { t().rect_level[2] = v; }, areas, E(5288, 2), {nan, inf, 1e30f}, {1e5f}},
      {"rectangle corner", [](float v) { t().rect_corner_y[3][2] = v; }, areas, E(5288, 2), {nan, 1e30f}, {}},
      {"fill modulus", [](float v) { t().rect_fill_modulus_load[1] = v; }, areas, E(5288, 1), {nan, 1e-40f, 1e30f},
       {1e-6f, 1e9f}},
      {"fill unit weight", [](float v) { t().rect_fill_buoyant_weight[1] = v; }, areas, E(5288, 1),
       {nan, inf, 1001.0f}, {1000.0f}},
      {"fill bottom", [](float v) { t().rect_fill_bottom[1] = v; }, areas, E(5288, 1), {nan, 1e30f}, {}},
      {"fill Poisson ratio", [](float v) { t().rect_fill_poisson[1] = v; }, areas, E(5288, 1), {nan}, {}},
      {"column modulus", [](float v) { t().rect_col_modulus_unload[1][2] = v; }, areas, E(5288, 1),
       {nan, inf, 1e-40f, 1e30f}, {1e-6f, 1e9f}},
      {"column diameter", [](float v) { t().rect_col_d[1][1] = v; }, areas, E(5288, 1), {nan, inf, 1e30f},
       {1e5f}},
      {"column unit weight in the fill", [](float v) { t().rect_col_unit_weight[1][0] = v; }, areas, E(5288, 1),
       {nan, 1e30f}, {1000.0f}},
      {"column Poisson ratio", [](float v) { t().rect_col_poisson[1][1] = v; }, areas, E(5288, 1), {nan}, {}},
      {"column bottom", [](float v) { t().rect_column_bottom[1] = v; }, areas, E(5288, 1), {nan, 1e30f}, {}},
      {"widening of a column field", [](float v) { t().rect_widening_23[1] = v; }, areas, E(5288, 1),
       {nan, inf}, {}},
      {"circle radius", [](float v) { t().circ_radius[2] = v; }, areas, E(5289, 2), {nan, inf, 1e30f}, {}},
      {"circle centre", [](float v) { t().circ_center_y[2] = v; }, areas, E(5289, 2), {nan, 1e30f}, {}},
      {"circle level", [](float v) { t().circ_level[2] = v; }, areas, E(5289, 2), {nan, inf}, {1e5f}},
      {"circle fill modulus", [](float v) { t().circ_fill_modulus_unload[1] = v; }, areas, E(5289, 1),
       {nan, 1e-40f, 1e30f}, {1e-6f, 1e9f}},
      {"circle column modulus", [](float v) { t().circ_col_modulus_load[1][1] = v; }, areas, E(5289, 1),
       {nan, 1e-40f, 1e30f}, {1e-6f, 1e9f}},
      {"circle column weight", [](float v) { t().circ_col_buoyant_weight[1][2] = v; }, areas, E(5289, 1),
       {nan, 1e30f}, {1000.0f}},
      {"circle widening", [](float v) { t().circ_widening[1] = v; }, areas, E(5289, 1), {nan, inf}, {}},
      {"vertical load", [](float v) { t().rect_load_v[2][1] = v; }, steps, E(5290, 2),
       {nan, inf, 1e30f, 1.01e7f}, {1e7f}},
      {"load of an unloading step",
       [](float v) { t().load_step_kind[2] = 3, t().rect_load_v[2][2] = v; }, steps, E(5290, 2),
       {-1e30f, 1e30f}, {-1e7f}},
      {"horizontal load",
       [](float v) { t().rect_load_h[2][1] = v, t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 2; },
       steps, E(5290, 2), {nan, 1e30f}, {1e7f}},
      {"triangular load",
       [](float v) { t().rect_tri_load_v[2][1] = v, t().rect_tri_from_corner[2][1] = 1, t().rect_tri_to_corner[2][1] = 2; },
       steps, E(5290, 2), {nan, inf}, {1e7f}},
      {"circle load", [](float v) { t().circ_load_v[2][1] = v; }, steps, E(5291, 2), {nan, inf, -1e30f, 1e30f},
       {1e7f}},
      {"strip width", [](float v) { t().strip_width = v; }, method, E(5292), {inf, 1e30f, 1.01e5f}, {1e5f}},
      {"strip width not a number", [](float v) { t().strip_width = v; }, method, E(5032), {nan}, {}},
      {"limit stress ratio not a number", [](float v) { t().limit_stress_ratio = v; }, method, E(5031), {nan}, {}},
  };
}

// Whether exactly this finding is in the list, its number included: E(5288, 1) does not stand for
// E(5288, 2).
bool holds(const Findings& f, const Finding& x) { return std::find(f.begin(), f.end(), x) != f.end(); }

// Takes each value of the table through the full check. A refused one is also tried on its own
// page and on the output page, where it must not be reported.
TEST_F(InputCheck, ValuesBeyondTheBoundsOfTheCalculationAreRefused) {
  for (const BoundRow& row : bound_rows()) {
    for (const float v : row.refused) {
      // std::to_string writes six decimals, so 1e-40 appears as 0.000000 in the trace. The row's
      // name and its list tell which value it was.
      SCOPED_TRACE(std::string(row.name) + " = " + std::to_string(v));
      // Captures by reference, which is enough because run() calls it before the loop moves on.
      const auto mutate = [&] { row.set(v); };
      // listed() is printed on a failure, since holds() alone would say no more than false.
      EXPECT_TRUE(holds(run(mutate, check_part_all), row.refused_as)) << testing::PrintToString(listed());
      EXPECT_EQ(program_state.error_state, 1);
      EXPECT_TRUE(holds(run(mutate, row.page), row.refused_as)) << testing::PrintToString(listed());
      EXPECT_EQ(program_state.error_state, 1);
      // The full list may differ here; what counts is that the value's own message stays away.
      EXPECT_FALSE(holds(run(mutate, check_part_output), row.refused_as));
    }
    // Accepted values go through the full check only, because that one includes the tests of the
    // pages.
    for (const float v : row.accepted) {
      SCOPED_TRACE(std::string(row.name) + " = " + std::to_string(v) + " (inside)");
      // A modulus on its bound may still be too soft for the task's loads:
      // that is the settlement's message, not the value's.
      Findings found = run([&] { row.set(v); }, check_part_all);
      // Only these two codes are taken out. Anything else the accepted value raises still fails
      // the next line.
      std::erase_if(found, [](const Finding& f) { return f.code == 5318 || f.code == 5319; });
      EXPECT_EQ(found, Findings{});
      // Judged by the unfiltered list: a settlement message that was just taken out has still set
      // the state to 1.
      EXPECT_EQ(program_state.error_state, listed().empty() ? 0 : 1);
    }
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

// A modulus within its own bound but too soft for the task's loads (its
// settlement could not be finished) is refused on the full check, naming
// the layer or the area of the fill or columns; a soft but finite one is not.
TEST_F(InputCheck, ASettlementTheCalculationCannotFinishIsRefused) {
  // One row for each place a modulus can come from: a layer's value, the slope of its curve, a
  // fill, and columns.
  const struct {
    const char* name;
    std::function<void(float)> set;
    // 5318 names a layer, 5319 an area. There a circle has a negative number, so -1 is circle 1.
    Finding refused_as;
  } rows[] = {
      {"layer modulus", [](float v) { t().layer_modulus_unload[1] = v; }, E(5318, 1)},
      {"steepest segment of a curve", [](float v) { t().layer_load_sigma[2][2] = t().layer_load_sigma[2][1] + v; },
       E(5318, 2)},
      {"rectangle fill modulus", [](float v) { t().rect_fill_modulus_load[1] = v; }, E(5319, 1)},
      {"circle column modulus", [](float v) { t().circ_col_modulus_unload[1][1] = v; }, E(5319, -1)},
  };
  // A heavy load, yet within its own bound.
  const auto with_load = [](const std::function<void(float)>& set, float v) {
    // Captures by value, because set and v are parameters that are gone when run() calls the
    // result. The load of 1e6 stays below the 1e7 allowed, so it raises no message of its own.
    return [=] { t().rect_load_v[1][1] = 1e6f, set(v); };
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // 1e-5 is ten times the smallest modulus allowed, so the value's own test passes and the
    // settlement is the only finding.
    EXPECT_EQ(run(with_load(row.set, 1e-5f), check_part_all), Findings{row.refused_as});
    EXPECT_EQ(program_state.error_state, 1);
    // The same load on 100 must pass. For the curve this is the sound task's own second point, a
    // stress of 100.
    EXPECT_EQ(run(with_load(row.set, 100.0f), check_part_all), Findings{});
    EXPECT_EQ(program_state.error_state, 0);
  }
}

// Profiles on one line leave no ground to calculate on. The check then stops before it repairs or
// judges the rest, so the other faults must be found untouched.
TEST_F(InputCheck, ProfilesOnOneLineEndTheCheckBeforeAnyRepair) {
  const auto faults = [] {
    // Two of these values would be repaired in a normal run: a weight of 0, and a second boundary
    // at 1 m above the first at 2 m.
    t().layer_unit_weight[1] = 0.0f;
    t().profile_level[2][2] = 1.0f;
    // A horizontal load without a vertical one, which would normally be given a small vertical
    // load.
    t().rect_load_h[2][1] = 10.0f, t().rect_load_v[2][1] = 0.0f;
    t().rect_load_from_corner[2][1] = 1, t().rect_load_to_corner[2][1] = 2;
    // Beyond the limit of 2, so 5031 would be listed if the check went on to the method.
    t().limit_stress_ratio = 5.0f;
  };
  // With a single profile the extent has shrunk to a point, so both the count (5004) and the
  // missing extent (5005) are reported.
  const auto one_profile = [&] { faults(), t().profile_count = 1; };
  EXPECT_EQ(run(one_profile, check_part_all), (Findings{E(5004), E(5005)}));
  EXPECT_EQ(run(one_profile, check_part_profiles), (Findings{E(5004), E(5005)}));
  // The page of the load areas does not admit the two messages, but the check ends early there as
  // well.
  EXPECT_EQ(run(one_profile, check_part_load_areas), Findings{});
  // These three lines look at the task of the last run, the one for the load areas. The full
  // check's task has been replaced by then.
  EXPECT_EQ(t().layer_unit_weight[1], 0.0f);
  EXPECT_EQ(t().profile_level[2][2], 1.0f);
  EXPECT_EQ(t().rect_load_v[2][1], 0.0f);

  const auto on_x_line = [&] {
    faults();
    // The x values still differ and four profiles are enough, so the flat extent is the only
    // message.
    for (std::int32_t p = 1; p <= 4; ++p) t().profile_y[p] = 7.0f;
  };
  EXPECT_EQ(run(on_x_line, check_part_all), Findings{E(5005)});
  EXPECT_EQ(program_state.error_state, 1);
  EXPECT_EQ(t().layer_unit_weight[1], 0.0f);

  // Without any profile the extent is empty and the check goes on.
  run([] { t().profile_count = 0, t().layer_unit_weight[1] = 0.0f; }, check_part_all);
  // Other findings may follow, as the areas now have no mesh. Only the first one is fixed here.
  EXPECT_EQ(listed().front(), E(5004));
  // The weight of 0 has become 0.001, which shows that the check did go on to the repairs.
  EXPECT_EQ(t().layer_unit_weight[1], 0.001f);
}

// A layer without thickness is made 1 mm thick, both in the task and in the table of levels on the
// profile page.
TEST_F(InputCheck, ThinLayersBecomeOneMillimetreAndTheTableShowsIt) {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
  const std::int32_t table = GMCREATEVALUEARRAY(master, 0, 0, 200, 400, 1, 23, 40, 20, "Wert", "*");
  // The check finds the table of profile 1 through this handle, so a table made here stands in for
  // the real page.
  profile_page_widgets.level_table[1] = table;

  // Both boundaries of profile 1 at the ground surface: a staircase of 1 mm.
  const auto flat = [] { t().profile_level[1][1] = 0.0f, t().profile_level[1][2] = -1.0f; };
  // Run for the output page, to show that the repair does not wait for the profile page to be
  // left. The message about the boundary belongs to that page and stays away.
  EXPECT_EQ(run(flat, check_part_output), Findings{});
  EXPECT_EQ(t().profile_level[1][1], 0.0f + 0.001f);
  // Boundary 2 is set from the repaired boundary 1, not from the surface. The sum is written in
  // the same steps because the comparison is exact and floats round at each one.
  EXPECT_EQ(t().profile_level[1][2], (0.0f + 0.001f) + 0.001f);
  // Row 4 shows boundary 1 and row 5 boundary 2.
  EXPECT_NEAR(kit::gui::cell_value(table, 1, 4), 0.001, 1e-9);
  EXPECT_NEAR(kit::gui::cell_value(table, 1, 5), 0.002, 1e-9);

  // A layer 0.05 mm thick is repaired too; with elevations the table shows
  // the elevation.
  const auto thin_elevations = [] {
    // With z mode 2 the table shows elevations, while the task keeps depths.
    t().z_mode = 2, t().ground_elevation = 100.0f;
    t().profile_level[1][2] = 2.0f + 0.00005f;
  };
  // No message even on the profile page. A boundary exactly on the one above raises 5006 there;
  // this one still lies 0.05 mm below it.
  EXPECT_EQ(run(thin_elevations, check_part_profiles), Findings{});
  EXPECT_EQ(t().profile_level[1][2], 2.0f + 0.001f);
  // 100 - 2.001 = 97.999: the ground elevation less the repaired depth.
  EXPECT_NEAR(kit::gui::cell_value(table, 1, 5), 97.999, 1e-3);
  EXPECT_EQ(t().profile_level[1][1], 2.0f);  // untouched
}

// The repairs change the task without a message and do not depend on the page. The calculation
// relies on the repaired values, so they must be in place whichever page was left.
TEST_F(InputCheck, RepairsRunWhateverPageIsLeft) {
  for (const InputCheckPart part : {check_part_all, check_part_layers, check_part_output}) {
    SCOPED_TRACE(part);
    run(
        [] {
          // A weight of exactly 0 is raised to 0.001. A negative one is not repaired but refused,
          // as the table of faults shows.
          t().layer_unit_weight[1] = 0.0f, t().layer_buoyant_weight[2] = 0.0f;
          // Rectangle 2 carries no vertical load in step 2, so the horizontal load stands alone
          // there. Corners 1 and 2 keep it free of other faults.
          t().rect_load_h[2][2] = 10.0f, t().rect_load_from_corner[2][2] = 1, t().rect_load_to_corner[2][2] = 2;
        },
        part);
    EXPECT_EQ(listed(), Findings{});
    EXPECT_EQ(t().layer_unit_weight[1], 0.001f);
    EXPECT_EQ(t().layer_buoyant_weight[2], 0.001f);
    // The horizontal load has been given a vertical load of 0.005 in the same step.
    EXPECT_EQ(t().rect_load_v[2][2], 0.005f);
    EXPECT_EQ(t().rect_load_v[1][2], 20.0f);  // areas with a vertical load keep it
  }
}

// Cutting the text and warning about it go together, so that the user is not left with a shortened
// text and no word about it.
TEST_F(InputCheck, ImprovementTextIsCutOnlyWhereItsMessageIsRaised) {
  const std::string long_text(61, 'x');
  // On the page of the load areas the 61 characters stay whole. The result of run() is not needed,
  // as the text is what is looked at.
  run([&] { t().improvement_text.assign(long_text); }, check_part_load_areas);
  EXPECT_EQ(t().improvement_text.str(), long_text);
  for (const InputCheckPart part : {check_part_all, check_part_method}) {
    EXPECT_EQ(run([&] { t().improvement_text.assign(long_text); }, part), Findings{W(5187)});
    // 60 characters are kept, so only the last one is lost.
    EXPECT_EQ(t().improvement_text.str(), std::string(60, 'x'));
    EXPECT_EQ(program_state.error_state, -1);
  }
}

// A setting may still list areas that have since been deleted. They are taken out with one warning
// each, whatever page is left.
TEST_F(InputCheck, IsolineEntriesBeyondTheAreasAreRemovedOnEveryPage) {
  const auto stale = [] {
    t().isoline_rect_count[1] = 4;
    // The first entry is a filler. With two rectangles in the task, 7 and 9 do not exist, and they
    // stand between and behind the valid ones so that closing the gaps is tested too.
    const std::int32_t rects[] = {0, 1, 7, 2, 9};
    for (std::int32_t j = 1; j <= 4; ++j) t().isoline_rect_areas[j][1] = rects[j];
    t().isoline_circ_count[1] = 2;
    t().isoline_circ_areas[1][1] = 5;
    t().isoline_circ_areas[2][1] = 2;
  };
  for (const InputCheckPart part : {check_part_all, check_part_layers, check_part_output}) {
    SCOPED_TRACE(part);
    // One warning for each entry removed, with its number, rectangles before circles.
    EXPECT_EQ(run(stale, part), (Findings{W(5048, 7), W(5048, 9), W(5049, 5)}));
    // From 1, 7, 2, 9 the entries 1 and 2 remain, moved up to places 1 and 2 in their old order.
    EXPECT_EQ(t().isoline_rect_count[1], 2);
    EXPECT_EQ(t().isoline_rect_areas[1][1], 1);
    EXPECT_EQ(t().isoline_rect_areas[2][1], 2);
    EXPECT_EQ(t().isoline_circ_count[1], 1);
    // The circle that remains has moved from the second place to the first.
    EXPECT_EQ(t().isoline_circ_areas[1][1], 2);
  }

  // A list is kept while there are no areas of its kind, and nothing is
  // touched while the isoline pictures are off.
  EXPECT_EQ(run([&] { stale(), t().circ_area_count = 0; }, check_part_output), (Findings{W(5048, 7), W(5048, 9)}));
  // Circle 5 does not exist here either, but without any circles the list is left at its two
  // entries and no 5049 comes.
  EXPECT_EQ(t().isoline_circ_count[1], 2);
  EXPECT_EQ(run([&] { stale(), t().output_flags[pic_isolines] = 2; }, check_part_output), Findings{});
  // All four entries are still there, the missing rectangles 7 and 9 included.
  EXPECT_EQ(t().isoline_rect_count[1], 4);

  // Emptied by the removal, the setting then lists no area.
  EXPECT_EQ(run(
                [] {
                  // The only entry names a rectangle that does not exist. Its removal leaves the
                  // setting empty, so the test for a setting without areas, which runs afterwards,
                  // reports it as well.
                  t().isoline_rect_count[1] = 1, t().isoline_rect_areas[1][1] = 8, t().isoline_circ_count[1] = 0;
                },
                check_part_evaluation),
            (Findings{W(5048, 8), E(5037, 1)}));
}

// A damaged file may hold any count. The check must report it without using it to read or write
// past the end of a table.
TEST_F(InputCheck, FaultyCountsFromAFileStayInsideTheTables) {
  run(
      [] {
        t().soil_improvement = 1;
        // Counts well past what is allowed, for instance 200 triangles where 100 are the limit.
        t().layer_count = 25, t().profile_count = 60, t().triangle_count = 200, t().load_step_count = 12;
        // Only the counts are raised; nothing is written beyond the tables, so the test itself
        // stays inside them.
        t().point_count = 150, t().isoline_count = 11, t().isoline_rect_count[1] = 70;
        t().section_x_count = 12, t().layer_load_curve_points[2] = 40;
      },
      check_part_all);
  EXPECT_EQ(program_state.error_state, 1);
  const Findings f = listed();
  // Only these two are asked for, whatever else is listed. 5004 thus comes for too many profiles
  // as well as for too few.
  for (const std::int32_t code : {5004, 5007})
    EXPECT_NE(std::find(f.begin(), f.end(), E(code)), f.end()) << code;
}

// Leaving a page with output to the screen: a box per message, and the page
// comes back to the front only for an error.
class LeavingAPage : public InputCheck {
 protected:
  void SetUp() override {
    // First, because the base resets the program blocks and sets the output device to 2, which the
    // next line replaces.
    InputCheck::SetUp();
    // 0 is output to the screen: each message now puts up a box, which the responder of the base
    // class takes.
    program_state.output_device = 0;
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    tabs_ = GMCREATETABDIALOGUEBOX(master, 0, 0, 600, 400);
    first_ = GMCREATEPANEL(tabs_, 0, 0, 600, 380, 6, "Texte");
    areas_ = GMCREATEPANEL(tabs_, 0, 0, 600, 380, 6, "Flächen");
    // Puts the first page in front, so that chosen_page() gives areas_ only if the check has
    // brought that page back.
    GMSETWIDGETSTATUS(first_, 2);
  }

  // The same steps as run(), but with the panel of the page being left and with messages that can
  // be silenced. mutate must hold a function, as it is called without a test.
  void leave_areas_page(const std::function<void()>& mutate, std::int32_t messages_enabled = 1) {
    build_sound_task();
    mutate();
    program_state.error_state = 0;
    error_list.error_count = 0;
    clear_reported_messages(messages_enabled);
    // Handing over the panel is what enables the check to bring the page back to the front.
    check_input_data(check_part_load_areas, areas_);
  }

  // The panel that lies in front in the tab box now.
  std::int32_t chosen_page() const { return kit::gui::find_widget(tabs_)->chosen_page; }

  std::int32_t tabs_ = 0;
  std::int32_t first_ = 0;
  std::int32_t areas_ = 0;
};

TEST_F(LeavingAPage, AnErrorShowsItsBoxAndBringsThePageBack) {
  leave_areas_page([] { t().rect_level[2] = -0.1f; });
  // An ASSERT, because the next lines read the first box and need it to be there.
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].kind, kit::gui::BoxKind::error);
  EXPECT_EQ(boxes_.boxes()[0].title, "Gründungsebene der Rechteckfläche");
  EXPECT_EQ(chosen_page(), areas_);
}

TEST_F(LeavingAPage, AWarningOrSilencedMessagesLeaveThePageBehind) {
  // An improved rectangle without fill or columns: a warning, so the box is of the info kind.
  leave_areas_page([] { t().rect_fill_present[1] = 2, t().rect_column_count[1] = 0; });
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].kind, kit::gui::BoxKind::info);
  // The blank after the number makes sure that it is 1 and not the start of 10 or more.
  EXPECT_NE(boxes_.boxes()[0].text.find("Rechteckfläche Nr. 1 "), std::string::npos);
  EXPECT_EQ(program_state.error_state, -1);
  EXPECT_EQ(chosen_page(), first_);

  // The same fault that brought the page back in the test before. With messages silenced it
  // neither sets the error state nor moves the page.
  leave_areas_page([] { t().rect_level[2] = -0.1f; }, 0);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_EQ(chosen_page(), first_);
}

// The input test run from the program: it checks the whole task, shows its window and collects the
// findings, with no box to stop it. It must also put aside what earlier checks left in the shared
// state.
TEST_F(InputCheck, InputTestListsEveryFindingWithoutABox) {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
  const std::int32_t window = GMCREATECOMPLEXDIALOGUEBOX(master, 0, 0, 600, 400, "Angaben und Ergebnisse");
  const std::int32_t text = GMCREATETEXTENTRY(window, 0, 0, 400, 400, "", 0, 0, {}, 1, 1);
  const std::int32_t tree = GMCREATETREEVIEWBOX(window, 400, 0, 200, 400);
  // A path of the test's own in an empty folder, so that anything written beside the task stays
  // there.
  task_paths.task_path.assign((test_env::fresh_folder("input_test") / "probe.qvd").string());

  // Built directly and not by run(), as the command under test makes its own check.
  build_sound_task();
  t().profile_level[1][2] = 2.0f;          // repaired silently in a full check
  t().layer_stiffness_kind[1] = 4;         // error
  t().rect_fill_present[1] = 2, t().rect_column_count[1] = 0;  // warning
  t().strip_width = 0.0f;                  // error
  program_state.output_device = 0;
  // This and the next lines leave misleading traces: an error state, three old findings and
  // messages switched off.
  program_state.error_state = 1;  // left from before: the test starts afresh
  error_list.error_count = 3;
  reported_messages.messages_enabled = 0;
  reported_messages.reported_count = 1;
  // 5032 is the message of the strip width set to 0 above. Marked as already reported, it would be
  // missing from the list if the record were not cleared first.
  reported_messages.reported_codes[1] = 5032;

  test_input_data(window, text, tree);

  // Output device 0 puts up boxes when a page is left, so their absence here comes from the input
  // test itself.
  EXPECT_TRUE(boxes_.boxes().empty());
  // The order of the check: layers, load areas, method. The three old findings are gone, and the
  // repaired boundary is not listed.
  EXPECT_EQ(listed(), (Findings{E(5010, 1), W(5220, 1), E(5032)}));
  EXPECT_EQ(program_state.error_state, 1);
  // Back at the value set above, so that the checks after the input test show their boxes again.
  EXPECT_EQ(program_state.output_device, 0);
  EXPECT_EQ(t().profile_level[1][2], 2.0f + 0.001f);
  EXPECT_TRUE(kit::gui::find_widget(window)->visible);
}

}  // namespace
