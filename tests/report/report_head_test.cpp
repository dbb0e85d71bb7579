#include "report/report_head.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_state/program_settings.h"
#include "common/text_utils.h"
#include "kit/fatal_error.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_paths.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr const char* templates[] = {"kolhdr1.txt", "kolhead.rtf", "kolhdr2.txt", "kolfoot.rtf", "kolhdr3.txt"};
constexpr const char* shared_path = "c:\\ProgramData\\Kolvane\\";

// The head fragments of put_plain_templates as the head holds them.
const std::string h1 = R"({\rtf1{\header H1)";
const std::string h2 = R"(}{\footer H2)";
const std::string footer = R"({\viewkind1 \viewkind4})";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Lines lines_of(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  Lines lines;
  std::string line;
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line + "<no line end>");
  return lines;
}

int brace_depth(const Lines& lines) {
  int depth = 0;
  for (const std::string& l : lines)
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i] == '\\') ++i;
      else if (l[i] == '{') ++depth;
      else if (l[i] == '}' && --depth < 0) return -1;
    }
  return depth;
}

class ReportHead : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = test_env::fresh_folder("program");
    program_settings.prog_root.assign(program_.string() + "/");
    program_settings.program_code.assign("VAXO");
    task_paths.task_path.assign("c:\\Daten\\a.qvd");
    task_paths.result_report_path.assign("c:\\Daten\\a.rtf");
    const std::int32_t window = GMCREATEMASTERWINDOW(0, 0, 400, 300, "Info");
    version_ = GMCREATETEXTENTRY(window, 0, 0, 300, 20, "Version 8.26.04, 4.10.2025", 0, 0);
    open_report(std::tmpfile());
  }
  void TearDown() override {
    close_report_file(ReportTarget::report_only, false);
    close_report_file(ReportTarget::work_copy_only, false);
  }
  void open_report(std::FILE* report) {
    TearDown();
    report_files = {};
    report_files.report = report;
    report_files.preview = std::tmpfile();
  }
  // Templates in the shared data folder; an empty text removes one.
  void put(const std::string& name, const std::string& text) {
    const fs::path file = kit::host_path(std::string(shared_path) + name);
    fs::remove(file);
    if (!text.empty()) std::ofstream(file, std::ios::binary) << text;
  }
  void put_plain_templates() {
    put("kolhdr1.txt", h1 + "\n");
    put("kolhead.rtf", "K\n");
    put("kolhdr2.txt", h2 + "\n");
    put("kolfoot.rtf", "{\\viewkind4 \\viewkind4}\n");
    put("kolhdr3.txt", "H3}  \n");
  }
  void write_head(const std::string& title_utf8) {
    FixedText<name_length> title;
    assign_utf8(title, title_utf8);
    write_report_head(version_, title);
  }
  Lines report() { return lines_of(report_files.report); }
  Lines work_copy() { return lines_of(report_files.preview); }
  const std::vector<kit::gui::BoxRequest>& boxes() const { return responder_.boxes(); }

  fs::path program_;
  std::int32_t version_ = 0;
  kit::gui::ScriptedResponder responder_;
  kit::gui::ResponderScope scope_{responder_};
};

const std::string fonts_at_end = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}})";
const std::string fonts_closing = R"({\f1 Courier;}}\pard B\par)";
const std::string colours = R"({\colortbl;\red0\green0\blue0;})";
const std::string before_fonts = R"({\rtf1 $Datei{\fonttbl{\f0 A;}})";
const std::string hostile = R"(}{\field{\*\fldinst HYPERLINK "x"}}{)";

