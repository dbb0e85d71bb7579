#pragma once
// The font faces of the system, for the program's font dialog.

namespace kit::qt {

// Offers the system's font families to the model (kit::gui::font_faces):
// called once the view's application runs, as fonts need one.
void offer_system_font_faces();

}  // namespace kit::qt
