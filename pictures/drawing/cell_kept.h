#pragma once
// A program-wide cell set for the span of one drawing step.
#include <cstdint>

// Runs draw with cell set to value, the cell given back its own after.
template <class Draw>
void with_cell_set(std::int32_t& cell, std::int32_t value, Draw draw) {
  const std::int32_t kept = cell;
  cell = value;
  draw();
  cell = kept;
}
