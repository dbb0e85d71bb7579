/*
 * Moves the task between task_model, project_texts and the widgets of the input pages, in both
 * directions. fill_input_widgets resets the pages and shows the current task while a FillScope
 * holds recording off, then refreshes area nesting, widget states and overview tables.
 * read_input_widgets goes the other way, page by page, and collect_input_texts puts the project
 * title and description in front of it. A filled page is later read back as input, so both
 * directions must agree on the columns and rows of a table. A fill can also write to the task: it
 * names blank layers and settles unload flags that are still 0.
 */
#include "input/transfer/input_transfer.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/fortran_format.h"
#include "common/grid_rows.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/cell_choice_widgets.h"
#include "forms/export_dialog_widgets.h"
#include "forms/input_widget_states.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "forms/table_cell_states.h"
#include "input/pages/soil_improvement_dialogs.h"
#include "input/transfer/area_lists.h"
#include "input/transfer/area_tables.h"
#include "input/transfer/level_labels.h"
#include "input/transfer/load_steps.h"
#include "input/transfer/method_page.h"
#include "input/transfer/cell_contents.h"
#include "input/transfer/layer_profile_pages.h"
#include "input/transfer/output_options.h"
#include "input/transfer/overview_tables.h"
#include "input/transfer/point_tables.h"
#include "input/transfer/profiles.h"
#include "input/transfer/recorded_writes.h"
#include "input/transfer/soil_layers.h"
#include "input/transfer/undo_items.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/registry.h"
#include "numerics/ground_model.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"

namespace {

using std::int32_t;

constexpr int32_t curve_rows = max_curve_points;
// Three rows exist however many layers the task has: with 4 layers, rows 1 to 7 are in use and the
// rest stay empty.
constexpr int32_t level_table_rows = 3 + max_layers;
// A stored flag can also be 0, which is neither of the two; fill_unload_toggle turns it into
// flag_off once the toggle is shown.
constexpr int32_t flag_on = 1;
constexpr int32_t flag_off = 2;

// A fill records nothing and leaves the modified flag as it found it, also
// where the state routines it calls make recorded writes of their own.
class FillScope {
 public:
  FillScope() : suppressed_(undo_buffer.undo_suppressed), modified_(program_state.input_modified) {
    undo_buffer.undo_suppressed = 1;
  }
  ~FillScope() {
    // The saved values come back instead of fixed ones, so a fill started while recording was
    // already suppressed leaves it suppressed afterwards.
    undo_buffer.undo_suppressed = suppressed_;
    program_state.input_modified = modified_;
  }
  // A copy would put the saved state back a second time, at the end of its own life.
  FillScope(const FillScope&) = delete;
  FillScope& operator=(const FillScope&) = delete;

