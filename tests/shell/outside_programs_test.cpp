// The commands that hand a file to a program of the machine, as a user
// clicks them: with the programs there (stubs that note what they were
// given), with none of them, and with programs that cannot be started.
// Each either starts its program with the file or says in a box what is
// missing; none of them does nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/settings.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/model.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "shell/event_loop.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_data/task_paths.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
namespace gui = kit::gui;

constexpr std::int32_t sel = select_id_offset;

// How soffice is installed: a program of its own on PATH, or linked from a
// LibreOffice's program folder, of the build with windows or without.
enum class Office { alone, with_windows, without_windows };

// What is on PATH: the names of the programs there, and whether they run.
struct Machine {
  const char* name;
  std::vector<std::string> programs;
  bool runnable = true;
  Office office = Office::alone;
};

class OutsidePrograms : public ::testing::Test {
 protected:
  transfer_fixture::Program program;
  fs::path folder = test_env::fresh_folder("outside");
  fs::path bin = folder / "bin";
  fs::path notes = folder / "notes";  // a folder of its own: one file per start
  fs::path report = folder / "haus.rtf";
  fs::path manual = folder / "Doku" / "vaxo.htm";
  std::string path_before = std::getenv("PATH") ? std::getenv("PATH") : "";

  void SetUp() override {
    transfer_fixture::load_example_task();
    task_paths.task_path.assign((folder / "haus.qvd").string());
    std::ofstream(report) << "{\\rtf1 }";
    program_state.report_available = 1;
    // The help folder "<folder>/help": the manual is its sibling Doku/vaxo.htm.
    program_settings.help_root.assign((folder / "help").string());
    fs::create_directories(manual.parent_path());
    std::ofstream(manual) << "<html></html>";
    fs::create_directories(notes);
    std::int32_t status = 0;
    GCREATEREGISTRYVALUE(0, registry_key, "RtfCommand", 1, "0", status);
  }
  void TearDown() override { setenv("PATH", path_before.c_str(), 1); }

  // PATH holds the machine's programs alone; each notes its name and its
  // arguments ("|" between them) into a file of its own in `notes`.
  void set_up(const Machine& m) {
    fs::remove_all(bin);
    fs::remove_all(folder / "libreoffice");
    fs::create_directories(bin);
    for (const std::string& p : m.programs) {
      std::ostringstream script;
      script << "n='" << (notes / p).string() << "'\n"
             << "{ printf '%s' '" << p << "'; for a in \"$@\"; do printf '|%s' \"$a\"; done; echo; } > \"$n.part\"\n"
             << "/bin/mv \"$n.part\" \"$n\"\n";
      if (p == "soffice" && m.office != Office::alone) {
        fs::create_symlink(test_env::fake_office(folder / "libreoffice", script.str(), m.office == Office::with_windows),
                           bin / p);
        continue;
      }
      const fs::path stub = bin / p;
      std::ofstream(stub) << (m.runnable ? "#!/bin/sh\n" : "#!/nonexistent/interpreter\n") << script.str();
      ::chmod(stub.c_str(), 0755);
    }
    setenv("PATH", bin.c_str(), 1);
  }
  // The line the program wrote, once it has.
  std::string started_line(const std::string& program_name) const {
    const fs::path note = notes / program_name;
    EXPECT_TRUE(test_env::wait_in_folder(notes, [&] { return fs::exists(note); })) << program_name;
    std::ifstream in(note);
    std::string line;
    std::getline(in, line);
    fs::remove(note);
    return line;
  }
  static void click(std::int32_t id) {
    gui::post_identifier(id, id % sel);
    while (!gui::pending_callbacks().empty()) dispatch_callback(GMACTION(program_state.current_action));
  }
};

struct Command {
  const char* name;
  std::int32_t id;
};

std::vector<Command> commands() {
  const MainMenuWidgets& m = main_menu_widgets;
  const ToolbarWidgets& t = toolbar_widgets;
  return {
      {"print (menu)", m.print_report_entry},
      {"print (toolbar)", t.print_button + sel},
      {"word processor (toolbar)", t.word_button + sel},
      {"manual (menu)", m.program_help_entry},
      {"manual (toolbar)", t.documentation_button + sel},
      {"header lines (menu)", m.header_entry},
      {"footer lines (toolbar)", t.footer_button + sel},
  };
}

}  // namespace

// Per command, in the order of commands(): the line its program wrote, or
// the title of the box it showed and a text that box must hold.
struct Outcome {
  std::string started;  // empty: a box instead
  std::string box_title = {};
  std::string box_holds = {};
};

