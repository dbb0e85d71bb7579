/*
 * Runs the input report's driver from end to end on real files in a folder of its own, with
 * scripted dialog answers, and compares what reaches the disk, the viewer and the tree. The
 * fixture resets the global program state, settings and report files that the driver works on, so
 * tests that loop over cases call its setup again for each one. A test then switches on output
 * flags, has the report written in mode 1, 2 or 3, and reads both files back as bytes. Mode 2
 * leaves the files open until finish_report_files() ends them; in the other modes a successful run
 * has already closed them.
 */
#include "report/input_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "forms/about_box_widgets.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "report/report_head.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "task/task_defaults.h"
#include "tests/report/report_capture.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
ProgramState& ps = program_state;

class ReportDriver : public ::testing::Test {
 protected:
  // Also called by the tests themselves, to start each case of a loop from the same state. It then
  // creates new windows, so viewer_ and tree_ refer to the latest ones.
  void SetUp() override {
    GMINITIALIZEMENU();
    const std::int32_t master = GMCREATEMASTERWINDOW(0, 0, 800, 600, "Test");
    const std::int32_t window = GMCREATECOMPLEXDIALOGUEBOX(master, 0, 0, 400, 400, "Angaben und Ergebnisse");
    viewer_ = GMCREATETEXTENTRY(window, 0, 0, 300, 300, "", 0, 19, {}, 1, 1);
    tree_ = GMCREATETREEVIEWBOX(window, 300, 0, 100, 300);
    folder_ = test_env::fresh_folder("driver");
    task_paths.task_path.assign((folder_ / "probe.qvd").string());
    program_settings.data_root.assign((folder_ / "daten").string());  // not there yet
    program_settings.program_code.assign("VAXO");
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
    // The flags count from 1. A flag at 2 is off and at 1 is on, so each test starts with no
    // chapter chosen.
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 2;
    project_texts = {};
    project_texts.project_title.assign("Probe");
    report_files = {};
    ps.heading_count = 0;
    ps.heading_just_written = 0;
    ps.blank_skip_count = 0;
    ps.report_available = 0;
    ps.error_state = 0;
    ps.output_device = 2;
    error_list.error_count = 0;
  }
  // Closes what a test left open, as after mode 2 or an assertion that ended it early. The closing
  // comes before the reset, which would otherwise drop the stream pointers while their files are
  // still open.
  void TearDown() override {
    close_report_file(ReportTarget::report_only, false);
    close_report_file(ReportTarget::work_copy_only, false);
    report_files = {};
  }

  void write(std::int32_t mode) {
    write_input_report(mode, viewer_, tree_);
    // In mode 2 the document still lacks its closing brace, and after an error there may be no
    // pair to compare, so both are left to the test.
    if (mode != 2 && ps.error_state == 0) {
      EXPECT_TRUE(rtf_check::sound_pair(report(), work_copy()));
    }
  }
  // The report lies beside the task with its extension exchanged: probe.qvd gives probe.rtf.
  fs::path report_path() const { return folder_ / "probe.rtf"; }
  // The work copy is named after the program code and lies in the data root, not beside the task.
  fs::path work_path() const { return folder_ / "daten" / "VAXO.rtf"; }
  // Reads from disk, so while the files are open it sees just what has been flushed.
  std::string report() const { return rtf_check::bytes_of(report_path()); }
  std::string work_copy() const { return rtf_check::bytes_of(work_path()); }
  // The head as the driver gets it written.
  static std::string head() {
    // The head is written to the files in the global report_files. The test's own are moved aside
    // for that and put back below, which keeps files left open by mode 2 usable.
    ReportFiles kept = std::move(report_files);
    report_capture::open_report_files();
    std::int32_t version = about_box_widgets.version_line;
    write_report_head(version, project_texts.project_title);
    const std::string text = report_capture::report_text();
    report_capture::close_report_files();
    report_files = std::move(kept);
    return text;
  }
  std::string viewer_text() const { return kit::gui::find_widget(viewer_)->text; }
  // Counts the top level only: the chapters below the first heading hang under its entry, so three
  // headings can still give 1.
  std::size_t tree_entries() const { return kit::gui::find_widget(tree_)->children.size(); }
  const std::vector<kit::gui::BoxRequest>& boxes() const { return responder_.boxes(); }

