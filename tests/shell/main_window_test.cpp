// The main window as a user meets it: built on the kit model, then read and
// driven through the model's user actions.
#include "shell/main_window/main_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "shell/main_window/command_widgets.h"
#include "shell/main_window/input_notebook_widgets.h"
#include "shell/main_window/main_window_widgets.h"
#include "shell/main_window/method_page_widgets.h"
#include "shell/main_window/texts_page_widgets.h"
#include "shell/pages/calculation_page_widgets.h"
#include "shell/pages/evaluation_page_widgets.h"
#include "shell/pages/lists_page_widgets.h"
#include "shell/pages/load_areas_page_widgets.h"
#include "shell/pages/load_steps_page_widgets.h"
#include "shell/pages/mesh_page_widgets.h"
#include "shell/pages/output_page_widgets.h"
#include "task/task_data/limits.h"

namespace gui = kit::gui;

namespace {

using std::int32_t;

// gtest builds a new fixture and runs SetUp for each TEST_F, so the window is built again every
// time and no test depends on what another one typed or chose. Several tests look up the master
// window under the literal handle 1, so the kit has to be initialised before build_main_window
// creates the first widget.
struct MainWindow : ::testing::Test {
  void SetUp() override {
    GMINITIALIZEMENU();
    build_main_window();
    GMMANAGE();
    // A step of its own after GMMANAGE. The tests look up help_text_entry like any other slot, so
    // it has to exist before a test body starts.
    create_help_text_entry();
  }
  // Takes every queued identifier; the action state is then the last one's.
  static std::vector<int32_t> take_queue() {
    // The identifiers are copied before anything is taken, then GMACTION is called once for each
    // of them. The count is fixed by that copy, so GMACTION is not called on a queue that was
    // empty to begin with.
    std::vector<int32_t> ids = gui::pending_callbacks();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      int32_t current = 0;
      GMACTION(current);
    }
    return ids;
  }
};

// Turns an unknown handle into an exception instead of a null pointer. The ASSERT macros of gtest
// need a function returning void, so a helper that returns a reference has to throw; gtest reports
// the exception as a failure of the running test.
const gui::Widget& widget(int32_t handle) {
  const gui::Widget* w = gui::find_widget(handle);
  if (!w) throw std::runtime_error("no widget " + std::to_string(handle));
  return *w;
}

// One row of a handle table: the name is for failure traces, the pointer leads into the global
// record, and the kind is what the widget found under that handle must be.
struct Slot {
  const char* name;
  const int32_t* handle;
  WidgetKind kind;
};

// The member name serves twice, as text and as member access: SLOT(w, status_bar, status_bar)
// becomes {"status_bar", &w.status_bar, WidgetKind::status_bar}. The name in a trace therefore
// cannot drift from the slot it checks.
#define SLOT(record, name, kind) {#name, &record.name, WidgetKind::kind}

// Counts the handles in a record from its size, which is right only while the record holds nothing
// but int32_t members. Twelve handles take 48 bytes, and 48 / 4 gives 12. The size checks below
// use it to notice a handle added to a record without a row in its table.
template <typename Record>
constexpr std::size_t slot_count = sizeof(Record) / sizeof(int32_t);

