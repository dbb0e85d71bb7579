#include "kit/qt/application.h"

#include "kit/fatal_error.h"

namespace kit::qt {

QApplication& ensure_application() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  if (QCoreApplication::instance())
    throw FatalError("Fehler der Bedienoberfläche", "Die Bildschirmanzeige kann nicht gestartet werden.");
  static int argc = 1;
  static char name[] = "vaxo";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at the program's end the other static objects of Qt
  // may be gone before it, and the system takes the rest back anyway.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace kit::qt
