#pragma once
// The change of a notebook page or of a sub-page.

// Checks the page that was left and shows the help and the picture of the
// page now in front.
void handle_input_tab_change();