 private:
  int32_t suppressed_;
  int32_t modified_;
};

void clear_row(int32_t table, int32_t first_column, int32_t last_column, int32_t row) {
  // Both column bounds are inclusive: columns 3 to 5 are three cells.
  for (int32_t c = first_column; c <= last_column; ++c) clear_grid_cell(table, c, row);
}

void clear_rows(int32_t table, int32_t columns, int32_t rows) {
  for (int32_t r = 1; r <= rows; ++r) clear_row(table, 1, columns, r);
}

void set_cell(int32_t table, int32_t column, int32_t row, float value) {
  GMSETCELLSETTING(table, column, row, static_cast<double>(value));
}

// Whole numbers have an overload of their own: passed to the float one, they would be converted
// first and could lose digits above 16777216.
void set_cell(int32_t table, int32_t column, int32_t row, int32_t value) {
  GMSETCELLSETTING(table, column, row, static_cast<double>(value));
}

void set_entry(int32_t entry, float value) { GMSETVALUESETTING_REAL(entry, static_cast<double>(value)); }

// A text entry is blanked first, so that nothing of an earlier text stays.
void set_text(int32_t entry, std::string_view text) {
  GMSETTEXTSETTING(entry, " ");
  GMSETTEXTSETTING(entry, text);
}

// The combo chooses the code, the cell shows the entry's text (empty for a
// code outside the list) and holds the combo.
void show_choice_in_cell(int32_t combo, int32_t table, int32_t column, int32_t row, int32_t code) {
  // The cell text is looked up in the combo's own list, so the list must hold its entries before a
  // fill runs.
  show_cell_choice(table, column, row, combo, code, choice_text(combo, code).trimmed());
}

// The page after the last item is marked as the next free one.
std::string_view title_of_page(int32_t slot, int32_t count) { return slot == count + 1 ? "__" : "  "; }

void fill_texts_page() {
  const TextsPageWidgets& w = texts_page_widgets;
  show_project_title();
  for (int32_t r = 1; r <= max_description_lines; ++r) {
    // The cell is blanked before its line is written, for the same reason as in set_text.
    GMSETCELLSETTING(w.description_array, 1, r, FixedText<name_length>().view());
    GMSETCELLSETTING(w.description_array, 1, r, project_texts.description_lines[r].view());
  }
}

void fill_method_page() {
  const MethodPageWidgets& w = method_page_widgets;
  const TaskModel& t = task_model;
  GMSETLISTENTRY(w.code_combo, list_choose, t.design_code);
  GMSETLISTENTRY(w.method_combo, list_choose, t.method);
  GMSETLISTENTRY(w.improvement_combo, list_choose, t.soil_improvement);
  set_text(w.improvement_text_entry, t.improvement_text.view());
  set_entry(w.stress_ratio_entry, t.limit_stress_ratio);
  set_entry(w.strip_width_entry, t.strip_width);
  GMSETLISTENTRY(w.z_mode_combo, list_choose, t.z_mode);
  set_entry(w.ground_elevation_entry, t.ground_elevation);
}

void fill_curve(int32_t table, int32_t points, const Table<float, curve_slots>& sigma,
                const Table<float, curve_slots>& strain) {
  // Point j goes to row j. The second condition stops the fill at the table's last row even if the
  // stored count is larger.
  for (int32_t j = 1; j <= points && j <= curve_rows; ++j) {
    set_cell(table, 1, j, sigma[j]);
    set_cell(table, 2, j, strain[j]);
  }
}

// Each slot is reset to the state of an unused page and then, if it holds a layer, filled from the
// task. The task is not const here because a blank layer name is replaced in the data itself, not
// just on the page.
void fill_layer_pages() {
  const LayerPageWidgets& w = layer_page_widgets;
  TaskModel& t = task_model;
  for (int32_t i = 1; i <= max_layers; ++i) {
    clear_rows(w.load_curve_table[i], 2, curve_rows);
    clear_rows(w.unload_curve_table[i], 2, curve_rows);
    GMSETTEXTSETTING(w.layer_name_entry[i], " ");
    // Used pages are renamed further down, so this title lasts only on free ones. With 3 layers,
    // slot 4 gets the underscores and slots from 5 on get blanks; with every slot in use, no page
    // is marked.
    GMSETWIDGETPROP(w.layer_page_panel[i], title_of_page(i, t.layer_count));
    GMCLEARVALUEENTRY(w.unit_weight_entry[i]);
    GMCLEARVALUEENTRY(w.buoyant_weight_entry[i]);
    // A free slot shows choice 1; a slot with a layer gets its stored kind below.
    GMSETLISTENTRY(w.stiffness_kind_combo[i], list_choose, 1);
    GMCLEARVALUEENTRY(w.modulus_load_entry[i]);
    GMCLEARVALUEENTRY(w.modulus_unload_entry[i]);
    GMCLEARVALUEENTRY(w.poisson_entry[i]);
    // A new task keeps the Poisson ratios of the task before it, in every
    // slot: a page beyond the layers shows its slot's too, so that the next
    // reading of the pages takes back what the slot holds.
    if (i <= t.layer_count || t.layer_poisson[i] != 0.0f) set_entry(w.poisson_entry[i], t.layer_poisson[i]);
    if (i <= t.layer_count) {
      fill_curve(w.load_curve_table[i], t.layer_load_curve_points[i], t.layer_load_sigma[i], t.layer_load_strain[i]);
      fill_curve(w.unload_curve_table[i], t.layer_unload_curve_points[i], t.layer_unload_sigma[i],
                 t.layer_unload_strain[i]);
      // A layer always has a name: the report and the level tables label it.
      if (t.layer_name[i].empty()) t.layer_name[i] = marked_numbered_name(i);
      GMSETTEXTSETTING(w.layer_name_entry[i], t.layer_name[i].view());
      // The page title and the name entry show the same text, so the name has to be settled before
      // either is written.
      GMSETWIDGETPROP(w.layer_page_panel[i], t.layer_name[i].view());
      set_entry(w.unit_weight_entry[i], t.layer_unit_weight[i]);
      set_entry(w.buoyant_weight_entry[i], t.layer_buoyant_weight[i]);
      GMSETLISTENTRY(w.stiffness_kind_combo[i], list_choose, t.layer_stiffness_kind[i]);
      set_entry(w.modulus_load_entry[i], t.layer_modulus_load[i]);
      set_entry(w.modulus_unload_entry[i], t.layer_modulus_unload[i]);
    }
  }
}

void fill_profile_pages() {
  const ProfilePageWidgets& w = profile_page_widgets;
  const TaskModel& t = task_model;
  const FixedText<level_labels_length> labels = level_row_labels();
  for (int32_t p = 1; p <= max_profiles; ++p) {
    clear_rows(w.level_table[p], 1, level_table_rows);
    GMSETTEXTSETTING(w.profile_name_entry[p], " ");
    GMCLEARVALUEENTRY(w.profile_x_entry[p]);
    GMCLEARVALUEENTRY(w.profile_y_entry[p]);
    GMSETWIDGETPROP(w.profile_page_panel[p], title_of_page(p, t.profile_count));
    if (p <= t.profile_count) {
      // The rows follow the order profile_row_depth uses, the three fixed ones included. Depths
      // are stored, but the table shows the converted level, so whoever reads the cells must
      // convert back.
      for (int32_t r = 1; r <= 3 + t.layer_count; ++r)
        set_cell(w.level_table[p], 1, r, convert_z_to_display(profile_row_depth(p, r)));
      GMSETTEXTSETTING(w.profile_name_entry[p], t.profile_name[p].view());
      // A name that begins with a blank counts as missing. Only the page title gets the numbered
      // substitute; unlike a blank layer name, the profile's name in the task stays as it is.
      GMSETWIDGETPROP(w.profile_page_panel[p], t.profile_name[p][0] == ' '
                                                   ? marked_numbered_name(p).view()
                                                   : t.profile_name[p].view());
      set_entry(w.profile_x_entry[p], t.profile_x[p]);
      set_entry(w.profile_y_entry[p], t.profile_y[p]);
    }
    // Every page carries the same row titles, used or not, which is why the labels are built once
    // ahead of the loop.
    GMSETWIDGETPROP(w.level_table[p], labels.view());
  }
}

// Row `row` of a list table emptied, then given its item's values in
// columns 1, 2, ... when it holds an item.
void fill_list_row(int32_t table, int32_t row, int32_t count, std::initializer_list<double> values) {
  // The length of the list decides how many columns are emptied, so a caller must pass a value for
  // each column of the table, also for rows past the count. Those values are evaluated but not
  // shown.
  clear_row(table, 1, static_cast<int32_t>(values.size()), row);
  if (row > count) return;
  int32_t column = 0;
  for (const double v : values) GMSETCELLSETTING(table, ++column, row, v);
}

// The casts are required: inside braces an int32_t variable may not turn into a double implicitly,
// whereas the float values of the area tables may.
void fill_mesh_page() {
  const TaskModel& t = task_model;
  for (int32_t i = 1; i <= max_triangles; ++i)
    fill_list_row(mesh_page_widgets.triangle_table, i, t.triangle_count,
                  {static_cast<double>(t.triangle_profile_1[i]), static_cast<double>(t.triangle_profile_2[i]),
                   static_cast<double>(t.triangle_profile_3[i])});
}

// Corner 3 follows from the others and has no column.
void fill_rect_areas() {
  // The column order has to match read_rect_area_table: x and y of corners 1, 2 and 4 in columns 1
  // to 6, the level in 7, the two divisions in 8 and 9.
  const TaskModel& t = task_model;
  for (int32_t a = 1; a <= max_rect_input; ++a)
    fill_list_row(load_areas_page_widgets.rect_area_table, a, t.rect_area_count,
                  {t.rect_corner_x[1][a], t.rect_corner_y[1][a], t.rect_corner_x[2][a], t.rect_corner_y[2][a],
                   t.rect_corner_x[4][a], t.rect_corner_y[4][a], convert_z_to_display(t.rect_level[a]),
                   static_cast<double>(t.rect_divisions_12[a]), static_cast<double>(t.rect_divisions_14[a])});
}

void fill_circ_areas() {
  // Columns 1 to 3 hold centre and radius, 4 the level, 5 and 6 the divisions, as
  // read_circ_area_table expects them.
  const TaskModel& t = task_model;
  for (int32_t a = 1; a <= max_circles; ++a)
    fill_list_row(load_areas_page_widgets.circ_area_table, a, t.circ_area_count,
                  {t.circ_center_x[a], t.circ_center_y[a], t.circ_radius[a], convert_z_to_display(t.circ_level[a]),
                   static_cast<double>(t.circ_divisions_radial[a]), static_cast<double>(t.circ_divisions_around[a])});
}


void fill_step_table() {
  const int32_t table = load_steps_page_widgets.load_step_table;
  const TaskModel& t = task_model;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    const int32_t combo = cell_choice_widgets.step_kind_combos[s];
    const int32_t kind = t.load_step_kind[s];
    clear_grid_cell(table, 1, s);
    // Past the last step the combo still takes the stored kind, but the cell stays without text
    // and is not given the combo.
    if (s <= t.load_step_count)
      show_choice_in_cell(combo, table, 1, s, kind);
    else
      GMSETLISTENTRY(combo, list_choose, kind);
    // A step beyond the steps is titled by its number; a kind outside the
    // list leaves the title as it is.
    if (s > t.load_step_count)
      show_step_title(s, 0);
    else if (kind >= 1 && kind <= load_step_kind_count)
      show_step_title(s, kind);
  }
}

