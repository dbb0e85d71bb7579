#pragma once
// The graphics kit's registry values, kept in a QSettings INI file: the
// file named by KOLVANE_REGISTRY, else $XDG_CONFIG_HOME/Kolvane/registry.ini
// (~/.config when XDG_CONFIG_HOME is unset). The key ("software\Kolvane")
// is a group path; key and value names match without regard to case. Texts
// are Windows-1252 bytes on the program side; the file holds UTF-8.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kit {
std::filesystem::path registry_file();
// The whole text of a value as the registry file holds it (UTF-8, neither
// cut nor converted), for a value that must be taken unchanged or refused;
// nothing when the value does not exist.
std::optional<std::string> registry_text(std::string_view key, std::string_view value_name);

// Collects the registry calls of its lifetime on this thread in one open
// registry: reads see the values written inside the scope, and the file is
// written once, when the outermost scope ends, instead of once per value.
// A write that the registry refuses still gives status 1 at once (and is
// not seen by later reads). Nested scopes join the outermost one.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;
};

// How often this program has written the registry file; for tests.
std::int64_t registry_file_writes();
}  // namespace kit

// Puts the value's text into text[0 .. length), blank-filled behind it, and
// sets type 1 and status 0. When the value does not exist the text is left
// as it was and status is -1. The root is not looked at.
void GENQREGISTRYVALUE(std::int32_t root, std::string_view key, std::string_view value_name,
                       std::int32_t& type, char* text, std::int32_t length, std::int32_t& status);

// Creates or replaces the value (trailing blanks are not stored). Returns,
// and puts into status, 0 when the value was written, 1 when the registry
// file refused the write.
std::int32_t GCREATEREGISTRYVALUE(std::int32_t root, std::string_view key, std::string_view value_name,
                                  std::int32_t type, std::string_view text, std::int32_t& status);

// The same with a fixed-length text field (FixedText<N> and alike).
template <class Text>
  requires requires(Text& t) { t.data(); Text::size; }
void GENQREGISTRYVALUE(std::int32_t root, std::string_view key, std::string_view value_name,
                       std::int32_t& type, Text& text, std::int32_t& status) {
  GENQREGISTRYVALUE(root, key, value_name, type, text.data(), static_cast<std::int32_t>(Text::size), status);
}

template <class Text>
  requires requires(const Text& t) { t.data(); Text::size; }
std::int32_t GCREATEREGISTRYVALUE(std::int32_t root, std::string_view key, std::string_view value_name,
                                  std::int32_t type, const Text& text, std::int32_t& status) {
  return GCREATEREGISTRYVALUE(root, key, value_name, type, std::string_view(text.data(), Text::size), status);
}
