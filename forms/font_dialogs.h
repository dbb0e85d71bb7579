#pragma once
// The dialogs "Schriftgröße" and "Font-Auswahl", built hidden at start-up
// (font_dialog_widgets.h).

void build_font_size_dialog();
void build_font_dialog();
