/*
 * Builds the master window with its status bar, menus, toolbars, notebook and side panels. Menus
 * and toolbars are described by constant tables whose rows point at fields of the shared widget
 * structs; the build functions walk the tables and write each new handle through those pointers.
 * Which events a command widget reports is not in these tables but in command_widgets, where
 * define_command_callbacks finds the widget by the address of its slot. Parents are created before
 * their children, because each creation call takes the parent's handle. The help text entry is
 * added by a separate call once the rest is built.
 */
#include "shell/main_window/main_window.h"

#include <span>

#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "shell/gui_colours.h"
#include "shell/pages/page_widgets.h"
#include "shell/main_window/command_widgets.h"
#include "shell/main_window/input_notebook.h"
#include "shell/main_window/main_window_widgets.h"

namespace {

using std::int32_t;

// An entry of a pull-down menu; a separator has no label.
struct MenuItem {
  // Receives the new handle. Its address also identifies the widget in command_widgets, so both
  // tables must point at the same field.
  int32_t* slot;
  const char* label;
  char access_letter;  // 0 none
  const char* help_text;
};

// One pull-down takes two handles: the title shown in the menu bar and the menu that hangs from it
// and is the parent of the items.
struct PullDown {
  int32_t* title;
  int32_t* menu;
  const char* label;
  char access_letter;
  // Only a view of the item array, which must outlive it; the arrays here have static lifetime.
  std::span<const MenuItem> items;
};

MainMenuWidgets& m = main_menu_widgets;

// Row order is the order on screen. A labelled row also needs a row in command_widgets, or its
// entry is created without any callback being registered; separators need none.
const MenuItem file_items[] = {
    {&m.new_task_entry, "Aufgabe neu", 'n', ""},
    {&m.open_task_entry, "Aufgabe modifizieren", 'm', ""},
    {&m.recent_tasks_entry, "Aufgaben zuletzt verwendet", 0, "Liste der zuletzt verwendeten Aufgaben"},
    {&m.calculate_entry, "Aufgabe berechnen", 'r', ""},
    {&m.delete_task_entry, "Aufgabe löschen", 0, "Aktuelle Aufgabe löschen"},
    {&m.file_separator_1, nullptr, 0, ""},
    {&m.save_entry, "Aufgabe speichern", 's', ""},
    {&m.save_as_entry, "Aufgabe speichern unter ...", 'u', ""},
    {&m.file_separator_2, nullptr, 0, ""},
    {&m.export_entry, "Aufgabe exportieren", 'e', ""},
    {&m.file_separator_3, nullptr, 0, ""},
    {&m.show_report_entry, "Eingaben/Ergebnisse anzeigen", 'z', ""},
    {&m.print_report_entry, "Eingaben/Ergebnisse drucken", 'd', ""},
    {&m.file_separator_4, nullptr, 0, ""},
    {&m.exit_entry, "Beenden", 'B', ""},
};

const MenuItem edit_items[] = {
    {&m.undo_entry, "Undo Strg/Z", 'U', "letzte Eingabe rückgängig machen"},
    {&m.copy_entry, "Kopieren Strg/C", 'K', ""},
    {&m.paste_entry, "Einfügen Strg/V", 'E', ""},
    {&m.clear_entry, "Löschen", 'L', ""},
    {&m.cut_entry, "Ausschneiden", 'A', ""},
    {&m.edit_separator_1, nullptr, 0, ""},
    {&m.parallel_shift_entry, "Paralellverschieben", 'P', ""},
    {&m.edit_separator_2, nullptr, 0, ""},
    {&m.edit_graphic_entry, "Graphik bearbeiten", 'G', ""},
    {&m.edit_separator_3, nullptr, 0, ""},
    {&m.check_input_entry, "Test der Eingabedaten", 'T', ""},
};

const MenuItem settings_items[] = {
    {&m.rtf_call_entry, "Rtf-Dateien Aufruf", 0, ""},
    {&m.font_size_entry, "Schriftgröße", 'S', ""},
    {&m.header_entry, "Kopfzeilen", 0, ""},
    {&m.footer_entry, "Fußzeilen", 'F', ""},
};

const MenuItem help_items[] = {
    {&m.program_help_entry, "Hilfe zum Programm", 'P', ""},
    {&m.about_entry, "ProgrammInfo", 'I', ""},
};

// Titles are created in this order. The same access letter may appear in different menus: 'B'
// belongs to the title "Bearbeiten" and to "Beenden" in the file menu.
const PullDown pull_downs[] = {
    {&m.file_menu_title, &m.file_menu, "Datei", 'D', file_items},
    {&m.edit_menu_title, &m.edit_menu, "Bearbeiten", 'B', edit_items},
    {&m.settings_menu_title, &m.settings_menu, "Einstellungen", 'E', settings_items},
    {&m.help_menu_title, &m.help_menu, "Hilfe", 'H', help_items},
};

struct ToolItem {
  int32_t* slot;
  // Name of the button's picture, handed to the kit unconverted, unlike the tooltip.
  const char* image;
  const char* tooltip;
};

// Describes a whole toolbar; its own handle must be stored before its buttons are created, since
// they take it as their parent.
struct Toolbar {
  int32_t* slot;
  const char* name;
  std::span<const ToolItem> buttons;
};

ToolbarWidgets& t = toolbar_widgets;

// As with the menus, these rows fix only order, picture and tooltip. What a click reports comes
// from the row with the same slot in command_widgets.
const ToolItem task_buttons[] = {
    {&t.new_task_button, "mstd1001", "Neue Aufgabe anlegen"},
    {&t.open_task_button, "mstd1002", "Vorhandene Aufgabe modifizieren"},
    {&t.recent_tasks_button, "zulver", "Aufgaben zuletzt verwendet"},
    {&t.calculate_button, "bere", "Aufgabe berechnen"},
    {&t.save_button, "save", "Aufgabe speichern"},
    {&t.save_as_button, "saveu", "Aufgabe unter neuem Namen speichern"},
    {&t.delete_task_button, "fdel", "Aktuelle Aufgabe löschen"},
    {&t.export_button, "export", "Aufgabe exportieren"},
    {&t.results_button, "erge", "Angaben und Ergebnisse anzeigen"},
    {&t.print_button, "mstd1007", "Angaben und Ergebnisse drucken"},
    {&t.word_button, "word", "MS Word aufrufen, Angaben und Ergebnisse anzeigen"},
};

const ToolItem edit_buttons[] = {
    {&t.undo_button, "undo", "Undo der letzten Eingabe"},
    {&t.copy_button, "mstd1005", "Kopieren Strg/C"},
    {&t.paste_button, "mstd1006", "Von der Zwischenablage einfügen"},
    {&t.clear_button, "MSML1086", "Markierungen löschen"},
    {&t.cut_button, "mstd1004", "Markierungen ausschneiden"},
    {&t.parallel_shift_button, "para", "Geometrie parallel verschieben"},
    {&t.check_button, "test", "Eingabedaten auf Fehler prüfen"},
    {&t.edit_graphic_button, "grab", "Graphik bearbeiten"},
    {&t.converter_button, "E_Es2", "Umrechnung Elast.modul - Steifemodul"},
};

const ToolItem settings_buttons[] = {
    {&t.header_button, "kopf", "Kopfzeilen bearbeiten"},
    {&t.footer_button, "fuss", "Fusszeilen bearbeiten"},
    {&t.font_button, "font", "Font für Masken auswählen"},
    {&t.font_larger_button, "fntp", "Schriften in den Masken vergrößern"},
    {&t.font_smaller_button, "fntm", "Schriften in den Masken verkleinern"},
    {&t.layer_colours_button, "schf", "Schichtfarben intensiv oder transparent"},
};

const ToolItem help_buttons[] = {
    {&t.documentation_button, "mstd1008", "Hilfe zum Programm"},
    {&t.about_button, "MSML1069", "Informationen zur Version"},
};

// Kept apart from the other toolbars because it is created before the notebook and the side
// panels.
const Toolbar task_toolbar = {&t.task_toolbar, "ToolBar 1", task_buttons};
// Created after the notebook and the side panels.
const Toolbar later_toolbars[] = {
    {&t.edit_toolbar, "ToolBar 4", edit_buttons},
    {&t.settings_toolbar, "ToolBar 5", settings_buttons},
    {&t.help_toolbar, "ToolBar 7", help_buttons},
};

void build_menus(int32_t master) {
  m.menu_bar = GMCREATEMENUBAR(master);
  for (const PullDown& p : pull_downs) {
    *p.title = GMCREATEMENUENTRY(m.menu_bar, cp1252(p.label), p.access_letter);
    // A title only opens its pull-down.
    GMDEFINECALLBACK(*p.title, 0);
    *p.menu = GMCREATEPULLDOWNMENU(*p.title);
    // A null label selects a separator, whose handle is stored as well. The file menu's 15 rows
    // thus give 11 entries and 4 separators.
    for (const MenuItem& item : p.items)
      *item.slot = item.label ? GMCREATEMENUENTRY(*p.menu, cp1252(item.label), item.access_letter,
                                                  cp1252(item.help_text))
                              : GMCREATEMENUSEPARATOR(*p.menu);
  }
  // A second pass, so callbacks are registered only after all four menus are complete. Separators
  // are skipped, as they have nothing to report.
  for (const PullDown& p : pull_downs)
    for (const MenuItem& item : p.items)
      if (item.label) define_command_callbacks(*item.slot);
}

void build_toolbar(int32_t master, const Toolbar& bar) {
  *bar.slot = GMCREATETOOLBAR(master, bar.name);
  for (const ToolItem& b : bar.buttons) {
    *b.slot = GMCREATETOOLBUTTON(*bar.slot, b.image, cp1252(b.tooltip));
    // The slot must already hold the new handle, because the callbacks are computed from its
    // value. It is passed as the field itself so that its address can be matched.
    define_command_callbacks(*b.slot);
  }
}

// A side panel with its picture frame below a heading; the frames' world
// window is 0 to 1000 by 0 to 750.
void build_picture_panel(int32_t& panel, int32_t& frame, int32_t& caption, int32_t y,
                         int32_t caption_width, const char* heading) {
  // The three handles come back through references to the caller's fields, while the parent is
  // read from the shared struct, so master_panel must exist by now.
  MainWindowWidgets& w = main_window_widgets;
  panel = GMCREATEPANEL(w.master_panel, 670, y, 340, 290, panel_plain);
  frame = GMCREATEGRAPHICSFRAME(panel, 10, 30, 320, 250, 0.0f, 1000.0f, 0.0f, 750.0f);
  GMDEFINECALLBACK(frame, 0);  // releasing the pointer in a side picture does nothing
  caption = create_caption(panel, 20, 3, caption_width, 25, heading, CaptionKind::heading);
}

// The panels fit around the notebook with gaps of 10. The notebook ends at 0 + 390 = 390 and the
// help panel starts at 400; the geometry panel ends at 20 + 290 = 310 and the graphic help panel
// starts at 320. Both columns end at 610.
void build_side_panels() {
  MainWindowWidgets& w = main_window_widgets;
  w.help_panel = GMCREATEPANEL(w.master_panel, 10, 400, 650, 210, panel_plain);
  w.help_caption = create_caption(w.help_panel, 20, 3, 390, 25, "Hilfe zur gewählten Eingabe ", CaptionKind::heading);
  // The geometry panel is built after the help picture, though it lies above it.
  build_picture_panel(w.graphic_help_panel, w.graphic_help_frame, w.graphic_help_caption, 320, 300,
                      "Graphische Hilfe zur Eingabe ");
  build_picture_panel(w.geometry_panel, w.geometry_frame, w.geometry_caption, 20, 220, "Aktuelle Geometrie ");
  // A click into the geometry picture opens the graphic editor.
  GMDEFINESELECTCALLBACK(w.geometry_frame, w.geometry_frame + select_id_offset);
}

}  // namespace

