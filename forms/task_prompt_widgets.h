#pragma once
// Handles of the two windows that warn of changed input data, built hidden
// at start-up and handed to the task commands.
#include <cstdint>

// Fields of both windows, in the order the widgets are created.
struct TaskPromptFields {
  std::int32_t prompt_dialog;
  std::int32_t prompt_panel;
  std::int32_t prompt_icon;
  std::int32_t warning_text;
  std::int32_t discard_button;     // "OK": go on without the changes
  std::int32_t save_first_button;  // "zuvor speichern"
};

// "Neue Aufgabe"
struct NewTaskPromptWidgets : TaskPromptFields {};
// "Aufgabe modifizieren": opening and deleting a task.
struct ModifyTaskPromptWidgets : TaskPromptFields {};

inline NewTaskPromptWidgets new_task_prompt_widgets;
inline ModifyTaskPromptWidgets modify_task_prompt_widgets;
