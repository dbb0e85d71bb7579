/*
 * Connects the events of the text page and of the small settings dialogs to shared handlers that
 * do the actual work. Each function reads the widget handles from the global widget tables at the
 * moment of the call and passes them on, in some cases with a help key and fixed numbers. The
 * dialog functions also hand on the caller's action code, which tells the handler what to do.
 * Nothing is stored here between calls, so the widget tables must be filled before an event
 * arrives.
 */
#include "task/dialog_adapters.h"

#include "common/text_dialogs.h"
#include "forms/font_dialog_widgets.h"
#include "forms/grid_step_dialog_widgets.h"
#include "forms/results_window_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "task/task_data/project_texts.h"

namespace {

// The help pictures of the page "Texte".
constexpr std::int32_t description_picture = 17;
constexpr std::int32_t project_title_picture = 1;

}  // namespace

void handle_general_text() {
  const MainWindowWidgets& w = main_window_widgets;
  accept_general_text(texts_page_widgets.description_array, w.help_text_entry, "[HELP AllgemText]",
                      w.graphic_help_frame, description_picture, 17);
}

// The accepted text belongs in project_texts.project_title, whose length limit is passed along as
// name_length.
void handle_project_title() {
  const MainWindowWidgets& w = main_window_widgets;
  accept_project_text(texts_page_widgets.project_title_entry, w.help_text_entry, "[HELP ProjText]",
                      w.graphic_help_frame, project_title_picture, project_texts.project_title, 15,
                      static_cast<std::int32_t>(name_length));
}

// The handler reports a cancelled dialog through its last argument. That result stays in a local
// variable and ends with the call, so the caller does not learn of it from here.
void handle_font_dialog(std::int32_t& action) {
  const FontDialogWidgets& f = font_dialog_widgets;
  std::int32_t cancelled = 0;
  font_dialog_event(action, f.font_dialog, f.font_face_combo, f.font_larger_icon, f.font_smaller_icon,
                    f.font_ok_button, f.font_cancel_button, f.sample_group_panel, f.sample_label,
                    f.sample_size_entry, graphics_window_widgets.graphics_panel, main_window_widgets.master_window,
                    main_window_widgets.help_text_entry, "[HELP Font]", cancelled);
}

void handle_font_size_dialog(std::int32_t& action) {
  const FontSizeDialogWidgets& s = font_size_dialog_widgets;
  font_size_dialog_event(action, main_window_widgets.master_window, main_window_widgets.help_text_entry,
                         "[HELP Schr]", s.font_size_dialog, s.font_size_combo, s.font_size_ok_button,
                         s.font_size_cancel_button, 11);
}

void handle_grid_step_dialog(std::int32_t& action) {
  const GridStepDialogWidgets& g = grid_step_dialog_widgets;
  value_dialog_event(action, g.grid_step_dialog, g.grid_step_entry);
}
