// The task file of the single-pile program: the columns of one load area,
// their soil rows and the results of the open task, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calculation/calc_work/calc_work.h"
#include "calculation/run_calculation.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/text_utils.h"
#include "export/single_pile_file.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "task/task_file.h"
#include "tests/export/export_records.h"
#include "tests/export/export_task_fixture.h"
#include "tests/support/test_env.h"

namespace {

using export_test::ExpectedFile;
using export_test::Record;

// A reference to the one global task, so the setters and lambdas below change exactly the data the
// export reads. Such changes outlive a table case, so the loops call set_task() before each one.
TaskModel& m = task_model;

// ------------------------------------------------------- reading back

struct PileRow {
  std::string name;
  float unit_weight, buoyant_weight, modulus, bottom;
};

// What a test looks at in a file, read record by record with each
// record's length checked against the layout of the file.
struct PileFile {
  // Keeps the full 80 bytes with trailing blanks, so compare it with name80(). It stays empty if
  // none of the 25 lines begins with the title word.
  std::string title_line;  // the first description line that holds the pile title
  float diameter = 0, length = 0, settlement = 0;
  std::vector<PileRow> rows;
  float groundwater = 0, column_load = 0, unit_weight = 0, overburden = 0;
  std::int32_t records_29 = 0;
  // Starts false, so a file that could not be opened never counts as whole.
  bool whole = false;  // every record as long as the layout says, nothing after
};

// Walks the records in file order and keeps only the values the tests need. A wrong length is
// reported and reading goes on, so one run can show several differences. The numbers in the
// trailing comments are the layout's record numbers, which start at 5 after the head.
PileFile read_pile_file(const std::filesystem::path& path) {
  PileFile f;
  RecordReader in;
  if (!in.open(path)) {
    ADD_FAILURE() << path << " not written";
    return f;
  }
  bool lengths_ok = true;
  // Moves to the next record and checks its byte length. Callers often read only the first few
  // values of a record or none at all, so this step must also pass over whatever was left unread.
  const auto next = [&](std::int32_t length) {
    const std::int32_t n = in.next_record();
    if (n != length) {
      ADD_FAILURE() << "record at " << in.tell() << " has " << n << " bytes, not " << length;
      lengths_ok = false;
    }
  };
  next(4);
  // The count in the first record decides how many 255-byte records follow. All later positions
  // depend on it.
  const std::int32_t footers = in.get_int();
  for (std::int32_t i = 0; i < footers; ++i) next(255);
  next(80);
  for (std::int32_t i = 1; i <= 25; ++i) {
    next(80);
    const std::string line = in.get_bytes(80);
    // The search runs in code page 1252, the encoding of the file; the UTF-8 form of the umlaut
    // has two bytes and would not match.
    if (f.title_line.empty() && line.starts_with(cp1252("Säulen"))) f.title_line = line;
  }
  next(12);  // 5
  EXPECT_EQ(in.get_int(), 4);
  EXPECT_EQ(in.get_int(), 1);
  EXPECT_EQ(in.get_int(), 1);
  next(4);  // 6
  next(24);  // 7
  f.diameter = in.get_float();
  f.length = in.get_float();
  // Values are read strictly in sequence, so a field no test looks at must still be read to reach
  // the one behind it. Here the third float is passed over to get at the settlement.
  in.get_float();
  f.settlement = in.get_float();
  next(4);  // 8
  EXPECT_EQ(in.get_int(), 1);
  next(8);   // 9
  next(4);   // 10
  // Record 10 gives the number of soil rows, and each row takes four records, 11 to 14. With n = 4
  // that makes 16 records before record 15.
  const std::int32_t n = in.get_int();
  for (std::int32_t k = 0; k < n; ++k) {
    PileRow r;
    next(80);  // 11
    r.name = in.get_bytes(80);
    next(24);  // 12
    r.unit_weight = in.get_float();
    r.buoyant_weight = in.get_float();
    in.get_float();
    in.get_float();
    r.modulus = in.get_float();
    next(16);  // 13
    r.bottom = in.get_float();
    next(16);  // 14
    f.rows.push_back(r);
  }
  next(4);  // 15
  f.groundwater = in.get_float();
  next(24);  // 16
  in.get_float();
  in.get_float();
  f.column_load = in.get_float();
  for (std::int32_t length : {24, 8, 8, 16, 16, 8, 80, 12}) next(length);  // 17-24
  next(4);  // 25
  f.unit_weight = in.get_float();
  for (std::int32_t length : {16, 16, 16}) next(length);  // 26-28
  // records 29, one per row, up to the first of the eight pairs 30-37
  while (in.next_record() == 4) ++f.records_29;
  for (std::int32_t i = 0; i < 7; ++i) next(8);  // 31-37 (30 read above)
  for (std::int32_t length : {8, 8, 4}) next(length);  // 38-40
  next(4);  // 41
  f.overburden = in.get_float();
  // Both halves are needed: the lengths show that nothing is missing or misshapen, and at_end()
  // shows that nothing follows record 41.
  f.whole = lengths_ok && in.at_end();
  return f;
}

// Gives a text the form it has in the file, converted to code page 1252 and filled up to 80 bytes.
// Conversion comes first because the width counts file bytes, not UTF-8 bytes.
std::string name80(const std::string& utf8) { return Record().text(cp1252(utf8), 80).data; }

// ------------------------------------------------------------- fixture

class SinglePileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    set_task();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = test_env::fresh_folder(info->name());
  }
  // Static and separate from SetUp() so that table-driven tests can restore the same starting task
  // and results between cases.
  static void set_task() {
    export_test::set_small_task();
    export_test::set_small_task_results();
  }
  // The export takes no argument and finds its target in task_paths.task_path, so that path is
  // overwritten here. A test that saves or reads a task afterwards has to set its own path again.
  std::filesystem::path export_to(const std::string& name) {
    const auto path = folder_ / name;
    task_paths.task_path.assign(path.string());
    export_columns_to_pile_task();
    return path;
  }
  PileFile exported(const std::string& name = "a.znk") { return read_pile_file(export_to(name)); }

  std::filesystem::path folder_;
  kit::gui::ScriptedResponder boxes_;
  // Must stay below boxes_: members are built in order of declaration and destroyed in reverse, so
  // the responder exists for as long as the scope refers to it.
  kit::gui::ResponderScope scope_{boxes_};
};

