#include "kit/system/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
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

// The groups of a key, entered for one call, each under the spelling
// already in the file.
class KeyGroups {
 public:
  KeyGroups(QSettings& settings, std::string_view key) : settings_(settings) {
    std::string k(name_of(key));
    std::replace(k.begin(), k.end(), '\\', '/');
    for (const QString& part : to_qt(k).split(u'/', Qt::SkipEmptyParts)) {
      settings_.beginGroup(spelled_as_stored(settings_.childGroups(), part));
      ++depth_;
    }
  }
  ~KeyGroups() {
    for (; depth_ > 0; --depth_) settings_.endGroup();
  }
  KeyGroups(const KeyGroups&) = delete;
  KeyGroups& operator=(const KeyGroups&) = delete;

 private:
  QSettings& settings_;
  int depth_ = 0;
};

// The registry file, open for one call or for a batch of them.
struct OpenRegistry {
  explicit OpenRegistry(const QString& file) : path(file), settings(file, QSettings::IniFormat) {}
  QString path;
  QSettings settings;
  std::optional<bool> writable;  // asked at the first write
  bool changed = false;
};

thread_local OpenRegistry* batch = nullptr;
thread_local int batch_depth = 0;
std::atomic<std::int64_t> file_writes{0};

QString settings_path() { return QString::fromStdString(kit::registry_file().string()); }

bool can_write(OpenRegistry& registry) {
  if (!registry.writable)
    registry.writable =
        QDir().mkpath(QFileInfo(registry.path).absolutePath()) && registry.settings.isWritable();
  return *registry.writable;
}

// True when the file holds what was written.
bool write_out(OpenRegistry& registry) {
  registry.settings.sync();
  registry.changed = false;
  ++file_writes;
  return registry.settings.status() == QSettings::NoError;
}

}  // namespace

namespace kit {

RegistryBatch::RegistryBatch() {
  if (batch_depth++ == 0) batch = new OpenRegistry(settings_path());
}

RegistryBatch::~RegistryBatch() {
  if (--batch_depth > 0) return;
  const std::unique_ptr<OpenRegistry> registry(batch);
  batch = nullptr;
  // Nobody is left to tell of a failure: a refused write was told at once.
  if (registry->changed) write_out(*registry);
}

std::int64_t registry_file_writes() { return file_writes; }

}  // namespace kit

std::optional<std::string> kit::registry_text(std::string_view key, std::string_view value_name) {
  std::optional<OpenRegistry> own;
  OpenRegistry& registry = batch ? *batch : own.emplace(settings_path());
  QSettings& settings = registry.settings;
  const KeyGroups groups(settings, key);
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
  std::optional<OpenRegistry> own;
  OpenRegistry& registry = batch ? *batch : own.emplace(settings_path());
  if (!can_write(registry)) return status;
  {
    QSettings& settings = registry.settings;
    const KeyGroups groups(settings, key);
    const QString name = spelled_as_stored(settings.childKeys(), to_qt(name_of(value_name)));
    settings.setValue(name, to_qt(kit::without_fill(text)));
  }
  registry.changed = true;
  status = (batch || write_out(registry)) ? 0 : 1;
  return status;
}
