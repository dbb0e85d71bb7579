/*
 * Brings the task in memory to a defined empty state and, on request, puts a small built-in
 * example into it. init_task_defaults leads: it reloads the settings, resets paths and colours,
 * clears the task tables part by part and fills the input widgets from the result. In mode 0 it
 * stops there, which gives read_task_file empty tables to read into; in mode 1 the example is
 * written over the cleared tables and the widgets are filled again. Clearing leaves the method
 * settings alone, so init_kept_task_settings has to run before the first call. The curve functions
 * also serve the task file reader, so both derive two-point curves alike.
 */
#include "task/task_defaults.h"

#include <algorithm>
#include <string>

#include "calculation/run_calculation.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/grid_clipboard.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "forms/results_window_widgets.h"
#include "input/transfer/input_transfer.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"
#include "numerics/constrained_modulus.h"
#include "pictures/gino_defaults.h"
#include "report/rtf_writer.h"
#include "shell/widget_fonts.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_file.h"

namespace {

using std::int32_t;

TaskModel& t = task_model;

// The font of the settings goes to every widget once per run.
bool font_applied = false;

// Entries first..last of a table get the value.
template <typename Table, typename Value>
void fill_slots(Table& table, int32_t first, int32_t last, const Value& value) {
  // Both ends are included, so callers pass 1 and the table's maximum, or 0 where row 0 counts
  // too; with last below first nothing is written.
  for (int32_t i = first; i <= last; ++i) table[i] = value;
}

void clear_layers() {
  t.layer_count = 0;
  for (int32_t k = 1; k <= max_layers; ++k) {
    t.layer_name[k].clear();
    t.layer_unit_weight[k] = 0.0f;
    t.layer_buoyant_weight[k] = 0.0f;
    t.layer_modulus_load[k] = 0.0f;
    t.layer_modulus_unload[k] = 0.0f;
    // Kind 1 and not 0: establish_layer_curves acts on kinds 1 and 3, so a modulus entered in a
    // free slot gets its straight line without a kind being chosen first.
    t.layer_stiffness_kind[k] = 1;
  }
  // Row 0 too: the calculation's fill curves must not survive a new task.
  for (int32_t k = 0; k <= max_layers; ++k) {
    t.layer_load_curve_points[k] = 0;
    t.layer_unload_curve_points[k] = 0;
    // Filling the whole row also resets element 0, and together with the point count of 0 it
    // leaves the branch as set_line leaves it for a modulus of 0.
    t.layer_load_sigma[k].fill(0.0f);
    t.layer_load_strain[k].fill(0.0f);
    t.layer_unload_sigma[k].fill(0.0f);
    t.layer_unload_strain[k].fill(0.0f);
  }
}

void clear_profiles_and_mesh() {
  t.profile_count = 0;
  for (int32_t p = 1; p <= max_profiles; ++p) {
    t.profile_x[p] = 0.0f;
    t.profile_y[p] = 0.0f;
    // The row holds the ground surface in element 0 and the layer bottoms after it, so one fill
    // resets the profile's entire depth column.
    t.profile_level[p].fill(0.0f);
    t.profile_gw_before[p] = 0.0f;
    t.profile_gw_after[p] = 0.0f;
    t.profile_name[p].clear();
  }
  t.triangle_count = 0;
  fill_slots(t.triangle_profile_1, 1, max_triangles, 0);
  fill_slots(t.triangle_profile_2, 1, max_triangles, 0);
  fill_slots(t.triangle_profile_3, 1, max_triangles, 0);
}

// A free area slot holds no improvement in the form a task file gives an
// area without one back, so that an area typed into it is saved as it is
// read again.
constexpr int32_t not_improved = 1;
constexpr int32_t no_fill = 2;

void clear_rect_areas() {
  t.rect_area_count = 0;
  for (int32_t i = 1; i <= max_rect_input; ++i) {
    for (int32_t c = 1; c <= rect_corner_count; ++c) {
      // Corner tables take the corner first and the area second, while the load tables below take
      // the area first and the step second.
      t.rect_corner_x[c][i] = 0.0f;
      t.rect_corner_y[c][i] = 0.0f;
    }
    t.rect_divisions_12[i] = 0;
    t.rect_divisions_14[i] = 0;
    for (int32_t s = 1; s <= max_load_steps; ++s) {
      t.rect_load_v[i][s] = 0.0f;
      t.rect_load_h[i][s] = 0.0f;
      t.rect_load_from_corner[i][s] = 0;
      t.rect_load_to_corner[i][s] = 0;
      t.rect_unload_flag[i][s] = 0;
    }
    t.rect_improved[i] = not_improved;
    t.rect_fill_present[i] = no_fill;
    t.rect_column_count[i] = 0;
    t.rect_fill_top[i] = 0.0f;
    t.rect_fill_bottom[i] = 0.0f;
    t.rect_fill_modulus_load[i] = 0.0f;
    t.rect_fill_modulus_unload[i] = 0.0f;
    t.rect_column_top[i] = 0.0f;
    t.rect_column_bottom[i] = 0.0f;
    t.rect_widening_12[i] = 0.0f;
    t.rect_widening_23[i] = 0.0f;
    t.rect_widening_34[i] = 0.0f;
    t.rect_widening_41[i] = 0.0f;
    // The nesting fields are derived and not stored in the task file, so a read would not
    // overwrite values left from the previous task.
    t.rect_encloser[i] = 0;
    t.rect_encloses_unloaded[i] = 0;
  }
  // Starts at 0, unlike the loop above, because element 0 is a work cell of the calculation and
  // would otherwise carry its last value into the new task.
  fill_slots(t.rect_level, 0, max_rect_input, 0.0f);
}

void clear_circ_areas() {
  t.circ_area_count = 0;
  for (int32_t i = 1; i <= max_circles; ++i) {
    t.circ_center_x[i] = 0.0f;
    t.circ_center_y[i] = 0.0f;
    t.circ_radius[i] = 0.0f;
    t.circ_divisions_radial[i] = 0;
    t.circ_divisions_around[i] = 0;
    for (int32_t s = 1; s <= max_load_steps; ++s) {
      t.circ_load_v[i][s] = 0.0f;
      t.circ_unload_flag[i][s] = 0;
    }
    // The same codes as for rectangles: 1 is not improved and 2 is no fill, so zero would not do
    // for the fill, whose codes are 1 yes and 2 no.
    t.circ_improved[i] = not_improved;
    t.circ_fill_present[i] = no_fill;
    t.circ_column_count[i] = 0;
    t.circ_fill_top[i] = 0.0f;
    t.circ_fill_bottom[i] = 0.0f;
    t.circ_fill_modulus_load[i] = 0.0f;
    t.circ_fill_modulus_unload[i] = 0.0f;
    t.circ_column_top[i] = 0.0f;
    t.circ_column_bottom[i] = 0.0f;
    t.circ_widening[i] = 0.0f;
    t.circ_level[i] = 0.0f;
    t.circ_encloser[i] = 0;
    t.circ_encloses_unloaded[i] = 0;
  }
}

void clear_steps_and_evaluation() {
  t.load_step_count = 0;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    t.load_step_kind[s] = 0;
    t.load_step_name[s].clear();
  }

