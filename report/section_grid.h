#pragma once
// The values of one vertical section as its report picture takes them,
// read from the section points' blocks of the results work file.
#include <cstdint>

#include "pictures/report/section_contours.h"

struct SectionGridTables {
  SectionAbscissas section_positions{};
  SectionGrid section_depths{};
  SectionGrid section_values{};
};

// Reads the blocks of section `section` (kind 1 parallel to x, 2 parallel
// to y), all load steps of each of its points, from where the results
// reader stands, and fills the grid from the section's load step: row 1 at
// the area's base level for a point in an area (else at the top of its
// first strip), row j >= 2 at the middle of strip j. Points beyond the
// grid are read past with warning 5967. False at the first failed read; a
// point of more strips than the grid has rows ends the program.
bool read_section_grid(std::int32_t kind, std::int32_t section, SectionGridTables& grid);