// Three steps: list the slots by hand with their kinds, compare each table's length with its
// record, then look up every listed handle in the model. A new member in one of these six records
// needs a row here, or the length check fails.
TEST_F(MainWindow, EverySlotHoldsADistinctLiveHandleOfItsKind) {
  const MainWindowWidgets& w = main_window_widgets;
  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& t = toolbar_widgets;
  const InputNotebookWidgets& n = input_notebook_widgets;
  const TextsPageWidgets& x = texts_page_widgets;
  const MethodPageWidgets& v = method_page_widgets;
  // The rows hold addresses, not handles, so the values are read in the loop at the end. The order
  // of rows does not matter to the checks; their number does.
  const std::vector<Slot> window_slots = {
      SLOT(w, master_window, master_window), SLOT(w, status_bar, status_bar),
      SLOT(w, master_panel, panel),          SLOT(w, help_panel, panel),
      SLOT(w, help_caption, text_entry),     SLOT(w, help_text_entry, text_entry),
      SLOT(w, graphic_help_panel, panel),    SLOT(w, graphic_help_frame, graphics_frame),
      SLOT(w, graphic_help_caption, text_entry), SLOT(w, geometry_panel, panel),
      SLOT(w, geometry_frame, graphics_frame),   SLOT(w, geometry_caption, text_entry),
  };
  const std::vector<Slot> menu_slots = {
      SLOT(m, menu_bar, menu_bar),
      SLOT(m, file_menu_title, menu_entry),     SLOT(m, file_menu, menu),
      SLOT(m, new_task_entry, menu_entry),      SLOT(m, open_task_entry, menu_entry),
      SLOT(m, recent_tasks_entry, menu_entry),  SLOT(m, calculate_entry, menu_entry),
      SLOT(m, delete_task_entry, menu_entry),   SLOT(m, file_separator_1, menu_separator),
      SLOT(m, save_entry, menu_entry),          SLOT(m, save_as_entry, menu_entry),
      SLOT(m, file_separator_2, menu_separator), SLOT(m, export_entry, menu_entry),
      SLOT(m, file_separator_3, menu_separator), SLOT(m, show_report_entry, menu_entry),
      SLOT(m, print_report_entry, menu_entry),  SLOT(m, file_separator_4, menu_separator),
      SLOT(m, exit_entry, menu_entry),
      SLOT(m, edit_menu_title, menu_entry),     SLOT(m, edit_menu, menu),
      SLOT(m, undo_entry, menu_entry),          SLOT(m, copy_entry, menu_entry),
      SLOT(m, paste_entry, menu_entry),         SLOT(m, clear_entry, menu_entry),
      SLOT(m, cut_entry, menu_entry),           SLOT(m, edit_separator_1, menu_separator),
      SLOT(m, parallel_shift_entry, menu_entry), SLOT(m, edit_separator_2, menu_separator),
      SLOT(m, edit_graphic_entry, menu_entry),  SLOT(m, edit_separator_3, menu_separator),
      SLOT(m, check_input_entry, menu_entry),
      SLOT(m, settings_menu_title, menu_entry), SLOT(m, settings_menu, menu),
      SLOT(m, rtf_call_entry, menu_entry),      SLOT(m, font_size_entry, menu_entry),
      SLOT(m, header_entry, menu_entry),        SLOT(m, footer_entry, menu_entry),
      SLOT(m, help_menu_title, menu_entry),     SLOT(m, help_menu, menu),
      SLOT(m, program_help_entry, menu_entry),  SLOT(m, about_entry, menu_entry),
  };
  const std::vector<Slot> toolbar_slots = {
      SLOT(t, task_toolbar, toolbar),          SLOT(t, new_task_button, tool_button),
      SLOT(t, open_task_button, tool_button),  SLOT(t, recent_tasks_button, tool_button),
      SLOT(t, calculate_button, tool_button),  SLOT(t, save_button, tool_button),
      SLOT(t, save_as_button, tool_button),    SLOT(t, delete_task_button, tool_button),
      SLOT(t, export_button, tool_button),     SLOT(t, results_button, tool_button),
      SLOT(t, print_button, tool_button),      SLOT(t, word_button, tool_button),
      SLOT(t, edit_toolbar, toolbar),          SLOT(t, undo_button, tool_button),
      SLOT(t, copy_button, tool_button),       SLOT(t, paste_button, tool_button),
      SLOT(t, clear_button, tool_button),      SLOT(t, cut_button, tool_button),
      SLOT(t, parallel_shift_button, tool_button), SLOT(t, check_button, tool_button),
      SLOT(t, edit_graphic_button, tool_button),   SLOT(t, converter_button, tool_button),
      SLOT(t, settings_toolbar, toolbar),      SLOT(t, header_button, tool_button),
      SLOT(t, footer_button, tool_button),     SLOT(t, font_button, tool_button),
      SLOT(t, font_larger_button, tool_button), SLOT(t, font_smaller_button, tool_button),
      SLOT(t, layer_colours_button, tool_button),
      SLOT(t, help_toolbar, toolbar),          SLOT(t, documentation_button, tool_button),
      SLOT(t, about_button, tool_button),
  };
  const std::vector<Slot> notebook_slots = {
      SLOT(n, input_notebook, tab_box), SLOT(n, texts_page, panel),      SLOT(n, method_page, panel),
      SLOT(n, layers_page, panel),      SLOT(n, profiles_page, panel),   SLOT(n, mesh_page, panel),
      SLOT(n, load_areas_page, panel),  SLOT(n, load_steps_page, panel), SLOT(n, evaluation_page, panel),
      SLOT(n, output_page, panel),      SLOT(n, lists_page, panel),      SLOT(n, calculation_page, panel),
  };
  const std::vector<Slot> texts_slots = {
      SLOT(x, texts_panel, panel),           SLOT(x, description_caption, text_entry),
      SLOT(x, project_caption, text_entry),  SLOT(x, project_title_entry, text_entry),
      SLOT(x, description_array, text_array), SLOT(x, insert_line_button, push_button),
      SLOT(x, delete_line_button, push_button),
  };
  const std::vector<Slot> method_slots = {
      SLOT(v, method_panel, panel),
      SLOT(v, method_heading, text_entry),
      SLOT(v, code_caption, text_entry),
      SLOT(v, code_combo, combo_box),
      SLOT(v, method_caption, text_entry),
      SLOT(v, method_combo, combo_box),
      SLOT(v, improvement_caption, text_entry),
      SLOT(v, improvement_combo, combo_box),
      SLOT(v, improvement_text_caption, text_entry),
      SLOT(v, improvement_text_entry, text_entry),
      SLOT(v, stress_ratio_caption, text_entry),
      SLOT(v, stress_ratio_entry, value_entry),
      SLOT(v, strip_width_caption, text_entry),
      SLOT(v, strip_width_entry, value_entry),
      SLOT(v, z_mode_caption, text_entry),
      SLOT(v, z_mode_combo, combo_box),
      SLOT(v, ground_elevation_caption, text_entry),
      SLOT(v, ground_elevation_entry, value_entry),
  };
  // Each table names every slot of its record.
  EXPECT_EQ(window_slots.size(), slot_count<MainWindowWidgets>);
  EXPECT_EQ(menu_slots.size(), slot_count<MainMenuWidgets>);
  EXPECT_EQ(toolbar_slots.size(), slot_count<ToolbarWidgets>);
  EXPECT_EQ(notebook_slots.size(), slot_count<InputNotebookWidgets>);
  EXPECT_EQ(texts_slots.size(), slot_count<TextsPageWidgets>);
  EXPECT_EQ(method_slots.size(), slot_count<MethodPageWidgets>);

  // Other tests in this fixture write this handle as a plain 1, both to fetch the master window
  // and as the expected parent of the menu bar, the status bar and the master panel.
  EXPECT_EQ(w.master_window, 1);
  // One set for all six tables, so a handle shared between two different records is caught as well
  // as one repeated inside a record.
  std::set<int32_t> seen;
  for (const auto* slots : {&window_slots, &menu_slots, &toolbar_slots, &notebook_slots, &texts_slots, &method_slots})
    for (const Slot& s : *slots) {
      SCOPED_TRACE(s.name);
      // An ASSERT, because a slot without a handle makes the lookup below pointless; it ends the
      // test here with the slot's name in the trace.
      ASSERT_GT(*s.handle, 0);
      // Callbacks are reported either as the bare handle or as the handle plus select_id_offset.
      // With handles from 1 up to offset - 1, every select identifier lies above the offset and
      // cannot be mistaken for another widget's bare handle.
      EXPECT_LT(*s.handle, select_id_offset);
      EXPECT_TRUE(seen.insert(*s.handle).second) << "handle given twice";
      const gui::Widget& wd = widget(*s.handle);
      EXPECT_EQ(wd.kind, s.kind);
      // Created visible and active.
      EXPECT_EQ(wd.status, status_active);
    }
}

