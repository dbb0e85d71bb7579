/*
 * Keeps the layer and profile pages, their tab titles and the level tables in step with the task
 * data. A slot deletion starts by opening an undo group and moving the later slots down, and the
 * caller then closes that group. Value changes reach table cells through recorded writes, with
 * depths converted to the displayed level on the way.
 */
#include "input/transfer/layer_profile_pages.h"

#include "common/fortran_format.h"
#include "input/transfer/cell_contents.h"
#include "common/undo_buffer.h"
#include "common/undo_readers.h"
#include "forms/profile_page_widgets.h"
#include "input/transfer/level_labels.h"
#include "input/transfer/recorded_writes.h"
#include "kit/gui/gui_kit.h"
#include "numerics/ground_model.h"

TaskName numbered_name(std::int32_t number) { return TaskName(format_integer(number, 2)); }

TaskName marked_numbered_name(std::int32_t number) {
  return TaskName(format_integer(number, 2) + std::string(1, '\0'));
}

void set_page_title(std::int32_t panel, const TaskName& name) { GMSETWIDGETPROP(panel, name.view()); }

std::string page_tab_title(const TaskName& name, std::int32_t slot) {
  return name.empty() ? format_integer(slot, 2) : std::string(name.view());
}

void mark_free_page(std::int32_t panel) { GMSETWIDGETPROP(panel, "__"); }

bool begin_slot_deletion(std::int32_t n, std::int32_t count, std::int32_t limit,
                         void (*copy_slot)(std::int32_t from, std::int32_t to)) {
  // A page beyond the items holds none of the task: nothing to delete.
  if (n < 1 || n > count || n > limit) return false;
  begin_undo_group();
  // Ascending order copies each slot before it is overwritten: n = 2 and limit = 4 moves 3 to 2,
  // then 4 to 3. Slot limit keeps its content.
  for (std::int32_t i = n; i < limit; ++i) copy_slot(i + 1, i);
  return true;
}

void relabel_level_tables() {
  const FixedText<level_labels_length> labels = level_row_labels();
  for (std::int32_t p = 1; p <= max_profiles; ++p) {
    const std::int32_t table = profile_page_widgets.level_table[p];
    GMSETWIDGETPROP(table, "");
    GMSETWIDGETPROP(table, labels.trimmed());
  }
}

float& profile_row_depth(std::int32_t p, std::int32_t row) {
  TaskModel& t = task_model;
  if (row == gw_before_row) return t.profile_gw_before[p];
  if (row == gw_after_row) return t.profile_gw_after[p];
  // Row 1 gives index 0, and from row 4 on the index is row - 3, so row 6 is the bottom of layer
  // 3.
  return t.profile_level[p][row == level_table_row(0) ? 0 : row - gw_after_row];
}

void read_mirrored_value(std::int32_t entry, float& stored, std::int32_t table, std::int32_t column,
                         std::int32_t row) {
  // Reading into a copy keeps the old value for the comparison, so an unchanged entry writes
  // nothing to the mirror cell.
  float value = stored;
  read_value_field_tracked(entry, value, record_changes);
  if (value == stored) return;
  stored = value;
  write_cell_recorded(table, column, row, value);
}


void copy_level_cell(std::int32_t from_table, std::int32_t from_row, std::int32_t to_table,
                     std::int32_t to_row, float depth) {
  // The source cell decides, since a depth of 0 is a level too and cannot signal an empty row.
  if (!read_number_cell(from_table, 1, from_row).filled)
    clear_cell_recorded(to_table, 1, to_row);
  else
    write_cell_recorded(to_table, 1, to_row, convert_z_to_display(depth));
}
