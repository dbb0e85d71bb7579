#pragma once
// The input notebook in the master panel: its eleven pages, each created
// right before its contents.
#include <cstdint>

void build_input_notebook(std::int32_t master_panel);
