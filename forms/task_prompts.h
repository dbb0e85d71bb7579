#pragma once
// The two windows that warn of changed input data. Nothing shows them: the
// task commands ask through a message box of their own.

// Fills new_task_prompt_widgets.
void build_new_task_prompt();
// Fills modify_task_prompt_widgets.
void build_modify_task_prompt();
