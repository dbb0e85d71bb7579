/*
 * Sets which input widgets are active, greyed or hidden, from the counts, kinds and flags in
 * task_model. update_input_widget_states picks one part by mode, or runs the five in turn for mode
 * 0. The layer and method parts both set the modulus labels and Poisson fields, so in mode 0 the
 * later method part has the last word. The parts are not purely display code: the method and
 * output parts also write to task_model. Handles come from the global widget structs, so the pages
 * and dialogs must be built first. disable_task_widgets is separate and reads no task data.
 */
#include "forms/input_widget_states.h"

#include <initializer_list>

#include "common/grid_rows.h"
#include "common/text_utils.h"
#include "common/undo_readers.h"
#include "forms/export_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "kit/gui/gui_kit.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/area_improvement.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

void set_status(std::initializer_list<int32_t> widgets, int32_t status) {
  for (const int32_t w : widgets) GMSETWIDGETSTATUS(w, status);
}

// Active, and marked as chosen when it is on.
void activate_toggle(int32_t toggle) { set_toggle_status(toggle, 1); }

// Numbered like the entries of stiffness_kind_combo, so a kind can be passed to GMSETLISTENTRY as
// it is.
constexpr std::int32_t stiffness_es = 1;
constexpr std::int32_t stiffness_curves = 2;
constexpr std::int32_t stiffness_e = 3;

// The moduli of a layer are constrained moduli (Es) or elastic moduli (E).
void label_moduli(int32_t k, bool elastic) {
  const LayerPageWidgets& p = layer_page_widgets;
  GMSETWIDGETPROP(p.modulus_load_label[k], cp1252(elastic ? "E Erstbelastung (kN/m2) " : "Es Erstbelastung (kN/m2) "));
  GMSETWIDGETPROP(p.modulus_unload_label[k],
                  cp1252(elastic ? "E Ent- und Wiederbelast. (kN/m2) " : "Es Ent- und Wiederbelast. (kN/m2) "));
}

// Covers all max_layers pages, not just those up to layer_count. Kind 2 shows the two curve tables
// and hides the moduli; kind 1 shows the moduli as Es without a Poisson ratio; kind 3 shows them
// as E with one.
void update_layer_part() {
  const LayerPageWidgets& p = layer_page_widgets;
  for (int32_t k = 1; k <= max_layers; ++k) {
    const int32_t kind = task_model.layer_stiffness_kind[k];
    // Any kind above 1 other than 3 counts as curves. A kind below 1 gets the modulus fields, but
    // its labels keep their last text, since neither label_moduli call below applies.
    const bool curves = kind > stiffness_es && kind != stiffness_e;
    const int32_t curve_status = curves ? status_active : status_hidden;
    const int32_t modulus_status = curves ? status_hidden : status_active;
    set_status({p.load_curve_caption[k], p.load_curve_table[k], p.load_curve_insert_button[k],
                p.load_curve_delete_button[k], p.unload_curve_caption[k], p.unload_curve_table[k],
                p.unload_curve_insert_button[k], p.unload_curve_delete_button[k]},
               curve_status);
    set_status({p.modulus_load_label[k], p.modulus_load_entry[k], p.modulus_unload_label[k],
                p.modulus_unload_entry[k], p.poisson_label[k], p.poisson_entry[k]},
               modulus_status);
    if (curves) continue;
    // The modulus group above has just made the Poisson fields active, so this has to come after
    // it.
    if (kind == stiffness_es) set_status({p.poisson_label[k], p.poisson_entry[k]}, status_hidden);
    if (kind == stiffness_es) label_moduli(k, false);
    if (kind == stiffness_e) label_moduli(k, true);
  }
}

// A group of a load-step page: panel, caption and table.
struct StepGroup {
  int32_t panel, caption, table;
};

// A group that does not apply keeps its greyed panel and caption as a placeholder; just the table
// disappears. Pages past the step count have all three hidden instead.
void show_group(const StepGroup& g, bool shown) {
  if (shown) {
    set_status({g.panel, g.caption, g.table}, status_active);
  } else {
    set_status({g.panel, g.caption}, status_greyed);
    GMSETWIDGETSTATUS(g.table, status_hidden);
  }
}

