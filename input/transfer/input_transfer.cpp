#include "input/transfer/input_transfer.h"

// No input widgets exist yet: nothing to fill, read or restore.
void fill_input_widgets(std::int32_t&) {}
void read_input_widgets() {}
void collect_input_texts() { read_input_widgets(); }
void compute_area_nesting() {}
void apply_undo_item(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&, float&) {}