// The toggle of an area in a step: its flag where the step unloads, off
// elsewhere, so that no state of an earlier task stays in it; held in its
// cell only where the step unloads.
void fill_unload_toggle(int32_t toggle, int32_t table, int32_t row, bool shown, int32_t& flag) {
  // Only a shown toggle settles its flag: a 0 becomes 2 in the task. Where the step does not
  // unload, a flag of 1 stays 1 although the toggle shows off, so the choice is there again should
  // the step unload later.
  if (shown && flag == 0) flag = flag_off;
  show_yes_no(toggle, shown ? flag : flag_off);
  if (shown) set_cell_widget(table, 1, row, toggle);
}

void fill_step_loads() {
  const LoadStepPageWidgets& w = load_step_page_widgets;
  const CellChoiceWidgets& choices = cell_choice_widgets;
  TaskModel& t = task_model;
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    // All rows are emptied, not just those with an area, so that loads of steps or areas the
    // present task lacks do not stay on view.
    for (int32_t a = 1; a <= max_rect_input; ++a) {
      clear_row(w.rect_load_table[s], 1, 4, a);
      clear_row(w.rect_tri_load_table[s], 1, 3, a);
      clear_grid_cell(w.rect_unload_table[s], 1, a);
    }
    for (int32_t a = 1; a <= max_circles; ++a) {
      clear_grid_cell(w.circ_load_table[s], 1, a);
      clear_grid_cell(w.circ_unload_table[s], 1, a);
    }
    const bool in_use = s <= t.load_step_count;
    // Every step in use shows its loads, as the page reads them back; its
    // kind decides only whether they are on view.
    const bool loads = in_use;
    // Unload cells depend on the kind of the step, unlike the load cells, which are filled for any
    // step in use.
    const bool unloads = in_use && step_unloads(t.load_step_kind[s]);
    for (int32_t a = 1; loads && a <= t.rect_area_count; ++a) {
      // Loads and unload flags are indexed by area first and step second, the toggles by step
      // first and area second; swapping them would compile and show values of the wrong area.
      set_cell(w.rect_load_table[s], 1, a, t.rect_load_v[a][s]);
      set_cell(w.rect_load_table[s], 2, a, t.rect_load_h[a][s]);
      // The two corners give the direction of the horizontal load, so they are left empty when
      // there is none, instead of showing numbers without meaning.
      if (t.rect_load_h[a][s] != 0.0f) {
        set_cell(w.rect_load_table[s], 3, a, t.rect_load_from_corner[a][s]);
        set_cell(w.rect_load_table[s], 4, a, t.rect_load_to_corner[a][s]);
      }
      set_cell(w.rect_tri_load_table[s], 1, a, t.rect_tri_load_v[a][s]);
      // The corner cells follow the same rule for the triangular load: no load, no corners.
      if (t.rect_tri_load_v[a][s] != 0.0f) {
        set_cell(w.rect_tri_load_table[s], 2, a, t.rect_tri_from_corner[a][s]);
        set_cell(w.rect_tri_load_table[s], 3, a, t.rect_tri_to_corner[a][s]);
      }
    }
    for (int32_t a = 1; loads && a <= t.circ_area_count; ++a) set_cell(w.circ_load_table[s], 1, a, t.circ_load_v[a][s]);
    // The loop covers free rows as well, since their toggles must be switched off too; the count
    // only decides whether a toggle is shown in its cell.
    for (int32_t a = 1; a <= max_rect_input; ++a)
      fill_unload_toggle(choices.rect_unload_toggles[s][a], w.rect_unload_table[s], a,
                         unloads && a <= t.rect_area_count, t.rect_unload_flag[a][s]);
    for (int32_t a = 1; a <= max_circles; ++a)
      fill_unload_toggle(choices.circ_unload_toggles[s][a], w.circ_unload_table[s], a,
                         unloads && a <= t.circ_area_count, t.circ_unload_flag[a][s]);
  }
}