  t.eval_reserved = 2;
  t.point_count = 0;
  for (int32_t j = 1; j <= max_points; ++j) {
    t.point_x[j] = 0.0f;
    t.point_y[j] = 0.0f;
    t.point_result_kind[j] = 0;
    t.point_graphic_kind[j] = 0;
    t.point_load_step[j] = 0;
  }

  t.isoline_count = 0;
  for (int32_t i = 1; i <= max_isolines; ++i) {
    t.isoline_load_step[i] = 0;
    t.isoline_settlement_kind[i] = 0;
    t.isoline_line_count[i] = 0;
    t.isoline_rect_count[i] = 0;
    t.isoline_circ_count[i] = 0;
    // The first index is the position in the list and the second the isoline setting, so clearing
    // setting i means walking j through the first index.
    for (int32_t j = 1; j <= max_rect_input; ++j) t.isoline_rect_areas[j][i] = 0;
    for (int32_t j = 1; j <= max_circles; ++j) t.isoline_circ_areas[j][i] = 0;
  }

  t.section_x_count = 0;
  t.section_y_count = 0;
  for (int32_t j = 1; j <= max_sections; ++j) {
    t.section_x_coord[j] = 0.0f;
    t.section_x_load_step[j] = 0;
    t.section_x_value_kind[j] = 0;
    t.section_y_coord[j] = 0.0f;
    t.section_y_load_step[j] = 0;
    t.section_y_value_kind[j] = 0;
  }
}

