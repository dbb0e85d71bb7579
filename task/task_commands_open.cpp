#include "task/task_commands.h"

// The commands that open, create and delete tasks follow with the start-up.
void handle_new_task() {}
void handle_open_task(std::int32_t& /*mode*/) {}
void handle_delete_task() {}
void handle_recent_task_tree(std::int32_t& /*k*/) {}
void handle_recent_task_dialog(std::int32_t& /*k*/) {}
void set_main_window_title(const FixedText<path_length>& /*path*/, std::int32_t /*window*/) {}
void enable_task_widgets() {}
