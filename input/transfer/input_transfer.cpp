#include "input/transfer/input_transfer.h"

void fill_input_widgets(std::int32_t&) {}
void read_input_widgets() {}
void collect_input_texts() { read_input_widgets(); }
