#include "kit/system/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/codepage.h"
#include "kit/system/text_length.h"

namespace kit {

std::filesystem::path registry_file() {
  if (const char* f = std::getenv("KOLVANE_REGISTRY"); f && *f) return f;
  std::filesystem::path base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    base = x;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home ? home : ".") / ".config";
  }
  return base / "Kolvane" / "registry.ini";
}

}  // namespace kit

namespace {

// A key or value name as the program passes it, in a blank-filled field.
std::string_view name_of(std::string_view text) {
  text = kit::without_fill(text);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

QString to_qt(std::string_view cp1252) { return QString::fromStdString(kit::cp1252_to_utf8(cp1252)); }

// The existing spelling of a name in the list, or the name itself.
QString spelled_as_stored(const QStringList& stored, const QString& name) {
  for (const QString& s : stored)
    if (s.compare(name, Qt::CaseInsensitive) == 0) return s;
  return name;
}

// Enters the groups of the key, each under the spelling already in the file.
void enter_key(QSettings& settings, std::string_view key) {
  std::string k(name_of(key));
  std::replace(k.begin(), k.end(), '\\', '/');
  for (const QString& part : to_qt(k).split(u'/', Qt::SkipEmptyParts))
    settings.beginGroup(spelled_as_stored(settings.childGroups(), part));
}

QString settings_path() { return QString::fromStdString(kit::registry_file().string()); }

}  // namespace

std::optional<std::string> kit::registry_text(std::string_view key, std::string_view value_name) {
  QSettings settings(settings_path(), QSettings::IniFormat);
  enter_key(settings, key);
  const QString name = spelled_as_stored(settings.childKeys(), to_qt(name_of(value_name)));
  if (!settings.contains(name)) return std::nullopt;
  const QVariant v = settings.value(name);
  // A hand-written value with commas comes back as a list.
  const QString s = v.typeId() == QMetaType::QStringList ? v.toStringList().join(u", ") : v.toString();
  return s.toStdString();
}

void GENQREGISTRYVALUE(std::int32_t /*root*/, std::string_view key, std::string_view value_name,
                       std::int32_t& type, char* text, std::int32_t length, std::int32_t& status) {
  status = -1;
  const std::optional<std::string> value = kit::registry_text(key, value_name);
  if (!value) return;
  const std::string bytes = kit::utf8_to_cp1252(*value);
  const std::int32_t n = std::min<std::int32_t>(length, static_cast<std::int32_t>(bytes.size()));
  for (std::int32_t i = 0; i < length; ++i) text[i] = i < n ? bytes[static_cast<std::size_t>(i)] : ' ';
  type = 1;
  status = 0;
}

std::int32_t GCREATEREGISTRYVALUE(std::int32_t /*root*/, std::string_view key, std::string_view value_name,
                                  std::int32_t /*type*/, std::string_view text, std::int32_t& status) {
  status = 1;
  const QString path = settings_path();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return status;
  QSettings settings(path, QSettings::IniFormat);
  if (!settings.isWritable()) return status;
  enter_key(settings, key);
  const QString name = spelled_as_stored(settings.childKeys(), to_qt(name_of(value_name)));
  settings.setValue(name, to_qt(kit::without_fill(text)));
  settings.sync();
  status = settings.status() == QSettings::NoError ? 0 : 1;
  return status;
}
