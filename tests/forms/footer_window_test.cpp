// The window "Fußzeilen": an empty document until a task's footer lines
// are shown in it.
#include <gtest/gtest.h>

#include <string>

#include "common/help_texts.h"
#include "forms/footer_window.h"
#include "forms/footer_window_widgets.h"
#include "task/task_data/footer_lines.h"
#include "tests/forms/start_up_dialogs_fixture.h"

using namespace start_up_dialogs;

// Builds the footer window and reads its text back through the gui model: first the stored empty
// RTF document, then the footer lines that show_footer_lines takes from the global footer_lines
// record and puts into the same text widget.
TEST(FooterWindow, ShowsAnEmptyDocumentUntilFooterLinesReplaceIt) {
  StartedMainWindow m;
  build_footer_window();
  const FooterWindowWidgets& f = footer_window_widgets;
  // Kept as the baseline that each case below must differ from.
  const std::string empty_document = gui::shown_text(f.footer_text);
  EXPECT_EQ(empty_document.size(), 129u) << "130 as stored, the closing blank not kept";
  EXPECT_TRUE(empty_document.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
  EXPECT_NE(empty_document.find("\\deflang3079"), std::string::npos);
  EXPECT_NE(empty_document.find("\\fs14\\par"), std::string::npos);

  const struct {
    const char* name;
    std::int32_t count;
    const char* line;
  } cases[] = {
      {"one line", 1, "Bauvorhaben Lagerhalle Nord"},
      {"three lines", 3, "Geotechnik, Blatt 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    footer_lines.footer_line_count = c.count;
    // The lines are filled from index 1 up to the count, so a count of 3 sets slots 1, 2 and 3,
    // all with the same text, and leaves slot 0 alone.
    for (std::int32_t i = 1; i <= c.count; ++i)
      footer_lines.footer_lines[static_cast<std::size_t>(i)].assign(c.line);
    show_footer_lines(f.footer_text);
    const std::string shown = gui::shown_text(f.footer_text);
    EXPECT_NE(shown, empty_document);
    EXPECT_NE(shown.find(c.line), std::string::npos);
  }
  // Typing into the window reports nothing: nothing reads it back.
  GMDRAWWINDOW(f.footer_window);
  EXPECT_TRUE(gui::type_text(f.footer_text, "{\\rtf1 x}"));
  EXPECT_TRUE(take_queue().empty());
}