  std::int32_t viewer_ = 0, tree_ = 0;
  fs::path folder_;
  kit::gui::ScriptedResponder responder_;
  // Must stay below responder_: members are built in the order of their declaration, and the scope
  // takes the responder when it is built.
  kit::gui::ResponderScope scope_{responder_};
};

// Without an input flag the input part stays closed: the head and the
// closing brace, and in mode 3 (the report of the check) the messages
// chapter between them, since the user is sent to the report for them.
TEST_F(ReportDriver, WithoutAnInputFlagHeadAndBraceOnly) {
  struct Case {
    const char* name;
    std::int32_t mode;
    std::int32_t flag;  // the one flag on, 0 none
  };
  const Case cases[] = {
      {"all flags off", 1, 0},
      {"mode 3 without input flags: the messages chapter alone", 3, 0},
      {"only the improvement flag", 1, out_improvement},
      {"only a results flag", 3, out_grid_settlements},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes back the flag, the heading count and the open paths of the case before.
    SetUp();
    if (c.flag != 0) task_model.output_flags[c.flag] = 1;
    error_list.error_count = 1;  // a warning the messages chapter would list
    error_list.error_codes[1] = -5010;
    write(c.mode);
    const std::string text = report();
    if (c.mode == 3) {
      // Has to stop the test on failure, since substr() below throws when the text is shorter than
      // the head.
      ASSERT_TRUE(text.starts_with(head())) << text;
      const std::string messages = text.substr(head().size());
      EXPECT_NE(messages.find("\\cf2 Warnungen zu den Eingabedaten\\par"), std::string::npos) << messages;
      EXPECT_NE(messages.find("Art der Steifigkeit unzul"), std::string::npos) << messages;
      EXPECT_EQ(messages.find("\\cf2 Eingabedaten\\par"), std::string::npos) << messages;
      // its last paragraph ended before the closing brace, the blank line
      // after it left out
      EXPECT_TRUE(messages.ends_with("}\n\\par {\\f2\\fs22 }\n\\par\n}\n")) << messages;
    } else {
      // Exact equality also shows that the warning entered above is not reported in mode 1.
      EXPECT_EQ(text, head() + "}\n");
    }
    EXPECT_EQ(work_copy(), text);
    EXPECT_EQ(viewer_text(), text);
    EXPECT_EQ(ps.heading_count, c.mode == 3 ? 1 : 0);
    EXPECT_EQ(tree_entries(), c.mode == 3 ? 1u : 0u);
    EXPECT_EQ(ps.report_available, 1);
    EXPECT_EQ(report_files.report, nullptr);
    EXPECT_EQ(report_files.preview, nullptr);
    EXPECT_EQ(task_paths.result_report_path.str(), report_path().string());
    // The stored path joins the file name with a backslash, so it is compared as text; as a path
    // it would differ from work_path().
    EXPECT_EQ(task_paths.work_report_path.str(), (folder_ / "daten").string() + "\\VAXO.rtf");
  }
}

// Each heading is preceded by a hidden marker such as [HEAD001]. The driver looks the markers up
// in the text shown and keeps their offsets, by which a tree entry can be matched to its place in
// the viewer.
TEST_F(ReportDriver, InputPartInOrderWithMarkersFoundInTheWorkCopy) {
  task_model.output_flags[out_profiles] = 1;
  project_texts.description_lines[1].assign("Erste Zeile");
  write(3);
  const std::string expected = head() +
                               "\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD001]}\n{\\b\\f1\\fs28\\uldb\\cf2 Eingabedaten\\par }\n"
                               "\\pard\\plain\\nowidctlpar\\widctlpar\\adjustright\n"
                               "{\\f2\\fs22  \\par}\n{\\f2\\fs22  \\par}\n"
                               "{\\f2\\fs22  \\par}\n\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD002]}\n"
                               "{\\b0\\f1\\ul\\fs24\\cf2 Projektbeschreibung}\\par\n"
                               "\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright\\keepn\n"
                               "\\par\\pard\\plain\\s15\\nowidctlpar\\widctlpar\\adjustright {\\f2\\fs22 Erste Zeile}\n{\\f2\\fs22  \\par}\n"
                               "{\\f2\\fs22  \\par}\n\\keepn{\\b0\\v\\f2\\fs26\\cf11 [HEAD003]}\n"
                               "{\\b0\\f1\\ul\\fs24\\cf2 Baugrund}\\par\n";
  EXPECT_TRUE(report().starts_with(expected)) << report();
  EXPECT_TRUE(report().ends_with("}\n"));
  ASSERT_GE(ps.heading_count, 3);  // and those of the profiles chapter
  EXPECT_EQ(tree_entries(), 1u);
  const std::string text = viewer_text();
  EXPECT_EQ(text, work_copy());
  for (std::int32_t i = 1; i <= ps.heading_count; ++i) {
    std::string marker = std::to_string(i);
    // Pads to three digits, 7 becoming 007. The subtraction is unsigned, so this holds up to 999
    // headings.
    marker.insert(0, 3 - marker.size(), '0');
    // The offset is that of the H, one past the opening bracket. A marker that is not found would
    // give -1 here.
    EXPECT_EQ(ps.heading_positions[i], static_cast<std::int32_t>(text.find("HEAD" + marker)));
  }
  const kit::gui::Widget* viewer = kit::gui::find_widget(viewer_);
  // Equal start and end mean an empty selection: the viewer stands at the first heading with
  // nothing marked.
  EXPECT_EQ(viewer->selection_start, ps.heading_positions[1]);
  EXPECT_EQ(viewer->selection_end, ps.heading_positions[1]);
}