// The slots of a record of handles, in order.
template <typename Record>
std::vector<int32_t> slots_of(const Record& record) {
  // Guards the division in slot_count: a record whose size is not a multiple of four bytes would
  // lose its tail unnoticed. It does not detect a member of another type that happens to fill
  // whole slots.
  static_assert(sizeof(Record) % sizeof(int32_t) == 0);
  std::vector<int32_t> slots(slot_count<Record>);
  // Copies the record's bytes, so the handles come out in the order the members are declared and
  // the index in a failure message is the member's position, counted from 0. This needs a
  // trivially copyable record.
  std::memcpy(slots.data(), &record, sizeof(Record));
  return slots;
}

// Extends the uniqueness check to the seven page records that the hand-written tables leave out.
// Since slots_of reads whole records, a new member is covered without any change here, but a new
// record has to be added to the list. Kinds are not checked, as a raw slot does not carry one.
TEST_F(MainWindow, NoTwoSlotsOfTheWholeWindowShareAWidget) {
  const std::vector<std::pair<const char*, std::vector<int32_t>>> records = {
      {"MainWindowWidgets", slots_of(main_window_widgets)},
      {"MainMenuWidgets", slots_of(main_menu_widgets)},
      {"ToolbarWidgets", slots_of(toolbar_widgets)},
      {"InputNotebookWidgets", slots_of(input_notebook_widgets)},
      {"TextsPageWidgets", slots_of(texts_page_widgets)},
      {"MethodPageWidgets", slots_of(method_page_widgets)},
      {"MeshPageWidgets", slots_of(mesh_page_widgets)},
      {"LoadAreasPageWidgets", slots_of(load_areas_page_widgets)},
      {"LoadStepsPageWidgets", slots_of(load_steps_page_widgets)},
      {"EvaluationPageWidgets", slots_of(evaluation_page_widgets)},
      {"OutputPageWidgets", slots_of(output_page_widgets)},
      {"ListsPageWidgets", slots_of(lists_page_widgets)},
      {"CalculationPageWidgets", slots_of(calculation_page_widgets)},
  };
  EXPECT_EQ(main_window_widgets.master_window, 1);
  // Maps each handle to the first slot seen holding it, so that a clash can name both places: the
  // trace gives the second slot and the message the first.
  std::map<int32_t, std::string> owner;
  std::size_t slot_total = 0;
  for (const auto& [name, slots] : records) {
    slot_total += slots.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const std::string slot = std::string(name) + " slot " + std::to_string(i);
      SCOPED_TRACE(slot);
      ASSERT_GT(slots[i], 0);
      EXPECT_LT(slots[i], select_id_offset);
      EXPECT_NE(gui::find_widget(slots[i]), nullptr);
      // emplace leaves an existing entry alone and returns an iterator to it. For a repeated
      // handle fresh is false and at->second still names the earlier slot.
      const auto [at, fresh] = owner.emplace(slots[i], slot);
      EXPECT_TRUE(fresh) << "also in " << at->second;
    }
  }
  // Each repeated handle leaves the map one entry short of the number of slots, so the two agree
  // only when no handle is shared.
  EXPECT_EQ(owner.size(), slot_total);
}

// A pull-down entry as the user sees it; no label: a separator.
struct MenuRow {
  const char* label;
  // Compared as a plain char, so case counts: the title "Datei" has 'D' while its print entry has
  // 'd'. A 0 stands for an entry with no access letter.
  char letter;
  const char* help;
};

