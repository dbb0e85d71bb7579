#include "input/transfer/output_options.h"

void read_output_options() {}
