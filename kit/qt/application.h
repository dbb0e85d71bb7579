#pragma once
// The one Qt application of the program: the view's windows and the
// raster pictures both need it.
#include <QApplication>
#include <QString>

namespace kit::qt {

// The running application, created on first use when there is none. It
// speaks German in Qt's own dialogs (see load_standard_dialog_texts).
QApplication& ensure_application();

// Loads Qt's German texts (the buttons of message boxes, the file, colour
// and font dialogs) from qtbase_de.qm in folder, whatever the user's
// locale, in place of any loaded before. Without the file Qt keeps its
// English texts: false, and nothing else changes.
bool load_standard_dialog_texts(const QString& folder);

// Where the system keeps Qt's translations.
QString system_translations_folder();

}  // namespace kit::qt
