// The report's pictures: the picture group around a WMF file's bytes, the
// large format of a picture printed to scale, a picture file that cannot be
// read, and the whole sequence of drawing, embedding and picture cells.
#include "report/report_pictures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "kit/graphics/wmf_reader.h"
#include "kit/system/files.h"
#include "pictures/drawing/wmf_pictures.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/report/report_plans.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "tests/report/report_capture.h"

namespace {

ProgramState& ps = program_state;

// In these tests kind 1 embeds this picture into the work copy, and kind 2 embeds the next one
// into the report.
constexpr const char* preview_picture = "c:\\ProgramData\\Kolvane\\VAXOb.wmf";
constexpr const char* report_picture = "c:\\ProgramData\\Kolvane\\VAXO.wmf";
// The first of the two spaces only ends the control word \fs22; the second is the paragraph's
// text.
const std::string blank_paragraph = "{\\f2\\fs22  \\par}";

// The shape properties and the scale of every picture group.
const std::vector<std::string> picture_head = [] {
  // Of the braces opened here, only the two before \pict stay open over the extent and the hex
  // lines; the "}}" that closes a picture ends them.
  const std::string head = R"({{\pict{\*\picprop\shplid1025{\sp{\sn shapeType}{\sv 75}}
{\sp{\sn fFlipH}{\sv 0}}{\sp{\sn fFlipV}{\sv 0}}
{\sp{\sn pibFlags}{\sv 2}}{\sp{\sn fRecolorFillAsPicture}{\sv 0}}
{\sp{\sn fUseShapeAnchor}{\sv 0}}{\sp{\sn fLine}{\sv 0}}
{\sp{\sn fLayoutInCell}{\sv 0}}
{\sp{\sn fAllowOverlap}{\sv 0}}
{\sp{\sn fLayoutInCell}{\sv 0}}}
\picscalex100\picscaley99\piccropl0\piccropr0\piccropt0\piccropb0
)";
  std::vector<std::string> lines;
  // Only text that ends in a line feed becomes a line, so the literal must close on a line of its
  // own or its last line would be lost. It gives eight lines.
  for (std::size_t start = 0, end; (end = head.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(head.substr(start, end - start));
  return lines;
}();
// The goal sizes are twips, 1440 to the inch: 7622 by 5226 is about 134 by 92 mm, lying, and the
// large 9100 by 12357 is about 161 by 218 mm, upright.
const std::vector<std::string> normal_extent = {"\\picw10689\\pich7387", "\\picwgoal7622\\pichgoal5226",
                                                "\\wmetafile8"};
const std::vector<std::string> large_extent = {"\\picw13928\\pich19150", "\\picwgoal9100\\pichgoal12357",
                                               "\\wmetafile8"};

// Binary mode keeps each byte as stored, which the comparison with the decoded hex needs. A file
// that cannot be opened gives an empty string.
std::string file_bytes(const char* program_path) {
  std::ifstream in(kit::host_path(program_path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is closed at the end of the statement and complete before
// the picture is embedded. An existing file is overwritten.
void write_picture_file(const char* program_path, const std::string& bytes) {
  std::ofstream(kit::host_path(program_path), std::ios::binary) << bytes;
}

// The picture groups of a report file, each as the lines between its head
// and its closing line.
struct PictureGroup {
  std::vector<std::string> extent;  // the three lines after the head
  std::vector<std::string> hex;
  // "}}" or "}}\par"; stays empty when the lines run out before the group is closed.
  std::string closing;
};

std::vector<PictureGroup> picture_groups(const std::vector<std::string>& lines) {
  std::vector<PictureGroup> groups;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != picture_head[0]) continue;
    PictureGroup g;
    std::size_t k = i + picture_head.size();
    for (; k < lines.size() && k < i + picture_head.size() + 3; ++k) g.extent.push_back(lines[k]);
    // Hex digits hold no brace, so the first line starting with "}}" ends the data, whether or not
    // \par follows it.
    for (; k < lines.size() && lines[k].rfind("}}", 0) != 0; ++k) g.hex.push_back(lines[k]);
    if (k < lines.size()) g.closing = lines[k];
    groups.push_back(g);
    // Goes on behind the closing line, so what was taken into this group is not searched again.
    i = k;
  }
  return groups;
}

// Turns each pair of digits into one byte, "0A" into 10. An odd last digit of a line is dropped,
// so the line lengths need a check of their own.
std::string decoded(const std::vector<std::string>& hex) {
  std::string bytes;
  for (const std::string& line : hex)
    for (std::size_t i = 0; i + 1 < line.size(); i += 2)
      bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
  return bytes;
}

class ReportPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    program_settings.program_code.assign("VAXO");
    clear_reported_messages(0);
    // outside a drawing: no copy of a picture being drawn, none to scale
    ps.report_picture = 0;
    ps.print_to_scale = 0;
    ps.scale_denominator = 0;
    fresh_files();
  }
  void TearDown() override { report_capture::close_report_files(); }
  // Empty report files and no picture files, for each case of a table.
  void fresh_files() {
    // SetUp has already opened the files when a test calls this for a case of its table, so they
    // are closed before they are opened anew.
    report_capture::close_report_files();
    report_capture::open_report_files();
    // Without this a case could embed the picture that the case before it left behind.
    kit::remove_file(preview_picture);
    kit::remove_file(report_picture);
    ps.blank_skip_count = 0;
  }
  static std::vector<std::string> report() { return report_capture::report_lines(); }
  static std::vector<std::string> preview() { return report_capture::work_copy_lines(); }
};