void clear_output_and_method() {
  fill_slots(t.output_flags, 1, output_flag_count, 1);
  // These reports start switched off, after the line above has switched all of them on. The order
  // matters, and build_example_task turns 14 and 15 on again for its own isolines and section.
  for (int32_t f : {2, 8, 11, 14, 15, 22, 23}) t.output_flags[f] = 2;
  // Stops at picture 5; the large-format switch of picture 6 keeps its value here and is handled
  // with section 14 of the task file.
  fill_slots(t.graphic_large, 1, 5, 2);
  t.limit_stress_ratio = 1.2f;
  t.strip_width = 0.5f;
  t.export_target = 0;
}

// Everything a new task starts from; the method settings, the improvement
// details, the column tables and the picture scales stay as they were, so
// that a new task inherits them from the one before.
void clear_task() {
  // Starts at 1 because element 0 is unused. The project title is left out on purpose of being
  // kept by a new task.
  for (std::size_t i = 1; i < description_slots; ++i) project_texts.description_lines[i].clear();
  clear_layers();
  clear_profiles_and_mesh();
  clear_rect_areas();
  clear_circ_areas();
  clear_steps_and_evaluation();
  clear_output_and_method();
}

// Relies on clear_task having just run: it sets counts and the entries they cover, and leaves
// fields such as horizontal loads and unload flags at their cleared values.
void build_example_task() {
  // four borings at the corners of a 50 m square, one sand layer
  t.profile_count = 4;
  // These arrays count from 0 and the task tables from 1, hence the p - 1 below: boring 3 takes
  // element 2 and lies at (50, 50).
  const float x[] = {0.0f, 50.0f, 50.0f, 0.0f};
  const float y[] = {0.0f, 0.0f, 50.0f, 50.0f};
  for (int32_t p = 1; p <= 4; ++p) {
    // Appended (a literal plus a temporary makes GCC 12 at -O3 warn wrongly).
    t.profile_name[p].assign(std::string("B").append(std::to_string(p)));
    t.profile_x[p] = x[p - 1];
    t.profile_y[p] = y[p - 1];
    t.profile_level[p][0] = 0.0f;
    t.profile_level[p][1] = 20.0f;
    // Groundwater at 20 m coincides with the bottom of the only layer, so the sand lies wholly
    // above it, and the equal level afterwards means no groundwater change.
    t.profile_gw_before[p] = 20.0f;
    t.profile_gw_after[p] = 20.0f;
  }

  t.layer_count = 1;
  t.layer_name[1].assign("Sand");
  t.layer_stiffness_kind[1] = 1;
  t.layer_unit_weight[1] = 20.0f;
  t.layer_buoyant_weight[1] = 10.0f;
  t.layer_modulus_load[1] = 10000.0f;
  t.layer_modulus_unload[1] = 10000.0f;
  // The example does not pass through the file reader, which would derive the curves, so they are
  // set here: both branches become (0, 0) to (10000, 100).
  set_two_point_curves(1, 10000.0f, 10000.0f);

  t.triangle_count = 2;
  // Triangles 1-2-3 and 1-3-4 share the diagonal from B1 to B3 and together cover the square
  // between the borings without overlap.
  t.triangle_profile_1[1] = 1;
  t.triangle_profile_2[1] = 2;
  t.triangle_profile_3[1] = 3;
  t.triangle_profile_1[2] = 1;
  t.triangle_profile_2[2] = 3;
  t.triangle_profile_3[2] = 4;

  t.rect_area_count = 1;
  // A 30 m square in the middle of the 50 m one. Corner 3 must equal corner 2 + corner 4 - corner
  // 1, as the reader's convention has it: 40 + 10 - 10 = 40 in x and 10 + 40 - 10 = 40 in y.
  const float cx[] = {10.0f, 40.0f, 40.0f, 10.0f};
  const float cy[] = {10.0f, 10.0f, 40.0f, 40.0f};
  for (int32_t c = 1; c <= rect_corner_count; ++c) {
    t.rect_corner_x[c][1] = cx[c - 1];
    t.rect_corner_y[c][1] = cy[c - 1];
  }
  t.rect_level[1] = 2.0f;
  t.rect_divisions_12[1] = 4;
  t.rect_divisions_14[1] = 4;

  t.load_step_count = 1;
  t.load_step_kind[1] = 2;
  t.rect_load_v[1][1] = 200.0f;

  t.point_count = 2;
  t.point_x[1] = 5.0f;
  t.point_y[1] = 5.0f;
  t.point_result_kind[1] = 1;
  t.point_graphic_kind[1] = 1;
  t.point_x[2] = 45.0f;
  t.point_y[2] = 45.0f;
  t.point_result_kind[2] = 2;

  t.isoline_count = 1;
  t.isoline_load_step[1] = 1;
  t.isoline_settlement_kind[1] = 2;
  t.isoline_line_count[1] = 10;
  t.isoline_rect_count[1] = 1;
  t.isoline_rect_areas[1][1] = 1;
  t.isoline_circ_count[1] = 0;

  t.section_x_count = 1;
  // A section parallel to x is placed by its y; 25 runs through the middle of the load area, which
  // reaches from 10 to 40.
  t.section_x_coord[1] = 25.0f;
  t.section_x_load_step[1] = 1;
  t.section_x_value_kind[1] = 2;
  t.section_y_count = 0;

  t.output_flags[14] = 1;
  t.output_flags[15] = 1;
}

