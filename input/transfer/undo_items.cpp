#include "input/transfer/input_transfer.h"

void apply_undo_item(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&, float&) {}