// ---------------------------------------------------------- golden file

// Rows 0 (fill 0 - 1 m) to 3 under rectangle 1, columns 0.5 - 4.0 m of
// 0.6 m and 21 kN/m³, water 3.0 m after the change.
TEST_F(SinglePileFile, SmallTaskByteForByte) {
  ExpectedFile e;
  e.add(Record().i(2));
  e.add(Record().text(cp1252("Ingenieurbüro Muster"), 255));
  e.add(Record().text("Projekt 4711", 255));
  e.add(Record().text("Kleine Aufgabe", 80));
  e.add(Record().text("Zeile A", 80));
  e.add(Record().text(cp1252("Säulen aus rechteckiger Lastfläche  1"), 80));
  for (int i = 3; i <= 25; ++i) e.add(Record().text("", 80));
  e.add(Record().i(4).i(1).i(1));  // 5
  e.add(Record().i(1));            // 6
  // d = 0.6 x 3.5 / 3.5, L = 3.5, settlement (10 + 12 + 14 + 12) / 4 mm
  e.add(Record().f(0.6f).f(3.5f).f(0.0f).f(12.0f).f(0.0f).f(0.0f));  // 7
  e.add(Record().i(1));                                               // 8
  e.add(Record().f(0.0f).f(0.0f));                                    // 9
  e.add(Record().i(4));                                               // 10
  struct Row {
    const char* name;
    float g, g_buoyant, es, bottom;
  };
  // Es of Schluff: 10000 x 0.7 / (0.7 - 0.18); bottoms below the head at 0.5 m
  const Row rows[] = {{"Schüttung", 18.0f, 10.0f, 20000.0f, 0.5f},
                      {"Sand", 19.0f, 11.0f, 8000.0f, 1.5f},
                      {"Schluff", 20.0f, 10.0f, 13461.538f, 4.5f},
                      {"Kies", 21.0f, 12.0f, 30000.0f, 11.5f}};
  for (const Row& r : rows) {
    e.add(Record().text(cp1252(r.name), 80));                                          // 11
    e.add(Record().f(r.g).f(r.g_buoyant).f(0.0f).f(0.0f).f(r.es).f(0.5f));           // 12
    e.add(Record().f(r.bottom).f(0.0f).f(0.0f).f(0.0f));                             // 13
    e.add(Record().f(0.0f).f(0.0f).f(0.0f).f(0.0f));                                 // 14
  }
  e.add(Record().f(3.0f));                                                  // 15
  e.add(Record().f(0.0f).f(0.0f).f(150.0f).f(0.0f).f(0.0f).f(0.0f));        // 16
  e.add(Record().f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f));          // 17
  e.add(Record().f(0.0f).f(0.0f));                                          // 18
  e.add(Record().i(1).i(0));                                                // 19
  e.add(Record().f(1.35f).f(1.35f).f(1.35f).f(1.35f));                      // 20
  e.add(Record().f(1.5f).f(1.5f).f(1.5f).f(1.5f));                          // 21
  e.add(Record().f(1.1f).f(1.1f));                                          // 22
  Record switches;
  // Twenty integers make the 80 bytes of record 23. All are 1 except the 12th and the 16th.
  for (int i = 1; i <= 20; ++i) switches.i(i == 12 || i == 16 ? 2 : 1);
  e.add(switches);                                                          // 23
  e.add(Record().i(0).i(0).i(0));                                           // 24
  // (0.5 + 1.0 + 2.0) x 21, less 10 x the 1.0 m below the water, over 3.5 m
  e.add(Record().f(18.142857f));                                            // 25
  e.add(Record().f(0.0f).f(0.0f).f(0.0f).f(0.0f));                          // 26
  e.add(Record().f(1.0f).f(1.0f).f(1.0f).f(1.0f));                          // 27
  e.add(Record().f(1.0f).f(1.0f).f(1.0f).f(1.0f));                          // 28
  // One record for each soil row, so this count has to change together with the rows above.
  for (int i = 0; i < 4; ++i) e.add(Record().f(0.0f));                      // 29
  e.add(Record().f(1.0f).f(1.0f));                                          // 30
  for (int i = 0; i < 4; ++i) e.add(Record().f(0.0f).f(0.0f));              // 31-34
  e.add(Record().f(1.0f).f(1.0f));                                          // 35
  e.add(Record().f(1.0f).f(1.0f));                                          // 36
  e.add(Record().f(0.0f).f(0.0f));                                          // 37
  e.add(Record().i(0).i(0));                                                // 38
  e.add(Record().i(0).i(0));                                                // 39
  e.add(Record().i(0));                                                     // 40
  // the fill above the head, 0.5 m of 18 kN/m³ above the water
  e.add(Record().f(9.0f));                                                  // 41

  const auto path = export_to("klein.znk");
  const std::string bytes = export_test::file_bytes(path);
  EXPECT_EQ(bytes.size(), e.bytes().size());
  // Compared as a plain truth value, so a mismatch does not print the whole binary file. The loop
  // over the records then names the place.
  EXPECT_TRUE(bytes == e.bytes());
  const auto records = export_test::split_records(bytes);
  ASSERT_EQ(records.size(), e.records.size());
  // The number in the message counts records from the start of the file. It is not the layout
  // number in the comments above: layout record 5 is reported as record 30.
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i], e.records[i]) << "record " << i + 1;
  // the factors as the sibling program reads their bits: records 20, 21 and
  // 22 follow the 29 of the head, records 5 to 10 and four rows of four
  const std::size_t record_20 = 29 + 6 + 16 + 5;
  // These are the little-endian bytes of the float 1.35, 3FACCCCD, four times over. Comparing bits
  // catches a factor that was rounded differently, which a tolerance would let pass.
  EXPECT_EQ(records[record_20], std::string("\xCD\xCC\xAC\x3F\xCD\xCC\xAC\x3F\xCD\xCC\xAC\x3F\xCD\xCC\xAC\x3F", 16));
  // The explicit length is needed because 1.5 begins with zero bytes in the file; without it the
  // string would end before its first character.
  EXPECT_EQ(records[record_20 + 1].substr(0, 4), std::string("\x00\x00\xC0\x3F", 4));
  EXPECT_EQ(records[record_20 + 2].substr(0, 4), std::string("\xCD\xCC\x8C\x3F", 4));

  const PileFile f = read_pile_file(path);
  EXPECT_TRUE(f.whole);
  EXPECT_EQ(f.records_29, 4);
  EXPECT_EQ(program_state.error_state, 0);
  EXPECT_TRUE(boxes_.boxes().empty());
  // the title is in the file only, not in the task's description
  EXPECT_TRUE(project_texts.description_lines[2].empty());
}

