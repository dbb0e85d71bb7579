/*
 * Carries the output page's toggles and scale entries into the task's option tables, and turns
 * picture options off when the lists they draw from are empty. One constant table ties each widget
 * to its option and to the content that option depends on, and the reading loop runs through it in
 * order. Each option is changed in place through a reference into the task, so nothing has to be
 * copied back afterwards. The modified mark is shared program state, which the loop saves and
 * restores around each widget that depends on content.
 */
#include "input/transfer/output_options.h"

#include <cstdint>

#include "common/program_state/program_state.h"
#include "common/undo_readers.h"
#include "forms/input_widget_states.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

// Read this way, an option is 1 for on and 2 for off; the comparisons below rely on both numbers.
constexpr int32_t yes_no_convention = 1;

using O = OutputPageWidgets;
using enum OutputField;
using enum OutputShows;
// In the order they are read.
constexpr OutputWidget output_widgets[] = {
    {&O::profiles_toggle, flag, out_profiles, always},
    {&O::mesh_toggle, flag, out_mesh, always},
    {&O::layer_values_toggle, flag, out_soil_parameters, always},
    {&O::load_areas_toggle, flag, out_load_areas, always},
    {&O::improvement_toggle, flag, out_improvement, always},
    {&O::load_steps_toggle, flag, out_load_steps, always},
    {&O::evaluation_toggle, flag, out_evaluation, always},
    {&O::method_toggle, flag, out_method, always},
    {&O::mesh_graphic_toggle, flag, pic_profiles_mesh, always},
    {&O::mesh_graphic_large_toggle, large, 1, always},
    {&O::mesh_graphic_scale_entry, scale, 1, always},
    {&O::areas_graphic_toggle, flag, pic_profiles_load_areas, always},
    {&O::areas_graphic_large_toggle, large, 2, always},
    {&O::areas_graphic_scale_entry, scale, 2, always},
    {&O::evaluation_graphic_toggle, flag, pic_profiles_evaluation, always},
    {&O::evaluation_graphic_large_toggle, large, 3, always},
    {&O::evaluation_graphic_scale_entry, scale, 3, always},
    {&O::moduli_toggle, flag, out_moduli, always},
    {&O::grid_settlements_toggle, flag, out_grid_settlements, always},
    {&O::calc_point_settlements_toggle, flag, out_calc_point_settlements, points},
    {&O::mean_settlements_toggle, flag, out_mean_settlements, always},
    {&O::characteristic_settlements_toggle, flag, out_characteristic_settlements, always},
    {&O::point_curves_graphic_toggle, flag, pic_calc_point_curves, points},
    {&O::point_curves_graphic_large_toggle, large, 6, points},
    {&O::point_curves_graphic_scale_entry, scale, 6, points},
    {&O::isolines_graphic_toggle, flag, pic_isolines, isolines},
    {&O::isolines_graphic_large_toggle, large, 4, isolines},
    {&O::isolines_graphic_scale_entry, scale, 4, isolines},
    {&O::sections_graphic_toggle, flag, pic_vertical_sections, sections},
    {&O::sections_graphic_large_toggle, large, 5, sections},
    {&O::sections_graphic_scale_entry, scale, 5, sections},
    {&O::colour_toggle, flag, colour_pictures, always},
    {&O::input_summary_toggle, flag, out_input_summary, always},
    {&O::results_summary_toggle, flag, out_results_summary, always},
};

// Sections in one direction are enough, so 0 in x and 2 in y gives true.
bool task_shows(OutputShows shows) {
  const TaskModel& t = task_model;
  switch (shows) {
    case points: return t.point_count > 0;
    case isolines: return t.isoline_count > 0;
    case sections: return t.section_x_count != 0 || t.section_y_count != 0;
    case always: break;
  }
  return true;
}

// Reads the widget into value; whether what it holds changed.
bool read_output_widget(const OutputWidget& w, int32_t& value) {
  // The table holds member pointers, so the handle is looked up at each read and not fixed when
  // the table is built.
  const int32_t handle = output_page_widgets.*w.widget;
  if (w.field == scale) {
    const int32_t old = value;
    read_int_value_field_tracked(handle, value, record_changes);
    return value != old;
  }
  // Must be taken before the read, which overwrites value.
  const bool was_on = value == 1;
  const int32_t stored = value;
  read_toggle_tracked(handle, value, yes_no_convention, record_changes);
  // A flag that is neither on nor off shows off, and keeps its value while
  // the toggle stays off.
  if (value == 2 && !was_on) value = stored;
  // Compares on with off, not the raw numbers: a stored 0 read as 2 is put back to 0 and counts as
  // unchanged, while 1 read as 2 counts as a change.
  return (value == 1) != was_on;
}

}  // namespace

std::span<const OutputWidget> output_widgets_in_order() { return output_widgets; }

// The field picks the table and the index the place in it, so {large, 4} is graphic_large[4]. The
// result refers to the task itself: a write through it takes effect at once and records nothing.
int32_t& output_option_of(const OutputWidget& w) {
  TaskModel& t = task_model;
  const auto i = static_cast<std::size_t>(w.index);
  switch (w.field) {
    case large: return t.graphic_large[i];
    case scale: return t.graphic_scale[i];
    case flag: break;
  }
  return t.output_flags[i];
}

void read_output_options() {
  for (const OutputWidget& w : output_widgets) {
    // Saved anew for each widget, so that the restore below undoes only this widget's mark and
    // keeps one set by an earlier widget.
    const int32_t kept_modified = program_state.input_modified;
    const bool changed = read_output_widget(w, output_option_of(w));
    if (w.shows == always) continue;
    // Options for what the task does not hold leave the last results valid.
    program_state.input_modified = kept_modified;
    // With no isoline setting, a changed isoline scale is still stored but leaves the mark as it
    // was; with one setting it marks the input modified.
    if (changed && task_shows(w.shows)) program_state.input_modified = 1;
  }
  // The widget states are updated once, after the loop, when every option has its new value.
  int32_t output_part = 7;
  update_input_widget_states(output_part);
  report_refused_input();
}

namespace {

// A picture's toggle and flag switched off, recorded: the toggle shows the
// flag first, so that an undo gives back the flag the task held, also one
// the greyed toggle did not show.
void switch_picture_off_recorded(int32_t toggle, int32_t& flag) {
  constexpr int32_t off = 2;
  // An option already off gets no second write, so repeated calls add no entries.
  if (flag == off) return;
  // A flag of 0 or any other number but 1 is shown as off here.
  GMSETTOGGLESWITCH(toggle, flag == 1 ? 1 : 0);
  write_toggle_recorded(toggle, off);
  flag = off;
}

}  // namespace

// Can be called after any change to the lists, since it acts only on counts of zero. The scales
// stay as they are, and so does the large format of the sections picture.
void switch_pictures_off_without_content() {
  TaskModel& t = task_model;
  const OutputPageWidgets& o = output_page_widgets;
  if (t.isoline_count == 0) {
    // The same index as the isoline large-format row of the widget table; the two have to agree.
    constexpr int32_t isoline_slot = 4;
    switch_picture_off_recorded(o.isolines_graphic_toggle, t.output_flags[pic_isolines]);
    switch_picture_off_recorded(o.isolines_graphic_large_toggle, t.graphic_large[isoline_slot]);
  }
  // The file keeps no sections picture without a section.
  if (t.section_x_count + t.section_y_count == 0)
    switch_picture_off_recorded(o.sections_graphic_toggle, t.output_flags[pic_vertical_sections]);
}
