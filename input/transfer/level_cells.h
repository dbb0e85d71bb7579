#pragma once
// Cells that show a level: the stored depth in the task's level convention.
#include <cstdint>
#include <optional>

// Tracked read of a level cell into the stored depth. An unchanged cell
// keeps the depth as stored: converting the shown elevation back would not
// always give the same 4-byte depth. Gives the level read when it changed,
// for a cell that mirrors it.
std::optional<float> read_level_cell(std::int32_t table, std::int32_t column, std::int32_t row,
                                     float& depth);
// Recorded write of a depth as the cell shows it.
void write_level_cell_recorded(std::int32_t table, std::int32_t column, std::int32_t row, float depth);
