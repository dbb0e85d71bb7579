#include "task/recent_tasks.h"

// Neither tree exists yet.
void fill_recent_task_trees(std::int32_t) {}