// Each command starts its program with its file, as one argument, or says
// in a box what is missing or did not start; then nothing else happens and
// the task's state stays as it was.
TEST_F(OutsidePrograms, EachCommandStartsItsProgramOrSaysWhatIsMissing) {
  const fs::path shared = kit::shared_data_folder();
  const std::string r = report.string(), head = (shared / "kolhead.rtf").string(), foot = (shared / "kolfoot.rtf").string();
  const Outcome no_print{"", "Drucken nicht möglich", "libreoffice-writer"};
  const Outcome no_rtf{"", "Kein Programm für RTF-Dateien", "libreoffice-writer"};
  const Outcome no_browser{"", "Kein Programm für die Dokumentation", "xdg-utils"};
  const Outcome broken_office{"", "Programm nicht gestartet", "soffice"};
  const Outcome broken_open{"", "Programm nicht gestartet", "xdg-open"};
  // A LibreOffice without windows would open the file invisibly and stay;
  // it still prints (soffice -p prints without a window and ends).
  const Outcome windowless{"", "LibreOffice ohne Bedienoberfläche", "libreoffice-writer"};
  const struct {
    Machine machine;
    std::vector<Outcome> outcomes;
  } cases[] = {
      {{"xdg-open and LibreOffice", {"xdg-open", "soffice"}},
       {{"soffice|-p|" + r}, {"soffice|-p|" + r}, {"xdg-open|" + r}, {"xdg-open|" + manual.string()},
        {"xdg-open|" + manual.string()}, {"xdg-open|" + head}, {"xdg-open|" + foot}}},
      {{"LibreOffice alone, by its other name", {"libreoffice"}},
       {{"libreoffice|-p|" + r}, {"libreoffice|-p|" + r}, {"libreoffice|" + r}, no_browser, no_browser,
        {"libreoffice|" + head}, {"libreoffice|" + foot}}},
      {{"LibreOffice with windows alone", {"soffice"}, true, Office::with_windows},
       {{"soffice|-p|" + r}, {"soffice|-p|" + r}, {"soffice|" + r}, no_browser, no_browser,
        {"soffice|" + head}, {"soffice|" + foot}}},
      {{"LibreOffice without windows alone", {"soffice"}, true, Office::without_windows},
       {{"soffice|-p|" + r}, {"soffice|-p|" + r}, windowless, no_browser, no_browser, windowless, windowless}},
      {{"xdg-open and LibreOffice without windows", {"xdg-open", "soffice"}, true, Office::without_windows},
       {{"soffice|-p|" + r}, {"soffice|-p|" + r}, {"xdg-open|" + r}, {"xdg-open|" + manual.string()},
        {"xdg-open|" + manual.string()}, {"xdg-open|" + head}, {"xdg-open|" + foot}}},
      {{"no program at all", {}}, {no_print, no_print, no_rtf, no_browser, no_browser, no_rtf, no_rtf}},
      {{"programs that cannot be started", {"xdg-open", "soffice"}, false},
       {broken_office, broken_office, broken_open, broken_open, broken_open, broken_open, broken_open}},
  };
  const std::int32_t listed = error_list.error_count;
  const std::int32_t state = program_state.error_state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine.name);
    set_up(c.machine);
    const std::vector<Command> all = commands();
    for (std::size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(all[i].name);
      const Outcome& o = c.outcomes[i];
      const std::size_t boxes = program.responder.boxes().size();
      click(all[i].id);
      if (!o.started.empty()) {
        EXPECT_EQ(program.responder.boxes().size(), boxes);
        EXPECT_EQ(started_line(o.started.substr(0, o.started.find('|'))), o.started);
        continue;
      }
      ASSERT_EQ(program.responder.boxes().size(), boxes + 1);
      const auto& box = program.responder.boxes().back();
      EXPECT_EQ(box.title, o.box_title);
      EXPECT_NE(box.text.find(o.box_holds), std::string::npos) << box.text;
    }
    EXPECT_TRUE(fs::is_empty(notes));
    EXPECT_EQ(program_state.error_state, state);
    EXPECT_EQ(error_list.error_count, listed);
  }
  // The templates that were edited are the ones the report uses, put there
  // from the program folder.
  EXPECT_TRUE(fs::exists(shared / "kolhead.rtf"));
  EXPECT_TRUE(fs::exists(shared / "kolfoot.rtf"));
}

// Without the manual the help command says so, whatever is installed.
TEST_F(OutsidePrograms, AMissingManualIsNamedInABox) {
  set_up({"xdg-open", {"xdg-open"}});
  fs::remove(manual);
  for (const std::int32_t id : {main_menu_widgets.program_help_entry, toolbar_widgets.documentation_button + sel}) {
    click(id);
    ASSERT_FALSE(program.responder.boxes().empty());
    EXPECT_EQ(program.responder.boxes().back().title, "Dokumentation nicht gefunden");
    EXPECT_NE(program.responder.boxes().back().text.find(manual.string()), std::string::npos)
        << program.responder.boxes().back().text;
  }
  EXPECT_EQ(program.responder.boxes().size(), 2u);
  EXPECT_TRUE(fs::is_empty(notes));
}
