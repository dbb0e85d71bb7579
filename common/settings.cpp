#include "common/settings.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/fixed_text.h"
#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/codepage.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"

namespace {

constexpr std::string_view registry_key_upper = "Software\\Kolvane";
constexpr std::int32_t text_value = 1;
constexpr std::int32_t master_window = 1;
constexpr std::int32_t geometry_field = 10;
// Used when "ScreenRes" gives no screen size.
constexpr std::int32_t fallback_screen_width = 1920;
constexpr std::int32_t fallback_screen_height = 1080;

using WorkText = FixedText<255>;

// The last-folder values in the order of program_roots; the XAPO slot is
// kept but never read or written.
constexpr std::string_view family_root_values[family_program_count + 1] = {
    "",         "ToplRoot", "KiruRoot", "NefaRoot", "VaxoRoot", "EluqRoot", "WuzeRoot",
    "DraxRoot", "HekoRoot", "ZenkRoot", "QilaRoot", "XapoRoot", "RudoRoot", "MuvoRoot"};

template <class Text>
void read_value(std::string_view name, Text& text, std::string_view key = registry_key) {
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, key, name, type, text, status);
}

template <class Text>
std::int32_t write_value(std::string_view name, const Text& text) {
  std::int32_t status = 0;
  return GCREATEREGISTRYVALUE(0, registry_key, name, text_value, text, status);
}

// A folder or file as the registry keeps it: a program path on the host
// root's drive (or one without a drive) names a host folder by its host
// form, the one read_path_value takes back whole; any other text as it
// stands.
template <class Text>
std::int32_t write_path_value(std::string_view name, const Text& path) {
  const std::string_view text = path.trimmed();
  const bool with_drive = text.size() >= 2 && text[1] == ':';
  const bool on_host = with_drive ? kit::on_host_root(text) : text.find('\\') != std::string_view::npos;
  if (!on_host) return write_value(name, path);
  const FixedText<512> host(kit::utf8_to_cp1252(kit::host_path(text).string()));
  return write_value(name, host);
}

template <class Text>
void read_blanked(std::string_view name, Text& text) {
  text.clear();
  read_value(name, text);
}

// Whether a folder name ".." is among the pieces of a program path.
bool climbs_up(std::string_view path) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    if (end == path.size()) return false;
    start = end + 1;
  }
}

// What a folder may not be besides what program_path_of refuses.
enum class FolderRule { any, stays_where_named };

// A stored path whole, or the default: a value that the program could hold
// only altered is reported and read as absent. Nothing is written back, so
// the stored value stays as it is. A folder that must stay where it is
// named may not climb out of it with "..", nor be named from the current
// folder: the data folder's files would lie elsewhere than the folder the
// runs share and lock.
void read_path_value(std::string_view name, SettingsPath& field, FolderRule rule = FolderRule::any) {
  field.clear();
  const std::optional<std::string> stored = kit::registry_text(registry_key, name);
  if (!stored) return;
  kit::ProgramPath path = kit::program_path_of(*stored, SettingsPath::size);
  if (path.taken() && rule == FolderRule::stays_where_named && climbs_up(path.path))
    path = {{}, "Der Ordnername \"..\" führt aus dem genannten Ordner hinaus:|"};
  // A folder named from the current one would be another for each run.
  if (path.taken() && rule == FolderRule::stays_where_named && !kit::host_path(path.path).is_absolute())
    path = {{}, "Der Ordner ist nicht von der Wurzel an genannt, er hinge vom aktuellen Ordner ab:|"};
  if (path.taken()) {
    field.assign(path.path);
    return;
  }
  kit::show_refused_path("Einstellungen",
                         cp1252("Der in der Registrierung gespeicherte Wert ") + std::string(name) +
                             cp1252(" wird nicht verwendet, es gilt die Voreinstellung.|"),
                         path.refusal, *stored);
}

