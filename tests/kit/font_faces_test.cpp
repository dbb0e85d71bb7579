// The font-face combo box of the font dialog: the kit fills it with the
// faces on offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"

namespace gui = kit::gui;

namespace {

using Faces = std::vector<std::string>;

std::int32_t fresh_panel() {
  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(66, 138, 885, 435, "Kolvane");
  const std::int32_t panel = GMCREATEPANEL(master, 0, 0, 885, 435, panel_plain);
  GMMANAGE();
  return panel;
}

Faces entries_of(std::int32_t combo) {
  const gui::Widget* w = gui::find_widget(combo);
  return w ? Faces(w->entries.begin() + 1, w->entries.end()) : Faces{};
}

// Back to the list without a view, whatever a test set.
struct FacesScope {
  ~FacesScope() { gui::set_font_faces({}); }
};

}  // namespace

TEST(FontFaces, WithoutAViewTheKitOffersAFixedSortedList) {
  const Faces fixed{"Arial", "Courier New", "Times New Roman"};
  EXPECT_EQ(gui::font_faces(), fixed);
  const std::int32_t panel = fresh_panel();
  const std::int32_t faces =
      GMCREATECOMBOBOX(panel, 10, 10, 200, 150, "Schriftart", combo_font_faces, combo_list_only);
  EXPECT_EQ(gui::find_widget(faces)->kind, WidgetKind::combo_box);
  EXPECT_EQ(gui::find_widget(faces)->tooltip, "Schriftart");
  EXPECT_EQ(entries_of(faces), fixed);
  EXPECT_EQ(gui::find_widget(faces)->chosen, 0);
  // Any other kind starts empty, as a combo box created without a kind.
  for (const std::int32_t kind : {0, 1, 3, 5}) {
    const std::int32_t plain = GMCREATECOMBOBOX(panel, 10, 40, 200, 150, "", kind, combo_list_only);
    EXPECT_TRUE(entries_of(plain).empty()) << kind;
  }
  EXPECT_EQ(GMCREATECOMBOBOX(0, 10, 10, 200, 150, "", combo_font_faces, combo_list_only), 0);
}

TEST(FontFaces, TheViewsFacesAreSortedOnceEachAndReachTheProgramAsWindows1252) {
  FacesScope restore;
  gui::set_font_faces({"Liberation Serif", "DejaVu Sans", "", "Liberation Serif", "Schrift \xC3\x84"});
  const Faces offered{"DejaVu Sans", "Liberation Serif", "Schrift \xC3\x84"};
  EXPECT_EQ(gui::font_faces(), offered);

  // The list belongs to the machine, not to one model run.
  const std::int32_t panel = fresh_panel();
  const std::int32_t faces =
      GMCREATECOMBOBOX(panel, 10, 10, 200, 150, "", combo_font_faces, combo_list_only);
  EXPECT_EQ(entries_of(faces), offered);
  FixedText<40> face;
  GMENQLISTENTRY(faces, 3, face);
  EXPECT_EQ(face.str(), "Schrift \xC4");
  GMSETLISTENTRY(faces, list_choose, 2);
  std::int32_t chosen = 0;
  GMENQLISTSTATUS(faces, chosen);
  EXPECT_EQ(chosen, 2);

  // A combo box created earlier keeps what it was given.
  gui::set_font_faces({"Noto Sans"});
  EXPECT_EQ(entries_of(faces), offered);
  gui::set_font_faces({});
  EXPECT_EQ(gui::font_faces(), (Faces{"Arial", "Courier New", "Times New Roman"}));
}
