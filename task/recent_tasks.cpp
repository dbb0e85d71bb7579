#include "task/recent_tasks.h"

// The list and its trees follow with the start-up.
void fill_recent_task_trees(std::int32_t) {}
void read_recent_task_list() {}
void write_recent_task_list(std::int32_t) {}
void add_recent_task(std::int32_t) {}
void remove_recent_task() {}