// The program's own names of the install folder and the shared data folder:
// the kit places them on the host, whatever their host names are.
void apply_folder_defaults() {
  ProgramSettings& s = program_settings;
  if (s.prog_root.empty()) s.prog_root.assign("c:\\Program Files\\Kolvane\\data\\");
  if (s.help_root.empty()) s.help_root.assign("c:\\Program Files\\Kolvane\\data");
  if (s.data_root.empty()) s.data_root.assign("c:\\ProgramData\\Kolvane");
}

void read_font_size() {
  WorkText text;
  read_value("FontSize", text);
  const std::int32_t n = text.length();
  std::int32_t size = 0;
  if ((n == 1 || n == 2) && read_whole_number(text.view().substr(0, static_cast<std::size_t>(n)), size))
    program_state.font_size = size;
  if (program_state.font_size < smallest_font_size || program_state.font_size > largest_font_size)
    program_state.font_size = 8;
}

// " 1920 X 1080": the width between the first character and the one before
// the "X", the height after it.
bool read_screen_size(std::int32_t& width, std::int32_t& height) {
  FixedText<512> text;
  read_value("ScreenRes", text);
  const std::string_view t = text.trimmed();
  const auto p = t.find('X');
  if (p == std::string_view::npos || p < 3) return false;
  const std::string_view width_text = t.substr(1, p - 2);
  const std::string_view height_text = t.substr(p + 1);
  if (width_text.empty() || width_text.size() > 8 || height_text.size() < 2 || height_text.size() > 5) return false;
  return read_whole_number(width_text, width) && read_whole_number(height_text, height) && width > 0 &&
         height > 0;
}

void fit_main_window_to_screen() {
  ProgramState& st = program_state;
  WidgetInfo info;
  GMENQWIDGETINFO(master_window, info);
  st.main_window_width = info.width;
  st.main_window_height = info.height;
  if (st.main_window_y < 60) st.main_window_y = 60;
  if (st.main_window_width == st.screen_width) st.main_window_x = 1;
  if (st.main_window_width + 50 > st.screen_width) {
    st.main_window_width = st.screen_width;
    st.main_window_x = 1;
  }
  if (st.main_window_height >= st.screen_height - 80) {
    st.main_window_height = st.screen_height - 80;
    st.main_window_y = 60;
  }
  GMSETWIDGETPROP(master_window, st.main_window_x, st.main_window_y, st.main_window_width,
                  st.main_window_height);
}

std::int32_t geometry_number(const WorkText& text, std::int32_t k) {
  std::int32_t value = 0;
  read_whole_number(text.view().substr(static_cast<std::size_t>(k * geometry_field), geometry_field), value);
  return value;
}

void save_window_geometry() {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  GMENQWIDGETPROP(master_window, x, y, width, height);
  if (x < 15) x = 15;
  if (y < 100) y = 100;
  WorkText text;
  read_value("wintype", text, registry_key_upper);
  if (text[0] == '1') return;  // maximised: the normal geometry stays as stored
  write_formatted(text, 1, static_cast<std::int32_t>(WorkText::size), "(4I10)", {x, y, width, height});
  write_value("winsize", text);
  // What the registry holds is what the window gets, also when the write was refused.
  read_value("winsize", text, registry_key_upper);
  GMSETWIDGETPROP(master_window, geometry_number(text, 0), geometry_number(text, 1), geometry_number(text, 2),
                  geometry_number(text, 3));
  GMDRAWWIDGET(master_window);
  write_value("winsize", text);
}

void store_rtf_command(std::int32_t text_entry, FixedText<512>& command, std::string_view name) {
  GMENQTEXTSETTING(text_entry, command);
  write_value(name, command);
}

}  // namespace

