#pragma once
// The one Qt application of the program: the view's windows and the
// raster pictures both need it.
#include <QApplication>

namespace kit::qt {

// The running application, created on first use when there is none.
QApplication& ensure_application();

}  // namespace kit::qt
