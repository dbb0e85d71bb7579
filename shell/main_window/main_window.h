#pragma once
// The main window: master window, status bar, menus, toolbars, the input
// notebook with all its pages and the three side panels.

// Creates every widget once, visible and active, stores the handles in the
// widget records and registers the callbacks. The first widget it creates
// is the master window, so the GUI kit must be empty.
void build_main_window();
// The rich-text entry of the help panel; made once the windows are shown.
void create_help_text_entry();