// Names the user typed print as typed in the tables, where the numbers
// beside them get the decimal comma.
TEST_F(ReportDriver, LayerAndProfileNamesPrintAsTypedBesideDecimalCommas) {
  std::int32_t example = 1;
  init_task_defaults(example);
  SetUp();  // the report's paths again
  // Comes after SetUp(), which turns every flag off.
  for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 1;
  task_model.layer_name[1].assign("Ton 1.5 weich");
  task_model.profile_name[2].assign("B1.2");
  write(1);
  const std::string text = report();
  EXPECT_EQ(text.find("Ton 1,5"), std::string::npos);
  EXPECT_EQ(text.find("B1,2"), std::string::npos);
  // the profile table, the soil values and the layer moduli name the layer
  std::size_t names = 0;
  // Resumes one character after each hit, so the loop moves on and counts every occurrence.
  for (std::size_t at = text.find("Ton 1.5 weich"); at != std::string::npos; at = text.find("Ton 1.5 weich", at + 1))
    ++names;
  EXPECT_GE(names, 2u);
  EXPECT_NE(text.find("B1.2"), std::string::npos);
  // Shows that decimal commas are really put into this report; without it the checks on the names
  // would also pass if no number were converted.
  EXPECT_NE(text.find("10000,0"), std::string::npos);  // a modulus of the same table
}

TEST_F(ReportDriver, ModeTwoLeavesBothFilesOpenAndShowsWhatIsWritten) {
  task_model.output_flags[out_method] = 1;
  project_texts.description_lines[1].assign("Zeile");
  write(2);
  ASSERT_NE(report_files.report, nullptr);
  ASSERT_NE(report_files.preview, nullptr);
  EXPECT_EQ(ps.heading_count, 3);  // input, description, method
  EXPECT_EQ(viewer_text(), work_copy());  // flushed before it was loaded
  EXPECT_EQ(ps.heading_positions[2], static_cast<std::int32_t>(viewer_text().find("HEAD002")));
  EXPECT_FALSE(report().ends_with("}\n"));

  EXPECT_TRUE(finish_report_files());
  EXPECT_TRUE(report().ends_with("}\n"));
  // Made here because write() leaves this check out in mode 2.
  EXPECT_TRUE(rtf_check::sound_pair(report(), work_copy()));
  EXPECT_EQ(ps.report_available, 1);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ReportDriver, ASecondReportErasesTheFirstOnesTreeEntries) {
  task_model.output_flags[out_method] = 1;
  project_texts.description_lines[1].assign("Zeile");
  write(1);
  ASSERT_EQ(ps.heading_count, 3);  // input, description, method
  // The handle and serial are noted before the second report. A handle may be given out again, so
  // only the serial tells whether the old entry itself is still there.
  const std::int32_t first = ps.heading_entries[1];
  const std::uint64_t serial = kit::gui::find_widget(first)->serial;
  write(1);
  EXPECT_EQ(ps.heading_count, 3);
  // Entries left over from the first report would make this 2.
  EXPECT_EQ(tree_entries(), 1u);
  const kit::gui::Widget* old = kit::gui::find_widget(first);
  EXPECT_TRUE(old == nullptr || old->serial != serial);
}

