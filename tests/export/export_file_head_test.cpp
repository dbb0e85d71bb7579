// The common beginning of both export files and how they are opened and
// closed: footer lines, project title, the description with the title of
// the exported area, written whole or not at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/text_utils.h"
#include "export/export_file_head.h"
#include "kit/gui/responder.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/export/export_records.h"
#include "tests/support/test_env.h"

namespace {

using export_test::ExpectedFile;
using export_test::Record;

// Cuts or blank-pads to exactly 80 bytes, so an expected line compares equal to a fixed-length
// record whatever its text length.
std::string line80(std::string_view bytes) { return Record().text(bytes, 80).data; }

// One input and the head it must give. Line numbers count from 1, and title_content is used only
// where title_line names a line.
struct HeadCase {
  const char* what;
  std::int32_t footer_count;
  std::vector<std::pair<std::int32_t, std::string>> lines;  // description lines with text (cp1252)
  ExportFileKind kind;
  std::int32_t rect_area;
  std::int32_t circ_area;
  std::int32_t title_line;    // 0: none
  std::string title_content;  // the whole line as written (cp1252)
};

// Fills the globals the writer reads. All 25 footer slots get text whatever the count, so a writer
// that ignores the count shows up in the bytes.
void set_head_input(const HeadCase& c) {
  footer_lines.footer_line_count = c.footer_count;
  for (std::int32_t i = 1; i <= 25; ++i) footer_lines.footer_lines[i].assign("Fuss " + std::to_string(i));
  footer_lines.footer_lines[1].assign(cp1252("Ingenieurbüro Muster"));
  project_texts.project_title.assign("Haus am Hang");
  // Clears every line first, as the cases share one global and would otherwise inherit text from
  // the case before.
  for (auto& line : project_texts.description_lines) line.clear();
  for (const auto& [i, text] : c.lines) project_texts.description_lines[i].assign(text);
  task_model.export_rect_area = c.rect_area;
  task_model.export_circ_area = c.circ_area;
}

// Reads the footer and description globals back, so set_head_input must have run for the same
// case. Order: count, footers of 255 bytes, project title, then 25 description lines of 80 bytes.
std::string expected_head(const HeadCase& c) {
  ExpectedFile file;
  // A count of 30 gives 25 here, and the count record holds the capped 25 too, so it agrees with
  // the footers that follow.
  const std::int32_t n = std::min(c.footer_count, 25);
  file.add(Record().i(n));
  for (std::int32_t i = 1; i <= n; ++i) file.add(Record().text(footer_lines.footer_lines[i].view(), 255));
  file.add(Record().text("Haus am Hang", 80));
  for (std::int32_t i = 1; i <= 25; ++i) {
    std::string line = line80(project_texts.description_lines[i].view());
    // The title takes the place of the whole line. Where old text must show behind it,
    // title_content already includes that rest.
    if (i == c.title_line) line = line80(c.title_content);
    file.add(Record().text(line, 80));
  }
  return file.bytes();
}

// open_export_file gets no path, so the target goes through the global task_path, which must be
// set before opening.
std::filesystem::path export_path(const std::string& folder, const std::string& name) {
  const auto path = test_env::fresh_folder(folder) / name;
  task_paths.task_path.assign(path.string());
  return path;
}

// The result of opening is ignored on purpose of the call sequence: after a failed open, writing
// and closing still run, and closing must return false without a second box.
bool write_head_only(ExportFileKind kind) {
  RecordWriter out;
  open_export_file(out);
  write_export_file_head(out, kind);
  return close_export_file(out);
}

TEST(ExportFileHead, FooterCountTitleLineAndTitleTextFollowTheDescription) {
  const std::string long_25 = "Zeile 25 mit einem langen Text, der weit ueber die Spalte 38 hinaus reicht";
  const std::string pile_rect = cp1252("Säulen aus rechteckiger Lastfläche");
  const HeadCase cases[] = {
      {"30 footer lines", 30, {}, ExportFileKind::single_pile, 1, 0, 1, pile_rect + "  1"},
      {"no footer line", 0, {}, ExportFileKind::single_pile, 1, 0, 1, pile_rect + "  1"},
      {"A, blank, B", 2, {{1, "A"}, {3, "B"}}, ExportFileKind::single_pile, 1, 0, 4, pile_rect + "  1"},
      {"line 24 full, line 25 longer",
       2,
       {{24, "Vierundzwanzig"}, {25, long_25}},
       ExportFileKind::single_pile,
       2,
       0,
       25,
       pile_rect + "  2" + long_25.substr(37)},
      {"rectangle 7", 1, {{2, "Text"}}, ExportFileKind::single_pile, 7, 0, 3, pile_rect + "  7"},
      {"circle 12", 1, {}, ExportFileKind::single_pile, 0, 12, 1, cp1252("Säulen aus kreisförmiger Lastfläche 12")},
      {"bearing rectangle 3", 1, {}, ExportFileKind::bearing_capacity, 3, 0, 1,
       cp1252("Grundbruch für rechteckiger Lastfläche  3")},
      {"bearing circle 45", 1, {{1, "x"}}, ExportFileKind::bearing_capacity, 0, 45, 2,
       cp1252("Grundbruch für kreisförmiger Lastfläche 45")},
      {"no area named", 1, {{5, "Text"}}, ExportFileKind::single_pile, 0, 0, 0, ""},
  };
  // The responder collects message boxes for the whole loop, so one check at the end covers all
  // cases.
  kit::gui::ScriptedResponder boxes;
  kit::gui::ResponderScope scope(boxes);
  program_state.error_state = 0;  // as the export dialog starts a file
  for (const HeadCase& c : cases) {
    set_head_input(c);
    // Copied before writing, to compare the description afterwards.
    const ProjectTexts before = project_texts;
    const auto path = export_path("kopf", "a.znk");
    // an old, longer file is replaced, not overwritten in part
    export_test::put_bytes(path, std::string(20000, 'x'));
    EXPECT_TRUE(write_head_only(c.kind)) << c.what;
    EXPECT_EQ(export_test::file_bytes(path), expected_head(c)) << c.what;
    // the title is in the file only: the task's description is as it was
    for (std::int32_t i = 1; i <= 25; ++i)
      EXPECT_EQ(project_texts.description_lines[i], before.description_lines[i]) << c.what << " line " << i;
  }
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(program_state.error_state, 0);
}

TEST(ExportFileHead, TitleBytesAndRecordLengthsAsOnDisk) {
  // title_content stays empty because this test checks the bytes directly and never calls
  // expected_head.
  const HeadCase c{"rectangle 7", 2, {}, ExportFileKind::single_pile, 7, 0, 1, ""};
  set_head_input(c);
  const auto path = export_path("bytes", "b.znk");
  RecordWriter out;
  ASSERT_TRUE(open_export_file(out));
  write_export_file_head(out, ExportFileKind::single_pile);
  // A record after the head shows that the writer can go on where the head ended.
  out.write_record(std::int32_t{4}, std::int32_t{1}, std::int32_t{1});
  ASSERT_TRUE(close_export_file(out));

  const std::string bytes = export_test::file_bytes(path);
  const auto records = export_test::split_records(bytes);
  // Footer count, two footers, project title, 25 description lines and the extra record: 30 in
  // all.
  ASSERT_EQ(records.size(), 1u + 2u + 1u + 25u + 1u);
  // The explicit length 4 is needed, since the literal would otherwise end at its first zero byte.
  EXPECT_EQ(records[0], std::string("\x02\0\0\0", 4));
  EXPECT_EQ(records[1].size(), 255u);
  // "Ingenieurb" takes indices 0 to 9. The cast matters because a signed char would compare as a
  // negative number.
  EXPECT_EQ(static_cast<unsigned char>(records[1][10]), 0xFCu);  // "ü" of "Ingenieurbüro"
  const std::string& title = records[4];
  ASSERT_EQ(title.size(), 80u);
  EXPECT_EQ(static_cast<unsigned char>(title[1]), 0xE4u);  // "ä" of "Säulen"
  EXPECT_EQ(title.substr(35, 2), " 7");                   // columns 36-37
  EXPECT_EQ(title.substr(37), std::string(43, ' '));
  // three integers: 12, the values, 12 -- 20 bytes
  EXPECT_EQ(bytes.substr(bytes.size() - 20),
            std::string("\x0c\0\0\0\x04\0\0\0\x01\0\0\0\x01\0\0\0\x0c\0\0\0", 20));
}

TEST(ExportFileHead, FileThatCannotBeWrittenShowsABoxAndKeepsTheOldOne) {
  const HeadCase c{"rectangle 1", 2, {}, ExportFileKind::single_pile, 1, 0, 1, ""};
  set_head_input(c);
  const auto folder = test_env::fresh_folder("gesperrt");
  // a folder in the place of the file, and a file in a folder that is not there
  const auto blocked = folder / "besetzt.znk";
  // The folder gets a file inside, so it is not empty and cannot simply be removed to make room
  // for the export.
  std::filesystem::create_directory(blocked);
  export_test::put_bytes(blocked / "inhalt.txt", "alt");
  const std::filesystem::path places[] = {blocked, folder / "fehlt" / "neu.znk"};
  for (const auto& place : places) {
    // A new responder for each place, so the count of exactly one box starts from zero.
    kit::gui::ScriptedResponder boxes;
    kit::gui::ResponderScope scope(boxes);
    // Reset in each round, or the 1 left by the first place would satisfy the check for the
    // second.
    program_state.error_state = 0;
    task_paths.task_path.assign(place.string());
    EXPECT_FALSE(write_head_only(ExportFileKind::single_pile)) << place;
    EXPECT_EQ(program_state.error_state, 1) << place;
    // Stops the test here if no box came, because the next checks read element 0.
    ASSERT_EQ(boxes.boxes().size(), 1u) << place;
    EXPECT_EQ(boxes.boxes()[0].kind, kit::gui::BoxKind::error);
    EXPECT_EQ(boxes.boxes()[0].title, "Export-Fehler");
    EXPECT_EQ(boxes.boxes()[0].text, "Die Datei " + place.string() + " kann nicht geschrieben werden.");
  }
  EXPECT_EQ(export_test::file_bytes(blocked / "inhalt.txt"), "alt");
  // A missing parent folder is an error and must not be created on the way.
  EXPECT_FALSE(std::filesystem::exists(folder / "fehlt"));
  // nothing half-written is left beside the blocked place
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

}  // namespace
