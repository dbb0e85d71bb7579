// The whole task written into every input widget.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/undo_buffer.h"
#include "forms/cell_choice_widgets.h"
#include "forms/export_dialog_widgets.h"
#include "forms/layer_page_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "forms/profile_page_widgets.h"
#include "forms/rtf_call_dialog_widgets.h"
#include "input/transfer/area_lists.h"
#include "input/transfer/input_transfer.h"
#include "input/transfer/level_labels.h"
#include "kit/codepage.h"
#include "kit/gui/model.h"
#include "kit/system/registry.h"
#include "numerics/ground_model.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "tests/input/transfer/task_generator.h"
#include "tests/input/transfer/transfer_fixture.h"

namespace {

using std::int32_t;
namespace gui = kit::gui;
using task_generator::Options;

void fill() {
  // All fills in these tests run with this one mode.
  int32_t mode = 1;
  fill_input_widgets(mode);
}

template <std::size_t N>
std::string utf8(const FixedText<N>& text) {
  // The task keeps padded text in code page 1252 while the widgets hold UTF-8, so expected texts
  // pass through here. Trimming takes the padding off the end; a leading blank stays.
  return kit::cp1252_to_utf8(text.trimmed());
}

const gui::Widget& widget(int32_t handle) {
  const gui::Widget* w = gui::find_widget(handle);
  // An unknown handle ends the test with its number in the message instead of dereferencing a null
  // pointer.
  if (!w) throw std::runtime_error("no widget " + std::to_string(handle));
  return *w;
}

bool cell_empty(int32_t table, int32_t column, int32_t row) {
  const gui::Table& t = widget(table).table;
  const gui::Cell& c = t.cells[t.cell_index(column, row)];
  // A cell holding the number 0 is not empty: both the numeric mark and the text have to be
  // absent.
  return !c.numeric && c.text.empty();
}

// The flag tells a cleared entry from one that holds 0, which its value alone could not.
bool entry_empty(int32_t entry) { return widget(entry).value_empty; }

// A number cell holds the stored value exactly, whatever it shows.
void expect_cell(int32_t table, int32_t column, int32_t row, float value) {
  // Exact comparison is right here because widening a float to double loses nothing.
  EXPECT_EQ(gui::cell_value(table, column, row), static_cast<double>(value))
      << "table " << table << " cell (" << column << ", " << row << ")";
}

void expect_empty_row(int32_t table, int32_t first_column, int32_t last_column, int32_t row) {
  // Both column bounds are included, so passing the same column twice checks a single cell.
  for (int32_t c = first_column; c <= last_column; ++c)
    EXPECT_TRUE(cell_empty(table, c, row)) << "table " << table << " cell (" << c << ", " << row << ")";
}

// A combo in a table cell: its code chosen, the entry's text in the cell,
// the combo held by the cell.
void expect_choice(int32_t combo, int32_t table, int32_t column, int32_t row, int32_t code) {
  // The code doubles as the index into the combo's entries, so it has to lie within that list.
  // Codes outside it are tested separately in the edge cases.
  EXPECT_EQ(widget(combo).chosen, code) << "combo " << combo;
  EXPECT_EQ(gui::cell_text(table, column, row), widget(combo).entries[static_cast<std::size_t>(code)]);
  EXPECT_EQ(gui::cell_attribs(table, column, row).cell_widget, combo);
}

std::string title(int32_t page) { return widget(page).text; }

void expect_texts_and_method() {
  const TextsPageWidgets& w = texts_page_widgets;
  EXPECT_EQ(widget(w.project_title_entry).text, utf8(project_texts.project_title));
  // The loop runs over all lines the task can hold, so unused lines are also compared, as blank
  // texts.
  for (int32_t r = 1; r <= max_description_lines; ++r)
    EXPECT_EQ(gui::cell_text(w.description_array, 1, r), utf8(project_texts.description_lines[r]));
  const MethodPageWidgets& m = method_page_widgets;
  const TaskModel& t = task_model;
  EXPECT_EQ(widget(m.code_combo).chosen, t.design_code);
  EXPECT_EQ(widget(m.method_combo).chosen, t.method);
  EXPECT_EQ(widget(m.improvement_combo).chosen, t.soil_improvement);
  EXPECT_EQ(widget(m.improvement_text_entry).text, utf8(t.improvement_text));
  EXPECT_EQ(gui::held_value(m.stress_ratio_entry), t.limit_stress_ratio);
  EXPECT_EQ(gui::held_value(m.strip_width_entry), t.strip_width);
  EXPECT_EQ(widget(m.z_mode_combo).chosen, t.z_mode);
  EXPECT_EQ(gui::held_value(m.ground_elevation_entry), t.ground_elevation);
}

void expect_curve(int32_t table, int32_t points, const Table<float, curve_slots>& sigma,
                  const Table<float, curve_slots>& strain) {
  // Rows past the last point have to be empty, so a longer curve left by an earlier task is
  // caught. A count of 0 demands an empty table.
  for (int32_t j = 1; j <= max_curve_points; ++j) {
    if (j > points) {
      expect_empty_row(table, 1, 2, j);
      continue;
    }
    expect_cell(table, 1, j, sigma[j]);
    expect_cell(table, 2, j, strain[j]);
  }
}

void expect_layer_pages() {
  const LayerPageWidgets& w = layer_page_widgets;
  const TaskModel& t = task_model;
  for (int32_t i = 1; i <= max_layers; ++i) {
    SCOPED_TRACE("layer " + std::to_string(i));
    const bool used = i <= t.layer_count;
    // A layer not in use may still have points stored in the model; passing 0 demands that its
    // page shows none of them.
    expect_curve(w.load_curve_table[i], used ? t.layer_load_curve_points[i] : 0, t.layer_load_sigma[i],
                 t.layer_load_strain[i]);
    expect_curve(w.unload_curve_table[i], used ? t.layer_unload_curve_points[i] : 0, t.layer_unload_sigma[i],
                 t.layer_unload_strain[i]);
    // The order has to match the values listed further down, because entry and value are paired by
    // index.
    const int32_t entries[] = {w.unit_weight_entry[i], w.buoyant_weight_entry[i], w.modulus_load_entry[i],
                               w.modulus_unload_entry[i], w.poisson_entry[i]};
    if (!used) {
      EXPECT_EQ(widget(w.layer_name_entry[i]).text, "");
      // The first page after the last layer is titled "__" and those after it are blank. With 2
      // layers, page 3 shows "__" and page 4 nothing; with all layers in use no page shows "__".
      EXPECT_EQ(title(w.layer_page_panel[i]), i == t.layer_count + 1 ? "__" : "");
      for (const int32_t e : entries) {
        // The Poisson ratio a new task kept from the task before shows.
        if (e == w.poisson_entry[i] && t.layer_poisson[i] != 0.0f) {
          EXPECT_EQ(gui::held_value(e), t.layer_poisson[i]);
        } else {
          EXPECT_TRUE(entry_empty(e));
        }
      }
      // The combo of an unused page goes back to a default that depends on the method: 3 under
      // method 2, otherwise 1.
      EXPECT_EQ(widget(w.stiffness_kind_combo[i]).chosen, t.method == 2 ? 3 : 1);
      continue;
    }
    EXPECT_EQ(widget(w.layer_name_entry[i]).text, utf8(t.layer_name[i]));
    EXPECT_EQ(title(w.layer_page_panel[i]), utf8(t.layer_name[i]));
    const float values[] = {t.layer_unit_weight[i], t.layer_buoyant_weight[i], t.layer_modulus_load[i],
                            t.layer_modulus_unload[i], t.layer_poisson[i]};
    for (int32_t v = 0; v < 5; ++v) EXPECT_EQ(gui::held_value(entries[v]), values[v]);
    EXPECT_EQ(widget(w.stiffness_kind_combo[i]).chosen, t.layer_stiffness_kind[i]);
  }
}

void expect_profile_pages() {
  const ProfilePageWidgets& w = profile_page_widgets;
  const TaskModel& t = task_model;
  const std::string labels = kit::cp1252_to_utf8(level_row_labels().trimmed());
  for (int32_t p = 1; p <= max_profiles; ++p) {
    SCOPED_TRACE("profile " + std::to_string(p));
    const int32_t table = w.level_table[p];
    // Joins the table's row titles from slot 1 on with bars, the form in which level_row_labels
    // delivers them, so one comparison covers all rows. Slot 0 is left out.
    std::string row_titles;
    for (std::size_t r = 1; r < widget(table).table.row_titles.size(); ++r)
      row_titles += (r > 1 ? "|" : "") + widget(table).table.row_titles[r];
    EXPECT_EQ(row_titles, labels);
    if (p > t.profile_count) {
      expect_empty_row(table, 1, 1, 1);
      EXPECT_TRUE(entry_empty(w.profile_x_entry[p]));
      EXPECT_EQ(widget(w.profile_name_entry[p]).text, "");
      // The same rule as for the layers: "__" on the first free page, nothing on later ones.
      EXPECT_EQ(title(w.profile_page_panel[p]), p == t.profile_count + 1 ? "__" : "");
      continue;
    }
    // Levels are stored in one form and shown in the task's own convention, so each expected level
    // goes through the conversion. Index 0 is the ground and index k the bottom of layer k.
    expect_cell(table, 1, 1, convert_z_to_display(t.profile_level[p][0]));
    expect_cell(table, 1, 2, convert_z_to_display(t.profile_gw_before[p]));
    expect_cell(table, 1, 3, convert_z_to_display(t.profile_gw_after[p]));
    // Three rows come before the layers, so layer k sits in row 3 + k: layer 2 in row 5. Rows of
    // layers not in use have to be empty.
    for (int32_t k = 1; k <= max_layers; ++k) {
      if (k <= t.layer_count)
        expect_cell(table, 1, 3 + k, convert_z_to_display(t.profile_level[p][k]));
      else
        expect_empty_row(table, 1, 1, 3 + k);
    }
    EXPECT_EQ(widget(w.profile_name_entry[p]).text, utf8(t.profile_name[p]));
    const std::string name = utf8(t.profile_name[p]);
    // A blank name gives the page its number in two places, such as " 3". This rule holds for
    // names without a leading blank; one with a leading blank has its own edge case.
    EXPECT_EQ(title(w.profile_page_panel[p]), name.empty() ? format_integer(p, 2) : name);
    EXPECT_EQ(gui::held_value(w.profile_x_entry[p]), t.profile_x[p]);
    EXPECT_EQ(gui::held_value(w.profile_y_entry[p]), t.profile_y[p]);
  }
}

// Row `row` of a list table shows these values, or is empty beyond the count.
void expect_row(int32_t table, int32_t row, int32_t count, std::initializer_list<float> values) {
  // Columns are numbered from 1 in the order of the values. Beyond the count the values are
  // ignored and only as many cells as there are values are checked for emptiness.
  int32_t c = 0;
  for (const float v : values) {
    ++c;
    if (row <= count)
      expect_cell(table, c, row, v);
    else
      expect_empty_row(table, c, c, row);
  }
}

// A braced list of floats does not accept an int variable without a cast, since that would be a
// narrowing conversion.
float real(int32_t v) { return static_cast<float>(v); }

void expect_mesh_and_areas() {
  const TaskModel& t = task_model;
  // Here and below the loops run to the capacity rather than the count, so rows left over from a
  // larger task would fail.
  for (int32_t i = 1; i <= max_triangles; ++i)
    expect_row(mesh_page_widgets.triangle_table, i, t.triangle_count,
               {real(t.triangle_profile_1[i]), real(t.triangle_profile_2[i]), real(t.triangle_profile_3[i])});
  for (int32_t a = 1; a <= max_rect_input; ++a)
    expect_row(load_areas_page_widgets.rect_area_table, a, t.rect_area_count,
               {t.rect_corner_x[1][a], t.rect_corner_y[1][a], t.rect_corner_x[2][a], t.rect_corner_y[2][a],
                t.rect_corner_x[4][a], t.rect_corner_y[4][a], convert_z_to_display(t.rect_level[a]),
                real(t.rect_divisions_12[a]), real(t.rect_divisions_14[a])});
  for (int32_t a = 1; a <= max_circles; ++a)
    expect_row(load_areas_page_widgets.circ_area_table, a, t.circ_area_count,
               {t.circ_center_x[a], t.circ_center_y[a], t.circ_radius[a], convert_z_to_display(t.circ_level[a]),
                real(t.circ_divisions_radial[a]), real(t.circ_divisions_around[a])});
}

// Indexed by the step kind, 1 to 6; slot 0 only fills the place before the first kind.
const char* const step_titles[] = {"", "Bel. s=0", "Bel. s<>0", "Ent. s=0", "Ent. s<>0", "GW s=0", "GW s<>0"};

// A toggle that is not shown has to be off whatever its flag says. For a shown one, flag 1 means
// on with the text "ja", any other flag means off with "nein", and the cell has to hold the
// toggle.
void expect_unload_toggle(int32_t toggle, int32_t table, int32_t row, bool shown, int32_t flag) {
  const gui::Widget& w = widget(toggle);
  EXPECT_EQ(w.toggle_state, shown && flag == 1 ? 1 : 0) << "toggle of row " << row;
  if (!shown) return;
  EXPECT_EQ(w.text, flag == 1 ? "ja" : "nein");
  EXPECT_EQ(gui::cell_attribs(table, 1, row).cell_widget, toggle);
}

void expect_load_steps() {
  const TaskModel& t = task_model;
  const LoadStepPageWidgets& w = load_step_page_widgets;
  const CellChoiceWidgets& c = cell_choice_widgets;
  const int32_t step_table = load_steps_page_widgets.load_step_table;
  // The task indexes loads by area and then step, while the toggles are indexed by step and then
  // area. The widget tables exist once per step with one row per area.
  for (int32_t s = 1; s <= max_load_steps; ++s) {
    SCOPED_TRACE("step " + std::to_string(s));
    const bool used = s <= t.load_step_count;
    const int32_t kind = t.load_step_kind[s];
    if (used) {
      expect_choice(c.step_kind_combos[s], step_table, 1, s, kind);
      EXPECT_EQ(title(w.step_page_panel[s]), step_titles[kind]);
    } else {
      expect_empty_row(step_table, 1, 1, s);
      // Unlike the layer and profile pages, an unused step page is titled with its number.
      EXPECT_EQ(title(w.step_page_panel[s]), format_integer(s, 2));
    }
    // Every step in use holds its loads, whatever its kind shows.
    const bool loads = used;
    // Only kinds 3 and 4 show the unloading toggles; for other kinds they have to be off.
    const bool unloads = used && (kind == 3 || kind == 4);
    for (int32_t a = 1; a <= max_rect_input; ++a) {
      // For a step not in use the count becomes 0, which turns all the row checks below into
      // checks for emptiness.
      const int32_t count = loads ? t.rect_area_count : 0;
      const bool h = t.rect_load_h[a][s] != 0.0f;
      const bool tri = t.rect_tri_load_v[a][s] != 0.0f;
      expect_row(w.rect_load_table[s], a, count, {t.rect_load_v[a][s], t.rect_load_h[a][s]});
      expect_row(w.rect_tri_load_table[s], a, count, {t.rect_tri_load_v[a][s]});
      // Corner numbers belong to a horizontal load, so columns 3 and 4 are filled only when that
      // load is not zero. For the triangular load the same goes for columns 2 and 3.
      if (h && a <= count) {
        expect_cell(w.rect_load_table[s], 3, a, real(t.rect_load_from_corner[a][s]));
        expect_cell(w.rect_load_table[s], 4, a, real(t.rect_load_to_corner[a][s]));
      } else {
        expect_empty_row(w.rect_load_table[s], 3, 4, a);
      }
      if (tri && a <= count) {
        expect_cell(w.rect_tri_load_table[s], 2, a, real(t.rect_tri_from_corner[a][s]));
        expect_cell(w.rect_tri_load_table[s], 3, a, real(t.rect_tri_to_corner[a][s]));
      } else {
        expect_empty_row(w.rect_tri_load_table[s], 2, 3, a);
      }
      // The cell itself stays without text or number even when unloading is shown, because the
      // toggle placed in it carries the answer.
      expect_empty_row(w.rect_unload_table[s], 1, 1, a);
      expect_unload_toggle(c.rect_unload_toggles[s][a], w.rect_unload_table[s], a, unloads && a <= t.rect_area_count,
                           t.rect_unload_flag[a][s]);
    }
    // Circles follow the rules of the rectangles but have no corner columns.
    for (int32_t a = 1; a <= max_circles; ++a) {
      expect_row(w.circ_load_table[s], a, loads ? t.circ_area_count : 0, {t.circ_load_v[a][s]});
      expect_empty_row(w.circ_unload_table[s], 1, 1, a);
      expect_unload_toggle(c.circ_unload_toggles[s][a], w.circ_unload_table[s], a, unloads && a <= t.circ_area_count,
                           t.circ_unload_flag[a][s]);
    }
  }
}

std::string formatted_list(int32_t kind, int32_t setting) {
  const TaskModel& t = task_model;
  // Kind 1 takes the rectangles and any other kind the circles. The area numbers are stored by
  // position first and isoline setting second.
  int32_t n = kind == 1 ? t.isoline_rect_count[setting] : t.isoline_circ_count[setting];
  AreaNumberList numbers{};
  for (int32_t k = 1; k <= n; ++k)
    numbers[k] = kind == 1 ? t.isoline_rect_areas[k][setting] : t.isoline_circ_areas[k][setting];
  FixedText<255> text;
  int32_t length = 255;
  // The expected text comes from the formatter itself, so the check is that the cell shows the
  // formatter's text for these areas, not that the format is right. The length has to agree with
  // the size of the text above.
  format_area_list(kind, n, numbers, text.data(), length);
  return utf8(text);
}

void expect_evaluation() {
  const TaskModel& t = task_model;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  const CellChoiceWidgets& c = cell_choice_widgets;
  for (int32_t p = 1; p <= max_points; ++p) {
    expect_row(e.point_table, p, t.point_count, {t.point_x[p], t.point_y[p]});
    // Combos are widgets of their own, so an emptied cell does not prove that they were reset.
    // Their choice has to be 0 as well.
    if (p > t.point_count) {
      expect_empty_row(e.point_table, 3, 5, p);
      EXPECT_EQ(widget(c.point_result_combos[p]).chosen, 0);
      EXPECT_EQ(widget(c.point_graphic_combos[p]).chosen, 0);
      continue;
    }
    expect_choice(c.point_result_combos[p], e.point_table, 3, p, t.point_result_kind[p]);
    expect_choice(c.point_graphic_combos[p], e.point_table, 4, p, t.point_graphic_kind[p]);
    expect_cell(e.point_table, 5, p, real(t.point_load_step[p]));
  }
  EXPECT_EQ(widget(e.stiffness_combo).chosen, t.load_area_stiffness);
  for (int32_t i = 1; i <= max_isolines; ++i) {
    if (i > t.isoline_count) {
      expect_empty_row(e.isoline_table, 1, 5, i);
      EXPECT_EQ(widget(c.isoline_kind_combos[i]).chosen, 0);
      continue;
    }
    // Column 1 lists the rectangles and column 2 the circles of this isoline.
    EXPECT_EQ(gui::cell_text(e.isoline_table, 1, i), formatted_list(1, i));
    EXPECT_EQ(gui::cell_text(e.isoline_table, 2, i), formatted_list(2, i));
    expect_cell(e.isoline_table, 3, i, real(t.isoline_load_step[i]));
    expect_choice(c.isoline_kind_combos[i], e.isoline_table, 4, i, t.isoline_settlement_kind[i]);
    expect_cell(e.isoline_table, 5, i, real(t.isoline_line_count[i]));
  }
  // Gathers what differs between the two section directions so that one loop checks both. The
  // references point into the global task and widget records, so nothing is copied.
  struct Sections {
    int32_t table;
    const Table<int32_t, section_slots>& combos;
    int32_t count;
    const Table<float, section_slots>& coord;
    const Table<int32_t, section_slots>& step;
    const Table<int32_t, section_slots>& kind;
  };
  for (const Sections& s : {Sections{e.section_x_table, c.section_x_kind_combos, t.section_x_count, t.section_x_coord,
                                     t.section_x_load_step, t.section_x_value_kind},
                            Sections{e.section_y_table, c.section_y_kind_combos, t.section_y_count, t.section_y_coord,
                                     t.section_y_load_step, t.section_y_value_kind}}) {
    for (int32_t i = 1; i <= max_sections; ++i) {
      // Coordinate and load step fill columns 1 and 2; the combo for the kind of value sits in
      // column 3.
      expect_row(s.table, i, s.count, {s.coord[i], real(s.step[i])});
      if (i <= s.count)
        expect_choice(s.combos[i], s.table, 3, i, s.kind[i]);
      else
        EXPECT_EQ(widget(s.combos[i]).chosen, 0);
    }
  }
}

// The report toggles by their labels; a picture's large-format toggle and
// scale by its place in the record.
struct OutputSlot {
  int32_t flag;
  const char* label;
  // Number of the picture, used as index into its large-format toggle and scale; 0 for an output
  // that is no picture.
  int32_t picture;
};
// The picture numbers do not follow the order of the rows: the point curves are 6 although they
// stand before the isolines, 4, and the sections, 5.
const OutputSlot output_slots[] = {
    {out_profiles, "Profile", 0}, {out_mesh, "Dreiecksnetz", 0}, {out_soil_parameters, "Schichtkennwerte", 0},
    {out_load_areas, "Lastflächen", 0}, {out_improvement, "Bodenverbesserungen", 0},
    {out_load_steps, "Lastschritte", 0}, {out_evaluation, "Angaben für Auswertungen", 0},
    {out_method, "Rechenverfahren", 0}, {pic_profiles_mesh, "Profile und Dreiecke", 1},
    {pic_profiles_load_areas, "Profile und Lastflächen", 2}, {pic_profiles_evaluation, "Profile und Auswertungen", 3},
    {out_moduli, "Es-Moduli, Bodenverbesserung", 0}, {out_grid_settlements, "Setzungen Rasterpunkte", 0},
    {out_calc_point_settlements, "Setzungen zus. Ber.Punkte", 0},
    {out_mean_settlements, "Mittlere Setzungen, Kantungen", 0},
    {out_characteristic_settlements, "Setzungen kennz. Punkte", 0},
    {pic_calc_point_curves, "Verlauf zus. Ber.punkte", 6}, {pic_isolines, "Isolinien für Lastflächen", 4},
    {pic_vertical_sections, "Vertikalschnitte", 5}, {colour_pictures, "Farbige Graphiken", 0},
};

// Searches only the direct children of the output panel and returns the first toggle with this
// label, or 0 when there is none.
int32_t toggle_labelled(const std::string& label) {
  for (const int32_t h : widget(output_page_widgets.output_panel).children)
    if (widget(h).kind == WidgetKind::toggle && widget(h).text == label) return h;
  return 0;
}

void expect_output_page() {
  const OutputPageWidgets& o = output_page_widgets;
  const TaskModel& t = task_model;
  // Both arrays are in picture number order, with a filler at 0. Changing the order here means
  // changing the numbers in output_slots too.
  const int32_t large[] = {0, o.mesh_graphic_large_toggle, o.areas_graphic_large_toggle,
                           o.evaluation_graphic_large_toggle, o.isolines_graphic_large_toggle,
                           o.sections_graphic_large_toggle, o.point_curves_graphic_large_toggle};
  const int32_t scale[] = {0, o.mesh_graphic_scale_entry, o.areas_graphic_scale_entry,
                           o.evaluation_graphic_scale_entry, o.isolines_graphic_scale_entry,
                           o.sections_graphic_scale_entry, o.point_curves_graphic_scale_entry};
  for (const OutputSlot& s : output_slots) {
    SCOPED_TRACE(s.label);
    const int32_t toggle = toggle_labelled(s.label);
    // A missing toggle ends this function, since looking up handle 0 would make no sense. The rows
    // after it and the two summary toggles then go unchecked, but the overview is still compared.
    ASSERT_NE(toggle, 0);
    // Only the flag value 1 counts as on; any other value has to show as off.
    EXPECT_EQ(widget(toggle).toggle_state, t.output_flags[s.flag] == 1 ? 1 : 0);
    if (s.picture == 0) continue;
    EXPECT_EQ(widget(large[s.picture]).toggle_state, t.graphic_large[s.picture] == 1 ? 1 : 0);
    EXPECT_EQ(gui::held_value(scale[s.picture]), real(t.graphic_scale[s.picture]));
  }
  // These two are checked through their own handles and so do not appear among the labelled slots.
  EXPECT_EQ(widget(o.input_summary_toggle).toggle_state, t.output_flags[out_input_summary] == 1 ? 1 : 0);
  EXPECT_EQ(widget(o.results_summary_toggle).toggle_state, t.output_flags[out_results_summary] == 1 ? 1 : 0);
}

void expect_overview() {
  const ListsPageWidgets& l = lists_page_widgets;
  const TaskModel& t = task_model;
  for (int32_t k = 1; k <= max_layers; ++k) {
    EXPECT_EQ(gui::cell_text(l.layer_names_table, 1, k), k <= t.layer_count ? utf8(t.layer_name[k]) : "");
    const int32_t kind = t.layer_stiffness_kind[k];
    // Slot 0 is a filler so that the index equals the column.
    const float values[] = {0.0f, t.layer_unit_weight[k], t.layer_buoyant_weight[k], t.layer_modulus_load[k],
                            t.layer_modulus_unload[k], t.layer_poisson[k]};
    for (int32_t c = 1; c <= 5; ++c) {
      // The moduli of a layer given by moduli, the Poisson ratio of an elastic one.
      const bool shown = k <= t.layer_count && (c <= 2 || (c <= 4 && kind != 2) || kind == 3);
      if (shown)
        expect_cell(l.layer_values_table, c, k, values[c]);
      else
        expect_empty_row(l.layer_values_table, c, c, k);
    }
  }
  const int32_t table = l.profile_levels_table;
  for (int32_t p = 1; p <= max_profiles; ++p) {
    for (int32_t r = 1; r <= 5 + max_layers; ++r) {
      // Five rows come before the layers, so with 2 layers the last filled row is 7. Columns
      // beyond the profiles have to be empty throughout.
      if (p > t.profile_count || r > 5 + t.layer_count) {
        expect_empty_row(table, p, p, r);
        continue;
      }
      // From row 6 on, row r shows the bottom of layer r - 5; x and y in the first two rows are
      // plain coordinates and are not converted.
      const float v = r == 1   ? t.profile_x[p]
                      : r == 2 ? t.profile_y[p]
                      : r == 3 ? convert_z_to_display(t.profile_level[p][0])
                      : r == 4 ? convert_z_to_display(t.profile_gw_before[p])
                      : r == 5 ? convert_z_to_display(t.profile_gw_after[p])
                               : convert_z_to_display(t.profile_level[p][r - 5]);
      expect_cell(table, p, r, v);
    }
  }
}

// Everything the fill writes shows the task as it now holds.
void expect_widgets_show_task() {
  expect_texts_and_method();
  expect_layer_pages();
  expect_profile_pages();
  expect_mesh_and_areas();
  expect_load_steps();
  expect_evaluation();
  expect_output_page();
  expect_overview();
  // Whatever the task, after a fill no export target is chosen and no item is selected.
  EXPECT_EQ(widget(export_dialog_widgets.target_combo).chosen, 0);
  EXPECT_EQ(program_state.selected_item, 0);
}

// What every widget holds and shows, one line a widget.
std::vector<std::string> snapshot() {
  std::vector<std::string> lines;
  // Each line starts with the handle, and cells name the widget they hold. Two snapshots from
  // different programs therefore agree only if both gave out the same handles.
  for (const int32_t h : gui::widget_handles()) {
    const gui::Widget& w = widget(h);
    std::ostringstream s;
    // Nine significant digits are enough to tell any two different floats apart.
    s.precision(9);
    s << h << ' ' << static_cast<int>(w.kind) << " '" << w.text << "' " << w.value << ' ' << w.value_empty << ' '
      << w.chosen << ' ' << w.toggle_state << ' ' << w.status << ' ' << w.chosen_page;
    for (const std::string& r : w.table.row_titles) s << '|' << r;
    for (const gui::Cell& c : w.table.cells)
      s << " [" << c.text << ' ' << c.numeric << ' ' << c.value << ' ' << c.attribs.cell_widget << ']';
    lines.push_back(s.str());
  }
  return lines;
}

void expect_same_widgets(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // The sizes have to agree before the loop, which indexes both lists with the same counter.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      // Only the first difference is reported, cut to 400 characters, because the line of a large
      // table can be very long.
      ADD_FAILURE() << "first differing widget:\n" << a[i].substr(0, 400) << "\n" << b[i].substr(0, 400);
      return;
    }
}

