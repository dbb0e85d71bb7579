#pragma once
// The report of the input: head and input chapters of the task in memory.
#include <cstdint>

// mode 1 the input list, 2 the input part of a calculation report (files
// left open), 3 the input list with the messages chapter; viewer and tree
// are the results window's report widget and chapter tree.
void write_input_report(std::int32_t& mode, std::int32_t& viewer, std::int32_t& tree);
