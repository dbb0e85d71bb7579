#pragma once
// Lists of load-area numbers as the isoline table shows them: "A" for all
// areas of a kind, otherwise numbers and runs joined by commas ("1-5,7").
#include <cstdint>

#include "common/fixed_text.h"
#include "common/grid_rows.h"
#include "task/task_data/limits.h"

// Area numbers at 1..50; element 0 unused.
using AreaNumberList = Table<std::int32_t, max_rect_input + 1>;

// Writes the first n numbers as a text of the given length (kind 1
// rectangular, 2 circular areas).
void format_area_list(std::int32_t& kind, std::int32_t& n, const AreaNumberList& numbers, char* text,
                      std::int32_t& length);
// Reads a text of the given length into count and numbers(1..count); a
// faulty text is told to the user and gives the numbers read before it.
void parse_area_list(std::int32_t& kind, const char* text, std::int32_t& count,
                     AreaNumberList& numbers, std::int32_t& length);
// The stored list of isoline setting i for the kind, with its count.
AreaNumberList isoline_area_list(std::int32_t kind, std::int32_t i, std::int32_t& count);
// The stored list of isoline setting i for the kind as its cell shows it.
FixedText<grid_text_length> isoline_list_text(std::int32_t kind, std::int32_t i);