struct FullTask {
  const char* name;
  Options options;
};

TEST(FillInputWidgets, EveryItemOfATaskAtEveryCapacityIsShown) {
  // The tasks vary the level convention, the improvement, the method and the size. An option not
  // named keeps its default.
  const FullTask tasks[] = {
      {"depths, no improvement", {.z_mode = 1, .improvement = false}},
      {"elevations, improvement", {.z_mode = 2, .improvement = true}},
      {"settlement equations", {.z_mode = 2, .improvement = false, .method = 2}},
      {"small task", {.z_mode = 1, .improvement = true, .full = false}},
  };
  for (const FullTask& task : tasks) {
    SCOPED_TRACE(task.name);
    // A new program for each task, so nothing shown by one round can satisfy the checks of the
    // next.
    transfer_fixture::Program program;
    task_generator::put_generated_task(task.options);
    // Copied after the task is generated and before the fill, so that any change the fill makes to
    // the model can be seen.
    const auto before = std::make_unique<TaskModel>(task_model);
    fill();
    expect_widgets_show_task();
    // The generated task needs no normalising but the kinds of method 2.
    for (int32_t k = 1; k <= max_layers; ++k)
      EXPECT_EQ(task_model.layer_stiffness_kind[k], task.options.method == 2 ? 3 : before->layer_stiffness_kind[k]);
    // Under method 2 the fill sets the kinds to 3, which the loop above has already checked. They
    // are put back so that the byte comparison covers the rest of the task, unused slots included.
    task_model.layer_stiffness_kind = before->layer_stiffness_kind;
    EXPECT_EQ(std::memcmp(&task_model, before.get(), sizeof(TaskModel)), 0) << "the fill changed the task";
  }
}