// Walks the model from the menu bar through each title to its pull-down and on to the entries,
// comparing children by position. Adding, removing or moving an entry or a separator therefore
// means changing the same place in the table.
TEST_F(MainWindow, MenusListTheirEntriesInOrder) {
  const struct {
    const char* title;
    char letter;
    std::vector<MenuRow> rows;
  } menus[] = {
      {"Datei",
       'D',
       {{"Aufgabe neu", 'n', ""},
        {"Aufgabe modifizieren", 'm', ""},
        {"Aufgaben zuletzt verwendet", 0, "Liste der zuletzt verwendeten Aufgaben"},
        {"Aufgabe berechnen", 'r', ""},
        {"Aufgabe löschen", 0, "Aktuelle Aufgabe löschen"},
        {nullptr, 0, ""},
        {"Aufgabe speichern", 's', ""},
        {"Aufgabe speichern unter ...", 'u', ""},
        {nullptr, 0, ""},
        {"Aufgabe exportieren", 'e', ""},
        {nullptr, 0, ""},
        {"Eingaben/Ergebnisse anzeigen", 'z', ""},
        {"Eingaben/Ergebnisse drucken", 'd', ""},
        {nullptr, 0, ""},
        {"Beenden", 'B', ""}}},
      {"Bearbeiten",
       'B',
       {{"Undo Strg/Z", 'U', "letzte Eingabe rückgängig machen"},
        {"Kopieren Strg/C", 'K', ""},
        {"Einfügen Strg/V", 'E', ""},
        {"Löschen", 'L', ""},
        {"Ausschneiden", 'A', ""},
        {nullptr, 0, ""},
        {"Paralellverschieben", 'P', ""},
        {nullptr, 0, ""},
        {"Graphik bearbeiten", 'G', ""},
        {nullptr, 0, ""},
        {"Test der Eingabedaten", 'T', ""}}},
      {"Einstellungen",
       'E',
       {{"Rtf-Dateien Aufruf", 0, ""}, {"Schriftgröße", 'S', ""}, {"Kopfzeilen", 0, ""}, {"Fußzeilen", 'F', ""}}},
      {"Hilfe", 'H', {{"Hilfe zum Programm", 'P', ""}, {"ProgrammInfo", 'I', ""}}},
  };
  const gui::Widget& bar = widget(main_menu_widgets.menu_bar);
  EXPECT_EQ(bar.parent, 1);
  // Has to be an ASSERT: the loop below takes one child of the bar per table row and would read
  // past the end if there were fewer.
  ASSERT_EQ(bar.children.size(), std::size(menus));
  // Runs beside the range-for as the index of the title that belongs to the current table row.
  std::size_t k = 0;
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.title);
    const gui::Widget& title = widget(bar.children[k++]);
    EXPECT_EQ(title.text, menu.title);
    EXPECT_EQ(title.access_letter, menu.letter);
    // The entries do not hang on the title itself: its one child is the menu widget, and that
    // holds them.
    ASSERT_EQ(title.children.size(), 1u);
    const gui::Widget& pull_down = widget(title.children[0]);
    ASSERT_EQ(pull_down.children.size(), menu.rows.size());
    for (std::size_t i = 0; i < menu.rows.size(); ++i) {
      const MenuRow& r = menu.rows[i];
      const gui::Widget& entry = widget(pull_down.children[i]);
      // The label is null for a separator, so a substitute text goes into the trace.
      SCOPED_TRACE(r.label ? r.label : "separator");
      EXPECT_EQ(entry.kind, r.label ? WidgetKind::menu_entry : WidgetKind::menu_separator);
      // Has to come before the text comparison, which would otherwise be given a null pointer as a
      // string. The letter and help text in a separator's row are not checked.
      if (!r.label) continue;
      EXPECT_EQ(entry.text, r.label);
      EXPECT_EQ(entry.access_letter, r.letter);
      EXPECT_EQ(entry.help_text, r.help);
    }
    // A title only opens its pull-down.
    EXPECT_TRUE(gui::click(title.handle));
    EXPECT_TRUE(take_queue().empty());
  }
}

// Finds the toolbars by kind among the master window's children and compares them with the table
// by position, first the bars and then the buttons of each. Both the order of the bars in the
// window and that of the buttons in a bar are thus fixed here.
TEST_F(MainWindow, ToolbarsShowTheirImagesAndTooltips) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> buttons;  // image, tooltip
  } toolbars[] = {
      {"ToolBar 1",
       {{"mstd1001", "Neue Aufgabe anlegen"},
        {"mstd1002", "Vorhandene Aufgabe modifizieren"},
        {"zulver", "Aufgaben zuletzt verwendet"},
        {"bere", "Aufgabe berechnen"},
        {"save", "Aufgabe speichern"},
        {"saveu", "Aufgabe unter neuem Namen speichern"},
        {"fdel", "Aktuelle Aufgabe löschen"},
        {"export", "Aufgabe exportieren"},
        {"erge", "Angaben und Ergebnisse anzeigen"},
        {"mstd1007", "Angaben und Ergebnisse drucken"},
        {"word", "MS Word aufrufen, Angaben und Ergebnisse anzeigen"}}},
      {"ToolBar 4",
       {{"undo", "Undo der letzten Eingabe"},
        {"mstd1005", "Kopieren Strg/C"},
        {"mstd1006", "Von der Zwischenablage einfügen"},
        {"MSML1086", "Markierungen löschen"},
        {"mstd1004", "Markierungen ausschneiden"},
        {"para", "Geometrie parallel verschieben"},
        {"test", "Eingabedaten auf Fehler prüfen"},
        {"grab", "Graphik bearbeiten"},
        {"E_Es2", "Umrechnung Elast.modul - Steifemodul"}}},
      {"ToolBar 5",
       {{"kopf", "Kopfzeilen bearbeiten"},
        {"fuss", "Fusszeilen bearbeiten"},
        {"font", "Font für Masken auswählen"},
        {"fntp", "Schriften in den Masken vergrößern"},
        {"fntm", "Schriften in den Masken verkleinern"},
        {"schf", "Schichtfarben intensiv oder transparent"}}},
      {"ToolBar 7", {{"mstd1008", "Hilfe zum Programm"}, {"MSML1069", "Informationen zur Version"}}},
  };
  // The toolbars share the master window with children of other kinds, which are skipped; what
  // remains keeps the order of the children list. The pointers are used only while no widget is
  // being created.
  std::vector<const gui::Widget*> bars;
  for (int32_t child : widget(1).children)
    if (widget(child).kind == WidgetKind::toolbar) bars.push_back(&widget(child));
  ASSERT_EQ(bars.size(), std::size(toolbars));
  for (std::size_t k = 0; k < bars.size(); ++k) {
    SCOPED_TRACE(toolbars[k].name);
    EXPECT_EQ(bars[k]->text, toolbars[k].name);
    // Protects the indexing of the row's buttons below; an extra or missing button ends the test
    // with the toolbar's name in the trace.
    ASSERT_EQ(bars[k]->children.size(), toolbars[k].buttons.size());
    for (std::size_t i = 0; i < bars[k]->children.size(); ++i) {
      const gui::Widget& b = widget(bars[k]->children[i]);
      EXPECT_EQ(b.image, toolbars[k].buttons[i].first);
      EXPECT_EQ(b.tooltip, toolbars[k].buttons[i].second);
    }
  }
}

