#pragma once
// The window "Fußzeilen" that shows the task's footer lines, built hidden
// at start-up (footer_window_widgets.h).

void build_footer_window();