void fill_points() {
  const int32_t table = evaluation_page_widgets.point_table;
  const CellChoiceWidgets& c = cell_choice_widgets;
  const TaskModel& t = task_model;
  for (int32_t p = 1; p <= max_points; ++p) {
    clear_row(table, 1, 5, p);
    GMSETLISTENTRY(c.point_result_combos[p], list_choose, 0);
    GMSETLISTENTRY(c.point_graphic_combos[p], list_choose, 0);
    // Rows past the last point end here, empty and with both combos on 0.
    if (p > t.point_count) continue;
    set_cell(table, 1, p, t.point_x[p]);
    set_cell(table, 2, p, t.point_y[p]);
    show_choice_in_cell(c.point_result_combos[p], table, 3, p, t.point_result_kind[p]);
    show_choice_in_cell(c.point_graphic_combos[p], table, 4, p, t.point_graphic_kind[p]);
    set_cell(table, 5, p, t.point_load_step[p]);
  }
  // The stiffness choice applies to the page as a whole, not to a point, so it is set once after
  // the rows.
  GMSETLISTENTRY(evaluation_page_widgets.stiffness_combo, list_choose, t.load_area_stiffness);
}

void fill_isolines() {
  const int32_t table = evaluation_page_widgets.isoline_table;
  const TaskModel& t = task_model;
  for (int32_t i = 1; i <= max_isolines; ++i) {
    const int32_t combo = cell_choice_widgets.isoline_kind_combos[i];
    // Columns 1 and 2 hold text, the area lists, and are overwritten with a blank; the other three
    // are emptied as ordinary grid cells.
    GMSETCELLSETTING(table, 1, i, " ");
    GMSETCELLSETTING(table, 2, i, " ");
    clear_row(table, 3, 5, i);
    // No choice of an earlier task stays in a free row.
    GMSETLISTENTRY(combo, list_choose, 0);
    if (i > t.isoline_count) continue;
    // The lists and the line count go through the public functions, so a single row refreshed from
    // elsewhere looks the same as after a fill.
    show_isoline_area_lists(i);
    set_cell(table, 3, i, t.isoline_load_step[i]);
    show_choice_in_cell(combo, table, 4, i, t.isoline_settlement_kind[i]);
    show_isoline_line_count(i);
  }
}

