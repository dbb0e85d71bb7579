// Numbers typed into the value entries of the small dialogs: taken or
// refused, and shown with the entry's decimals.
#include <gtest/gtest.h>

#include "forms/es_e_converter.h"
#include "forms/es_e_converter_widgets.h"
#include "forms/font_dialog_widgets.h"
#include "forms/font_dialogs.h"
#include "forms/grid_step_dialog.h"
#include "forms/grid_step_dialog_widgets.h"
#include "tests/forms/start_up_dialogs_fixture.h"

using namespace start_up_dialogs;

namespace {

// Types numbers into the entries of three small dialogs and compares what is taken, shown and
// queued. Each test builds one dialog under a started main window and hands its entries as a table
// to expect_entries, which does the driving. The typed texts of one entry run in sequence on the
// same widget, so a refused text must leave the result of the one before it on show. Reordering
// the rows therefore changes the expected texts.
struct Typed {
  const char* text;
  bool taken;
  const char* shown;  // afterwards
};

// One entry with its whole script. Several cases may name the same dialog, as the three of the
// converter do.
struct EntryCase {
  const char* name;
  std::int32_t dialog;
  std::int32_t entry;
  const char* first_shown;
  std::vector<Typed> typed;
  // Queued by confirming a typed number, and by entering the entry.
  std::vector<std::int32_t> on_confirm;
  std::vector<std::int32_t> on_focus;
};

// Runs each case through the same steps: untouched and hidden, drawn and typed into, focused, then
// removed again.
void expect_entries(const std::vector<EntryCase>& cases) {
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(gui::shown_text(c.entry), c.first_shown);
    EXPECT_FALSE(gui::type_value(c.entry, "1")) << "hidden: nothing can be typed";
    GMDRAWWINDOW(c.dialog);
    for (const Typed& t : c.typed) {
      SCOPED_TRACE(t.text);
      EXPECT_EQ(gui::type_value(c.entry, t.text), t.taken);
      EXPECT_EQ(gui::shown_text(c.entry), t.shown);
      // A refused text must queue nothing at all, whatever the entry reports for a number it
      // takes.
      EXPECT_EQ(take_queue(), t.taken ? c.on_confirm : std::vector<std::int32_t>{});
    }
    ASSERT_TRUE(gui::focus(c.entry));
    EXPECT_EQ(take_queue(), c.on_focus);
    // Hides the dialog again. The next case may use the same one and begins by expecting that a
    // hidden entry takes no typing.
    GMREMOVEWINDOW(c.dialog);
  }
}

}  // namespace

// Both ends of the range are taken, 0.001 and 1000. "0.1250000" lies within it but has 9
// characters, so its length alone refuses it.
TEST(DialogEntries, GridStepTakesAMillimetreToAKilometre) {
  StartedMainWindow m;
  build_grid_step_dialog();
  const GridStepDialogWidgets& g = grid_step_dialog_widgets;
  expect_entries({{"grid step",
                   g.grid_step_dialog,
                   g.grid_step_entry,
                   "0.001",
                   {{"0.0005", false, "0.001"},
                    {"0.25", true, "0.250"},
                    {"0.001", true, "0.001"},
                    {"0", false, "0.001"},
                    {"-2", false, "0.001"},
                    {"1000", true, "1000.000"},
                    {"1000.5", false, "1000.000"},
                    {"0.12345", true, "0.123"},
                    {"0.1250000", false, "0.123"},  // longer than the field of 8
                    {"Raster", false, "0.123"}},
                   {g.grid_step_entry},
                   {}}});
  EXPECT_EQ(gui::find_widget(g.grid_step_entry)->tooltip,
            "Geben Sie die Schrittweite für das Raster größer als 0.001 (m) ein.");
}

// Signs and size are not limited here, only the length: "0.333333" has 8 characters and fits,
// "0.3333333" has 9 and does not.
TEST(DialogEntries, ConverterTakesAnyNumberThatFitsItsField) {
  StartedMainWindow m;
  build_es_e_converter();
  const EsEConverterWidgets& e = es_e_converter_widgets;
  // Unlike the grid step entry, these entries also report being entered, under the handle raised
  // by the select offset.
  const auto ids = [](std::int32_t entry) {
    return std::vector<std::int32_t>{entry + select_id_offset};
  };
  expect_entries({
      {"Poisson ratio",
       e.dialog,
       e.ny_entry,
       "0.00",
       {{"0.3", true, "0.30"},
        {"0.333", true, "0.33"},
        {"0.335", true, "0.34"},
        {"-0.2", true, "-0.20"},
        {"0.333333", true, "0.33"},
        {"0.3333333", false, "0.33"},  // longer than the field of 8
        {"ny", false, "0.33"}},
       {e.ny_entry},
       ids(e.ny_entry)},
      {"elastic modulus",
       e.dialog,
       e.e_modulus_entry,
       "0.000",
       {{"25000", true, "25000.000"},
        {"0.0005", true, "0.001"},
        {"-7.5", true, "-7.500"},
        {"1234567.5000", true, "1234567.500"},
        {"1234567.50000", false, "1234567.500"}},  // longer than the field of 12
       {e.e_modulus_entry},
       ids(e.e_modulus_entry)},
      {"oedometric modulus",
       e.dialog,
       e.es_modulus_entry,
       "0.000",
       {{"33650.5", true, "33650.500"}, {"1e3", true, "1000.000"}, {"Es", false, "1000.000"}},
       {e.es_modulus_entry},
       ids(e.es_modulus_entry)},
  });
}

// Both expected queues are empty, so even a number that is taken reports nothing. The refused
// "1000.001" has 8 characters and lies just above the upper end.
TEST(DialogEntries, FontSampleSizeStaysWithinAThousandAndReportsNothing) {
  StartedMainWindow m;
  build_font_dialog();
  const FontDialogWidgets& f = font_dialog_widgets;
  expect_entries({{"sample size",
                   f.font_dialog,
                   f.sample_size_entry,
                   "0.000",
                   {{"12", true, "12.000"},
                    {"-1", false, "12.000"},
                    {"1000", true, "1000.000"},
                    {"1000.001", false, "1000.000"},
                    {"10.5", true, "10.500"}},
                   {},
                   {}}});
}