// ------------------------------------------------------ single-pile cases

// Five layers 0-2-4-6-8-10 m, no fill, columns 3 - 5 m in layers 2 and 3.
void set_five_layers() {
  m.layer_count = 5;
  m.rect_fill_present[1] = 2;
  m.rect_column_top[1] = 3.0f;
  m.rect_column_bottom[1] = 5.0f;
  // All four profiles get the same levels, so the result does not depend on where the centre of
  // the area lies between them.
  for (std::int32_t p = 1; p <= 4; ++p)
    for (std::int32_t k = 0; k <= 5; ++k) m.profile_level[p][k] = 2.0f * static_cast<float>(k);
  for (std::int32_t k = 1; k <= 5; ++k) {
    // Appended: a literal plus a temporary string makes GCC 12 at -O3 warn wrongly.
    m.layer_name[k].assign(std::string("L").append(std::to_string(k)));
    m.layer_stiffness_kind[k] = 1;
    m.layer_unit_weight[k] = 20.0f;
    m.layer_buoyant_weight[k] = 10.0f;
    m.layer_modulus_load[k] = 1000.0f * static_cast<float>(k);
    // Far from the real diameters on purpose: if layer 4 slipped into the mean with an equal
    // share, it would be (0.4 + 0.8 + 5.0) / 3, about 2.07 instead of 0.6.
    m.rect_col_d[1][k] = 5.0f;  // a row outside the column must not count
    m.rect_col_unit_weight[1][k] = 30.0f;
  }
  // Has to follow the loop, which fills rows 2 and 3 with the misleading values too.
  m.rect_col_d[1][2] = 0.4f;
  m.rect_col_d[1][3] = 0.8f;
  m.rect_col_unit_weight[1][2] = 20.0f;
  m.rect_col_unit_weight[1][3] = 22.0f;
}