// Serves the sections of both directions; the caller must pass table, combos, count and arrays of
// the same direction, as nothing here checks that they belong together.
void fill_sections(int32_t table, const Table<int32_t, section_slots>& combos, int32_t count,
                   const Table<float, section_slots>& coord, const Table<int32_t, section_slots>& load_step,
                   const Table<int32_t, section_slots>& value_kind) {
  for (int32_t i = 1; i <= max_sections; ++i) {
    clear_row(table, 1, 3, i);
    GMSETLISTENTRY(combos[i], list_choose, 0);
    if (i > count) continue;
    set_cell(table, 1, i, coord[i]);
    set_cell(table, 2, i, load_step[i]);
    show_choice_in_cell(combos[i], table, 3, i, value_kind[i]);
  }
}

// Page Ausgabe. A flag that is neither on nor off shows its toggle off, so
// that no state of an earlier task stays in it; the flag keeps its value.
void fill_output_page() {
  for (const OutputWidget& o : output_widgets_in_order()) {
    const std::int32_t option = output_option_of(o);
    // The descriptor holds a pointer to a member, which picks the widget's handle out of
    // output_page_widgets.
    const std::int32_t widget = output_page_widgets.*o.widget;
    // The scale is the one option that is a number and not a flag, so it goes into a value entry
    // and skips the toggle below.
    if (o.field == OutputField::scale) {
      GMSETVALUESETTING_REAL(widget, static_cast<double>(option));
      continue;
    }
    GMSETTOGGLESWITCH(widget, option == flag_on ? 1 : 0);
  }
}

