/*
 * Puts combo boxes and toggle buttons into the cells of the notebook's tables and keeps their
 * handles in cell_choice_widgets. build_cell_choice_lists walks the tables row by row; two helpers
 * each create one widget as a child of its table, set its callbacks and then attach it to its
 * cell. The table handles come from the page structures, so those must be filled beforehand. Rows
 * and array indices both count from 1, and index 0 is not written here.
 */
#include "forms/cell_choice_lists.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "common/text_utils.h"
#include "forms/cell_choice_widgets.h"
#include "forms/load_step_page_widgets.h"
#include "common/grid_rows.h"
#include "kit/gui/gui_kit.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/page_widgets.h"
#include "task/task_data/limits.h"

namespace {

using std::int32_t;
using Entries = std::span<const std::string_view>;

// Leaving a combo box's callback undefined would not silence it, so none is a setting of its own
// that sets the callback to 0.
enum class Callbacks { reported, none };

// Entries are appended in array order, so an entry's place in its array decides its code in the
// task.
int32_t create_cell_combo(int32_t table, int32_t column, int32_t row, std::string_view tooltip,
                          Entries entries, Callbacks callbacks = Callbacks::reported) {
  const int32_t combo = GMCREATECOMBOBOX(table, 40, 110, 50, 200, cp1252(tooltip));
  for (std::string_view e : entries) GMSETLISTENTRY(combo, list_append, 0, cp1252(e));
  if (callbacks == Callbacks::reported)
    report_activate_and_select(combo);
  else
    GMDEFINECALLBACK(combo, 0);  // the kit would report its choice under its handle
  set_cell_widget(table, column, row, combo);
  return combo;
}

// The toggle goes into column 1, and its row is the number of the load area it unloads.
int32_t create_unload_toggle(int32_t table, int32_t row) {
  const int32_t toggle =
      GMCREATETOGGLEBUTTON(table, 10, 10, 30, 25, " ", 0, cp1252("Entalstung für Lastfläche wählen"));
  report_activate_and_select(toggle);
  set_cell_widget(table, 1, row, toggle);
  return toggle;
}

// Three kinds of step, each with s == 0 and then s <> 0. Reordering the texts would change what
// the codes of existing tasks mean.
constexpr std::string_view step_kinds[] = {
    "Vert., horiz. Belastungen, s == 0", "Vert., horiz. Belastungen, s <> 0",
    "Entlastung Eigengewicht,   s == 0", "Entlastung Eigengewicht,   s <> 0",
    "Änderung GW-Spiegel,       s == 0", "Änderung GW-Spiegel,       s <> 0"};
constexpr std::string_view point_result_kinds[] = {"  nur Setzung an der GOK", "  Verlauf in die Tiefe"};
constexpr std::string_view point_graphic_kinds[] = {" keine Graphik", " Gesamtsetzung",
                                         " Setzungsdiff. in Streifen", " Gesamtspannung"};
constexpr std::string_view isoline_kinds[] = {" Teilsetz.", " Gesamtsetz."};
constexpr std::string_view section_value_kinds[] = {
    "Spannungen des Lastschrittes", "Gesamtspannungen im Lastschritt",
    "Setzungen des Lastschrittes", "Gesamtsetzungen des Lastschrittes",
    "Änderungen der Gesamtsetzungen"};

}  // namespace

void build_cell_choice_lists() {
  CellChoiceWidgets& w = cell_choice_widgets;
  const LoadStepPageWidgets& steps = load_step_page_widgets;
  const EvaluationPageWidgets& e = evaluation_page_widgets;
  for (int32_t s = 1; s <= max_load_steps; ++s)
    w.step_kind_combos[s] = create_cell_combo(load_steps_page_widgets.load_step_table, 1, s,
                                              "Lastschrittart wählen", step_kinds);
  // The step picks the table and the area picks the row: rect_unload_toggles[2][3] sits in row 3
  // of the table of step 2.
  for (int32_t s = 1; s <= max_load_steps; ++s)
    for (int32_t a = 1; a <= max_rect_input; ++a)
      w.rect_unload_toggles[s][a] = create_unload_toggle(steps.rect_unload_table[s], a);
  for (int32_t s = 1; s <= max_load_steps; ++s)
    for (int32_t a = 1; a <= max_circles; ++a)
      w.circ_unload_toggles[s][a] = create_unload_toggle(steps.circ_unload_table[s], a);
  // Row i belongs to point i; the next loop fills column 4 of the same rows.
  for (int32_t i = 1; i <= max_points; ++i)
    w.point_result_combos[i] =
        create_cell_combo(e.point_table, 3, i, "Auswertungsart wählen", point_result_kinds);
  for (int32_t i = 1; i <= max_points; ++i)
    w.point_graphic_combos[i] =
        create_cell_combo(e.point_table, 4, i, "Auswertungsgraphik wählen", point_graphic_kinds);
  for (int32_t i = 1; i <= max_isolines; ++i)
    w.isoline_kind_combos[i] =
        create_cell_combo(e.isoline_table, 4, i, "Art der Setzungen wählen", isoline_kinds);
  // The sections' value kinds are read with their tables.
  for (int32_t i = 1; i <= max_sections; ++i)
    w.section_x_kind_combos[i] = create_cell_combo(e.section_x_table, 3, i, "Art der Setzungen wählen",
                                                   section_value_kinds, Callbacks::none);
  for (int32_t i = 1; i <= max_sections; ++i)
    w.section_y_kind_combos[i] = create_cell_combo(e.section_y_table, 3, i, "Art der Setzungen wählen",
                                                   section_value_kinds, Callbacks::none);
}
