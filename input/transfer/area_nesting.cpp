#include "input/transfer/input_transfer.h"

void compute_area_nesting() {}