void read_registry_text(std::string_view name, FixedText<path_length>& text) {
  // Blanked first, so that nothing of an earlier value remains if the query writes no text. The
  // status is not passed on: the caller sees only the text.
  text.clear();
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, registry_key, name, type, text, status);
}

void fill_rtf_call_dialog() {
  const RtfCallDialogWidgets& w = rtf_call_dialog_widgets;
  FixedText<path_length> choice;
  read_registry_text("RtfCommand", choice);
  // A first character other than 0 or 1, as with a blank text, leaves the toggle as it stands; the
  // command entries are then active, because only 0 greys them.
  if (choice[0] == '0') GMSETTOGGLESWITCH(w.default_call_toggle, 1);
  if (choice[0] == '1') GMSETTOGGLESWITCH(w.default_call_toggle, 0);
  // Both commands are loaded into program_settings whatever the choice is, so greyed entries show
  // them too.
  read_registry_text("RtfOpen", program_settings.rtf_open_command);
  read_registry_text("RtfPrnt", program_settings.rtf_print_command);
  GMSETTEXTSETTING(w.open_command_entry, program_settings.rtf_open_command.view());
  GMSETTEXTSETTING(w.print_command_entry, program_settings.rtf_print_command.view());
  // The commands apply unless the stored choice is the default call.
  const std::int32_t status = choice[0] == '0' ? status_greyed : status_active;
  for (const std::int32_t widget :
       {w.open_command_label, w.open_command_entry, w.print_command_label, w.print_command_entry})
    GMSETWIDGETSTATUS(widget, status);
  if (status == status_active) {
    GMDRAWWIDGET(w.open_command_entry);
    GMDRAWWIDGET(w.print_command_entry);
  }
}

void refresh_after_fill() {
  // Runs after the pages are filled: by now blank layer names and zero unload flags have their
  // values, so the state routines and overviews work on the completed task.
  compute_area_nesting();
  program_state.selected_item = 0;
  std::int32_t all = 0;
  update_input_widget_states(all);
  for (std::int32_t mode = 1; mode <= 20; ++mode) refresh_table_cell_states(mode);
  std::int32_t layers = -1;
  fill_overview_tables(layers);
  std::int32_t profiles = -2;
  fill_overview_tables(profiles);
}

}  // namespace

void show_project_title() { set_text(texts_page_widgets.project_title_entry, project_texts.project_title.view()); }

void show_isoline_area_lists(std::int32_t setting) {
  const int32_t table = evaluation_page_widgets.isoline_table;
  // The kind doubles as the column number: list 1 goes into column 1, list 2 into column 2.
  for (int32_t kind = 1; kind <= 2; ++kind)
    GMSETCELLSETTING(table, kind, setting, isoline_list_text(kind, setting).view());
}

void show_isoline_line_count(std::int32_t setting) {
  set_cell(evaluation_page_widgets.isoline_table, 5, setting, task_model.isoline_line_count[setting]);
}