// Each page has five groups. Kinds 1 and 2 use the three load groups, kinds 3 and 4 the two
// unloading groups, and a group also needs at least one area of its shape. With kind 3, two
// rectangles and no circles, rect_unload is shown and the other four are greyed.
void update_step_part() {
  const LoadStepPageWidgets& p = load_step_page_widgets;
  const TaskModel& t = task_model;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    const StepGroup rect{p.rect_load_group_panel[s], p.rect_load_caption[s], p.rect_load_table[s]};
    const StepGroup tri{p.rect_tri_load_group_panel[s], p.rect_tri_load_caption[s], p.rect_tri_load_table[s]};
    const StepGroup circ{p.circ_load_group_panel[s], p.circ_load_caption[s], p.circ_load_table[s]};
    const StepGroup rect_unload{p.rect_unload_group_panel[s], p.rect_unload_caption[s], p.rect_unload_table[s]};
    const StepGroup circ_unload{p.circ_unload_group_panel[s], p.circ_unload_caption[s], p.circ_unload_table[s]};
    // Sets every group of the page first; steps past the count stay hidden, and their kind is not
    // looked at.
    const int32_t status = s <= t.load_step_count ? status_active : status_hidden;
    for (const StepGroup& g : {rect, tri, circ, rect_unload, circ_unload})
      set_status({g.panel, g.caption, g.table}, status);
    if (s > t.load_step_count) continue;
    const int32_t kind = t.load_step_kind[s];
    const bool loads = kind == 1 || kind == 2;
    const bool unloading = kind == 3 || kind == 4;
    show_group(rect, loads && t.rect_area_count != 0);
    // The varying loads belong to rectangles too, so they follow the rectangle count.
    show_group(tri, loads && t.rect_area_count != 0);
    show_group(circ, loads && t.circ_area_count != 0);
    show_group(rect_unload, unloading && t.rect_area_count != 0);
    show_group(circ_unload, unloading && t.circ_area_count != 0);
  }
}

// Method 2 forces elastic moduli on all layers; any other method shows the choice again and labels
// the moduli from the stored kinds. Kinds overwritten under method 2 are not put back by the other
// branch, which finds them still at 3.
void update_method_part() {
  const MethodPageWidgets& m = method_page_widgets;
  const LayerPageWidgets& p = layer_page_widgets;
  TaskModel& t = task_model;
  set_status({m.code_caption, m.code_combo}, status_hidden);
  if (t.method == 2) {
    for (int32_t k = 1; k <= max_layers; ++k) {
      // Settlement equations take elastic moduli only; the changed choice
      // is read back with recording, so that undo restores it.
      t.layer_stiffness_kind[k] = stiffness_e;
      // Receives the value read; the model already has its new kind. The list is read with last
      // argument 0 before the change and with 1, the recording read, after it, so the new entry
      // has to be set between the two.
      int32_t choice = 0;
      read_list_choice_tracked(p.stiffness_kind_combo[k], 0, 0, choice, 0);
      GMSETLISTENTRY(p.stiffness_kind_combo[k], list_choose, stiffness_e);
      read_list_choice_tracked(p.stiffness_kind_combo[k], 0, 0, choice, 1);
      label_moduli(k, true);
      set_status({p.stiffness_label[k], p.stiffness_kind_combo[k]}, status_hidden);
      set_status({p.poisson_label[k], p.poisson_entry[k]}, status_active);
    }
    // Without circles their page is greyed and the rectangle page is made the chosen one. With
    // circles present, method 2 leaves both pages as they were.
    if (t.circ_area_count == 0) {
      GMSETWIDGETSTATUS(load_areas_page_widgets.circ_areas_page, status_greyed);
      GMSETWIDGETSTATUS(load_areas_page_widgets.rect_areas_page, status_chosen);
    }
  } else {
    for (int32_t k = 1; k <= max_layers; ++k) {
      set_status({p.stiffness_label[k], p.stiffness_kind_combo[k]}, status_active);
      const bool elastic = t.layer_stiffness_kind[k] == stiffness_e;
      label_moduli(k, elastic);
      // Kind 2 hides the Poisson fields here as well, in agreement with the layer part.
      set_status({p.poisson_label[k], p.poisson_entry[k]}, elastic ? status_active : status_hidden);
    }
    GMSETWIDGETSTATUS(load_areas_page_widgets.circ_areas_page, status_active);
  }
  // For this field and the ground elevation, the value 1 means not applicable: the caption stays
  // readable in grey and the entry is hidden.
  const bool improved = t.soil_improvement != 1;
  GMSETWIDGETSTATUS(m.improvement_text_caption, improved ? status_active : status_greyed);
  GMSETWIDGETSTATUS(m.improvement_text_entry, improved ? status_active : status_hidden);
  const bool elevations = t.z_mode != 1;
  GMSETWIDGETSTATUS(m.ground_elevation_caption, elevations ? status_active : status_greyed);
  GMSETWIDGETSTATUS(m.ground_elevation_entry, elevations ? status_active : status_hidden);
}

