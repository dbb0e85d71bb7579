// The font faces of the system reach the program's font dialog.
#include "kit/qt/fonts.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "tests/kit_qt/qt_test_app.h"

namespace gui = kit::gui;

// Offers the system's font faces to the model and compares the resulting list with QFontDatabase:
// one entry for a public family, none for a private one, in sorted order. A combo box made
// afterwards with combo_font_faces must then list the same faces.
TEST(SystemFonts, TheFontDialogOffersTheSystemsFamiliesSortedOnceEach) {
  kit::qt::offer_system_font_faces();
  const std::vector<std::string>& faces = gui::font_faces();
  ASSERT_FALSE(QFontDatabase::families().isEmpty());  // the test machine has fonts
  std::size_t offered = 0;
  for (const QString& family : QFontDatabase::families()) {
    const bool own = QFontDatabase::isPrivateFamily(family);
    EXPECT_EQ(std::count(faces.begin(), faces.end(), family.toStdString()), own ? 0 : 1) << family.toStdString();
    offered += own ? 0 : 1;
  }
  // Each family was counted above, so an equal total rules out faces the database does not name.
  EXPECT_EQ(faces.size(), offered);
  EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));

  GMINITIALIZEMENU();
  const std::int32_t master = GMCREATEMASTERWINDOW(66, 138, 500, 300, "Schrift");
  const std::int32_t combo = GMCREATECOMBOBOX(master, 10, 10, 200, 150, "", combo_font_faces, combo_list_only);
  const gui::Widget* w = gui::find_widget(combo);
  ASSERT_NE(w, nullptr);
  // Entry 0 is left out of the comparison.
  EXPECT_EQ(std::vector<std::string>(w->entries.begin() + 1, w->entries.end()), faces);
  gui::set_font_faces({});
}
