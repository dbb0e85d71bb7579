#pragma once
// The about box "Programminformationen", built hidden at start-up
// (about_box_widgets.h).

void build_about_box();
// Writes the program's version text into the box, once at start-up.
void set_version_line();
