#include "export/single_pile_file.h"

void export_columns_to_pile_task() {}
