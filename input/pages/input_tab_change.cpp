#include "input/pages/input_tab_change.h"

// The page check and the page pictures follow with the page handlers.
void handle_input_tab_change() {}