// help_root up to its trimmed length, then the file name.
void set_help_paths() {
  // The stored text is padded with blanks; untrimmed, they would stand between the folder and the
  // file name.
  const std::string folder(program_settings.help_root.trimmed());
  program_settings.help_file_path.assign(folder + "\\vaxo.rtf");
  program_settings.picture_file_path.assign(folder + "\\vaxo.stg");
  program_state.library_path.assign(program_settings.picture_file_path);
}

void set_picture_colours() {
  // The reference selects just the colour part of program_state, so the assignment replaces the
  // colours and leaves the other program state untouched.
  PictureColours& colours = program_state;
  colours = {15, 14, 10, 9, 7, 13, 14, 15};
}

}  // namespace

float constrained_modulus_or(float e_modulus, float poisson, float kept) {
  return oedometric_modulus(e_modulus, poisson).value_or(kept);
}

void establish_layer_curves(std::int32_t k) {
  if (t.layer_stiffness_kind[k] == 1) {
    set_two_point_curves(k, t.layer_modulus_load[k], t.layer_modulus_unload[k]);
  } else if (t.layer_stiffness_kind[k] == 3) {
    // The stress now in point 2 is passed as the fallback and is read before set_two_point_curves
    // overwrites it. With a ratio of 0.5 and a stored 12000, the branch stays at 12000; with a
    // stored 0 it ends without points.
    set_two_point_curves(k, constrained_modulus_or(t.layer_modulus_load[k], t.layer_poisson[k], t.layer_load_sigma[k][2]),
                         constrained_modulus_or(t.layer_modulus_unload[k], t.layer_poisson[k], t.layer_unload_sigma[k][2]));
  }
}

