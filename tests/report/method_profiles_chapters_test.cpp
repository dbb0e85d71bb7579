/*
 * Checks the method chapter and the profiles chapter of the report line by line against raw RTF
 * lines. Each case fills the cleared task model, calls the chapter writer and compares what take()
 * reads back; take() also clears the task and reopens the files, so a setup has to fill in all it
 * needs again. Headings and most labels come from the installed text records, while numbers,
 * column positions and cut-off names are spelled out. The last test swaps in a changed copy of the
 * records to try a longer label.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/text_utils.h"
#include "report/input_chapters.h"
#include "tests/report/report_capture.h"
#include "tests/support/test_env.h"

namespace {

using namespace report_capture;

class MethodProfilesChapters : public ChapterCapture {};

// Switches the chapter on and sets the three choices that select its sentences. The two numbers
// are fixed and reappear in each written case as "  1,20" and "  0,50".
void method_settings(TaskModel& t, std::int32_t method, std::int32_t improvement, std::int32_t z_mode) {
  t.output_flags[out_method] = 1;
  t.method = method;
  t.soil_improvement = improvement;
  t.z_mode = z_mode;
  t.limit_stress_ratio = 1.2f;
  t.strip_width = 0.5f;
}

TEST_F(MethodProfilesChapters, MethodChapter) {
  // Longer than the chapter prints: the expected line keeps 63 characters behind three blanks. In
  // Windows-1252 an umlaut is one byte, so bytes and columns agree, and the braces show that the
  // text is escaped.
  const std::string improvement =
      cp1252("Rüttelstopfsäulen {Raster 2.0 m}, Länge 8.5 m, mit Schotter verfüllt, Fa. Muster & Co.");
  // The label is cut or padded to 33 columns, with the number in the six after it.
  const Lines values = {line(columns(record(5055), 33) + "  1,20"), line(columns(record(5056), 33) + "  0,50")};
  run({
          {"flag off",
           [](TaskModel& t) {
             method_settings(t, 1, 1, 1);
             // Everything else stays filled in, so the flag alone accounts for the empty result; 2
             // means off.
             t.output_flags[out_method] = 2;
           },
           {}},
          {"integration with improvement, depths",
           [&](TaskModel& t) {
             method_settings(t, 1, 2, 1);
             t.improvement_text.assign(improvement);
           },
           heading(5054, 1) +
               Lines{line(record(5166)), line(record(5167)), line(record(5121)), line(record(5122)),
                     line(cp1252("   Rüttelstopfsäulen {Raster 2.0 m}, Länge 8.5 m, mit Schotter ver"))} +
               values + Lines{line("Die z-Koten sind nach unten positiv."), blank}},
          {"settlement equations without improvement, elevations",
           [](TaskModel& t) {
             method_settings(t, 2, 1, 2);
             t.ground_elevation = 312.5f;
             // Filled in although improvement is 1, to show that the text is then ignored.
             t.improvement_text.assign("not shown");
           },
           heading(5054, 1) + Lines{line(record(5168)), line(record(5169)), line(record(5120))} + values +
               Lines{line("Als z-Koten werden die Koten NN verwendet."),
                     line(cp1252("Für die Kote NN der GOK wird  312,50 (m) verwendet.")), blank}},
          {"unknown method and level convention",
           [](TaskModel& t) { method_settings(t, 3, 1, 0); },
           heading(5054, 1) + Lines{line(record(5120))} + values + Lines{blank}},
      },
      write_method_chapter);
}

// z_mode 2 with the ground at 312.5: every level is 312.5 minus its depth.
void five_profiles(TaskModel& t) {
  t.output_flags[out_profiles] = 1;
  t.z_mode = 2;
  t.ground_elevation = 312.5f;
  t.layer_count = 1;
  t.layer_name[1].assign("Schluff, tonig, steif");
  t.profile_count = 5;
  struct Profile {
    const char* name;
    float x, y, ground, gw_before, gw_after, bottom;
  };
  // Chosen for the edges of a ten-column slot: a 14-character name is cut to "Schurf-Nor", an
  // empty one leaves its slot blank, and -1000000,00 and 10000000,00 need eleven characters and
  // become asterisks. A block holds four profiles, so the fifth opens a second one.
  const Profile profiles[] = {{"B1", 10.0f, 20.0f, 0.0f, 2.5f, 3.0f, 4.2f},
                              {"Schurf-Nord-03", 12.5f, -3.25f, 0.5f, 2.0f, 2.0f, 6.0f},
                              {"", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 5.0f},
                              {"P4", 100.0f, -1000000.0f, 0.0f, 1.0f, 1.0f, 5.0f},
                              {"B5", 1.0e7f, 5.0f, 0.0f, 3.0f, 3.0f, 7.0f}};
  // The task's arrays count from 1, the local table from 0.
  for (std::size_t p = 1; p <= std::size(profiles); ++p) {
    const Profile& v = profiles[p - 1];
    t.profile_name[p].assign(v.name);
    t.profile_x[p] = v.x;
    t.profile_y[p] = v.y;
    // Index 0 is the ground and index 1 the bottom of layer 1, both as depths: B1's 4.2 is printed
    // as 312.5 - 4.2 = 308,30.
    t.profile_level[p][0] = v.ground;
    t.profile_gw_before[p] = v.gw_before;
    t.profile_gw_after[p] = v.gw_after;
    t.profile_level[p][1] = v.bottom;
  }
}

// The rows of a block with the installed name label; the first block
// follows the sub-heading without a paragraph break.
Lines block(Lines rows, bool first) {
  // Row 1 is the name row, so a block needs at least two rows. Eleven characters replace the
  // eleven of "Bezeichnung", which keeps the names in their columns.
  rows[1].replace(0, 11, columns(record(5058), 11));
  Lines out;
  for (const std::string& row : rows) out.push_back(out.empty() && first ? first_line(row) : line(row));
  return out;
}

TEST_F(MethodProfilesChapters, ProfilesChapter) {
  run({
          {"flag off",
           [](TaskModel& t) {
             five_profiles(t);
             t.output_flags[out_profiles] = 2;
           },
           {}},
          {"no profile",
           [](TaskModel& t) {
             five_profiles(t);
             // The sub-heading is still written, with no block and no blank paragraph after it.
             t.profile_count = 0;
           },
           subheading(5010, 1)},
          {"five profiles in two blocks", five_profiles,
           subheading(5010, 1) +
               block({
                   "Nr.                        1           2           3           4",
                   "Bezeichnung               B1  Schurf-Nor                      P4",
                   "x-Koord.(m)            10,00       12,50        0,00      100,00",
                   "y-Koord.(m)            20,00       -3,25        0,00  **********",
                   "GOK (m)               312,50      312,00      312,50      312,50",
                   "GW vor (m)            310,00      310,50      311,50      311,50",
                   "GW nach (m)           309,50      310,50      311,50      311,50",
                   "Schluff, tonig, st    308,30      306,50      307,50      307,50",
               }, true) +
               Lines{blank} +
               block({
                   "Nr.                        5",
                   "Bezeichnung               B5",
                   "x-Koord.(m)       **********",
                   "y-Koord.(m)             5,00",
                   "GOK (m)               312,50",
                   "GW vor (m)            309,50",
                   "GW nach (m)           309,50",
                   "Schluff, tonig, st    305,50",
               }, false) +
               Lines{blank}},
      },
      write_profiles_chapter);
}

TEST_F(MethodProfilesChapters, BlockHasSevenRowsAndOneRowPerLayer) {
  for (const std::int32_t layers : {0, 20}) {
    SCOPED_TRACE(layers);
    // Filled again in each round because take() clears the task.
    five_profiles(task_model);
    task_model.profile_count = 1;
    task_model.layer_count = layers;
    write_profiles_chapter();
    const Lines lines = take();
    // Four lines of sub-heading, seven fixed rows from the number to the second groundwater level,
    // the layers and a closing blank paragraph: 12 lines without layers, 32 with 20.
    ASSERT_EQ(lines.size(), 4u + 7u + static_cast<std::size_t>(layers) + 1u);
    EXPECT_EQ(lines.back(), blank);
  }
}

// A row label longer than the 18 columns before the first slot stays
// visible wherever no name covers it.
TEST_F(MethodProfilesChapters, LongNameLabelShowsBesideTheNames) {
  const std::filesystem::path folder = test_env::fresh_folder("long_label");
  std::filesystem::create_directories(folder / "90");
  std::ifstream in(kit::program_folder() / "90" / "tpxtexte.rnd", std::ios::binary);
  std::string records((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Records have a fixed length and count from 1, so record 5058 starts after 5057 others. Exactly
  // 80 characters replace 80; a different length would shift every record behind it.
  records.replace((5058 - 1) * text_record_length, 80, columns("Bezeichnung der Bohrung/Sondierung", 80));
  std::ofstream(folder / "90" / "tpxtexte.rnd", std::ios::binary) << records;
  // Has to come before the chapter is written, so that the label is read from the changed copy.
  // SetUp points back to the installed folder for the next test.
  program_settings.prog_root.assign(folder.string() + "/");

  five_profiles(task_model);
  task_model.profile_count = 1;
  task_model.layer_count = 0;
  write_profiles_chapter();
  const Lines lines = take();
  ASSERT_EQ(lines.size(), 4u + 7u + 1u);
  EXPECT_EQ(lines[4], first_line("Nr.                        1"));
  // The first slot covers columns 19 to 28 with the name at its right end. "B1" therefore
  // overwrites just the "nd" of "Sondierung" in columns 27 and 28, and the slot's unused columns
  // leave the label standing.
  EXPECT_EQ(lines[5], line("Bezeichnung der Bohrung/SoB1ierung"));
}

}  // namespace
