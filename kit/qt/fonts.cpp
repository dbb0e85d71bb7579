#include "kit/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <string>
#include <vector>

#include "kit/gui/model.h"

namespace kit::qt {

void offer_system_font_faces() {
  std::vector<std::string> faces;
  const QStringList families = QFontDatabase::families();
  faces.reserve(static_cast<std::size_t>(families.size()));
  // The model sorts the faces and keeps each once. Private families are the
  // system's own (its interface fonts), not for the user to choose.
  for (const QString& family : families)
    if (!QFontDatabase::isPrivateFamily(family)) faces.push_back(family.toStdString());
  kit::gui::set_font_faces(std::move(faces));
}

}  // namespace kit::qt