TEST_F(ReportHead, MergesHeaderTemplate) {
  struct Case {
    const char* name;
    std::string head;  // kolhead.rtf
    std::string title;
    std::string path;
    Lines merged;  // what it gives between kolhdr1.txt and kolhdr2.txt
  };
  const std::string task = "c:\\Daten\\a.qvd";
  const Case cases[] = {
      {"font table ending at the line end leaves its blanks; viewkind kept",
       fonts_at_end + "\n\\viewkind4\\pard A\\par\n}\n",
       "T",
       task,
       {R"({\rtf1\ansi)", blanks(fonts_at_end.size()), R"(\viewkind4\pard A\par)", "}"}},
      {"font table over three lines, ending mid-line",
       "{\\rtf1{\\fonttbl\n{\\f0 Arial;}\n" + fonts_closing + "\n}\n",
       "T",
       task,
       {R"({\rtf1)", R"(\pard B\par)" + blanks(fonts_closing.size() - 11), "}"}},
      {"colour table mid-line, stylesheet at the line end leaves nothing",
       "{\\rtf1\n" + colours + "\\pard C\\par\n{\\stylesheet{\\s0 Normal;}}\n}\n",
       "T",
       task,
       {R"({\rtf1)", R"(\pard C\par)" + blanks(colours.size()), "}"}},
      {"stylesheet mid-line, the rest searched for placeholders",
       "{\\rtf1\n{\\stylesheet{\\s0 Normal;}}\\pard $Projekt\\par\n}\n",
       "Titel",
       task,
       {R"({\rtf1)", R"(\pard )", "Projekt:  Titel", R"(\par)", "}"}},
      {"text before a group is written without its placeholder",
       before_fonts + "\n}\n",
       "T",
       task,
       {R"({\rtf1 $Datei)", blanks(before_fonts.size()), "}"}},
      {"program placeholder split by the editor, lines saved with CR LF",
       "{\\rtf1\r\n{\\cf1 $Program}{\\lang1031 m} fertig\\par\r\n}\r\n",
       "T",
       task,
       {R"({\rtf1)", R"({\cf1 )", "Programm: Vaxo V 8.26.04", R"(} fertig\par)", "}"}},
      {"split placeholder without its second group stays",
       "{\\b $Program}{\\i x}\\par\n",
       "T",
       task,
       {R"({\b $Program}{\i x}\par)"}},
      {"one placeholder a line, the first in priority",
       "$Datei $Projekt\n$Projekt $Programm \\par\n",
       "Titel",
       task,
       {"$Datei ", "Projekt:  Titel", "$Projekt ", "Programm: Vaxo V 8.26.04", R"( \par)"}},
      {"backslashes doubled",
       "$Projekt\n$Datei\n",
       "a\\b",
       task,
       {R"(Projekt:  a\\b)", R"(Datei:  c:\\Daten\\a.qvd)"}},
      {"blank title", "$Projekt\\par\n", "", task, {"Projekt:", R"(\par)"}},
      {"a line of 1025 characters gives 1024", std::string(1024, 'x') + "Y\nZ\n", "T", task,
       {std::string(1024, 'x'), "Z"}},
      {"template ending inside a skipped group",
       "{\\b A}{\\fonttbl{\\f0 Arial;}\n{\\f1 B;}\n",
       "T",
       task,
       {R"({\b A})"}},
      {"title and path shown literally",
       "$Projekt\n$Datei\n",
       hostile + "ä€",
       "c:\\Daten\\ä€}{.qvd",
       {R"(Projekt:  \}\{\\field\{\\*\\fldinst HYPERLINK "x"\}\}\{\'e4\'80)",
        R"(Datei:  c:\\Daten\\\'e4\'80\}\{.qvd)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_report(std::tmpfile());
    put_plain_templates();
    put("kolhead.rtf", c.head);
    task_paths.task_path.assign(cp1252(c.path));
    write_head(c.title);
    Lines expected{h1};
    expected.insert(expected.end(), c.merged.begin(), c.merged.end());
    expected.insert(expected.end(), {h2, footer, "H3}"});
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(work_copy(), expected);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ReportHead, MissingTemplatesComeFromProgramFolderUserCopyKept) {
  program_settings.prog_root.assign(kit::program_folder().string() + "/");
  put("kolhdr2.txt", "}{\\footer\n");
  write_head("Halle 3");

  for (const char* name : templates) {
    SCOPED_TRACE(name);
    const std::string shared = read_all(kit::host_path(std::string(shared_path) + name));
    EXPECT_EQ(shared, std::string(name) == "kolhdr2.txt" ? "}{\\footer\n" : read_all(kit::program_folder() / name));
  }
  const Lines head = report();
  EXPECT_EQ(work_copy(), head);
  ASSERT_FALSE(head.empty());
  EXPECT_EQ(head[0], R"({\rtf1\ansi\ansicpg1252\deff0\deflang1031)");
  for (const char* line : {"}{\\footer", "Programm: Vaxo V 8.26.04", "Projekt:  Halle 3", R"(Datei:  c:\\Daten\\a.qvd)",
                           R"(\tab Seite \chpgn  von {\field{\*\fldinst NUMPAGES}{\fldrslt 1}}\par)"})
    EXPECT_EQ(std::count(head.begin(), head.end(), line), 1) << line;
  const auto has = [&](const std::string& part) {
    return std::any_of(head.begin(), head.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  };
  EXPECT_TRUE(has("\\s15") && has("\\f2\\fmodern") && has("\\red255\\green255\\blue255;}"));
  EXPECT_TRUE(has("\\viewkind1") && has("\\viewkind4"));
  // The RTF templates' own tables are gone; the first fragment's stay.
  for (const char* table : {"{\\fonttbl", "{\\colortbl", "{\\stylesheet"})
    EXPECT_EQ(std::count_if(head.begin(), head.end(), [&](const std::string& l) { return l.find(table) != l.npos; }), 1)
        << table;
  // No line padded with the blanks of a dropped table: they would be text
  // of the page header or footer.
  EXPECT_TRUE(std::none_of(head.begin(), head.end(), [](const std::string& l) { return l.ends_with("  "); }));
  EXPECT_EQ(brace_depth(head), 1);  // the document stays open for the chapters
  EXPECT_TRUE(boxes().empty());
}

// A template that cannot be opened ends the program; one that holds
// nothing, a page header or footer whose groups do not close in turn, or
// fragments that together make no document, are refused: both report
// files fail, for the message that the report's end shows about that
// template.
TEST_F(ReportHead, UnreadableEmptyOrUnbalancedTemplates) {
  const std::string folder = shared_path;
  const std::string fragment_missing = "Folgende Header-Datei wurde nicht gefunden: " + folder;
  struct Case {
    const char* file;
    std::optional<std::string> text;  // none: missing
    std::string fatal;                // the text of the box that ends the program
    std::int32_t refused;             // the message of the refusal
    Lines lines;
  };
  const Case cases[] = {
      {"kolhdr1.txt", std::nullopt, fragment_missing + "kolhdr1.txt", 0, {}},
      // a missing template ends the program; what came before stays written
      {"kolhead.rtf", std::nullopt, "Die Datei für die Kopfzeilen wurde nicht gefunden: " + folder + "kolhead.rtf", 0,
       {h1}},
      {"kolhdr2.txt", std::nullopt, fragment_missing + "kolhdr2.txt", 0, {h1, "K"}},
      {"kolfoot.rtf", std::nullopt, "Die Datei für die Fußzeilen wurde nicht gefunden: " + folder + "kolfoot.rtf", 0,
       {h1, "K", h2}},
      {"kolhdr3.txt", std::nullopt, fragment_missing + "kolhdr3.txt", 0, {h1, "K", h2, footer}},
      // nothing but blanks and line ends
      {"kolhdr1.txt", "", "", 5315, {}},
      {"kolhead.rtf", "", "", 5315, {h1}},
      // its blank lines are copied before the end shows it held nothing
      {"kolhdr2.txt", std::string(" \r\n\n\0\n", 6), "", 5315, {h1, "K", "", "", ""}},
      {"kolfoot.rtf", "", "", 5315, {h1, "K", h2}},
      {"kolhdr3.txt", "", "", 5315, {h1, "K", h2, footer}},
      // groups left open or closed too early
      {"kolhead.rtf", "{\\rtf1\\ansi\n\\pard x\\par\n", "", 5316, {h1}},
      {"kolhead.rtf", "}{\n", "", 5316, {h1}},
      {"kolfoot.rtf", "{\\rtf1{\\fonttbl{\\f0 A;}\n", "", 5316, {h1, "K", h2}},
      // fragments that together make no document: named is the one that
      // does not open or close its share, wherever the head breaks
      {"kolhdr1.txt", "H1\n", "", 5316, {"H1"}},
      {"kolhdr1.txt", "{\\rtf1{\\header{ H1\n", "", 5316, {"{\\rtf1{\\header{ H1", "K", h2, footer, "H3}"}},
      {"kolhdr2.txt", "}\n", "", 5316, {h1, "K", "}", footer, "H3}"}},
      {"kolhdr3.txt", "H3}}\n", "", 5316, {h1, "K", h2, footer, "H3}}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text.value_or("(missing)"));
    open_report(std::tmpfile());
    put_plain_templates();
    const fs::path file = kit::host_path(folder + c.file);
    fs::remove(file);
    if (c.text) std::ofstream(file, std::ios::binary) << *c.text;
    std::string fatal;
    try {
      write_head("T");
    } catch (const FatalError& e) {
      EXPECT_EQ(e.title(), "Dateifehler");
      fatal = e.text();
    }
    EXPECT_EQ(fatal, c.fatal);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(report(), c.lines);
    EXPECT_EQ(work_copy(), c.lines);
    EXPECT_EQ(report_files.report_failed, c.refused != 0);
    EXPECT_EQ(report_files.preview_failed, c.refused != 0);
    EXPECT_EQ(report_files.fault_message, c.refused);
    if (c.refused != 0) {
      EXPECT_EQ(report_files.fault_path, folder + c.file);
    }
  }
}

// A template in the data folder that is no file (a link to /dev/zero, which
// would be read without end while the data folder's lock is held, a folder,
// a named pipe) is no template: the report is refused with the template
// named (5317), as for one that cannot be had; nothing ends the program.
TEST_F(ReportHead, ATemplateThatIsNoFileRefusesTheReport) {
  const std::string folder = shared_path;
  const struct {
    const char* file;
    const char* kind;
    int error;
  } cases[] = {
      {"kolhdr1.txt", "device", ENXIO},
      {"kolhead.rtf", "device", ENXIO},
      {"kolhdr2.txt", "folder", EISDIR},
      {"kolfoot.rtf", "pipe", ENXIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kind);
    open_report(std::tmpfile());
    put_plain_templates();
    const fs::path file = kit::host_path(folder + c.file);
    fs::remove(file);
    if (std::string_view(c.kind) == "device") fs::create_symlink("/dev/zero", file);
    if (std::string_view(c.kind) == "folder") fs::create_directory(file);
    if (std::string_view(c.kind) == "pipe") ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    std::string fatal;
    try {
      write_head("T");
    } catch (const FatalError& e) {
      fatal = e.text();
    }
    EXPECT_EQ(fatal, "");
    EXPECT_TRUE(report_files.report_failed);
    EXPECT_EQ(report_files.fault_message, 5317);
    EXPECT_EQ(report_files.fault_path, folder + c.file);
    EXPECT_EQ(report_files.fault_error, c.error);
    fs::remove_all(file);
  }
}

// A report that cannot be written fails at its head, with the reason kept
// for the box that its end shows; the program goes on (the end removes it).
TEST_F(ReportHead, ReportThatCannotBeWrittenFailsAtItsHead) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  open_report(full);
  put_plain_templates();
  EXPECT_NO_THROW(write_head("T"));
  EXPECT_TRUE(report_files.report_failed);
  EXPECT_FALSE(report_files.preview_failed);
  EXPECT_EQ(report_files.fault_path, "c:\\Daten\\a.rtf");
  EXPECT_EQ(report_files.fault_error, ENOSPC);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(work_copy().front(), h1);  // the work copy is written on
}

}  // namespace
