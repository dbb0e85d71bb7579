/*
 * Handles the page that chooses what is printed and drawn. An event first reads the whole page
 * into the output flags, then shows the help of the widget acted on. One of the two print buttons
 * then lays its preset over the flags just read, through the toggles themselves, so that widgets,
 * flags and undo entries agree. The widget states are updated last, when the flags are final. Two
 * constant tables drive this: one gives each widget its help section, the other gives each toggle
 * its flag and its value in both presets.
 */
#include "input/pages/output_page_handler.h"

#include <string_view>

#include "common/program_state/program_state.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/input_widget_states.h"
#include "input/pages/page_frame.h"
#include "input/transfer/output_options.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;
using O = OutputPageWidgets;

constexpr int32_t flag_on = 1;
constexpr int32_t flag_off = 2;
// Neither of the two flag values, so a preset can use it to say that a toggle keeps its state.
constexpr int32_t untouched = 0;
constexpr int32_t yes_no_convention = 1;
constexpr int32_t read_only = 0;

// Holds a pointer to the member, not the widget number: the table is a compile-time constant,
// while the number is looked up in output_page_widgets at each event.
struct OutputHelp {
  int32_t O::*widget;
  std::string_view key;
};

// The buttons show no help.
constexpr OutputHelp output_help[] = {
    {&O::profiles_toggle, "[HELP Ausg1]"},
    {&O::mesh_toggle, "[HELP Ausg1]"},
    {&O::layer_values_toggle, "[HELP Ausg1]"},
    {&O::load_areas_toggle, "[HELP Ausg1]"},
    {&O::improvement_toggle, "[HELP Ausg1]"},
    {&O::load_steps_toggle, "[HELP Ausg1]"},
    {&O::evaluation_toggle, "[HELP Ausg1]"},
    {&O::method_toggle, "[HELP Ausg1]"},
    {&O::mesh_graphic_toggle, "[HELP Ausg2]"},
    {&O::mesh_graphic_large_toggle, "[HELP Ausg2]"},
    {&O::mesh_graphic_scale_entry, "[HELP Ausg2]"},
    {&O::areas_graphic_toggle, "[HELP Ausg2]"},
    {&O::areas_graphic_large_toggle, "[HELP Ausg2]"},
    {&O::areas_graphic_scale_entry, "[HELP Ausg2]"},
    {&O::evaluation_graphic_toggle, "[HELP Ausg2]"},
    {&O::evaluation_graphic_large_toggle, "[HELP Ausg2]"},
    {&O::evaluation_graphic_scale_entry, "[HELP Ausg2]"},
    {&O::moduli_toggle, "[HELP Ausg3]"},
    {&O::grid_settlements_toggle, "[HELP Ausg3]"},
    {&O::characteristic_settlements_toggle, "[HELP Ausg3]"},
    {&O::calc_point_settlements_toggle, "[HELP Ausg3]"},
    {&O::mean_settlements_toggle, "[HELP Ausg3]"},
    {&O::point_curves_graphic_toggle, "[HELP Ausg4]"},
    {&O::point_curves_graphic_large_toggle, "[HELP Ausg4]"},
    {&O::point_curves_graphic_scale_entry, "[HELP Ausg4]"},
    {&O::isolines_graphic_toggle, "[HELP Ausg4]"},
    {&O::isolines_graphic_large_toggle, "[HELP Ausg4]"},
    {&O::isolines_graphic_scale_entry, "[HELP Ausg4]"},
    {&O::sections_graphic_toggle, "[HELP Ausg4]"},
    {&O::sections_graphic_large_toggle, "[HELP Ausg4]"},
    {&O::sections_graphic_scale_entry, "[HELP Ausg4]"},
    {&O::colour_toggle, "[HELP Ausg5]"},
    {&O::input_summary_toggle, "[HELP Ausg6]"},
    {&O::results_summary_toggle, "[HELP Ausg6]"},
};

// What "Kurzausdruck" and "Langausdruck" set, in this order; neither
// touches the colours, the large formats or the scales.
struct OutputPreset {
  // The toggle and the index of its flag in task_model.output_flags belong together; a wrong pair
  // would switch one widget and change the flag of another.
  int32_t O::*toggle;
  int32_t flag;
  int32_t short_print;
  int32_t long_print;
};