// A report that cannot be written is refused before anything is written:
// the work copy of the report before stays as it is.
TEST_F(ReportDriver, ReportThatCannotBeWrittenLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    const char* task;
    const char* named;  // the path in the box
    const char* title;
    const char* text;  // before the path
  };
  const Case cases[] = {
      {"report held (a folder in its place)", "probe.qvd", "probe.rtf", "Bericht nicht geschrieben: Ordner statt Datei",
       "ein|Ordner desselben Namens steht:|"},
      {"task saved as a report", "probe.RTF", "probe.RTF", "Fehler beim Datei öffenen", "Die Word-Datei "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The folder gets content so that simply removing it fails and it keeps blocking the report's
    // name.
    fs::create_directories(folder_ / "probe.rtf" / "inhalt");
    // A second entry beside probe.rtf, which needs a file system that tells upper from lower case.
    // In the second case it is the task itself, and the report's name would fall on it.
    std::ofstream(folder_ / "probe.RTF") << "Aufgabe";
    fs::create_directories(folder_ / "daten");
    std::ofstream(work_path()) << "alt";
    task_paths.task_path.assign((folder_ / c.task).string());
    // Set so that the check below can tell an untouched value from one that was cleared: a refusal
    // keeps the earlier report available.
    ps.report_available = 1;
    write(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, c.title);
    EXPECT_THAT(boxes()[0].text, HasSubstr(c.text + (folder_ / c.named).string()));
    EXPECT_EQ(ps.error_state, 1);
    EXPECT_EQ(ps.report_available, 1);
    EXPECT_EQ(work_copy(), "alt");
    EXPECT_EQ(rtf_check::bytes_of(folder_ / "probe.RTF"), "Aufgabe");
    EXPECT_EQ(report_files.report, nullptr);
    // Forgets the box of this case, so that the next one again expects exactly one.
    responder_ = {};
  }
}

// A report not written whole is no report: the box names the file, and
// neither file stays behind.
TEST_F(ReportDriver, ReportNotWrittenWholeIsNoReport) {
  struct Case {
    const char* name;
    bool full_disk;  // else the work copy cannot be created
  };
  for (const Case c : {Case{"report on a full disk", true}, Case{"work copy cannot be created", false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    task_model.output_flags[out_method] = 1;
    // Also creates the data folder. With a folder under the work copy's name, no file can be
    // created there.
    if (!c.full_disk) fs::create_directories(work_path() / "inhalt");
    // Mode 2 for the full disk, because the report's stream can only be exchanged while it is
    // open.
    write(c.full_disk ? 2 : 1);
    if (c.full_disk) {
      ASSERT_TRUE(boxes().empty());
      report_files.report_save.reset();
      // Writes to this device fail for lack of space, but a buffered stream may notice only when
      // it is flushed. The failure is therefore expected from finish_report_files(), not from the
      // line written next.
      report_files.report = std::fopen("/dev/full", "w");
      write_rtf_line("Rest", 4, 4);
      EXPECT_FALSE(finish_report_files());
    }
    ASSERT_EQ(boxes().size(), 1u);
    const fs::path named = c.full_disk ? report_path() : fs::path(task_paths.work_report_path.str());
    EXPECT_EQ(boxes()[0].title, c.full_disk ? "Bericht nicht geschrieben: kein Platz frei"
                                            : "Bericht nicht geschrieben: Ordner statt Datei");
    EXPECT_THAT(boxes()[0].text, HasSubstr("Der neue Bericht wurde nicht geschrieben"));
    EXPECT_THAT(boxes()[0].text, HasSubstr("|" + named.string() + "|"));
    // On the full disk a real report had been written to this path by mode 2, so its absence shows
    // that the failed end removed it.
    EXPECT_FALSE(fs::exists(report_path()));
    EXPECT_EQ(fs::exists(work_path()), !c.full_disk);  // the folder in its place stays
    // Unlike a refusal before writing, a failure midway leaves no report to offer, and the
    // headings and tree entries already made are taken back as well.
    EXPECT_EQ(ps.report_available, 0);
    EXPECT_EQ(ps.error_state, 1);
    EXPECT_EQ(ps.heading_count, 0);
    EXPECT_EQ(tree_entries(), 0u);
    EXPECT_EQ(report_files.report, nullptr);
    EXPECT_EQ(report_files.preview, nullptr);
    responder_ = {};
  }
}

}  // namespace