bool read_whole_number(std::string_view field, std::int32_t& value) {
  value = 0;
  std::int64_t number = 0;
  bool negative = false;
  bool sign_allowed = true;
  bool in_fraction = false;
  for (char c : field) {
    if (c == ' ' || c == '\0') continue;
    if (sign_allowed && (c == '-' || c == '+')) {
      negative = c == '-';
      sign_allowed = false;
      continue;
    }
    sign_allowed = false;
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (c < '0' || c > '9') return false;
    if (!in_fraction && number < 1000000000) number = number * 10 + (c - '0');
  }
  if (number > 1000000000) return false;
  value = static_cast<std::int32_t>(negative ? -number : number);
  return true;
}

void load_settings() {
  // One reading of the registry file for all the values.
  const kit::RegistryBatch batch;
  ProgramSettings& s = program_settings;
  ProgramState& st = program_state;
  read_path_value("progRoot", s.prog_root);
  read_path_value("helpRoot", s.help_root);
  read_path_value("dataRoot", s.data_root, FolderRule::stays_where_named);
  read_path_value("wordRoot", s.word_root);
  apply_folder_defaults();
  read_font_size();
  read_blanked("FontFace", s.font_face);
  for (std::int32_t i = 1; i <= family_program_count; ++i) {
    if (i == program_root_xapo) continue;
    read_path_value(family_root_values[i], s.program_roots[static_cast<std::size_t>(i)]);
  }
  read_blanked("RtfOpen", s.rtf_open_command);
  read_blanked("RtfPrnt", s.rtf_print_command);
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (read_screen_size(width, height)) {
    st.screen_width = width;
    st.screen_height = height;
  } else if (st.screen_width <= 0 || st.screen_height <= 0) {
    st.screen_width = fallback_screen_width;
    st.screen_height = fallback_screen_height;
  }
  fit_main_window_to_screen();
}

void save_settings() {
  // Every value of one save in one write of the registry file.
  const kit::RegistryBatch batch;
  const ProgramSettings& s = program_settings;
  write_path_value("progRoot", s.prog_root);
  write_path_value("helpRoot", s.help_root);
  write_path_value("dataRoot", s.data_root);
  write_path_value("wordRoot", s.word_root);
  WorkText font_size;
  write_formatted(font_size, 1, 2, "(I2)", {program_state.font_size});
  write_value("FontSize", font_size);
  write_value("FontFace", s.font_face);
  for (std::int32_t i = 1; i <= family_program_count; ++i) {
    if (i == program_root_xapo) continue;
    write_path_value(family_root_values[i], s.program_roots[static_cast<std::size_t>(i)]);
  }
  save_window_geometry();
  write_value("RtfOpen", s.rtf_open_command);
  write_value("RtfPrnt", s.rtf_print_command);
}

void save_settings_e1() { save_settings(); }

void store_rtf_open_command(std::int32_t text_entry) {
  store_rtf_command(text_entry, program_settings.rtf_open_command, "rtfOpen");
}

void store_rtf_print_command(std::int32_t text_entry) {
  store_rtf_command(text_entry, program_settings.rtf_print_command, "rtfPrnt");
}

void toggle_colour_scheme() {
  // Kept from call to call: an absent value leaves the last one read.
  static FixedText<8> scheme;
  GMDISPLAYMESSAGEBOX("Farbschema",
                      cp1252("Wenn das Programm \"als Administrator\" gestartet wurde, gilt die Einstellung auch "
                             "weiterhin, sonst nur während dieses Programmaufrufes."),
                      icon_question, buttons_ok);
  read_value("Farben", scheme);
  if (write_value("Farben", scheme) != 0) {
    program_state.colour_scheme = program_state.colour_scheme == 1 ? 0 : 1;
    return;
  }
  const bool intense = scheme[0] == '1';
  program_state.colour_scheme = intense ? 0 : 1;
  write_value("Farben", std::string_view(intense ? "0" : "1"));
}

void store_last_task_folder(const FixedText<path_length>& folder) {
  program_settings.program_roots[program_root_vaxo] = folder;
  write_path_value("VaxoRoot", folder);
}