// A label greyed and its entry hidden: a field that does not apply.
void switch_field_off(int32_t label, int32_t entry) {
  GMSETWIDGETSTATUS(label, status_greyed);
  GMSETWIDGETSTATUS(entry, status_hidden);
}

// Starts with everything active and then takes fields away, so the order of the tests matters: a
// later block overrides an earlier one. Targets above 2 keep what the area counts alone decide.
void update_export_part() {
  const ExportDialogWidgets& e = export_dialog_widgets;
  const TaskModel& t = task_model;
  set_status({e.rect_area_label, e.rect_area_entry, e.circ_area_label, e.circ_area_entry, e.from_corner_label,
              e.from_corner_entry, e.to_corner_label, e.to_corner_entry, e.direction_label, e.direction_entry},
             status_active);
  if (t.rect_area_count == 0) {
    switch_field_off(e.rect_area_label, e.rect_area_entry);
    // Sets the entry's value alone; export_rect_area in the model is not changed here.
    GMSETVALUESETTING_REAL(e.rect_area_entry, 0.0);
    switch_field_off(e.from_corner_label, e.from_corner_entry);
    switch_field_off(e.to_corner_label, e.to_corner_entry);
  }
  if (t.circ_area_count == 0) {
    switch_field_off(e.circ_area_label, e.circ_area_entry);
    GMSETVALUESETTING_REAL(e.circ_area_entry, 0.0);
    switch_field_off(e.direction_label, e.direction_entry);
  }
  if (t.export_target <= 1) {
    switch_field_off(e.from_corner_label, e.from_corner_entry);
    switch_field_off(e.to_corner_label, e.to_corner_entry);
    switch_field_off(e.direction_label, e.direction_entry);
  }
  if (t.export_target == 2) {
    // Corners and direction are made active again, which also undoes the count tests above, so
    // those are repeated here with the chosen area added. With 3 rectangles but export_rect_area
    // 0, the corners go off; with 2 circles and export_circ_area 1, the direction stays on.
    set_status({e.from_corner_label, e.from_corner_entry, e.to_corner_label, e.to_corner_entry, e.direction_label,
                e.direction_entry},
               status_active);
    if (t.rect_area_count == 0 || t.export_rect_area == 0) {
      switch_field_off(e.from_corner_label, e.from_corner_entry);
      switch_field_off(e.to_corner_label, e.to_corner_entry);
    }
    if (t.circ_area_count == 0 || t.export_circ_area == 0) switch_field_off(e.direction_label, e.direction_entry);
  }
}

// One picture of the report on page Ausgabe, with its large-format toggle
// and its scale.
struct PictureSlot {
  int32_t picture_toggle, large_toggle, scale_label, scale_entry;
  int32_t flag;  // element of output_flags
};