TEST(FillInputWidgets, AFillAfterAnotherTaskLeavesNothingOfIt) {
  const Options small{.z_mode = 2, .improvement = true, .full = false};
  std::vector<std::string> alone;
  {
    // The inner block ends this program before the next one starts; only the text lines in the
    // snapshot outlive it.
    transfer_fixture::Program program;
    task_generator::put_generated_task(small);
    fill();
    alone = snapshot();
    // A second fill changes nothing.
    const auto data = std::make_unique<TaskModel>(task_model);
    // The fill reads the task it may itself have normalised, so a repeat has to leave both the
    // widgets and the data as they were.
    fill();
    expect_same_widgets(alone, snapshot());
    EXPECT_EQ(std::memcmp(data.get(), &task_model, sizeof(TaskModel)), 0);
  }
  transfer_fixture::Program program;
  // A different task is shown first, with the other level convention. When the small task is
  // filled over it, any row, title, choice or toggle left behind differs from the snapshot taken
  // alone.
  task_generator::put_generated_task({.z_mode = 1, .improvement = true});
  fill();
  task_generator::put_generated_task(small);
  fill();
  expect_same_widgets(alone, snapshot());
}

TEST(FillInputWidgets, RecordsNothingAndKeepsTheModifiedFlag) {
  // The flag has to come back with the very value it had, so a fill that merely set it to 0 or 1
  // would fail one of the rounds.
  for (const int32_t modified : {0, 1, -1}) {
    SCOPED_TRACE(modified);
    transfer_fixture::Program program;
    // The previous task is in the widgets; the new one has method 2, so
    // that the method part rewrites every stiffness combo.
    task_generator::put_generated_task({.full = false});
    fill();
    task_generator::put_generated_task({.z_mode = 2, .method = 2});
    // Set just before the second fill, so that the checks below concern that fill alone.
    undo_buffer.undo_count = 0;
    program_state.input_modified = modified;
    fill();
    EXPECT_EQ(undo_buffer.undo_count, 0);
    EXPECT_EQ(program_state.input_modified, modified);
    // Recording must not stay suppressed after the fill, or later input could not be undone.
    EXPECT_EQ(undo_buffer.undo_suppressed, 0);
    // Shows that the fill really did rewrite the kinds, in the data and in the combo; otherwise an
    // empty undo buffer would prove little.
    EXPECT_EQ(task_model.layer_stiffness_kind[1], 3);
    EXPECT_EQ(widget(layer_page_widgets.stiffness_kind_combo[1]).chosen, 3);
  }
}