TEST_F(ReportPictures, EmbedsTheFileInLinesOfFortyBytesInUpperCaseHex) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> line_lengths;
  };
  // 100 bytes are 40 + 40 + 20, thus lines of 80, 80 and 40 digits. 80 bytes fill two lines
  // exactly and must not add an empty third, and an empty file still gives the head and the
  // closing line.
  const Case cases[] = {{100, {80, 80, 40}}, {80, {80, 80}}, {1, {2}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    fresh_files();
    std::string bytes;
    // As 37 is odd, no value repeats within 256 bytes, so a lost or swapped byte shows up. The
    // values start 10, 47, 84 and also pass 127, where a signed char turns negative.
    for (std::size_t i = 0; i < c.size; ++i) bytes.push_back(static_cast<char>((i * 37 + 10) % 256));
    write_picture_file(preview_picture, bytes);
    std::int32_t widget = 0;
    std::int32_t kind = 1;
    embed_wmf_picture(widget, kind);

    std::vector<std::string> expected = picture_head;
    expected.insert(expected.end(), normal_extent.begin(), normal_extent.end());
    const std::vector<std::string> lines = preview();
    // Eight head lines, three of extent, the hex lines and the closing one: 15 for 100 bytes. It
    // has to stop the test on a mismatch, because the iterator arithmetic below relies on this
    // count.
    ASSERT_EQ(lines.size(), expected.size() + c.line_lengths.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(lines.back(), "}}");
    const std::vector<std::string> hex(lines.begin() + static_cast<long>(expected.size()), lines.end() - 1);
    for (std::size_t k = 0; k < hex.size(); ++k) EXPECT_EQ(hex[k].size(), c.line_lengths[k]) << k;
    EXPECT_EQ(decoded(hex), bytes);
    if (!hex.empty()) {
      EXPECT_EQ(hex[0].substr(0, 2), "0A");  // the byte 10: leading zero, upper case
    }
    // Kind 1 must leave the report file untouched.
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(ps.blank_skip_count, 0);
  }
}

TEST_F(ReportPictures, PictureToScaleGetsTheLargeExtentAndEndsTheParagraph) {
  write_picture_file(report_picture, std::string(3, '\x01'));
  ps.print_to_scale = 1;
  std::int32_t widget = 0;
  std::int32_t kind = 2;
  embed_wmf_picture(widget, kind);
  std::vector<std::string> expected = picture_head;
  expected.insert(expected.end(), large_extent.begin(), large_extent.end());
  expected.insert(expected.end(), {"010101", "}}\\par"});
  EXPECT_EQ(report(), expected);
  EXPECT_TRUE(preview().empty());
  // After a picture to scale, two blank paragraphs are to be left out. The sequence test below
  // finds none behind such a picture and the count back at 0.
  EXPECT_EQ(ps.blank_skip_count, 2);
}

// A picture file that cannot be read back, or whose drawing could not be
// written, fails the report file it was for, with the picture's path and
// the reason; nothing of the picture goes in, and the program goes on.
TEST_F(ReportPictures, PictureFileThatCannotBeReadFailsItsReportFile) {
  const struct {
    const char* name;
    std::int32_t kind;
    bool drawn;  // else the file is missing
  } cases[] = {
      {"report picture missing", 2, false},
      {"preview picture missing", 1, false},
      {"report picture not written", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_files();
    const char* picture = c.kind == 1 ? preview_picture : report_picture;
    const std::filesystem::path host = kit::host_path(picture);
    // A directory at the picture's path makes opening it for writing fail with EISDIR. The entry
    // inside keeps it from being removed the way an empty directory could be.
    if (c.drawn) std::filesystem::create_directories(host / "inhalt");
    ps.output_device = 2;
    std::int32_t widget = 0;
    std::int32_t kind = c.kind;
    if (c.drawn) {
      begin_wmf_picture(23, kind);
      finish_graphics_output(0, 0);
    }
    EXPECT_NO_THROW(embed_wmf_picture(widget, kind));
    ps.output_device = 0;
    // The directory has to go, or later drawings to the same path would fail too.
    if (c.drawn) std::filesystem::remove_all(host);
    EXPECT_EQ(report_files.report_failed, c.kind == 2);
    EXPECT_EQ(report_files.preview_failed, c.kind == 1);
    EXPECT_EQ(report_files.fault_path, picture);
    EXPECT_EQ(report_files.fault_error, c.drawn ? EISDIR : ENOENT);
    // When the drawing could not be written, that first fault is the one reported, although the
    // embedding afterwards finds no readable picture either.
    EXPECT_EQ(report_files.fault_on_reading, !c.drawn);
    // Not even the head may be there: a group begun without its data would leave braces open in
    // the report file.
    EXPECT_TRUE(report().empty());
    EXPECT_TRUE(preview().empty());
  }
}

// The picture cells as one drawing found them.
struct Cells {
  std::int32_t report_picture, colour_mode, print_to_scale, scale_denominator;
  bool operator==(const Cells&) const = default;
};

// Lets a failed comparison print the four values in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const Cells& c) {
  return out << "{" << c.report_picture << ", " << c.colour_mode << ", " << c.print_to_scale << ", "
             << c.scale_denominator << "}";
}

TEST_F(ReportPictures, SequenceDrawsBothCopiesWithTheirCellsAndEmbedsEachInItsFile) {
  struct Case {
    const char* name;
    std::int32_t slot;
    std::int32_t large;          // graphic_large of slot 3
    std::int32_t colour_flag;    // the task's colour mode for the report
    std::int32_t colour_before;  // colour_mode before the sequence
    bool keep;
    Cells report_copy;  // as the second drawing finds them
    std::int32_t colour_after;
  };
  // The first drawing uses colour mode 1 in each case. The second takes the task's flag, which
  // then stays set, unless keep is true: in the last case the flag is 1, but the mode 2 from
  // before comes back. A large value of 1 for slot 3 brings in the scale of 250.
  const Case cases[] = {
      {"normal size, grey report", 3, 2, 2, 1, false, {0, 2, 0, 0}, 2},
      {"to scale", 3, 1, 1, 2, false, {0, 1, 1, 250}, 1},
      {"slot 0 never to scale", 0, 1, 1, 1, false, {0, 1, 0, 0}, 1},
      {"kept colour mode", 3, 2, 1, 2, true, {0, 2, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_files();
    std::int32_t example = 1;
    init_task_defaults(example);
    program_settings.program_code.assign("VAXO");
    // Set after the defaults are loaded, so that the values of the case are the ones in force.
    task_model.graphic_large.fill(2);
    task_model.graphic_large[3] = c.large;
    task_model.graphic_scale[3] = 250;
    task_model.output_flags[colour_pictures] = c.colour_flag;
    ps.output_device = 2;
    ps.colour_mode = c.colour_before;
    ps.main_window_width = 900;
    ps.main_window_height = 700;
    world_mapping.frame_extent_x = 400.0f;
    world_mapping.frame_extent_y = 300.0f;

    std::vector<Cells> drawn;
    write_report_picture(
        c.slot,
        [&] {
          // Noted before the plan is drawn, so these are the values the sequence set up, not ones
          // the drawing may have left.
          drawn.push_back({ps.report_picture, ps.colour_mode, ps.print_to_scale, ps.scale_denominator});
          draw_report_load_plan();
        },
        c.keep);

    // The copy for the preview comes first and is not to scale, even where the report's copy is.
    const std::vector<Cells> expected_cells = {{1, 1, 0, 0}, c.report_copy};
    EXPECT_EQ(drawn, expected_cells);
    // The scale cells must be back at 0, or the next picture would be taken for one to scale.
    EXPECT_EQ((Cells{ps.report_picture, ps.colour_mode, ps.print_to_scale, ps.scale_denominator}),
              (Cells{0, c.colour_after, 0, 0}));

    const bool to_scale = c.report_copy.print_to_scale == 1;
    struct Copy {
      std::vector<std::string> lines;
      const char* picture;
      bool large;
      std::size_t blanks;
    };
    // A picture of normal size is followed by two blank paragraphs; one to scale ends its own
    // paragraph with \par and gets none.
    const Copy copies[] = {{preview(), preview_picture, false, 2},
                           {report(), report_picture, to_scale, to_scale ? 0u : 2u}};
    for (const Copy& copy : copies) {
      SCOPED_TRACE(copy.picture);
      const std::vector<PictureGroup> groups = picture_groups(copy.lines);
      ASSERT_EQ(groups.size(), 1u);
      EXPECT_EQ(groups[0].extent, copy.large ? large_extent : normal_extent);
      EXPECT_EQ(groups[0].closing, copy.large ? "}}\\par" : "}}");
      const std::string bytes = decoded(groups[0].hex);
      // Shows that each report file got its own drawing, and that the picture file is still there
      // after embedding.
      EXPECT_EQ(bytes, file_bytes(copy.picture));
      const kit::graphics::WmfPicture picture = kit::graphics::read_wmf(bytes);
      EXPECT_TRUE(picture.sound()) << picture.error;
      // A metafile can be sound and yet hold no drawing, so a minimum of shapes is asked for as
      // well.
      EXPECT_GT(picture.shapes.size(), 20u);
      const std::vector<std::string> tail(copy.lines.end() - static_cast<long>(copy.blanks), copy.lines.end());
      EXPECT_EQ(tail, std::vector<std::string>(copy.blanks, blank_paragraph));
      // With no blanks expected the comparison of the tails holds trivially; this line then checks
      // that the file ends with the picture's closing line.
      EXPECT_EQ(copy.lines.back(), copy.blanks ? blank_paragraph : groups[0].closing);
    }
    EXPECT_EQ(ps.blank_skip_count, 0);
  }
}

}  // namespace
