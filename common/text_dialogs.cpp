#include "common/text_dialogs.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/grid_clipboard.h"
#include "common/help_texts.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "common/text_utils.h"
#include "common/undo_readers.h"
#include "editor/graphic_editor.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"
#include "pictures/current_picture.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/library_pictures.h"
#include "pictures/overview_plan.h"
#include "pictures/zoom.h"
#include "shell/widget_fonts.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_paths.h"

namespace {

using std::int32_t;

// Widget ids the font size dialog gives the new size.
constexpr int32_t font_size_widget_limit = 1000;
// Entries of the font list looked at for the face in use.
constexpr int32_t font_list_limit = 1000;
constexpr double font_sample_value = 32.5;

void show_help(int32_t help_entry, std::string_view help_key, int32_t key_length) {
  show_help_text(program_settings.help_file_path.view(), help_key, help_entry,
                 static_cast<int32_t>(path_length), key_length);
}

// What follows an edit of the page "Texte": help, help picture, plan.
void show_text_page_help(int32_t help_entry, std::string_view help_key, int32_t key_length,
                         int32_t picture_frame, int32_t picture_number) {
  show_help(help_entry, help_key, key_length);
  int32_t frame = picture_frame;
  int32_t picture = picture_number;
  int32_t group = 0;
  int32_t length = static_cast<int32_t>(path_length);
  show_picture(frame, program_settings.picture_file_path, picture, group, length);
  int32_t unused = 0;
  draw_overview_plan(unused);
  GFLUSHGRAPHICS();
}

// The text of the font list's chosen entry; false when none is chosen.
bool chosen_font(int32_t font_list, FixedText<name_length>& face) {
  int32_t chosen = 0;
  GMENQLISTSTATUS(font_list, chosen);
  if (chosen <= 0) return false;
  GMENQLISTENTRY(font_list, chosen, face);
  return !face.empty();
}

void take_chosen_font(int32_t font_list) {
  FixedText<name_length> face;
  if (chosen_font(font_list, face)) program_settings.font_face = face;
}

void set_widget_font(int32_t widget) {
  FontAttribs font;
  GMENQFONTATTRIBS(widget, font);
  font.size = program_state.font_size;
  font.face = program_settings.font_face.str();
  GMSETFONTATTRIBS(widget, font);
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The task path as a full path: a path with a drive (or a host root) as it
// is, any other joined to the current directory.
std::string full_task_path() {
  const std::string path(task_paths.task_path.trimmed());
  const bool with_drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
  if (with_drive || (!path.empty() && path[0] == '/')) return path;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (error) return path;
  // No field holds the joined path, so any length will do; a folder that the
  // program cannot name unchanged adds nothing rather than a substituted name.
  const kit::ProgramPath folder = kit::program_path_of(current.string(), std::string::npos);
  if (!folder.taken()) return path;
  return folder.path + "\\" + path;
}

// The widget and cell of the kit's last action become the active ones.
void take_last_action() {
  int32_t unused_1 = 0;
  int32_t unused_2 = 0;
  int32_t unused_3 = 0;
  get_action_state(unused_1, unused_2, unused_3);
}

}  // namespace

void read_description_lines(int32_t table) {
  for (int32_t i = 1; i <= max_description_lines; ++i) {
    auto& line = project_texts.description_lines[static_cast<std::size_t>(i)];
    read_text_cell_tracked(table, 1, i, line, record_changes);
    if (line.length() > description_input_length) {
      GMDISPLAYERRORBOX("Eingabefehler",
                        cp1252("Maximal können 66 Zeichen eingegeben werden. Überzählige Zeichen werden "
                               "abgeschnitten"));
      GMSETCELLSETTING(table, 1, i, line.view().substr(0, description_input_length));
      // The task holds what the cell now shows, whatever reads the table
      // next: a refill, a save and the report see the cut line.
      line.assign(line.view().substr(0, description_input_length));
    }
  }
}

void accept_general_text(int32_t table, int32_t help_entry, std::string_view help_key, int32_t picture_frame,
                         int32_t picture_number, int32_t key_length) {
  take_last_action();
  read_description_lines(table);
  show_text_page_help(help_entry, help_key, key_length, picture_frame, picture_number);
}

void accept_project_text(int32_t title_entry, int32_t help_entry, std::string_view help_key,
                         int32_t picture_frame, int32_t picture_number, FixedText<name_length>& title,
                         int32_t key_length, int32_t title_length) {
  // The entry the user is in is the one copy and paste act on, as for the
  // description table; else they would act on a widget of a page left.
  take_last_action();
  read_text_entry_tracked(title_entry, title.data(), record_changes,
                          std::clamp(title_length, 0, static_cast<int32_t>(name_length)));
  show_text_page_help(help_entry, help_key, key_length, picture_frame, picture_number);
}

void fill_project_name_from_folder(FixedText<name_length>& title, int32_t title_length) {
  const int32_t length = std::clamp(title_length, 0, static_cast<int32_t>(name_length));
  if (trimmed_length(title.data(), length) > 0) return;
  const std::string full = full_task_path();
  std::vector<std::size_t> separators;
  for (std::size_t i = 0; i < full.size(); ++i)
    if (is_separator(full[i])) separators.push_back(i);
  if (separators.size() < 3) return;
  const std::size_t first = separators[1] + 1;
  // A folder part longer than the title keeps its first characters.
  std::string folder = full.substr(first, separators.back() - first);
  // A task on this computer's own drive names its folders as the engineer
  // sees them on Linux, with slashes; a path given in another drive's form
  // keeps its backslashes.
  if (kit::on_host_root(full) || full.front() == '/') std::replace(folder.begin(), folder.end(), '\\', '/');
  const std::size_t n = std::min(folder.size(), static_cast<std::size_t>(length));
  std::copy_n(folder.data(), n, title.data());
  std::fill(title.data() + n, title.data() + length, ' ');
}

void font_dialog_event(int32_t event, int32_t dialog_window, int32_t font_list, int32_t larger_icon,
                       int32_t smaller_icon, int32_t take_over_button, int32_t cancel_button,
                       int32_t sample_frame, int32_t sample_text, int32_t sample_value_entry,
                       int32_t parent_panel, int32_t main_window, int32_t help_entry,
                       std::string_view /*help_key*/, int32_t& cancelled) {
  cancelled = 0;
  if (event == 0) {
    int32_t chosen = 0;
    GMENQLISTSTATUS(font_list, chosen);
    if (chosen != 0) return;
    for (int32_t k = 1; k <= font_list_limit; ++k) {
      FixedText<name_length> entry;
      GMENQLISTENTRY(font_list, k, entry);
      if (entry.empty()) return;
      if (entry.trimmed() == program_settings.font_face.trimmed()) {
        GMSETLISTENTRY(font_list, list_choose, k);
        return;
      }
    }
    return;
  }
  if (event == font_list || event == larger_icon || event == smaller_icon) {
    if (event == larger_icon) step_mask_font_size(1);
    if (event == smaller_icon) step_mask_font_size(-1);
    take_chosen_font(font_list);
    GMSETVALUESETTING_REAL(sample_value_entry, font_sample_value);
    set_widget_font(sample_text);
    set_widget_font(sample_value_entry);
    GMDRAWWIDGET(sample_frame, 0);
    constexpr std::string_view font_key = "[HELP Font]";
    show_help(help_entry, font_key, static_cast<int32_t>(font_key.size()));
    GMDRAWWIDGET(help_entry, 0);
    return;
  }
  if (event == take_over_button) {
    take_chosen_font(font_list);
    int32_t panel = parent_panel;
    int32_t delta = 0;
    apply_font_to_widgets(panel, delta);
    GMREMOVEWINDOW(dialog_window);
    GMDRAWWINDOW(main_window, 0);
    save_settings();
    return;
  }
  if (event == cancel_button) {
    cancelled = 1;
    GMREMOVEWINDOW(dialog_window);
  }
}

void font_size_dialog_event(int32_t event, int32_t main_window, int32_t help_entry, std::string_view help_key,
                            int32_t dialog_window, int32_t size_combo, int32_t ok_button, int32_t cancel_button,
                            int32_t key_length) {
  if (event == size_combo) {
    show_help(help_entry, help_key, key_length);
    GMDRAWWIDGET(help_entry, 0);
  } else if (event == ok_button) {
    int32_t chosen = 0;
    GMENQLISTSTATUS(size_combo, chosen);
    if (chosen == 1) step_mask_font_size(-1);
    if (chosen == 2) step_mask_font_size(1);
    for (int32_t widget = 1; widget <= font_size_widget_limit; ++widget) {
      FontAttribs font;
      GMENQFONTATTRIBS(widget, font);
      if (font.size == 0) continue;
      font.size = program_state.font_size;
      GMSETFONTATTRIBS(widget, font);
    }
    GMREMOVEWINDOW(dialog_window);
    GMDRAWWINDOW(main_window, 0);
    save_settings();
  } else if (event == cancel_button) {
    GMREMOVEWINDOW(dialog_window);
  }
}

void value_dialog_event(int32_t event, int32_t dialog_window, int32_t value_entry) {
  if (event == 1) {
    double value = 0.0;
    GMENQVALUESETTING(value_entry, value);
    world_mapping.grid_step = static_cast<float>(value);
  } else if (event == 2) {
    GMREMOVEWINDOW(dialog_window);
  }
}

void reset_view_zoom(int32_t&) {
  if (program_state.view_mode != 1) return;
  int32_t step = 0;
  set_zoom(step);
  program_state.keep_zoomed_window = 0;
  program_state.view_mode = 1;
  redraw_current_picture();
  int32_t event = 0;
  handle_graphic_edit_event(event);
}