// The slot number n is also the index into graphic_large and the argument of slot_has_content, so
// the three must stay in step. Any number outside 1 to 5 gives the point curves, slot 6.
PictureSlot picture_slot(int32_t n) {
  const OutputPageWidgets& o = output_page_widgets;
  switch (n) {
    case 1: return {o.mesh_graphic_toggle, o.mesh_graphic_large_toggle, o.mesh_graphic_scale_caption, o.mesh_graphic_scale_entry, pic_profiles_mesh};
    case 2: return {o.areas_graphic_toggle, o.areas_graphic_large_toggle, o.areas_graphic_scale_caption, o.areas_graphic_scale_entry, pic_profiles_load_areas};
    case 3: return {o.evaluation_graphic_toggle, o.evaluation_graphic_large_toggle, o.evaluation_graphic_scale_caption, o.evaluation_graphic_scale_entry, pic_profiles_evaluation};
    case 4: return {o.isolines_graphic_toggle, o.isolines_graphic_large_toggle, o.isolines_graphic_scale_caption, o.isolines_graphic_scale_entry, pic_isolines};
    case 5: return {o.sections_graphic_toggle, o.sections_graphic_large_toggle, o.sections_graphic_scale_caption, o.sections_graphic_scale_entry, pic_vertical_sections};
    default: return {o.point_curves_graphic_toggle, o.point_curves_graphic_large_toggle, o.point_curves_graphic_scale_caption, o.point_curves_graphic_scale_entry, pic_calc_point_curves};
  }
}

// Leaves the picture toggle itself alone, as does switch_slot_on; the caller sets it.
void switch_slot_off(const PictureSlot& s) {
  set_status({s.large_toggle, s.scale_label, s.scale_entry}, status_hidden);
}

void switch_slot_on(const PictureSlot& s) {
  activate_toggle(s.large_toggle);
  set_status({s.scale_label, s.scale_entry}, status_active);
}

// Something to draw for the picture of slot n.
bool slot_has_content(int32_t n) {
  const TaskModel& t = task_model;
  switch (n) {
    // The evaluation picture has content as soon as slot 4, 5 or 6 has any.
    case 3: return t.point_count != 0 || t.isoline_count != 0 || t.section_x_count != 0 || t.section_y_count != 0;
    case 4: return t.isoline_count != 0;
    case 5: return t.section_x_count != 0 || t.section_y_count != 0;
    case 6: return t.point_count != 0;
    default: return true;
  }
}

// True at the first non-zero Poisson ratio, looking at the layers first and then, with
// soil_improvement 2, at the fill and columns of the improved areas.
bool poisson_ratio_in_use() {
  const TaskModel& t = task_model;
  for (int32_t k = 1; k <= t.layer_count; ++k)
    if (t.layer_poisson[k] != 0.0f) return true;
  if (t.soil_improvement != 2) return false;
  // Rectangles a > 0, circles a < 0.
  for (int32_t a = -t.circ_area_count; a <= t.rect_area_count; ++a) {
    if (a == 0) continue;
    const AreaImprovement area = area_improvement(a);
    if (area.improved != 2) continue;
    if (area.fill_present == 1 && area.fill_poisson != 0.0f) return true;
    // Column values are checked from index 0, one earlier than the layers, which start at 1.
    if (area.column_count > 0)
      for (int32_t k = 0; k <= t.layer_count; ++k)
        if (area.col_poisson[k] != 0.0f) return true;
  }
  return false;
}

