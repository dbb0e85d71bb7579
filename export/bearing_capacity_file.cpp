#include "export/bearing_capacity_file.h"

void export_bearing_capacity_task() {}
