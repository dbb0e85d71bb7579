// The dialogs "Schriftgröße" and "Font-Auswahl" with the font routines
// working on their widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_dialogs.h"
#include "common/text_utils.h"
#include "forms/font_dialog_widgets.h"
#include "forms/font_dialogs.h"
#include "tests/forms/start_up_dialogs_fixture.h"

using namespace start_up_dialogs;

namespace {

using Faces = std::vector<std::string>;

// Runs the font size and font face dialogs through the routines that handle their events and
// checks the effect on the settings and on other widgets. A choice made by the user only changes
// the combo; the test then passes the matching event to the routine itself through font_size_event
// or font_event. Each case builds its dialog anew, sets the starting size or face, and ends with a
// button that must hide the dialog. Lists are compared without the blank entry 0, so choice
// numbers are one higher than positions in the compared list.
Faces entries_of(std::int32_t combo) {
  const gui::Widget* w = gui::find_widget(combo);
  return Faces(w->entries.begin() + 1, w->entries.end());
}

// Gives the routine one event together with the dialog's handles. The size chosen is not passed,
// so it has to be read from the combo.
void font_size_event(std::int32_t event) {
  const FontSizeDialogWidgets& s = font_size_dialog_widgets;
  font_size_dialog_event(event, main_window_widgets.master_window, 0, "[HELP Schr]", s.font_size_dialog,
                         s.font_size_combo, s.font_size_ok_button, s.font_size_cancel_button, 11);
}

// Returns the routine's cancel mark. It starts at -1, so a result of 0 shows that the routine has
// written it.
std::int32_t font_event(std::int32_t event) {
  const FontDialogWidgets& f = font_dialog_widgets;
  std::int32_t cancelled = -1;
  font_dialog_event(event, f.font_dialog, f.font_face_combo, f.font_larger_icon, f.font_smaller_icon,
                    f.font_ok_button, f.font_cancel_button, f.sample_group_panel, f.sample_label,
                    f.sample_size_entry, f.font_panel, main_window_widgets.master_window, 0,
                    "[HELP Font]", cancelled);
  return cancelled;
}

}  // namespace

// Every case starts at size 12: smaller gives 11, larger gives 13, and a cancelled larger leaves
// 12.
TEST(FontDialogs, SizeListStartsOnSmallerAndOkStepsTheSizeOnce) {
  const struct {
    const char* name;
    std::int32_t choice;  // 0: as built
    bool ok;
    std::int32_t size_after;
  } cases[] = {
      {"as built", 0, true, 11},
      {"smaller", 1, true, 11},
      {"larger", 2, true, 13},
      {"larger, cancelled", 2, false, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartedMainWindow m;
    build_font_size_dialog();
    const FontSizeDialogWidgets& s = font_size_dialog_widgets;
    EXPECT_EQ(entries_of(s.font_size_combo), (Faces{"kleiner", "größer"}));
    EXPECT_EQ(gui::shown_text(s.font_size_combo), "kleiner");
    // A widget outside the dialog, there to show that OK passes the new size on to what is already
    // on the screen.
    const std::int32_t label = GMCREATETEXTENTRY(m.master, 0, 0, 100, 25, "Text", 0, text_display_only);
    program_state.font_size = 12;
    GMDRAWWINDOW(s.font_size_dialog);
    if (c.choice > 0) {
      ASSERT_TRUE(gui::choose_entry(s.font_size_combo, c.choice));
    }
    font_size_event(c.ok ? s.font_size_ok_button : s.font_size_cancel_button);
    EXPECT_EQ(program_state.font_size, c.size_after);
    if (c.ok) {
      EXPECT_EQ(gui::find_widget(label)->font.size, c.size_after);
    }
    EXPECT_FALSE(gui::find_widget(s.font_size_dialog)->visible);
  }
}

// Covers a face in use that is on the list and one that is not; "Tahoma" is not offered, so the
// dialog opens with choice 0.
TEST(FontDialogs, FaceListHoldsTheKitsFacesAndShowsTheChosenOneInTheSample) {
  const struct {
    const char* name;
    Faces offered;  // empty: the kit's own list without a view
    const char* in_use;
    std::int32_t chosen_on_opening;
    std::int32_t chosen_by_user;
  } cases[] = {
      {"without a view", {}, "Courier New", 2, 3},
      {"faces of the system", {"DejaVu Sans", "Liberation Mono", "Noto Serif", "Schrift Ä"}, "Schrift Ä", 4, 2},
      {"face in use not on offer", {"DejaVu Sans", "Noto Serif"}, "Tahoma", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the build, because the combo is expected to hold these faces as soon as the
    // dialog is built.
    gui::set_font_faces(c.offered);
    StartedMainWindow m;
    build_font_dialog();
    const FontDialogWidgets& f = font_dialog_widgets;
    EXPECT_EQ(entries_of(f.font_face_combo), gui::font_faces());
    EXPECT_EQ(gui::shown_text(f.font_face_combo), "") << "none chosen before the first showing";

    assign_utf8(program_settings.font_face, c.in_use);
    program_state.font_size = 10;
    // Event 0 prepares the dialog before it is drawn: it selects the face in use, which the build
    // alone leaves blank.
    EXPECT_EQ(font_event(0), 0);
    GMDRAWWINDOW(f.font_dialog);
    EXPECT_EQ(gui::find_widget(f.font_face_combo)->chosen, c.chosen_on_opening);

    ASSERT_TRUE(gui::choose_entry(f.font_face_combo, c.chosen_by_user));
    // entries_of drops the blank entry, so choice 3 is found at position 2.
    const std::string face = entries_of(f.font_face_combo)[static_cast<std::size_t>(c.chosen_by_user - 1)];
    // First the face, then one step up from size 10: the sample label and entry must show both, at
    // size 11.
    font_event(f.font_face_combo);
    font_event(f.font_larger_icon);
    for (const std::int32_t sample : {f.sample_label, f.sample_size_entry}) {
      EXPECT_EQ(gui::find_widget(sample)->font.face, face);
      EXPECT_EQ(gui::find_widget(sample)->font.size, 11);
    }
    font_event(f.font_ok_button);
    // The setting keeps the name in code page 1252, so the UTF-8 entry is converted before
    // comparing; this matters for a face such as "Schrift Ä".
    EXPECT_EQ(program_settings.font_face.str(), cp1252(face));
    EXPECT_FALSE(gui::find_widget(f.font_dialog)->visible);
  }
  // Clears the offered faces, which were set outside the window of any case, so that later tests
  // start from the kit's own list.
  gui::set_font_faces({});
}

// The icons must be of the button type and answer a click; the dialog is drawn first so that they
// can be reached.
TEST(FontDialogs, SizeIconsAreButtonsWithTheirImagesAndTooltips) {
  StartedMainWindow m;
  build_font_dialog();
  const FontDialogWidgets& f = font_dialog_widgets;
  const struct {
    const char* name;
    std::int32_t icon;
    const char* image;
    const char* tooltip;
  } cases[] = {
      {"larger", f.font_larger_icon, "fntp", "Schriftgröße erhöhen"},
      {"smaller", f.font_smaller_icon, "fntm", "Schriftgröße verkleinern"},
  };
  GMDRAWWINDOW(f.font_dialog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const gui::Widget* w = gui::find_widget(c.icon);
    EXPECT_EQ(w->image, c.image);
    EXPECT_EQ(w->tooltip, c.tooltip);
    EXPECT_EQ(w->icon_type, icon_button);
    EXPECT_TRUE(gui::click(c.icon));
  }
}