// The parameter is a reference because the search compares addresses, not handles. Passing a local
// copy of the handle would match no row, and the function would return without registering
// anything.
void define_command_callbacks(const int32_t& slot) {
  for (const CommandWidget& c : command_widgets) {
    // Comparing handle values would not do: slots not yet filled all hold 0 and would look alike.
    if (c.slot != &slot) continue;
    const int32_t h = slot;
    // An identifier of 0 clears the callback, so each of the three calls either sets or removes
    // one kind. For the copy button, whose flags are 2 | 4 = 6, activate is cleared, select
    // reports h + select_id_offset and the pointer callback reports h + hover_id_offset.
    GMDEFINECALLBACK(h, c.callbacks & reports_activate ? h : 0);
    GMDEFINESELECTCALLBACK(h, c.callbacks & reports_select ? h + select_id_offset : 0);
    GMDEFINEMOVECALLBACK(h, c.callbacks & reports_hover ? h + hover_id_offset : 0);
    return;
  }
}

void build_main_window() {
  MainWindowWidgets& w = main_window_widgets;
  // This position and size are provisional: start_program replaces them with the values from
  // read_window_size once the windows are built.
  w.master_window = GMCREATEMASTERWINDOW(66, 138, 885, 435, "Kolvane Vaxoprogramm", "aqvd");
  w.status_bar = GMCREATESTATUSBAR(w.master_window, {300, 1800, 1900});
  // The bar has three fields, one for each width above, and they are numbered from 0.
  GMSETSTATUSBARTEXT(w.status_bar, 0, "Bereit");
  GMSETSTATUSBARTEXT(w.status_bar, 1, " ");
  GMSETSTATUSBARTEXT(w.status_bar, 2, " ");
  build_menus(w.master_window);
  // Must precede the notebook and the side panels, which are its children; the menus and toolbars
  // hang from the master window itself.
  w.master_panel = GMCREATEPANEL(w.master_window, 0, 0, 885, 435, panel_plain);
  build_toolbar(w.master_window, task_toolbar);
  build_input_notebook(w.master_panel);
  build_side_panels();
  for (const Toolbar& bar : later_toolbars) build_toolbar(w.master_window, bar);
}

// Needs help_panel, so it can run only after build_main_window. The entry fills the panel below
// its heading: 30 + 170 = 200 of the height of 210, and 10 + 630 = 640 of the width of 650.
void create_help_text_entry() {
  MainWindowWidgets& w = main_window_widgets;
  // Below the panel's heading, as the side pictures lie below theirs.
  w.help_text_entry =
      GMCREATETEXTENTRY(w.help_panel, 10, 30, 630, 170, "", 32768, text_display_only, {}, plain_text_colour, 1);
}
