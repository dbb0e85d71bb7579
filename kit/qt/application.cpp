#include "kit/qt/application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>
#include <memory>

#include "kit/fatal_error.h"

namespace kit::qt {

QString system_translations_folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool load_standard_dialog_texts(const QString& folder) {
  // One translator for the program's whole run, swapped when loaded again.
  static QTranslator* texts = nullptr;
  if (texts) {
    QCoreApplication::removeTranslator(texts);
    delete texts;
    texts = nullptr;
  }
  auto loaded = std::make_unique<QTranslator>();
  // Named by its file, not by the locale: the user interface is German
  // also where the system speaks another language or none (LANG=C).
  if (!loaded->load(QStringLiteral("qtbase_de"), folder)) return false;
  texts = loaded.release();
  return QCoreApplication::installTranslator(texts);
}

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
  // Qt takes the user's locale for the whole process; the program reads and
  // writes its numbers with a decimal point wherever the C library formats
  // or reads them, so that a task calculates and shows alike on every desk.
  std::setlocale(LC_NUMERIC, "C");
  load_standard_dialog_texts(system_translations_folder());
  return *app;
}

}  // namespace kit::qt