// The command table covers every menu entry and toolbar button, and each
// reports exactly the identifiers its row names.
TEST_F(MainWindow, MenuEntriesAndToolButtonsReportTheirCommandCallbacks) {
  // Collected from the model itself rather than from the records, so a button or entry created
  // without a row in command_widgets shows up in the comparison after the loop.
  std::set<int32_t> commands;
  for (int32_t h : gui::widget_handles()) {
    const gui::Widget& w = widget(h);
    // A menu title is also a menu_entry, but sits directly under the bar and only opens its
    // pull-down, so it must not count as a command. The parent is looked up only for menu entries,
    // because the && stops earlier for every other kind.
    const bool title = w.kind == WidgetKind::menu_entry && widget(w.parent).kind == WidgetKind::menu_bar;
    if ((w.kind == WidgetKind::menu_entry && !title) || w.kind == WidgetKind::tool_button) commands.insert(h);
  }
  std::set<int32_t> in_table;
  for (const CommandWidget& c : command_widgets) {
    // The table stores the address of the slot, so the handle read here is the one given when the
    // fixture built the window.
    const int32_t h = *c.slot;
    SCOPED_TRACE(h);
    EXPECT_TRUE(in_table.insert(h).second) << "row given twice";
    // Order matters in the comparison: a widget that reports both ways must queue its select
    // identifier before its bare handle. With handle 40 and both flags the expected queue is 40 +
    // select_id_offset, then 40; with neither flag it is empty.
    std::vector<int32_t> expected;
    if (c.callbacks & reports_select) expected.push_back(h + select_id_offset);
    if (c.callbacks & reports_activate) expected.push_back(h);
    EXPECT_TRUE(gui::click(h));
    // Emptying the queue here keeps the click's identifiers out of the hover check that follows.
    EXPECT_EQ(take_queue(), expected);
    EXPECT_TRUE(gui::hover(h));
    EXPECT_EQ(take_queue(), (c.callbacks & reports_hover) ? std::vector<int32_t>{h + hover_id_offset}
                                                          : std::vector<int32_t>{});
  }
  // Equality works in both directions: no command widget lacks a row, and no row points to a
  // widget that is not a command.
  EXPECT_EQ(in_table, commands);
  // The three buttons that must see the table selection before the click.
  const ToolbarWidgets& t = toolbar_widgets;
  std::set<int32_t> hovering;
  for (const CommandWidget& c : command_widgets)
    if (c.callbacks & reports_hover) hovering.insert(*c.slot);
  EXPECT_EQ(hovering, (std::set<int32_t>{t.copy_button, t.clear_button, t.cut_button}));
}

// Checks the state before any action: three fields, counted from 0, with text in the first one
// only.
TEST_F(MainWindow, StatusBarStartsReady) {
  const gui::Widget& bar = widget(main_window_widgets.status_bar);
  EXPECT_EQ(bar.parent, 1);
  EXPECT_EQ(bar.field_bounds, (std::vector<int32_t>{300, 1800, 1900}));
  ASSERT_EQ(bar.status_fields.size(), 3u);
  EXPECT_EQ(gui::status_field(bar.handle, 0), "Bereit");
  EXPECT_EQ(gui::status_field(bar.handle, 1), "");
  EXPECT_EQ(gui::status_field(bar.handle, 2), "");
  const gui::Widget& master = widget(1);
  EXPECT_EQ(master.text, "Kolvane Vaxoprogramm");
  EXPECT_EQ(master.image, "aqvd");
  // Position, then size. The master panel is expected to have the same 885 by 435 at position 0,
  // 0, so a new window size has to be changed in both tests.
  EXPECT_EQ(std::vector<int32_t>({master.x, master.y, master.width, master.height}),
            std::vector<int32_t>({66, 138, 885, 435}));
}

// Choosing a page queues the notebook's handle, not the page's. Which page it was has to be read
// from the action state afterwards, and that is the sequence checked for each of the eleven pages.
TEST_F(MainWindow, NotebookPagesInOrderReportTheNotebookWithThePageChosen) {
  const struct {
    const char* label;
    const char* tooltip;
  } pages[] = {
      {"Texte", "Beschreibende Texte zur Aufgabe"},
      {"Verfahren", ""},
      {"Schichten", "Daten zur GOK und den Bodenschichten"},
      {"Profile", "Daten zu den Profilen"},
      {"Netz", "Daten zum Dreiecksnetz aus Profilen"},
      {"Flächen", "Daten zu den Lastflächen"},
      {"Schritte", "Daten zu den Lastschritten"},
      {"Auswertung", "Daten zu Auswertungen"},
      {"Ausgabe", "Daten zur Steuerung des Umfangs der Eingabedaten und der Ergebnisse"},
      {"Listen", "Daten zu den Bodenschichten und zu den Energielinien"},
      {"Rechnen", ""},
  };
  const int32_t notebook = input_notebook_widgets.input_notebook;
  const gui::Widget& box = widget(notebook);
  EXPECT_EQ(box.parent, main_window_widgets.master_panel);
  EXPECT_EQ(std::vector<int32_t>({box.x, box.y, box.width, box.height}), std::vector<int32_t>({10, 0, 650, 390}));
  // Guards the indexing by pages[i] and box.children[i] below, which pairs labels with pages
  // purely by position.
  ASSERT_EQ(box.children.size(), std::size(pages));
  // Ties the two ends of the children list to their named slots; the labels in the table check the
  // pages in between.
  EXPECT_EQ(box.children.front(), input_notebook_widgets.texts_page);
  EXPECT_EQ(box.children.back(), input_notebook_widgets.calculation_page);
  // Backwards, so that every choice changes the page.
  for (std::size_t i = std::size(pages); i-- > 0;) {
    const gui::Widget& page = widget(box.children[i]);
    SCOPED_TRACE(pages[i].label);
    EXPECT_EQ(page.text, pages[i].label);
    EXPECT_EQ(page.tooltip, pages[i].tooltip);
    EXPECT_TRUE(gui::choose_page(page.handle));
    EXPECT_EQ(take_queue(), std::vector<int32_t>{notebook});
    ActionStateRecord state;
    // Must follow take_queue, since GMACTION makes the state that of the identifier it takes. One
    // choice queues one identifier, so the state read here belongs to this page.
    GMENQACTIONSTATE(state);
    EXPECT_EQ(state.value, page.handle);
  }
}

