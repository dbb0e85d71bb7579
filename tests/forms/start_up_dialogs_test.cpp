// The small dialogs built at start-up, each as the user finds it when a
// command draws it.
#include <gtest/gtest.h>

#include <functional>

#include "forms/about_box.h"
#include "forms/about_box_widgets.h"
#include "forms/es_e_converter.h"
#include "forms/es_e_converter_widgets.h"
#include "forms/font_dialog_widgets.h"
#include "forms/font_dialogs.h"
#include "forms/footer_window.h"
#include "forms/footer_window_widgets.h"
#include "forms/grid_step_dialog.h"
#include "forms/grid_step_dialog_widgets.h"
#include "tests/forms/start_up_dialogs_fixture.h"

using namespace start_up_dialogs;

namespace {

using K = WidgetKind;

// The rows must name every handle of the record in its declared order, because expect_dialog
// copies the record into a list of integers and compares slot by slot. A new field in the record
// needs a row at the same place. The trailing blank in a label is removed before the comparison.
void expect_font_size_dialog() {
  const FontSizeDialogWidgets& f = font_size_dialog_widgets;
  expect_dialog(f,
                {{"font_size_dialog", f.font_size_dialog, K::dialog, "Schriftgröße"},
                 {"font_size_panel", f.font_size_panel, K::panel},
                 {"font_size_label", f.font_size_label, K::text_entry,
                  "Schriftgröße für Texte der Masken ", Look::label},
                 {"font_size_combo", f.font_size_combo, K::combo_box, "kleiner"},
                 {"font_size_cancel_button", f.font_size_cancel_button, K::push_button, "abbrechen"},
                 {"font_size_ok_button", f.font_size_ok_button, K::push_button, "OK"}},
                "Schriftgröße");
}

// A row without a text is still a check: the panels and icons must show nothing. The face list is
// empty too, so no face is preset when the dialog is built. The captions come after widgets they
// seem to head because the rows follow the order of creation.
void expect_font_dialog() {
  const FontDialogWidgets& f = font_dialog_widgets;
  expect_dialog(f,
                {{"font_dialog", f.font_dialog, K::dialog, "Font-Auswahl"},
                 {"font_panel", f.font_panel, K::panel},
                 {"font_group_panel", f.font_group_panel, K::panel},
                 {"font_face_combo", f.font_face_combo, K::combo_box, ""},
                 {"font_cancel_button", f.font_cancel_button, K::push_button, "abbrechen"},
                 {"font_ok_button", f.font_ok_button, K::push_button, "OK"},
                 {"font_larger_icon", f.font_larger_icon, K::icon},
                 {"font_smaller_icon", f.font_smaller_icon, K::icon},
                 {"font_caption", f.font_caption, K::text_entry, "Auswahl eines Fonts ", Look::heading},
                 {"sample_group_panel", f.sample_group_panel, K::panel},
                 {"sample_label", f.sample_label, K::text_entry, "Beispieltext ", Look::label},
                 {"sample_size_entry", f.sample_size_entry, K::value_entry, "0.000"},
                 {"sample_caption", f.sample_caption, K::text_entry, "Gewählter Font ", Look::heading}},
                "Font-Auswahl");
}

void expect_about_box() {
  const AboutBoxWidgets& a = about_box_widgets;
  // Used for the dialog's own row and again as the last argument. The window title is compared
  // with the last argument, since the check of shown texts starts at the second field.
  const char* const title = "Programminformationen Vaxoprogramm";
  // The version line is expected to be empty, so the builder leaves it without a text. Lines
  // marked as link must have colour 7, the plain labels colour 1, and neither may be emphasised or
  // accept typing.
  expect_dialog(
      a,
      {{"about_dialog", a.about_dialog, K::dialog, title},
       {"about_panel", a.about_panel, K::panel},
       {"maker_panel", a.maker_panel, K::panel},
       {"maker_icon", a.maker_icon, K::icon},
       {"maker_tagline_line", a.maker_tagline_line, K::text_entry,
        "Programme für Geotechnik und Grundbau ", Look::label},
       {"maker_company_line", a.maker_company_line, K::text_entry, "Kolvane ", Look::label},
       {"maker_web_line", a.maker_web_line, K::text_entry, "Setzungsberechnung ", Look::link},
       {"program_panel", a.program_panel, K::panel},
       {"program_icon", a.program_icon, K::icon},
       {"program_name_line", a.program_name_line, K::text_entry, "Programm Vaxoprogramm ", Look::label},
       {"version_line", a.version_line, K::text_entry, "", Look::label},
       {"about_ok_button", a.about_ok_button, K::push_button, "OK"},
       {"kit_panel", a.kit_panel, K::panel},
       {"kit_icon", a.kit_icon, K::icon},
       {"kit_credit_line", a.kit_credit_line, K::text_entry, "Oberfläche mit eigener Kit-Schicht auf ",
        Look::label},
       {"kit_maker_line", a.kit_maker_line, K::text_entry, "Qt 6 (LGPL) ", Look::label},
       {"kit_web_line", a.kit_web_line, K::text_entry, "www.qt.io", Look::link}},
      title);
}

// The entry must already show 0.001 when the dialog is first drawn, with three decimals. Changing
// the preset or the number format changes this text.
void expect_grid_step_dialog() {
  const GridStepDialogWidgets& g = grid_step_dialog_widgets;
  expect_dialog(g,
                {{"grid_step_dialog", g.grid_step_dialog, K::dialog, "Rastergenauigkeit"},
                 {"grid_step_panel", g.grid_step_panel, K::panel},
                 {"grid_step_group_panel", g.grid_step_group_panel, K::panel},
                 {"grid_step_caption", g.grid_step_caption, K::text_entry, "Rastergenauigkeit vorgeben ",
                  Look::heading},
                 {"grid_step_label", g.grid_step_label, K::text_entry, "Schrittweite (m) ", Look::label},
                 {"grid_step_entry", g.grid_step_entry, K::value_entry, "0.001"},
                 {"grid_step_ok_button", g.grid_step_ok_button, K::push_button, "OK"}},
                "Rastergenauigkeit");
}

void expect_footer_window() {
  const FooterWindowWidgets& f = footer_window_widgets;
  // The kit returns the rich text as its source, so the expected text is the markup of a document
  // without content. The two literals are joined by the compiler into one string.
  const char* const empty_document =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3079{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 MS Sans "
      "Serif;}}|\\viewkind4\\uc1\\pard\\f0\\fs14\\par|}|";
  // Look::rich asks for the rich-text flag and an editable field, in contrast to the labels, which
  // must refuse typing.
  expect_dialog(f,
                {{"footer_window", f.footer_window, K::dialog, "Fußzeilen"},
                 {"footer_panel", f.footer_panel, K::panel},
                 {"footer_text", f.footer_text, K::text_entry, empty_document, Look::rich}},
                "Fußzeilen");
}

// All three values start at zero but in different formats, two decimals for the ny entry and three
// for both moduli.
void expect_es_e_converter() {
  const EsEConverterWidgets& e = es_e_converter_widgets;
  expect_dialog(e,
                {{"dialog", e.dialog, K::dialog, "Es-E-Rechner"},
                 {"panel", e.panel, K::panel},
                 {"ny_label", e.ny_label, K::text_entry, "Querdehnungszahl ", Look::label},
                 {"ny_entry", e.ny_entry, K::value_entry, "0.00"},
                 {"e_modulus_label", e.e_modulus_label, K::text_entry, "Elastizitätsmodul ", Look::label},
                 {"e_modulus_entry", e.e_modulus_entry, K::value_entry, "0.000"},
                 {"es_modulus_label", e.es_modulus_label, K::text_entry, "Steifemodul ", Look::label},
                 {"es_modulus_entry", e.es_modulus_entry, K::value_entry, "0.000"}},
                "Es-E-Rechner");
}

// Pairs a builder with its check. Neither takes an argument, because both work on the global
// record of their dialog, so one table can drive all the tests below.
struct DialogCase {
  const char* name;
  void (*build)();
  void (*expect)();
};

// In the start-up's order, all on one master window.
const DialogCase dialog_cases[] = {
    {"font size", build_font_size_dialog, expect_font_size_dialog},
    {"about box", build_about_box, expect_about_box},
    {"font", build_font_dialog, expect_font_dialog},
    {"grid step", build_grid_step_dialog, expect_grid_step_dialog},
    {"footer lines", build_footer_window, expect_footer_window},
    {"Es-E converter", build_es_e_converter, expect_es_e_converter},
};

}  // namespace

TEST(StartUpDialogBoxes, EachIsBuiltHiddenWithEveryFieldALiveWidgetOfItsKind) {
  for (const DialogCase& c : dialog_cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each round and destroyed at its end, so every dialog is built on a main window
    // that carries none of the others.
    StartedMainWindow m;
    c.build();
    c.expect();
  }
}

TEST(StartUpDialogBoxes, BuiltTogetherEachKeepsItsOwnWidgets) {
  StartedMainWindow m;
  // All builders run before the first check. A builder that wrote into another dialog's record, or
  // reused its handles, would pass the test above and fail here. Each check removes its window
  // again, so the next dialog is still hidden when its turn comes.
  for (const DialogCase& c : dialog_cases) c.build();
  for (const DialogCase& c : dialog_cases) {
    SCOPED_TRACE(c.name);
    c.expect();
  }
}

TEST(StartUpDialogBoxes, ButtonsIconsAndListsReportWhatTheirHandlersWait) {
  StartedMainWindow m;
  // The table below copies handles by value, so the dialogs must be built before it is filled.
  for (const DialogCase& c : dialog_cases) c.build();
  const FontSizeDialogWidgets& s = font_size_dialog_widgets;
  const FontDialogWidgets& f = font_dialog_widgets;
  const AboutBoxWidgets& a = about_box_widgets;
  const GridStepDialogWidgets& g = grid_step_dialog_widgets;
  // An enumeration instead of a function pointer, because choosing a list entry needs an index
  // besides the handle.
  enum class Act { click, focus, choose_first };
  // The two lists differ: choosing a size queues nothing, while choosing a face queues the list's
  // bare handle. The icons differ too, as larger and smaller take a click and the three in the
  // about box refuse it.
  const struct {
    const char* name;
    std::int32_t dialog;
    std::int32_t widget;
    Act act;
    bool taken;
    std::vector<std::int32_t> queued;
  } cases[] = {
      {"size list chosen", s.font_size_dialog, s.font_size_combo, Act::choose_first, true, {}},
      {"size list entered", s.font_size_dialog, s.font_size_combo, Act::focus, true,
       {s.font_size_combo + select_id_offset}},
      {"size cancel", s.font_size_dialog, s.font_size_cancel_button, Act::click, true,
       {s.font_size_cancel_button + select_id_offset}},
      {"size OK", s.font_size_dialog, s.font_size_ok_button, Act::click, true,
       {s.font_size_ok_button + select_id_offset}},
      {"face chosen", f.font_dialog, f.font_face_combo, Act::choose_first, true, {f.font_face_combo}},
      {"face list entered", f.font_dialog, f.font_face_combo, Act::focus, true,
       {f.font_face_combo + select_id_offset}},
      {"font cancel", f.font_dialog, f.font_cancel_button, Act::click, true,
       {f.font_cancel_button + select_id_offset}},
      {"font OK", f.font_dialog, f.font_ok_button, Act::click, true, {f.font_ok_button + select_id_offset}},
      {"larger", f.font_dialog, f.font_larger_icon, Act::click, true,
       {f.font_larger_icon + select_id_offset}},
      {"smaller", f.font_dialog, f.font_smaller_icon, Act::click, true,
       {f.font_smaller_icon + select_id_offset}},
      {"about OK", a.about_dialog, a.about_ok_button, Act::click, true,
       {a.about_ok_button + select_id_offset}},
      {"maker icon", a.about_dialog, a.maker_icon, Act::click, false, {}},
      {"program icon", a.about_dialog, a.program_icon, Act::click, false, {}},
      {"kit icon", a.about_dialog, a.kit_icon, Act::click, false, {}},
      {"grid step OK", g.grid_step_dialog, g.grid_step_ok_button, Act::click, true,
       {g.grid_step_ok_button + select_id_offset}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Tried on every row, whatever its action. The refused click must not leave an entry either,
    // since the queue read further down may hold only what the drawn widget reported.
    EXPECT_FALSE(gui::click(c.widget)) << "hidden: no click reaches it";
    GMDRAWWINDOW(c.dialog);
    bool taken = false;
    switch (c.act) {
      case Act::click: taken = gui::click(c.widget); break;
      case Act::focus: taken = gui::focus(c.widget); break;
      case Act::choose_first: taken = gui::choose_entry(c.widget, 1); break;
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(take_queue(), c.queued);
    // Several rows share a dialog, so it has to be hidden again or the first check of the next row
    // would find its widget clickable.
    GMREMOVEWINDOW(c.dialog);
  }
}