void fill_input_widgets(std::int32_t&) {
  // Must come first and have a name: it acts until the function returns and so covers
  // refresh_after_fill too. An unnamed temporary would restore the state at once.
  const FillScope scope;
  fill_texts_page();
  fill_method_page();
  fill_layer_pages();
  fill_profile_pages();
  fill_mesh_page();
  fill_rect_areas();
  fill_circ_areas();
  fill_step_table();
  fill_step_loads();
  fill_points();
  fill_isolines();
  const TaskModel& t = task_model;
  fill_sections(evaluation_page_widgets.section_x_table, cell_choice_widgets.section_x_kind_combos,
                t.section_x_count, t.section_x_coord, t.section_x_load_step, t.section_x_value_kind);
  fill_sections(evaluation_page_widgets.section_y_table, cell_choice_widgets.section_y_kind_combos,
                t.section_y_count, t.section_y_coord, t.section_y_load_step, t.section_y_value_kind);
  fill_output_page();
  fill_rtf_call_dialog();
  // Only the combo is reset; the export target in the task changes when read_export_settings takes
  // the choice over.
  GMSETLISTENTRY(export_dialog_widgets.target_combo, list_choose, 0);
  refresh_after_fill();
}

// Takes over all pages with recording in force, so no FillScope belongs here. The dialogs and the
// derived data come last because they build on the tables read before them.
void read_input_widgets() {
  read_general_page();
  read_soil_layers();
  std::int32_t with_levels = 1;
  read_profiles(with_levels);
  // Rows that no reading takes keep nothing an undone layer insertion or
  // deletion moved into them.
  if (take_restored_layer_count()) {
    take_rows_after_curve_ends();
    clear_unshown_layer_levels();
  }
  read_mesh_table();
  read_rect_area_table();
  read_circ_area_table();
  std::int32_t all = 0;
  read_load_steps(all);
  read_point_tables(all);
  read_output_options();
  // Has to follow the rectangle table: a moved corner there may have put a new edge share into an
  // open dialog without recording it, and this read takes it over as the area's own change.
  read_open_improvement_dialogs();
  // Uses the areas just read, so it must not move ahead of the two area tables.
  compute_area_nesting();
  // The overviews repeat layer and profile data, so they are refilled from what was just read;
  // otherwise they would go on showing the former values.
  std::int32_t layers = -1;
  fill_overview_tables(layers);
  std::int32_t profiles = -2;
  fill_overview_tables(profiles);
}

void read_export_settings() {
  const ExportDialogWidgets& w = export_dialog_widgets;
  TaskModel& t = task_model;
  // Takes the place of record_changes in the calls below: export settings are read into the task
  // without becoming undo steps.
  constexpr std::int32_t read_only = 0;
  read_list_choice_tracked(w.target_combo, 0, 0, t.export_target, read_only);
  read_int_value_field_tracked(w.rect_area_entry, t.export_rect_area, read_only);
  read_int_value_field_tracked(w.circ_area_entry, t.export_circ_area, read_only);
  read_int_value_field_tracked(w.from_corner_entry, t.export_from_corner, read_only);
  read_int_value_field_tracked(w.to_corner_entry, t.export_to_corner, read_only);
  read_value_field_tracked(w.direction_entry, t.export_direction, read_only);
}

void collect_input_texts() {
  const TextsPageWidgets& w = texts_page_widgets;
  read_text_entry_tracked(w.project_title_entry, project_texts.project_title, 0);
  for (std::int32_t r = 1; r <= max_description_lines; ++r) {
    std::int32_t unused = 0;
    // The integer query is used for the text it returns along with the number; the number itself
    // is dropped. The text goes straight into project_texts, with no comparison against the former
    // line.
    GMENQCELLSETTING_INTEGER(w.description_array, 1, r, project_texts.description_lines[r], unused);
  }
  read_input_widgets();
}

void collect_input_texts_unmarked() {
  // Reading the pages can set the modified flag, so it is saved before and put back after. Only
  // the flag is restored: values taken over and undo entries recorded on the way remain.
  const std::int32_t modified = program_state.input_modified;
  collect_input_texts();
  program_state.input_modified = modified;
}