// Works in two passes: the toggles are set by what there is to draw, then the loop over the slots
// sets large format and scale again from the output flags. The loop has the last word on those.
void update_output_part() {
  const OutputPageWidgets& o = output_page_widgets;
  TaskModel& t = task_model;
  if (!slot_has_content(3)) {
    set_status({o.evaluation_toggle, o.evaluation_graphic_toggle}, status_greyed);
    switch_slot_off(picture_slot(3));
  } else {
    activate_toggle(o.evaluation_toggle);
    activate_toggle(o.evaluation_graphic_toggle);
    switch_slot_on(picture_slot(3));
  }
  if (t.point_count != 0) {
    activate_toggle(o.calc_point_settlements_toggle);
    activate_toggle(o.point_curves_graphic_toggle);
  } else {
    set_status({o.calc_point_settlements_toggle, o.point_curves_graphic_toggle}, status_greyed);
  }
  if (t.isoline_count != 0) {
    activate_toggle(o.isolines_graphic_toggle);
    switch_slot_on(picture_slot(4));
  } else {
    GMSETWIDGETSTATUS(o.isolines_graphic_toggle, status_greyed);
    switch_slot_off(picture_slot(4));
    // No isoline setting: a setting added later starts with the picture off.
    t.output_flags[pic_isolines] = 2;
    // In both arrays 1 means on, so 2 makes the loop below treat slot 4 as off.
    t.graphic_large[4] = 2;
  }
  if (!slot_has_content(5)) {
    GMSETWIDGETSTATUS(o.sections_graphic_toggle, status_greyed);
    switch_slot_off(picture_slot(5));
  } else {
    activate_toggle(o.sections_graphic_toggle);
    switch_slot_on(picture_slot(5));
  }
  for (const int32_t n : {1, 2, 3, 6, 4, 5}) {
    const PictureSlot s = picture_slot(n);
    if (t.output_flags[s.flag] == 1 && slot_has_content(n))
      switch_slot_on(s);
    else
      switch_slot_off(s);
    // switch_slot_on shows the scale regardless of the format, so it is set again here: it needs
    // the picture on, content, and large format. Slot 4 with two isoline settings, flag 1 and
    // graphic_large 2 keeps its large-format toggle but hides the scale.
    const int32_t scale = t.output_flags[s.flag] == 1 && slot_has_content(n) && t.graphic_large[n] == 1
                              ? status_active
                              : status_hidden;
    set_status({s.scale_label, s.scale_entry}, scale);
  }
  // Made active first, so that a toggle greyed earlier comes back once the condition below no
  // longer holds.
  activate_toggle(o.moduli_toggle);
  if (t.method == 2 || !poisson_ratio_in_use()) GMSETWIDGETSTATUS(o.moduli_toggle, status_greyed);
}

}  // namespace

// mode is read but not changed, although it is passed by reference.
void update_input_widget_states(std::int32_t& mode) {
  switch (mode) {
    case 0:
      update_layer_part();
      update_step_part();
      update_method_part();
      update_export_part();
      update_output_part();
      break;
    case 1: update_layer_part(); break;
    case 2: update_step_part(); break;
    case 3: update_method_part(); break;
    case 4: update_export_part(); break;
    case 7: update_output_part(); break;
    default: break;
  }
}

// Changes widgets alone and leaves task_model as it is. update_input_widget_states does not bring
// these menu entries, buttons and notebook pages back, so calling it is not enough to reverse
// this.
void disable_task_widgets() {
  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& b = toolbar_widgets;
  const InputNotebookWidgets& n = input_notebook_widgets;
  const TextsPageWidgets& x = texts_page_widgets;
  const MainWindowWidgets& w = main_window_widgets;
  set_status({m.save_entry, m.save_as_entry, m.export_entry, m.show_report_entry, m.print_report_entry,
              m.parallel_shift_entry, m.edit_graphic_entry, m.check_input_entry,
              b.save_button, b.save_as_button, b.delete_task_button, b.export_button, b.results_button,
              b.print_button, b.word_button,
              b.undo_button, b.copy_button, b.paste_button, b.clear_button, b.cut_button,
              b.parallel_shift_button, b.check_button, b.edit_graphic_button,
              n.texts_page, n.method_page, n.layers_page, n.profiles_page, n.mesh_page, n.load_areas_page,
              n.load_steps_page, n.evaluation_page, n.output_page, n.lists_page, n.calculation_page,
              x.description_caption, x.insert_line_button, x.delete_line_button, x.project_caption,
              x.project_title_entry, w.help_caption, w.graphic_help_caption, w.geometry_caption},
             status_greyed);
  set_status({x.description_array, profile_page_widgets.copy_previous_levels_button[1]}, status_hidden);
  // Drawn last, after the page statuses have been changed.
  GMDRAWWIDGET(n.input_notebook, 0);
}
