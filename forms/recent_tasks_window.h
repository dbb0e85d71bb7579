#pragma once
// Builds the window "Aufgaben zuletzt verwendet" once at start-up, hidden
// and empty (recent_tasks_dialog_widgets), and hands its tree and toggle to
// the recent-task list as its second pair.
void build_recent_tasks_window();