// Captions, one row each: parent, geometry, text, heading or plain.
TEST_F(MainWindow, CaptionsAndHeadings) {
  const MainWindowWidgets& w = main_window_widgets;
  const TextsPageWidgets& x = texts_page_widgets;
  const MethodPageWidgets& v = method_page_widgets;
  // The rows copy the handles out of the records, which works because SetUp has already filled
  // them by the time the table is built.
  const struct {
    int32_t caption, parent, left, top, width, height;
    const char* text;
    bool heading;
  } captions[] = {
      {w.help_caption, w.help_panel, 20, 3, 390, 25, "Hilfe zur gewählten Eingabe ", true},
      {w.graphic_help_caption, w.graphic_help_panel, 20, 3, 300, 25, "Graphische Hilfe zur Eingabe ", true},
      {w.geometry_caption, w.geometry_panel, 20, 3, 220, 25, "Aktuelle Geometrie ", true},
      {x.description_caption, x.texts_panel, 10, 3, 210, 25, "Allgemeine Beschreibung ", true},
      {x.project_caption, x.texts_panel, 220, 10, 60, 25, "Projekt ", false},
      {v.method_heading, v.method_panel, 10, 3, 210, 25, "Rechenverfahren ", true},
      {v.code_caption, v.method_panel, 20, 30, 120, 25, "Vorschrift ", false},
      {v.method_caption, v.method_panel, 20, 60, 80, 25, "Verfahren ", false},
      {v.improvement_caption, v.method_panel, 20, 100, 200, 25, "Bodenverbesserungen ", false},
      {v.improvement_text_caption, v.method_panel, 30, 130, 100, 25, "Beschreibung ", false},
      {v.stress_ratio_caption, v.method_panel, 20, 210, 220, 25, "Grenzspannungsverhältnis ", false},
      {v.strip_width_caption, v.method_panel, 20, 240, 220, 25, "Streifenbreite (m) ", false},
      {v.z_mode_caption, v.method_panel, 20, 270, 80, 25, "z-Koten ", false},
      {v.ground_elevation_caption, v.method_panel, 20, 300, 200, 25, "z-Kote NN für GOK ", false},
  };
  for (const auto& c : captions) {
    SCOPED_TRACE(c.text);
    const gui::Widget& cap = widget(c.caption);
    EXPECT_EQ(cap.parent, c.parent);
    EXPECT_EQ(std::vector<int32_t>({cap.x, cap.y, cap.width, cap.height}),
              std::vector<int32_t>({c.left, c.top, c.width, c.height}));
    // The trailing blank is the kit's to drop.
    EXPECT_EQ(cap.text + " ", c.text);
    EXPECT_EQ(cap.text_mode, text_display_only);
    // A heading differs from a plain caption in two attributes at once: emphasised font with
    // colour 21, against normal font with colour 1.
    EXPECT_EQ(cap.font.emphasised, c.heading ? 1 : 0);
    EXPECT_EQ(cap.text_colour, c.heading ? 21 : 1);
    // Follows from the display-only mode checked above: the model must refuse typed text, not
    // merely ignore it.
    EXPECT_FALSE(gui::type_text(c.caption, "x"));
  }
}

// Compares parent and geometry of each container, then what the two graphics frames report. The
// layout numbers depend on each other: the notebook and the help panel both span 10 to 660, and
// the two graphic panels start at 670, so widening one side means moving the other.
TEST_F(MainWindow, PanelsAndFrames) {
  const MainWindowWidgets& w = main_window_widgets;
  const struct {
    const char* name;
    int32_t widget, parent, left, top, width, height;
  } panels[] = {
      {"master", w.master_panel, 1, 0, 0, 885, 435},
      {"help", w.help_panel, w.master_panel, 10, 400, 650, 210},
      {"help text", w.help_text_entry, w.help_panel, 10, 30, 630, 170},
      {"graphic help", w.graphic_help_panel, w.master_panel, 670, 320, 340, 290},
      {"graphic help frame", w.graphic_help_frame, w.graphic_help_panel, 10, 30, 320, 250},
      {"geometry", w.geometry_panel, w.master_panel, 670, 20, 340, 290},
      {"geometry frame", w.geometry_frame, w.geometry_panel, 10, 30, 320, 250},
      {"texts", texts_page_widgets.texts_panel, input_notebook_widgets.texts_page, 10, 10, 630, 350},
      {"method", method_page_widgets.method_panel, input_notebook_widgets.method_page, 10, 10, 320, 350},
  };
  for (const auto& p : panels) {
    SCOPED_TRACE(p.name);
    const gui::Widget& wd = widget(p.widget);
    EXPECT_EQ(wd.parent, p.parent);
    EXPECT_EQ(std::vector<int32_t>({wd.x, wd.y, wd.width, wd.height}),
              std::vector<int32_t>({p.left, p.top, p.width, p.height}));
  }
  // Both frames share one coordinate range, 0 to 1000 across and 0 to 750 up. These whole numbers
  // are exact as float, so comparing for equality is sound.
  for (int32_t frame : {w.graphic_help_frame, w.geometry_frame}) {
    const gui::Widget& f = widget(frame);
    EXPECT_EQ(std::vector<float>({f.bounds_xmin, f.bounds_xmax, f.bounds_ymin, f.bounds_ymax}),
              std::vector<float>({0.0f, 1000.0f, 0.0f, 750.0f}));
  }
  // Only a press into the geometry picture reports (it opens the editor).
  EXPECT_TRUE(gui::pointer_press(w.geometry_frame, 5, 5));
  EXPECT_TRUE(gui::pointer_release(w.geometry_frame, 5, 5));
  // Press and release together yield a single identifier, and it is the select one, not the bare
  // handle. The same pair of actions on the help frame is accepted too but must leave the queue
  // empty.
  EXPECT_EQ(take_queue(), std::vector<int32_t>{w.geometry_frame + select_id_offset});
  EXPECT_TRUE(gui::pointer_press(w.graphic_help_frame, 5, 5));
  EXPECT_TRUE(gui::pointer_release(w.graphic_help_frame, 5, 5));
  EXPECT_TRUE(take_queue().empty());

  const gui::Widget& help = widget(w.help_text_entry);
  // The help text starts empty and is display only, so its content comes from the program and not
  // from typing.
  EXPECT_EQ(help.rich_text, 1);
  EXPECT_EQ(help.text_mode, text_display_only);
  EXPECT_EQ(help.max_chars, 32768);
  EXPECT_EQ(help.text, "");
}