namespace {

// A modulus of 0 (none given yet, as in every free layer slot) gives no
// line: a stress of 0 after the first point ends a curve, so the branch
// holds no point, as its table reads back.
void set_line(std::int32_t& points, Table<float, curve_slots>& sigma, Table<float, curve_slots>& strain, float es) {
  const bool line = es != 0.0f;
  points = line ? 2 : 0;
  sigma[1] = 0.0f;
  strain[1] = 0.0f;
  sigma[2] = es;
  // Strain is in percent, so reaching 100 at a stress of Es gives a slope of 1/Es: with Es 10000,
  // a stress of 100 lies at a strain of 1.
  strain[2] = line ? 100.0f : 0.0f;
}

}  // namespace

void set_two_point_curves(std::int32_t k, float es_load, float es_unload) {
  // The branches are decided separately: a loading modulus of 10000 with an unloading modulus of 0
  // gives two points in the first and none in the second.
  set_line(t.layer_load_curve_points[k], t.layer_load_sigma[k], t.layer_load_strain[k], es_load);
  set_line(t.layer_unload_curve_points[k], t.layer_unload_sigma[k], t.layer_unload_strain[k], es_unload);
}

void init_kept_task_settings() {
  // Code 1 in each field matches what apply_section_defaults gives a file that ends before the
  // sections holding them.
  t.design_code = 1;
  t.method = 1;
  t.soil_improvement = 1;
  t.load_area_stiffness = 1;
  t.z_mode = 1;
}

void init_task_defaults(std::int32_t& mode) {
  program_state.yes_no_cell_mode = 1;
  program_state.pi_value = 3.1415925f;
  program_settings.program_code.assign("VAXO");

  load_settings();

  if (!font_applied) {
    font_applied = true;
    std::int32_t delta = 0;
    apply_font_to_widgets(graphics_window_widgets.graphics_panel, delta);
  }

  set_help_paths();
  for (auto& cell : grid_clipboard.clipboard_cells) cell.clear();
  program_settings.last_help_key.clear();
  set_picture_colours();
  init_gino_defaults();

  clear_task();
  // The work data may still hold a calculation of the task that was open
  // before; they are no results of the task that takes its place, nor does
  // it owe anything to the defaults of that task's file.
  results_of_open_task = false;
  forget_defaulted_sections();
  std::int32_t fill_mode = 0;
  // Shows the cleared task in the widgets in both modes, before any example data exists.
  fill_input_widgets(fill_mode);

  // A caller about to read a file leaves here; read_task_file then copies this cleared task as its
  // fallback for a damaged file.
  if (mode != 1) return;
  build_example_task();
  fill_mode = 1;
  fill_input_widgets(fill_mode);
  erase_report_headings();
  // Reset after the example and the widgets are complete, so the example starts out as unmodified
  // input.
  program_state.input_modified = 0;
  program_state.view_mode = 0;
  program_state.point_drag_active = 0;
}

void reset_task_and_colour_scheme() {
  std::int32_t mode = 1;
  init_task_defaults(mode);

  std::int32_t type = 0;
  std::int32_t status = 0;
  FixedText<8> value;
  GENQREGISTRYVALUE(0, "software\\Kolvane", "Farben", type, value, status);
  // Only the first character decides; a value starting with anything other than 0 or 1 leaves the
  // colour scheme as it was.
  if (value[0] == '1') program_state.colour_scheme = 1;
  if (value[0] == '0') program_state.colour_scheme = 0;
  // A status of -1 is taken as a missing value: scheme 1 is used and written to the registry, so
  // that the next call finds it there.
  if (status == -1) {
    program_state.colour_scheme = 1;
    GCREATEREGISTRYVALUE(0, "software\\Kolvane", "Farben", 1, "1", status);
  }
}