struct EdgeCase {
  const char* name;
  std::function<void()> change;  // applied to a small generated task
  std::function<void()> expect;  // after the fill
};

TEST(FillInputWidgets, CasesTheTaskLeavesOpen) {
  // These references name global records, so the lambdas that capture them stay valid from round
  // to round. Handles are read only when a lambda runs, after that round's program has been set
  // up.
  const LayerPageWidgets& lp = layer_page_widgets;
  const ProfilePageWidgets& pp = profile_page_widgets;
  const LoadStepPageWidgets& sp = load_step_page_widgets;
  TaskModel& t = task_model;
  const EdgeCase cases[] = {
      {"a blank layer name becomes its number, a blank profile name only titles its page",
       [&] {
         t.layer_name[2].clear();
         t.profile_name[3].clear();
       },
       [&] {
         // The number, then the character of code 0 that marks it.
         EXPECT_EQ(t.layer_name[2].view().substr(0, 4), std::string(" 2\0 ", 4));
         // Trimming removes the closing blank and the character of code 0 as well, so only the
         // number remains for the page and the entry.
         EXPECT_EQ(t.layer_name[2].trimmed(), " 2");
         EXPECT_EQ(widget(lp.layer_name_entry[2]).text, " 2");
         EXPECT_EQ(title(lp.layer_page_panel[2]), " 2");
         // The profile differs from the layer here: its number appears on the page, but the name
         // in the task stays blank.
         EXPECT_TRUE(t.profile_name[3].empty());
         EXPECT_EQ(title(pp.profile_page_panel[3]), " 3");
         // Layer 2 is in row 3 + 2 = 5, and its row title uses the number the layer was just
         // given.
         EXPECT_EQ(widget(pp.level_table[1]).table.row_titles[5], " 2");
       }},
      {"no layers",
       [&] {
         t.layer_count = 0;
         // The names are cleared too, because the labels checked below are expected to be blank
         // for all layers.
         for (auto& name : t.layer_name) name.clear();
       },
       [&] {
         EXPECT_EQ(title(lp.layer_page_panel[1]), "__");
         EXPECT_EQ(title(lp.layer_page_panel[2]), "");
         for (int32_t i = 1; i <= max_layers; ++i) EXPECT_EQ(widget(lp.stiffness_kind_combo[i]).chosen, 1);
         // The expected labels are the three fixed titles and then a bar and a blank per layer.
         // The last blank is taken off again because the label text ends without it.
         std::string labels = "GOK|GW vor|GW nach";
         for (int32_t k = 1; k <= max_layers; ++k) labels += "| ";
         labels.pop_back();
         EXPECT_EQ(level_row_labels().str(), labels);
         EXPECT_TRUE(cell_empty(pp.level_table[1], 1, 4));
       }},
      {"an unloading flag left open becomes no",
       [&] {
         // Area 1 in step 2, so the toggle is found under [2][1]. Step 2 of the small task is an
         // unloading step, which is why the toggles are shown.
         t.rect_unload_flag[1][2] = 0;
         t.circ_unload_flag[1][2] = 1;
       },
       [&] {
         // The fill writes the answer back into the task: 0, left open, becomes 2, which shows as
         // "nein".
         EXPECT_EQ(t.rect_unload_flag[1][2], 2);
         const int32_t toggle = cell_choice_widgets.rect_unload_toggles[2][1];
         EXPECT_EQ(widget(toggle).toggle_state, 0);
         EXPECT_EQ(widget(toggle).text, "nein");
         EXPECT_EQ(gui::cell_attribs(sp.rect_unload_table[2], 1, 1).cell_widget, toggle);
         EXPECT_EQ(widget(cell_choice_widgets.circ_unload_toggles[2][1]).text, "ja");
       }},
      {"corners of a load that is not there stay hidden",
       [&] {
         // The corner numbers stay in the task while the loads are 0, so the empty cells show that
         // the load decides and not the corner number.
         t.rect_load_h[1][1] = 0.0f;
         t.rect_load_from_corner[1][1] = 2;
         t.rect_tri_load_v[1][1] = 0.0f;
         t.rect_tri_from_corner[1][1] = 3;
       },
       [&] {
         expect_empty_row(sp.rect_load_table[1], 3, 4, 1);
         expect_empty_row(sp.rect_tri_load_table[1], 2, 3, 1);
       }},
      {"a profile name that starts with a blank titles its page by number",
       [&] { t.profile_name[2].assign(" B 2"); },
       [&] {
         // The name keeps its leading blank in the task and in the entry; only the page title
         // falls back to the number.
         EXPECT_EQ(t.profile_name[2].trimmed(), " B 2");
         EXPECT_EQ(widget(pp.profile_name_entry[2]).text, " B 2");
         EXPECT_EQ(title(pp.profile_page_panel[2]), " 2");
       }},
      {"a step of a kind outside the list shows no kind and keeps its title",
       [&] { t.load_step_kind[2] = 0; },
       [&] {
         // Kind 0 has no text to show, yet the cell still holds the combo so that a kind can be
         // chosen.
         EXPECT_EQ(gui::cell_text(load_steps_page_widgets.load_step_table, 1, 2), "");
         EXPECT_EQ(title(sp.step_page_panel[2]), "Ent. s=0") << "the title of the task before";
         EXPECT_EQ(gui::cell_attribs(load_steps_page_widgets.load_step_table, 1, 2).cell_widget,
                   cell_choice_widgets.step_kind_combos[2]);
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    transfer_fixture::Program program;
    task_generator::put_generated_task({.full = false});
    // The first fill shows the unchanged task, so the second has something to overwrite. The case
    // of the unknown step kind relies on it, as the title it expects was written here.
    fill();
    c.change();
    fill();
    c.expect();
  }
}

TEST(FillInputWidgets, LevelsAreShownInTheTasksConvention) {
  struct Case {
    int32_t z_mode;
    float shown;
  };
  // The same stored depth of 2.5 is shown as it is in mode 1 and as 100 - 2.5 = 97.5 in mode 2.
  for (const Case c : {Case{1, 2.5f}, Case{2, 97.5f}}) {
    SCOPED_TRACE(c.z_mode);
    transfer_fixture::Program program;
    task_generator::put_generated_task({.full = false});
    // Set after the task is generated, which would otherwise overwrite these values, and before
    // the fill that converts them.
    task_model.z_mode = c.z_mode;
    task_model.ground_elevation = 100.0f;
    task_model.profile_level[1][0] = 2.5f;
    task_model.rect_level[1] = 2.5f;
    task_model.circ_level[1] = 2.5f;
    fill();
    expect_cell(profile_page_widgets.level_table[1], 1, 1, c.shown);
    expect_cell(lists_page_widgets.profile_levels_table, 1, 3, c.shown);
    expect_cell(load_areas_page_widgets.rect_area_table, 7, 1, c.shown);
    expect_cell(load_areas_page_widgets.circ_area_table, 4, 1, c.shown);
    // The reference elevation is no level and shows as 100 in both modes.
    EXPECT_EQ(gui::held_value(method_page_widgets.ground_elevation_entry), 100.0);
  }
}

TEST(FillInputWidgets, TheRtfCallSettingsComeFromTheRegistry) {
  struct Case {
    const char* choice;  // nullptr: no value stored
    int32_t toggle_before;
    int32_t toggle_after;
    int32_t entry_status;
  };
  // A stored "0" switches the default call on and greys the commands; "1" switches it off and
  // makes them active. Both rounds begin with the opposite state, so the fill has to change the
  // toggle.
  const Case cases[] = {
      {"0", 0, 1, status_greyed},
      {"1", 1, 0, status_active},
      // Without a stored choice the toggle stays and the commands apply.
      {nullptr, 1, 1, status_active},
      {nullptr, 0, 0, status_active},
  };
  for (const Case& c : cases) {
    // A null pointer cannot be printed as text, so the rounds without a stored choice are traced
    // as "none".
    SCOPED_TRACE(c.choice ? c.choice : "none");
    transfer_fixture::Program program;
    // Clears what an earlier round stored. Without this the last two rounds would still find a
    // choice in the registry.
    std::filesystem::remove(kit::registry_file());
    int32_t status = 0;
    if (c.choice) GCREATEREGISTRYVALUE(0, registry_key, "RtfCommand", 1, c.choice, status);
    GCREATEREGISTRYVALUE(0, registry_key, "RtfOpen", 1, "swriter %1", status);
    GCREATEREGISTRYVALUE(0, registry_key, "rtfPrnt", 1, "lp %1", status);
    const RtfCallDialogWidgets& w = rtf_call_dialog_widgets;
    GMSETTOGGLESWITCH(w.default_call_toggle, c.toggle_before);
    task_generator::put_generated_task({.full = false});
    fill();
    EXPECT_EQ(widget(w.default_call_toggle).toggle_state, c.toggle_after);
    EXPECT_EQ(widget(w.open_command_entry).text, "swriter %1");
    EXPECT_EQ(widget(w.print_command_entry).text, "lp %1");
    // The commands have to arrive in the program settings as well as in the entries.
    EXPECT_EQ(program_settings.rtf_open_command.trimmed(), "swriter %1");
    EXPECT_EQ(program_settings.rtf_print_command.trimmed(), "lp %1");
    // Labels and entries change status together, so all four are checked against the same value.
    for (const int32_t h : {w.open_command_label, w.open_command_entry, w.print_command_label, w.print_command_entry})
      EXPECT_EQ(widget(h).status, c.entry_status);
  }
}

}  // namespace