// Separates two limits on one entry: typing is cut at 60 characters, while text set by the program
// keeps all 80.
TEST_F(MainWindow, ProjectTitleTakesSixtyTypedCharactersAndEightySetOnes) {
  const int32_t entry = texts_page_widgets.project_title_entry;
  const gui::Widget& e = widget(entry);
  EXPECT_EQ(e.parent, texts_page_widgets.texts_panel);
  // Starts where the caption "Projekt" ends, at 220 + 60 = 280, and ends at 280 + 270 = 550, the
  // right edge of the description table below.
  EXPECT_EQ(std::vector<int32_t>({e.x, e.y, e.width, e.height}), std::vector<int32_t>({280, 10, 270, 25}));
  EXPECT_EQ(e.tooltip, "Bezeichnung des Projektes");
  EXPECT_EQ(e.text, "");  // one blank, which the kit does not keep
  // Characters count, not bytes.
  std::string seventy, sixty;
  // In UTF-8 "ä" takes two bytes, so 70 of them are 140 bytes. A limit counted in bytes would
  // leave 30 characters instead of the 60 expected.
  for (int i = 0; i < 70; ++i) seventy += "ä";
  for (int i = 0; i < 60; ++i) sixty += "ä";
  // Text that is too long is accepted and shortened, not refused, and the whole input queues one
  // identifier.
  EXPECT_TRUE(gui::type_text(entry, seventy));
  EXPECT_EQ(gui::shown_text(entry), sixty);
  EXPECT_EQ(take_queue(), std::vector<int32_t>{entry});
  EXPECT_TRUE(gui::focus(entry));
  EXPECT_EQ(take_queue(), std::vector<int32_t>{entry + select_id_offset});
  const std::string eighty(80, 'x');
  // Setting the text from the program is not subject to the typing limit; the buffer of 80 has
  // room for exactly what was set, so a shortened text would show in the comparison.
  GMSETTEXTSETTING(entry, eighty);
  FixedText<80> read;
  GMENQTEXTSETTING(entry, read);
  EXPECT_EQ(read.str(), eighty);
}

TEST_F(MainWindow, DescriptionTableHasARowPerDescriptionLine) {
  const TextsPageWidgets& x = texts_page_widgets;
  const gui::Widget& t = widget(x.description_array);
  EXPECT_EQ(t.parent, x.texts_panel);
  EXPECT_EQ(std::vector<int32_t>({t.x, t.y, t.width, t.height}), std::vector<int32_t>({80, 40, 470, 250}));
  EXPECT_EQ(t.table.columns, 1);
  EXPECT_EQ(t.table.rows, max_description_lines);
  EXPECT_EQ(t.table.title_column_width, 25);
  EXPECT_EQ(t.table.title_row_height, 25);
  // Titles are indexed from 1, for columns as for rows. The line count in this text is a literal
  // and does not follow max_description_lines.
  EXPECT_EQ(t.table.column_titles[1], "25 Zeilen beliebiger Text je 66 Zeichen");
  // Row titles are the row numbers as text. The calls on cells take the column first and then the
  // row.
  for (int32_t row = 1; row <= max_description_lines; ++row) {
    EXPECT_EQ(t.table.row_titles[static_cast<std::size_t>(row)], std::to_string(row));
    EXPECT_EQ(gui::cell_attribs(x.description_array, 1, row).height, 22);
  }
  // The cell and the title column together take 422 + 25 = 447 of the table's 470 width.
  EXPECT_EQ(gui::cell_attribs(x.description_array, 1, 1).width, 422);
  // Typing reports the table itself (it has no change callback), the focus
  // its select identifier.
  EXPECT_TRUE(gui::type_cell(x.description_array, 1, max_description_lines, "Zeile"));
  EXPECT_TRUE(gui::select_cell(x.description_array, 1, 3));
  EXPECT_EQ(take_queue(), (std::vector<int32_t>{x.description_array, x.description_array + select_id_offset}));

  // The buttons line up with the table above: the first starts at its left edge, 80, and the
  // second ends at 370 + 180 = 550, which is 80 + 470. Their top of 300 lies 10 below the table's
  // end at 40 + 250.
  const struct {
    int32_t button, left;
    const char* label;
    char letter;
    const char* tooltip;
  } buttons[] = {
      {x.insert_line_button, 80, "Zeile davor einfügen", 'e', "Eine Zeile vor der aktuellen Zeile einfügen"},
      {x.delete_line_button, 370, "aktuelle Zeile löschen", 'l', "Die aktuelle Zeile löschen"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.label);
    const gui::Widget& w = widget(b.button);
    EXPECT_EQ(std::vector<int32_t>({w.x, w.y, w.width, w.height}), std::vector<int32_t>({b.left, 300, 180, 30}));
    EXPECT_EQ(w.text, b.label);
    EXPECT_EQ(w.access_letter, b.letter);
    EXPECT_EQ(w.tooltip, b.tooltip);
    EXPECT_TRUE(gui::click(b.button));
    EXPECT_EQ(take_queue(), std::vector<int32_t>{b.button});
  }
}