// Circle 1 with 8 columns 1 - 3 m, no fill, 20 mm at each point.
void set_circle_columns() {
  // Exactly one area is chosen: the rectangle's number goes to 0 as the circle's is set.
  m.export_rect_area = 0;
  m.export_circ_area = 1;
  // Results are held in metres and the file carries millimetres, so 0.020 is expected back as 20.
  for (std::int32_t p = 1; p <= 4; ++p) calc_work.char_total_settlement_circ[1][p][1] = 0.020f;
  calc_work.column_load_circ[1] = 90.0f;
  m.circ_improved[1] = 2;
  m.circ_fill_present[1] = 2;
  for (std::int32_t k = 0; k <= 3; ++k) {
    m.circ_col_d[1][k] = 0.5f;
    m.circ_col_unit_weight[1][k] = 20.0f;
  }
  m.circ_column_count[1] = 8;
  m.circ_column_kind[1] = 1;
  m.circ_column_top[1] = 1.0f;
  m.circ_column_bottom[1] = 3.0f;
}

TEST_F(SinglePileFile, RowsMeansAndOverburdenFollowTheArea) {
  struct Case {
    // Serves as the trace text and also as the file name, so it must hold only characters that are
    // allowed in one.
    const char* what;
    std::function<void()> change;
    std::function<void(const PileFile&)> check;
  };
  const Case cases[] = {
      {"columns in layers 2-3 of 5", set_five_layers,
       [](const PileFile& f) {
         // An ASSERT inside a lambda leaves only that lambda. It protects the indexing below, and
         // the remaining cases still run.
         ASSERT_EQ(f.rows.size(), 4u);
         EXPECT_EQ(f.rows[0].name, name80("L2"));
         // Rows begin with the layer in which the column head lies and go on to the deepest layer,
         // not just to the column bottom. Hence L4 and L5 are listed though no column reaches
         // them.
         EXPECT_EQ(f.rows[3].name, name80("L5"));
         EXPECT_EQ(f.records_29, 4);
         EXPECT_FLOAT_EQ(f.length, 2.0f);
         EXPECT_FLOAT_EQ(f.diameter, 0.6f);      // (0.4 + 0.8) / 2; rows 4, 5 stay out
         EXPECT_FLOAT_EQ(f.unit_weight, 11.0f);  // (20 + 22 - 10 x 2) / 2: water at the head
         EXPECT_FLOAT_EQ(f.rows[0].bottom, 1.0f);  // 4 - 3
         EXPECT_FLOAT_EQ(f.rows[3].bottom, 7.0f);  // 10 - 3, below the column bottom
         EXPECT_FLOAT_EQ(f.rows[3].modulus, 5000.0f);
         EXPECT_FLOAT_EQ(f.overburden, 60.0f);  // 3 m of 20 kN/m³ above the water
       }},
      {"compression curves", [] { m.layer_stiffness_kind[1] = 2; },
       [](const PileFile& f) {
         ASSERT_EQ(f.rows.size(), 4u);
         EXPECT_EQ(f.rows[1].name, name80("Sand"));
         // A layer given by a compression curve keeps its row, with 0 in place of a modulus.
         EXPECT_EQ(f.rows[1].modulus, 0.0f);
       }},
      {"E 10000, nu 0.3", [] {},
       [](const PileFile& f) {
         ASSERT_EQ(f.rows.size(), 4u);
         EXPECT_NEAR(f.rows[2].modulus, 13461.5f, 0.05f);
       }},
      {"water above the head",
       [] {
         for (std::int32_t p = 1; p <= 4; ++p) m.profile_gw_after[p] = 0.2f;
       },
       [](const PileFile& f) {
         EXPECT_FLOAT_EQ(f.unit_weight, 11.0f);  // 21 - 10
         EXPECT_FLOAT_EQ(f.groundwater, 0.2f);
         // The 0.5 m of fill above the head is split at the water: 18 x 0.2 + 10 x 0.3 = 6.6
         // kN/m².
         EXPECT_FLOAT_EQ(f.overburden, 18.0f * 0.2f + 10.0f * 0.3f);
       }},
      {"head at the surface",
       [] {
         m.rect_fill_present[1] = 2;
         m.rect_column_top[1] = 0.0f;
       },
       [](const PileFile& f) {
         EXPECT_EQ(f.overburden, 0.0f);
         ASSERT_EQ(f.rows.size(), 3u);  // no fill row
         EXPECT_EQ(f.rows[0].name, name80("Sand"));
         EXPECT_FLOAT_EQ(f.length, 4.0f);
       }},
      {"circle", set_circle_columns,
       [](const PileFile& f) {
         EXPECT_EQ(f.title_line, name80("Säulen aus kreisförmiger Lastfläche  1"));
         ASSERT_EQ(f.rows.size(), 3u);  // layers 1 and 2 crossed, 3 below
         EXPECT_EQ(f.rows[0].name, name80("Sand"));
         EXPECT_EQ(f.rows[2].name, name80("Kies"));
         EXPECT_EQ(f.records_29, 3);
         EXPECT_FLOAT_EQ(f.length, 2.0f);
         EXPECT_FLOAT_EQ(f.diameter, 0.5f);
         EXPECT_FLOAT_EQ(f.unit_weight, 20.0f);  // water at the column bottom
         EXPECT_FLOAT_EQ(f.settlement, 20.0f);
         EXPECT_FLOAT_EQ(f.column_load, 90.0f);
         EXPECT_FLOAT_EQ(f.overburden, 19.0f);  // 1 m of Sand above the water
         EXPECT_FLOAT_EQ(f.rows[0].bottom, 1.0f);
       }},
      {"no load step",
       [] { m.load_step_count = 0; },
       [](const PileFile& f) {
         EXPECT_EQ(f.settlement, 0.0f);
         // The column load does not depend on the number of load steps, so it stays while the
         // settlement falls to 0. In the next case both are 0.
         EXPECT_EQ(f.column_load, 150.0f);
       }},
      {"results of another task",
       [] { results_of_open_task = false; },
       [](const PileFile& f) {
         EXPECT_EQ(f.settlement, 0.0f);
         EXPECT_EQ(f.column_load, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the change of the case before; without it the circle, for instance, would remain the
    // exported area in the cases after it.
    set_task();
    c.change();
    const PileFile f = exported(std::string(c.what) + ".znk");
    EXPECT_TRUE(f.whole);
    EXPECT_EQ(program_state.error_state, 0);
    EXPECT_EQ(error_list.error_count, 0);
    c.check(f);
  }
}

TEST_F(SinglePileFile, AreaThatLeavesAValueUndefinedIsRefusedWithoutAFile) {
  struct Refusal {
    const char* what;
    std::function<void()> change;
    std::int32_t code;
    // For 5071 and 5069 this is the number of the area, for 5072 the number of the layer, with 0
    // for the fill. The 0 beside 5044 and 5068 is not compared.
    std::int32_t value;
  };
  const Refusal refusals[] = {
      {"no columns", [] { m.rect_column_count[1] = 0; }, 5071, 1},
      {"bottom at the top", [] { m.rect_column_bottom[1] = 0.5f; }, 5071, 1},
      {"circle without columns",
       [] {
         m.export_rect_area = 0;
         m.export_circ_area = 1;
         m.circ_column_count[1] = 0;
       },
       5071, 1},
      {"layer of nu 0.5", [] { m.layer_poisson[2] = 0.5f; }, 5072, 2},
      {"layer of negative nu", [] { m.layer_poisson[2] = -0.1f; }, 5072, 2},
      {"fill of negative nu", [] { m.rect_fill_poisson[1] = -0.2f; }, 5072, 0},
      {"fill of nu 0.6", [] { m.rect_fill_poisson[1] = 0.6f; }, 5072, 0},
      {"centre outside the mesh",
       [] {
         // All four corners move together, which takes the centre out of the mesh. Moving only
         // some of them is the permitted case tested further down.
         for (std::int32_t c = 1; c <= 4; ++c) m.rect_corner_x[c][1] += 30.0f;
       },
       5044, 0},
      {"no area named", [] { m.export_rect_area = 0; }, 5068, 0},
      {"area beyond the count", [] { m.export_rect_area = 3; }, 5069, 3},
  };
  bool old_file = false;
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    set_task();
    r.change();
    // A folder of its own for each refusal, so that the entry count at the end sees only what this
    // export left behind.
    const auto folder = test_env::fresh_folder(std::string("abgelehnt ") + r.what);
    const auto path = folder / "a.znk";
    // in turn: an old file stays as it was, and none is created
    old_file = !old_file;
    if (old_file) export_test::put_bytes(path, "alte Datei");
    task_paths.task_path.assign(path.string());
    export_columns_to_pile_task();
    EXPECT_EQ(program_state.error_state, 1);
    // The error lists are read from index 1, so there must be at least one entry before the code
    // is looked at.
    ASSERT_GE(error_list.error_count, 1);
    EXPECT_EQ(error_list.error_codes[1], r.code);
    if (r.code != 5044 && r.code != 5068) {
      EXPECT_EQ(error_list.error_ivalues[1], r.value);
    }
    if (old_file) {
      EXPECT_EQ(export_test::file_bytes(path), "alte Datei");
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
    // Counting all entries also finds a leftover under another name, such as a half-written
    // temporary file, which the check of a.znk alone would miss.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
              old_file ? 1 : 0);
  }
}

// The ground is taken at the centre of the area: a column field reaching
// beyond the mesh still gives the file, with the rows judged at the points
// inside it.
TEST_F(SinglePileFile, AFieldReachingBeyondTheMeshStillGivesTheFile) {
  set_task();
  // Only two corners move, so the area stretches past the mesh while its centre stays inside.
  for (const std::int32_t c : {2, 3}) m.rect_corner_x[c][1] = 45.0f;
  const PileFile f = exported("Rand.znk");
  EXPECT_TRUE(f.whole);
  EXPECT_EQ(f.title_line, name80("Säulen aus rechteckiger Lastfläche  1"));
}

// A calculation of the open task counts until another task is read or a
// new one is made.
TEST_F(SinglePileFile, ResultsOnlyOfACalculationOfTheOpenTask) {
  for (std::int32_t f = 1; f <= output_flag_count; ++f) m.output_flags[f] = 2;
  task_paths.task_path.assign((folder_ / "a.qvd").string());
  program_settings.data_root.assign(folder_.string());
  // Cleared first, so that the true expected below can only come from the calculation.
  results_of_open_task = false;
  std::int32_t none = 0;
  run_calculation(none, none, none, none);
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
  EXPECT_TRUE(results_of_open_task);
  float sum = 0.0f;
  for (std::int32_t p = 1; p <= 4; ++p) sum += calc_work.char_total_settlement_rect[1][p][1];
  // Without this a calculation that gave only zeros would look the same as an export that ignored
  // the results.
  ASSERT_GT(sum, 0.0f);
  const PileFile calculated = exported("berechnet.znk");
  // An exact comparison: the mean of the four points in metres, turned into millimetres. The order
  // of additions and factors matters, since another order may differ in the last bit.
  EXPECT_EQ(calculated.settlement, 0.25f * sum * 1000.0f);

  // the task saved and opened again: the results are not its own any more
  task_paths.task_path.assign((folder_ / "a.qvd").string());
  write_task_file();
  read_task_file();
  ASSERT_EQ(program_state.error_state, 0);
  EXPECT_FALSE(results_of_open_task);
  // The export refuses a task with no area named, so the choice is made again after reading.
  m.export_rect_area = 1;
  m.export_circ_area = 0;
  const PileFile opened = exported("geoeffnet.znk");
  EXPECT_TRUE(opened.whole);
  EXPECT_EQ(opened.settlement, 0.0f);
  EXPECT_EQ(opened.column_load, 0.0f);

  // a new task
  results_of_open_task = true;
  reset_task_and_colour_scheme();
  EXPECT_FALSE(results_of_open_task);
}

}  // namespace
