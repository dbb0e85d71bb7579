// The about box: who made the program, its version, and what its forms
// are built with.
#include <gtest/gtest.h>

#include <string>

#include "forms/about_box.h"
#include "forms/about_box_widgets.h"
#include "tests/forms/start_up_dialogs_fixture.h"

using namespace start_up_dialogs;

namespace {

// Returns all 80 characters of the buffer and looks for no terminator, because the setting is
// expected to be filled with blanks. Callers therefore compare the padding as well.
std::string text_setting(std::int32_t widget) {
  char text[80];
  GMENQTEXTSETTING(widget, text, static_cast<std::int32_t>(sizeof text));
  return std::string(text, sizeof text);
}

}  // namespace

TEST(AboutBox, VersionLineCarriesTheSevenCharacterNumberFromCharacterNine) {
  StartedMainWindow m;
  build_about_box();
  const AboutBoxWidgets& a = about_box_widgets;
  // The line is blank until set_version_line() has run, so building the box alone does not show a
  // version.
  EXPECT_EQ(text_setting(a.version_line), std::string(80, ' '));
  set_version_line();
  const std::string line = text_setting(a.version_line);
  EXPECT_EQ(line.substr(0, 26), "Version 8.26.04, 4.10.2025");
  EXPECT_EQ(line.substr(26), std::string(80 - 26, ' '));
  // Positions are counted from 1: characters 9 to 15 are substr(8, 7), just behind "Version " with
  // its eight characters.
  EXPECT_EQ(line.substr(9 - 1, 15 - 9 + 1), "8.26.04");
  // The setting can be read before the box is drawn; the shown text and reachability are checked
  // only after it.
  GMDRAWWINDOW(a.about_dialog);
  EXPECT_EQ(gui::shown_text(a.version_line), "Version 8.26.04, 4.10.2025");
  EXPECT_TRUE(gui::is_reachable(a.version_line));
}

TEST(AboutBox, PanelsShowTheirIconsBesideTheirLines) {
  StartedMainWindow m;
  build_about_box();
  // Refers to the shared record of widget numbers, which the table below copies, so the box must
  // be built before the table is.
  set_version_line();
  const AboutBoxWidgets& a = about_box_widgets;
  const struct {
    const char* name;
    std::int32_t panel;
    std::int32_t icon;
    const char* image;
    std::vector<std::int32_t> lines;
    std::vector<std::string> texts;
  } cases[] = {
      {"maker", a.maker_panel, a.maker_icon, "kolvane",
       {a.maker_tagline_line, a.maker_company_line, a.maker_web_line},
       {"Programme für Geotechnik und Grundbau", "Kolvane", "Setzungsberechnung"}},
      {"program", a.program_panel, a.program_icon, "vaxo",
       {a.program_name_line, a.version_line},
       {"Programm Vaxoprogramm", "Version 8.26.04, 4.10.2025"}},
      {"kit", a.kit_panel, a.kit_icon, "Gee",
       {a.kit_credit_line, a.kit_maker_line, a.kit_web_line},
       {"Oberfläche mit eigener Kit-Schicht auf", "Qt 6 (LGPL)", "www.qt.io"}},
  };
  GMDRAWWINDOW(a.about_dialog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const gui::Widget* icon = gui::find_widget(c.icon);
    EXPECT_EQ(icon->parent, c.panel);
    EXPECT_EQ(icon->image, c.image);
    EXPECT_EQ(icon->icon_type, icon_display_only);
    EXPECT_EQ(gui::find_widget(c.panel)->panel_kind, panel_group) << "a framed panel";
    std::vector<std::string> texts;
    for (const std::int32_t line : c.lines) {
      EXPECT_EQ(gui::find_widget(line)->parent, c.panel);
      texts.push_back(gui::shown_text(line));
    }
    // Compares the whole list, so a wrong order of the lines fails as well as a wrong text.
    EXPECT_EQ(texts, c.texts);
  }
  // "OK" is the one thing to press.
  ASSERT_TRUE(gui::click(a.about_ok_button));
  // The queue must hold exactly one entry, the button's number plus the offset for a selection;
  // any further event would fail the test.
  EXPECT_EQ(take_queue(), std::vector<std::int32_t>{a.about_ok_button + select_id_offset});
}