// The fields of this page share a right edge at 310, for example 185 + 125 for the first combo and
// 250 + 60 for the third. Moving a field's left edge means adjusting its width to match.
TEST_F(MainWindow, MethodChoicesListTheirEntriesWithTheFirstChosen) {
  const MethodPageWidgets& v = method_page_widgets;
  const struct {
    int32_t combo, left, top, width;
    std::vector<std::string> entries;
    const char* tooltip;
  } combos[] = {
      {v.code_combo, 185, 30, 125, {"ÖNORM", "DIN"}, ""},
      {v.method_combo, 100, 60, 210, {"Integration Stauchungen/Dehnungen", "Setzungsgleichungen"}, ""},
      {v.improvement_combo, 250, 100, 60, {"ohne", "mit"}, "Auswahl, ob eine Bodenverbesserung vorgenommen wird"},
      {v.z_mode_combo, 120, 270, 190, {"z-Koten nach unten positiv", "als z-Koten NN verwenden"},
       "Auswahl der Art der z-Koten"},
  };
  for (const auto& c : combos) {
    SCOPED_TRACE(c.entries[0]);
    const gui::Widget& w = widget(c.combo);
    EXPECT_EQ(w.parent, v.method_panel);
    EXPECT_EQ(std::vector<int32_t>({w.x, w.y, w.width, w.height}),
              std::vector<int32_t>({c.left, c.top, c.width, 100}));
    // Entries are counted from 1, so the element at index 0 is skipped. chosen is 1 for the first
    // real entry, and choose_entry(..., 2) picks the second, which each of the four combos has.
    EXPECT_EQ(std::vector<std::string>(w.entries.begin() + 1, w.entries.end()), c.entries);
    EXPECT_EQ(w.chosen, 1);
    EXPECT_EQ(w.tooltip, c.tooltip);
    EXPECT_TRUE(gui::choose_entry(c.combo, 2));
    EXPECT_TRUE(gui::focus(c.combo));
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{c.combo, c.combo + select_id_offset}));
  }

  const gui::Widget& text = widget(v.improvement_text_entry);
  EXPECT_EQ(std::vector<int32_t>({text.x, text.y, text.width, text.height}), std::vector<int32_t>({50, 155, 260, 45}));
  EXPECT_EQ(text.rich_text, 1);
  EXPECT_EQ(text.max_chars, 32767);
  EXPECT_EQ(text.tooltip, "Beschreibung der Bodenverbesserung");
  // Adjacent literals are joined into one string, so the line break in the source is not part of
  // the expected text, whereas the '|' characters are.
  EXPECT_EQ(text.text,
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fnil MS Sans Serif;}}|"
            "{\\colortbl ;\\red0\\green0\\blue0;}|\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\\par|}|");
  EXPECT_TRUE(gui::type_text(v.improvement_text_entry, "{\\rtf1 mit Kies}"));
  EXPECT_TRUE(gui::focus(v.improvement_text_entry));
  EXPECT_EQ(take_queue(), (std::vector<int32_t>{v.improvement_text_entry, v.improvement_text_entry + select_id_offset}));
}

// Takes each number entry through a refused value, an accepted one and a focus change, then shows
// that the limits apply to typing and not to values set by the program.
TEST_F(MainWindow, MethodValuesKeepToTheirLimitsWhenTyped) {
  const MethodPageWidgets& v = method_page_widgets;
  const struct {
    int32_t entry, top;
    double value;
    int32_t decimals;
    double lower, upper;
    const char* tooltip;
    const char* refused;  // typed beyond a limit
    const char* taken;
  } entries[] = {
      {v.stress_ratio_entry, 210, 1.2, 3, 1.0, 2.0, "Grenzspannungsverhältnis", "2.5", "1.75"},
      {v.strip_width_entry, 240, 0.5, 3, 0.001, 1000.0, "Streifenbreite (Berechnung nach Steinbrenner)", "0",
       "2.5"},
      {v.ground_elevation_entry, 300, 0.001, 2, 0.001, 8000.0, "z-Kote NN für größe Kote der GOK", "8000.5",
       "312.25"},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.tooltip);
    const gui::Widget& w = widget(e.entry);
    EXPECT_EQ(w.parent, v.method_panel);
    EXPECT_EQ(std::vector<int32_t>({w.x, w.y, w.width, w.height}), std::vector<int32_t>({250, e.top, 60, 25}));
    // Compared exactly, so the default must reach the model as a double: 1.2 passed through a
    // float would come back as about 1.20000005 and fail.
    EXPECT_EQ(w.value, e.value);
    EXPECT_EQ(w.decimals, e.decimals);
    EXPECT_EQ(w.field_length, 8);
    EXPECT_EQ(w.lower_limit, e.lower);
    EXPECT_EQ(w.upper_limit, e.upper);
    EXPECT_EQ(w.tooltip, e.tooltip);
    // The refused inputs cover both ends: 2.5 is above 2.0 and 8000.5 above 8000, while 0 is below
    // 0.001. The old value has to stay in place.
    EXPECT_FALSE(gui::type_value(e.entry, e.refused));
    EXPECT_EQ(w.value, e.value);
    EXPECT_TRUE(gui::type_value(e.entry, e.taken));
    EXPECT_TRUE(gui::focus(e.entry));
    // The queue has not been emptied since the refused input, so exactly two identifiers also
    // proves that a refusal reports nothing.
    EXPECT_EQ(take_queue(), (std::vector<int32_t>{e.entry, e.entry + select_id_offset}));
  }
  // A task file's value beyond the limits is shown as it is.
  GMSETVALUESETTING_REAL(v.stress_ratio_entry, 2.5);
  double read = 0.0;
  GMENQVALUESETTING(v.stress_ratio_entry, read);
  EXPECT_EQ(read, 2.5);
  // Still the value typed in the loop, shown with the two decimals of this entry.
  EXPECT_EQ(gui::shown_text(v.ground_elevation_entry), "312.25");
}

}  // namespace