// The short print turns the two summaries on and the rest of this list off. The long print does
// the reverse, except that the mesh and the grid settlements stay as the user set them.
constexpr OutputPreset output_presets[] = {
    {&O::layer_values_toggle, out_soil_parameters, flag_off, flag_on},
    {&O::profiles_toggle, out_profiles, flag_off, flag_on},
    {&O::mesh_toggle, out_mesh, flag_off, untouched},
    {&O::load_areas_toggle, out_load_areas, flag_off, flag_on},
    {&O::improvement_toggle, out_improvement, flag_off, flag_on},
    {&O::load_steps_toggle, out_load_steps, flag_off, flag_on},
    {&O::evaluation_toggle, out_evaluation, flag_off, flag_on},
    {&O::method_toggle, out_method, flag_off, flag_on},
    {&O::moduli_toggle, out_moduli, flag_off, flag_on},
    {&O::grid_settlements_toggle, out_grid_settlements, flag_off, untouched},
    {&O::characteristic_settlements_toggle, out_characteristic_settlements, flag_off, flag_on},
    {&O::calc_point_settlements_toggle, out_calc_point_settlements, flag_off, flag_on},
    {&O::mean_settlements_toggle, out_mean_settlements, flag_off, flag_on},
    {&O::mesh_graphic_toggle, pic_profiles_mesh, flag_off, flag_on},
    {&O::areas_graphic_toggle, pic_profiles_load_areas, flag_off, flag_on},
    {&O::evaluation_graphic_toggle, pic_profiles_evaluation, flag_off, flag_on},
    {&O::point_curves_graphic_toggle, pic_calc_point_curves, flag_off, flag_on},
    {&O::isolines_graphic_toggle, pic_isolines, flag_off, flag_on},
    {&O::sections_graphic_toggle, pic_vertical_sections, flag_off, flag_on},
    {&O::input_summary_toggle, out_input_summary, flag_on, flag_off},
    {&O::results_summary_toggle, out_results_summary, flag_on, flag_off},
};

// Each widget stands in the table once, so the loop needs no early end; a widget that is not
// listed leaves the help panel as it is.
void show_output_help(int32_t widget) {
  for (const OutputHelp& h : output_help)
    if (output_page_widgets.*h.widget == widget) show_input_help(h.key);
}

// A tracked write: the toggle that changes becomes one undo entry of the
// open group, and its flag ends at the new value.
void write_output_toggle(int32_t toggle, int32_t& flag, int32_t value) {
  flag = value;
  // This read comes before the switch is set and records nothing; the recording read has to come
  // after it, because it takes the new state from the widget.
  read_toggle_tracked(toggle, flag, yes_no_convention, read_only);
  // The switch knows 1 and 0 where the flags know 1 and 2: flag_off, a 2, is set as 0.
  GMSETTOGGLESWITCH(toggle, value == flag_on ? 1 : 0);
  read_toggle_tracked(toggle, flag, yes_no_convention, record_changes);
}

// All toggles of a preset share one undo group, so a single undo takes the whole preset back. For
// the mesh toggle, the short print writes flag_off, while the long print finds untouched and skips
// it.
void apply_output_preset(bool short_print) {
  begin_undo_group();
  for (const OutputPreset& p : output_presets) {
    const int32_t value = short_print ? p.short_print : p.long_print;
    if (value == untouched) continue;
    write_output_toggle(output_page_widgets.*p.toggle, task_model.output_flags[static_cast<std::size_t>(p.flag)],
                        value);
  }
  end_undo_group();
}

}  // namespace

void handle_output_options(std::int32_t& widget, std::int32_t&) {
  const OutputPageWidgets& w = output_page_widgets;
  program_state.active_widget = widget;
  // What one event of the page changes is one undo step.
  begin_undo_group();
  // Has to run before the preset: it takes over what was typed or switched on the page, and the
  // preset then changes only its own toggles on top of that.
  read_output_options();
  end_undo_group();
  show_output_help(widget);
  if (widget == w.short_print_button || widget == w.long_print_button)
    apply_output_preset(widget == w.short_print_button);
  // Follows the preset, so that the states are worked out from the flags it leaves.
  int32_t output_part = 7;
  update_input_widget_states(output_part);
}
