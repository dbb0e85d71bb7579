#include "task/recent_tasks.h"

#include <fstream>
#include <string>

#include "common/fortran_format.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "task/task_data/recent_task_list.h"
#include "task/task_data/task_paths.h"

namespace {

RecentTaskList& list = recent_task_list;
using RecentPath = FixedText<path_length>;

// The side-panel tree is shown, and kept up to date, only in a wide window.
constexpr std::int32_t wide_main_window = 1300;

std::string list_file_path() { return "c:\\ProgramData\\Kolvane\\" + program_settings.program_code.str() + "file.txt"; }

void refresh_panel_tree() {
  if (program_state.main_window_width >= wide_main_window) fill_recent_task_trees(1);
}

// Position of the entry that names the same file as path (one host path,
// or two spellings of one existing file); 0 when absent.
std::int32_t position_of(std::string_view path, std::int32_t count) {
  for (std::int32_t k = 1; k <= count; ++k)
    if (kit::same_file(list.recent_task_paths[k].trimmed(), path)) return k;
  return 0;
}

std::int32_t position_of_task() { return position_of(task_paths.task_path.trimmed(), list.recent_task_count); }

// A host file that an earlier version held without a drive ("\home\...")
// is held as the program names it now, so that it is one entry with the
// same file opened today.
std::string held_path(const std::string& stored) {
  if (stored.empty() || stored.front() != '\\') return stored;
  const kit::ProgramPath p = kit::program_path_of(kit::host_path(stored).string(), path_length);
  return p.taken() ? p.path : stored;
}

// The first value of a line read in free format: a quoted text, or the
// characters up to a blank or comma; empty when the line holds none. A
// quoted text runs to the line's last quote: a line holds one path, and a
// path with a quote in it is written as it is.
std::string first_value(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  if (line[start] == '"') {
    const std::size_t end = line.rfind('"');
    return line.substr(start + 1, end == start ? std::string::npos : end - start - 1);
  }
  const std::size_t end = line.find_first_of(" ,", start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string shortened_label(std::string_view path) {
  const std::size_t last = path.rfind('\\');
  if (last == std::string_view::npos || last < 3) return std::string(path);
  return std::string(path.substr(0, 3)) + ".." + std::string(path.substr(last));
}

}  // namespace

void read_recent_task_list() {
  list.recent_task_count = 0;
  std::ifstream in;
  if (kit::open_stream(in, list_file_path())) {
    std::string line;
    while (std::getline(in, line) && line.find_first_not_of(' ') == std::string::npos) {
    }
    std::int32_t option = 0;
    if (in && read_whole_number(first_value(line), option)) {
      list.path_display_option = option;
      while (list.recent_task_count < max_recent_tasks && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        const std::string path = held_path(first_value(line));
        if (position_of(path, list.recent_task_count) != 0) continue;
        list.recent_task_paths[++list.recent_task_count].assign(path);
      }
    }
  }
  refresh_panel_tree();
}

void write_recent_task_list(std::int32_t mode) {
  if (mode != 0) {
    std::int32_t kept = 0;
    for (std::int32_t k = 1; k <= list.recent_task_count; ++k) {
      const RecentPath path = list.recent_task_paths[k];
      if (path.length() <= 1 || !kit::file_exists(path.trimmed())) continue;
      list.recent_task_paths[++kept] = path;
    }
    list.recent_task_count = kept;
  }
  std::string text = format_integer(list.path_display_option, 12) + "\n";
  for (std::int32_t k = 1; k <= list.recent_task_count; ++k) {
    // Appended, not joined to the literal: GCC 12 at -O3 warns of overlapping
    // copies inside the string class for a literal plus a temporary.
    const std::string quoted = std::string(1, '"').append(list.recent_task_paths[k].str()).append(1, '"');
    text += std::string(path_length > quoted.size() ? path_length - quoted.size() : 0, ' ') + quoted + "\n";
  }
  kit::write_file_atomically(list_file_path(), text, kit::LinkInPlace::replaced);
}

void add_recent_task(std::int32_t mode) {
  std::int32_t from = position_of_task();
  if (from == 0) {
    from = list.recent_task_count < max_recent_tasks ? list.recent_task_count + 1 : max_recent_tasks;
    list.recent_task_count = from;
  }
  for (std::int32_t k = from; k > 1; --k) list.recent_task_paths[k] = list.recent_task_paths[k - 1];
  list.recent_task_paths[1].assign(task_paths.task_path.trimmed());
  write_recent_task_list(mode);
  refresh_panel_tree();
}

void remove_recent_task() {
  if (const std::int32_t at = position_of_task(); at > 0) {
    for (std::int32_t k = at; k < list.recent_task_count; ++k) list.recent_task_paths[k] = list.recent_task_paths[k + 1];
    --list.recent_task_count;
  }
  write_recent_task_list(1);
  refresh_panel_tree();
}

void fill_recent_task_trees(std::int32_t which) {
  if (which != 1 && which != 2) return;
  Table<std::int32_t, recent_task_slots>& entries = which == 1 ? list.recent_panel_entries : list.recent_dialog_entries;
  std::int32_t& count = which == 1 ? list.recent_panel_entry_count : list.recent_dialog_entry_count;
  for (std::int32_t k = 1; k <= count; ++k) {
    GMERASEWIDGET(entries[k]);
    entries[k] = 0;
  }
  count = 0;
  const std::int32_t tree = list.recent_task_trees[which];
  for (std::int32_t k = 1; k <= list.recent_task_count; ++k) {
    const std::string_view path = list.recent_task_paths[k].trimmed();
    const FixedText<path_length> label(list.path_display_option == 1 ? std::string(path) : shortened_label(path));
    const std::int32_t entry = GMCREATETREEENTRY(tree, -2, label.view());
    GMDEFINECALLBACK(entry, entry);
    entries[k] = entry;
    count = k;
  }
  list.recent_tree_item_count = count;
  const std::int32_t toggle = list.recent_task_toggles[which];
  if (list.path_display_option == 1) GMSETTOGGLESWITCH(toggle, 1);
  if (list.path_display_option == 2) GMSETTOGGLESWITCH(toggle, 0);
}
