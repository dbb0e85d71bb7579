/*
 * Translates between stored depths and the levels that cells show, recording changes in both
 * directions for undo.
 */
#include "input/transfer/level_cells.h"

#include "common/undo_readers.h"
#include "input/transfer/recorded_writes.h"
#include "numerics/ground_model.h"

std::optional<float> read_level_cell(std::int32_t table, std::int32_t column, std::int32_t row,
                                     float& depth) {
  const float stored = convert_z_to_display(depth);
  float shown = stored;
  read_real_cell_tracked(table, column, row, shown, record_changes);
  // Both values start from the same conversion, so an untouched cell compares exactly equal and
  // depth is not written.
  if (shown == stored) return std::nullopt;
  depth = convert_z_to_internal(shown);
  return shown;
}

void write_level_cell_recorded(std::int32_t table, std::int32_t column, std::int32_t row, float depth) {
  write_cell_recorded(table, column, row, convert_z_to_display(depth));
}
