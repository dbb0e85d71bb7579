/*
 * Checks how stored registry values become the program's settings and window geometry, and how
 * they get back into the registry. A typical test stores values with put or store_utf8, calls
 * load_settings and looks at the globals program_settings and program_state; the save tests go the
 * other way and read the registry with get. Message boxes land in a scripted responder, so a
 * refused value can be told from an accepted one by the number of boxes. As the settings are
 * globals, a test that wants to prove a value came from the registry has to overwrite them between
 * saving and loading. Values put into the registry stay for the later steps of the same test, so
 * the order of table rows can matter.
 */
#include "common/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/rtf_launch.h"
#include "common/text_records.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "kit/system/registry.h"
#include "tests/support/test_env.h"

namespace {

// The status is dropped, so a store that fails shows up only in a later expectation.
void put(std::string_view name, std::string_view text) {
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, registry_key, name, 1, text, status);
}

// A new registry file holding just these values, written as UTF-8 the way
// the file holds them: also values that the program could never have
// written. (A new file each time, as the registry may cache the last one.)
void store_utf8(const std::vector<std::pair<std::string, std::string>>& values) {
  // The counter gives each call its own file name, and the environment variable stays set after
  // the return, so a load that follows reads the new file.
  static int files = 0;
  const auto file = test_env::scratch_folder() / ("registry-" + std::to_string(++files) + ".ini");
  setenv("KOLVANE_REGISTRY", file.c_str(), 1);
  std::ofstream ini(file);
  ini << "[software]\n";
  for (const auto& [name, utf8] : values) {
    std::string quoted;
    for (char c : utf8) {
      // A line break inside a value is written as the two characters \n, because a real one would
      // end the entry's line in the file.
      if (c == '\n') {
        quoted += "\\n";
        continue;
      }
      // Backslashes and quotes get a backslash in front, since the value stands between quotes:
      // C:\a is written as C:\\a.
      if (c == '\\' || c == '"') quoted += '\\';
      quoted += c;
    }
    ini << "Kolvane\\" << name << "=\"" << quoted << "\"\n";
  }
}

// Any status other than 0 gives the marker "<absent>", which keeps a missing value apart from one
// stored as empty text.
std::string get(std::string_view name) {
  FixedText<512> text;
  std::int32_t type = 0;
  std::int32_t status = 0;
  GENQREGISTRYVALUE(0, "SOFTWARE\\KOLVANE", name, type, text, status);
  return status == 0 ? text.str() : "<absent>";
}

// Gives the tests a master window, which they address as widget 1, and known values for font size
// and window position. SetUp does not touch program_settings; tests that need its defaults assign
// a fresh ProgramSettings themselves.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    GMINITIALIZEMENU();
    GMCREATEMASTERWINDOW(100, 100, 800, 600, "Test");
    program_state.font_size = 12;
    program_state.main_window_x = 100;
    program_state.main_window_y = 100;
  }
  kit::gui::ScriptedResponder responder_;
  // Declared after responder_ because it is built from it: members are constructed in this order
  // and destroyed in reverse, so the responder outlives the scope.
  kit::gui::ResponderScope scope_{responder_};
};

// Blanks are dropped wherever they stand, so "1 0" reads as 10 and an empty or blank field as a
// valid 0. Decimals are cut, not rounded: 12.7 gives 12.
TEST(WholeNumbers, BlanksCountForNothing) {
  const struct {
    const char* field;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {"  1920", true, 1920}, {" 8", true, 8}, {"", true, 0}, {"    ", true, 0}, {"-5", true, -5},
      {"1 0", true, 10},      {"12.7", true, 12}, {"x1", false, 0}, {"**********", false, 0},
  };
  for (const auto& c : cases) {
    // Starting from 99 shows that a field that can't be read sets the value to 0 instead of
    // leaving it as it was.
    std::int32_t v = 99;
    EXPECT_EQ(read_whole_number(c.field, v), c.ok) << c.field;
    EXPECT_EQ(v, c.value) << c.field;
  }
}

// A size that is read but not accepted becomes 8, whether too small or too large: 3, -5 and 40 all
// end there, so this is no clamping to the nearer limit. "100" and "1x" end at 12.
TEST_F(Settings, FontSizeIsReadWithinItsRange) {
  const struct {
    const char* stored;  // nullptr: absent
    std::int32_t expected;
  } cases[] = {
      {nullptr, 12}, {"8", 8}, {" 8", 8}, {"8 ", 8}, {"40", 8}, {"3", 8}, {"-5", 8}, {"0", 8}, {"100", 12}, {"1x", 12},
  };
  for (const auto& c : cases) {
    // The row without a value has to come first, because a stored FontSize stays in the registry
    // for the rows after it.
    if (c.stored) put("FontSize", c.stored);
    program_state.font_size = 12;
    load_settings();
    EXPECT_EQ(program_state.font_size, c.expected) << (c.stored ? c.stored : "absent");
  }
}

TEST_F(Settings, FreshInstallationFindsItsFiles) {
  // Installed as built, and the same installation under a folder name that
  // no program path could hold.
  const auto built = kit::program_folder();
  const auto elsewhere = test_env::fresh_folder("Программы Колване");
  std::filesystem::copy(built, elsewhere / "data", std::filesystem::copy_options::recursive);
  // The empty path stands for the installation as built, for which the variable is removed; the
  // second round points it at the copy.
  for (const std::filesystem::path& install : {std::filesystem::path(), elsewhere}) {
    if (install.empty())
      unsetenv("KOLVANE_INSTALL");
    else
      setenv("KOLVANE_INSTALL", install.c_str(), 1);
    const auto data = install.empty() ? built : install / "data";
    // Back to the defaults, so that paths from the round before can't make this one pass.
    program_settings = ProgramSettings{};
    load_settings();
    EXPECT_EQ(kit::host_path(message_file_path()), data / "90" / "TpxError.txt");
    EXPECT_TRUE(kit::file_exists(message_file_path())) << data;
    EXPECT_EQ(kit::host_path(text_record_file_path()), data / "90" / "tpxtexte.rnd");
    // Cleared first, so that an error seen after the reading can only come from the reading.
    program_state.error_state = 0;
    TextRecord text;
    std::int32_t length = 0;
    read_text_record(1, text, length);
    EXPECT_EQ(program_state.error_state, 0) << data;  // the file was opened
    // The default help folder c:\Program Files\Kolvane\data has no backslash at its end, hence the
    // one added here; the host path must then lie in the data folder of the installation in use.
    EXPECT_EQ(kit::host_path(program_settings.help_root.str() + "\\vaxo.rtf"), data / "vaxo.rtf");
    EXPECT_TRUE(kit::file_exists(program_settings.help_root.str() + "\\vaxo.rtf")) << data;
    EXPECT_EQ(kit::host_path(program_settings.help_root.str() + "\\vaxo.stg"), data / "vaxo.stg");
    // The documentation lies beside the help folder.
    EXPECT_EQ(kit::host_path(documentation_path("vaxo")), data.parent_path() / "Doku" / "vaxo.htm");
    EXPECT_EQ(kit::host_path(program_settings.data_root.view()), kit::shared_data_folder());
  }
  EXPECT_TRUE(responder_.boxes().empty());
  // A folder the user set is kept.
  put("progRoot", "c:\\ProgramData\\Kolvane\\prog\\");
  // The stored progRoot now replaces the default that the loads above have worked with.
  load_settings();
  EXPECT_EQ(program_settings.prog_root.str(), "c:\\ProgramData\\Kolvane\\prog\\");
}

// An empty refusal marks a name that the program can hold; otherwise the refusal is the text
// expected in the error box. A refused path is replaced by the default in memory only, while the
// registry keeps the stored one.
TEST_F(Settings, StoredPathsAreTakenWholeOrRefused) {
  const auto folder = test_env::scratch_folder() / "stored";
  for (const auto& c : test_env::path_names()) {
    const std::string stored = (folder / c.name).string();
    store_utf8({{"helpRoot", stored}});
    // The responder collects boxes over the whole loop, so only the growth since this point
    // belongs to the current name.
    const std::size_t boxes = responder_.boxes().size();
    load_settings();
    // Taken or not, the registry keeps what it holds.
    EXPECT_EQ(kit::registry_text(registry_key, "helpRoot"), stored) << c.name;
    if (c.refusal.empty()) {
      EXPECT_EQ(kit::host_path(program_settings.help_root.view()), folder / c.name) << c.name;
      EXPECT_EQ(responder_.boxes().size(), boxes) << c.name;
      continue;
    }
    EXPECT_EQ(program_settings.help_root.str(), "c:\\Program Files\\Kolvane\\data") << c.name;
    // Has to stop the test on failure, because the next lines take the last box of the list.
    ASSERT_EQ(responder_.boxes().size(), boxes + 1) << c.name;
    const kit::gui::BoxRequest& box = responder_.boxes().back();
    EXPECT_EQ(box.kind, kit::gui::BoxKind::error);
    EXPECT_EQ(box.title, "Einstellungen");
    EXPECT_NE(box.text.find("helpRoot"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(c.refusal), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(stored), std::string::npos) << box.text;
  }
  // The other stored paths alike, each with its own default: the program
  // folder's message file is still found, and no last folder is set.
  store_utf8({{"progRoot", "/opt/Программы/data/"}, {"VaxoRoot", "/home/Иван/Aufgaben"}});
  // Replaces the content of the same object, so scope_ stays valid and the two boxes counted below
  // come from this load alone.
  responder_ = kit::gui::ScriptedResponder{};
  load_settings();
  EXPECT_EQ(program_settings.prog_root.str(), "c:\\Program Files\\Kolvane\\data\\");
  EXPECT_TRUE(kit::file_exists(message_file_path()));
  EXPECT_TRUE(program_settings.program_roots[program_root_vaxo].empty());
  EXPECT_EQ(responder_.boxes().size(), 2u);
}

TEST_F(Settings, ValuesSurviveASaveAndLoad) {
  load_settings();
  program_settings.font_face.assign("Arial");
  program_settings.program_roots[program_root_vaxo].assign("C:\\Aufgaben");
  // This root is the exception among those set here: it is not stored, so it is absent after the
  // save and empty after the load.
  program_settings.program_roots[program_root_xapo].assign("C:\\Xapo");
  program_settings.rtf_open_command.assign("viewer \"%1\"");
  program_state.font_size = 8;
  save_settings_e1();
  // The size is stored right-aligned in two characters: 8 becomes " 8" and 12 stays "12".
  EXPECT_EQ(get("FontSize"), " 8");
  EXPECT_EQ(get("VaxoRoot"), "C:\\Aufgaben");
  EXPECT_EQ(get("XapoRoot"), "<absent>");
  // Wipes the settings, and the next line the font size, so that what is found after the load must
  // come from the registry.
  program_settings = ProgramSettings{};
  program_state.font_size = 12;
  load_settings();
  EXPECT_EQ(program_state.font_size, 8);
  EXPECT_EQ(program_settings.font_face.str(), "Arial");
  EXPECT_EQ(program_settings.program_roots[program_root_vaxo].str(), "C:\\Aufgaben");
  EXPECT_EQ(program_settings.program_roots[program_root_xapo].str(), "");
  EXPECT_EQ(program_settings.rtf_open_command.str(), "viewer \"%1\"");
  program_state.font_size = 12;
  save_settings();
  EXPECT_EQ(get("FontSize"), "12");
}

// A host folder, as a task's folder is held (a program path without a
// drive), comes back whole at the next start, stored by the task commands
// or by a save of the settings.
TEST_F(Settings, AHostTaskFolderIsReadBackWhole) {
  const std::filesystem::path folder = test_env::scratch_folder() / "Aufgaben";
  // A folder such as /tmp/Aufgaben is turned into \tmp\Aufgaben, a path without a drive, and must
  // still lead back to the same host folder.
  std::string held = folder.string();  // as the command line gives it: with backslashes
  for (char& c : held)
    if (c == '/') c = '\\';
  // The first round relies on the task command's own store; the second saves all settings
  // afterwards, which must not spoil the path.
  for (const bool by_save : {false, true}) {
    SCOPED_TRACE(by_save ? "save" : "task command");
    load_settings();
    store_last_task_folder(FixedText<path_length>(held));
    if (by_save) save_settings();
    const std::size_t boxes = responder_.boxes().size();
    program_settings = ProgramSettings{};
    load_settings();
    EXPECT_EQ(kit::host_path(program_settings.program_roots[program_root_vaxo].view()), folder);
    EXPECT_EQ(responder_.boxes().size(), boxes);
  }
}

TEST_F(Settings, SaveWritesEveryValueInOneWriteOfTheFile) {
  ProgramSettings& s = program_settings;
  s.prog_root.assign("c:\\Programme\\Kolvane\\");
  s.help_root.assign("c:\\Programme\\Kolvane\\Hilfe");
  s.data_root.assign("c:\\ProgramData\\Kolvane");
  s.word_root.assign("c:\\Programme\\Writer\\writer.exe");
  s.font_face.assign("Arial");
  // The roots count from 1. Each gets a text with its own number, so a root saved under the wrong
  // name would be noticed, for example C:\P4 anywhere but in VaxoRoot.
  for (std::int32_t i = 1; i <= family_program_count; ++i) s.program_roots[i].assign("C:\\P" + std::to_string(i));
  s.rtf_open_command.assign("viewer \"%1\"");
  s.rtf_print_command.assign("print %1");
  program_state.font_size = 8;
  put("wintype", "0");
  GMSETWIDGETPROP(1, 40, 150, 900, 600);
  // Taken after the put above, so that the difference covers the save and nothing else.
  const auto writes = kit::registry_file_writes();
  save_settings();
  EXPECT_EQ(kit::registry_file_writes(), writes + 1);

  // winsize holds x, y, width and height, each right-aligned in ten characters. XapoRoot stays
  // absent although its root was set to C:\P11.
  const struct {
    const char* name;
    std::string value;
  } values[] = {
      {"progRoot", "c:\\Programme\\Kolvane\\"}, {"helpRoot", "c:\\Programme\\Kolvane\\Hilfe"},
      {"dataRoot", "c:\\ProgramData\\Kolvane"},    {"wordRoot", "c:\\Programme\\Writer\\writer.exe"},
      {"FontSize", " 8"},                            {"FontFace", "Arial"},
      {"ToplRoot", "C:\\P1"},                        {"KiruRoot", "C:\\P2"},
      {"NefaRoot", "C:\\P3"},                        {"VaxoRoot", "C:\\P4"},
      {"EluqRoot", "C:\\P5"},                        {"WuzeRoot", "C:\\P6"},
      {"DraxRoot", "C:\\P7"},                        {"HekoRoot", "C:\\P8"},
      {"ZenkRoot", "C:\\P9"},                        {"QilaRoot", "C:\\P10"},
      {"XapoRoot", "<absent>"},                      {"RudoRoot", "C:\\P12"},
      {"MuvoRoot", "C:\\P13"},                       {"RtfOpen", "viewer \"%1\""},
      {"RtfPrnt", "print %1"},                       {"winsize", "        40       150       900       600"},
      {"wintype", "0"},
  };
  for (const auto& v : values) EXPECT_EQ(get(v.name), v.value) << v.name;
  std::int32_t x, y, w, h;
  // A window at 40, 150 is left where it is; the tests with a window at 3, 20 see it moved to 15,
  // 100.
  GMENQWIDGETPROP(1, x, y, w, h);
  EXPECT_EQ(std::vector<std::int32_t>({x, y, w, h}), std::vector<std::int32_t>({40, 150, 900, 600}));
}

TEST_F(Settings, RefusedSaveMovesTheWindowToTheGeometryItBuilt) {
  // A registry file below a plain file can never be written, not even by root.
  const auto blocker = kit::shared_data_folder() / "blocker";
  { std::ofstream(blocker) << "x"; }
  setenv("KOLVANE_REGISTRY", (blocker / "registry.ini").c_str(), 1);
  GMSETWIDGETPROP(1, 3, 20, 900, 600);
  // Gives the save something to store, so that the absent FontFace below shows that nothing got
  // through.
  program_settings.font_face.assign("Arial");
  const auto writes = kit::registry_file_writes();
  save_settings();
  // The refused attempt does not count as a write of the file.
  EXPECT_EQ(kit::registry_file_writes(), writes);
  EXPECT_EQ(get("FontFace"), "<absent>");
  EXPECT_EQ(get("winsize"), "<absent>");
  std::int32_t x, y, w, h;
  GMENQWIDGETPROP(1, x, y, w, h);
  // The position goes from 3, 20 to 15, 100 and the size stays, just as after a successful save:
  // the move does not depend on the registry.
  EXPECT_EQ(std::vector<std::int32_t>({x, y, w, h}), std::vector<std::int32_t>({15, 100, 900, 600}));
}

TEST_F(Settings, ScreenSizeFromScreenRes) {
  const struct {
    const char* stored;
    std::int32_t width, height;
  } cases[] = {{" 1280 X 1024", 1280, 1024}, {" 1366 X 768", 1366, 768}, {" 800 X 600", 800, 600}};
  for (const auto& c : cases) {
    put("ScreenRes", c.stored);
    load_settings();
    EXPECT_EQ(program_state.screen_width, c.width) << c.stored;
    EXPECT_EQ(program_state.screen_height, c.height) << c.stored;
  }
}

// On this screen a width of 1900 is widened to the full 1920 and x set to 1, while 1850 stays as
// it is. A height of 1050 is cut to 1000. From a height of 1000 on, y becomes 60, but at 999 a y
// of 200 is kept and only a smaller one such as 30 is raised to 60.
TEST_F(Settings, MainWindowIsFittedToTheScreen) {
  put("ScreenRes", " 1920 X 1080");
  const struct {
    std::int32_t width, height, x, y;
    std::int32_t fitted_width, fitted_height, fitted_x, fitted_y;
  } cases[] = {
      {1920, 700, 300, 200, 1920, 700, 1, 200},
      {1900, 700, 300, 200, 1920, 700, 1, 200},
      {1850, 700, 300, 200, 1850, 700, 300, 200},
      {1000, 1050, 300, 200, 1000, 1000, 300, 60},
      {1000, 1000, 300, 200, 1000, 1000, 300, 60},
      {1000, 999, 300, 200, 1000, 999, 300, 200},
      {1000, 999, 300, 30, 1000, 999, 300, 60},
  };
  for (const auto& c : cases) {
    // Only the size is taken from the widget. The position comes from program_state, which is why
    // 0, 0 here does not show up in the results.
    GMSETWIDGETPROP(1, 0, 0, c.width, c.height);
    program_state.main_window_x = c.x;
    program_state.main_window_y = c.y;
    load_settings();
    EXPECT_EQ(program_state.main_window_width, c.fitted_width) << c.width << "x" << c.height;
    EXPECT_EQ(program_state.main_window_height, c.fitted_height) << c.width << "x" << c.height;
    EXPECT_EQ(program_state.main_window_x, c.fitted_x) << c.width << "x" << c.height;
    EXPECT_EQ(program_state.main_window_y, c.fitted_y) << c.width << "x" << c.height;
    std::int32_t x, y, w, h;
    // The fitted geometry must also have reached the window itself, not just program_state.
    GMENQWIDGETPROP(1, x, y, w, h);
    EXPECT_EQ(std::vector<std::int32_t>({x, y, w, h}),
              std::vector<std::int32_t>({c.fitted_x, c.fitted_y, c.fitted_width, c.fitted_height}));
  }
}

TEST_F(Settings, SaveStoresTheNormalWindowGeometry) {
  put("wintype", "0");
  GMSETWIDGETPROP(1, 3, 20, 900, 600);
  save_settings();
  EXPECT_EQ(get("winsize"), "        15       100       900       600");
  std::int32_t x, y, w, h;
  GMENQWIDGETPROP(1, x, y, w, h);
  EXPECT_EQ(std::vector<std::int32_t>({x, y, w, h}), std::vector<std::int32_t>({15, 100, 900, 600}));

  // With wintype 1 a save neither overwrites the stored geometry nor moves the window. The new
  // numbers differ from the stored ones in all four places, so any change would be seen.
  put("wintype", "1");
  GMSETWIDGETPROP(1, 40, 150, 1000, 700);
  save_settings();
  EXPECT_EQ(get("winsize"), "        15       100       900       600");
  GMENQWIDGETPROP(1, x, y, w, h);
  EXPECT_EQ(std::vector<std::int32_t>({x, y, w, h}), std::vector<std::int32_t>({40, 150, 1000, 700}));
}

TEST_F(Settings, ColourSchemeToggles) {
  put("Farben", "1");
  program_state.colour_scheme = 1;
  // A toggle changes the scheme in memory and in the registry and shows one box, hence two boxes
  // after two toggles.
  toggle_colour_scheme();
  EXPECT_EQ(program_state.colour_scheme, 0);
  EXPECT_EQ(get("Farben"), "0");
  toggle_colour_scheme();
  EXPECT_EQ(program_state.colour_scheme, 1);
  EXPECT_EQ(get("Farben"), "1");
  ASSERT_EQ(responder_.boxes().size(), 2u);
  EXPECT_EQ(responder_.boxes()[0].title, "Farbschema");
}

TEST_F(Settings, RefusedRegistryChangesTheSchemeInMemoryOnly) {
  // A registry file below a plain file can never be written, not even by root.
  const auto blocker = kit::shared_data_folder() / "blocker";
  { std::ofstream(blocker) << "x"; }
  setenv("KOLVANE_REGISTRY", (blocker / "registry.ini").c_str(), 1);
  program_state.colour_scheme = 1;
  toggle_colour_scheme();
  EXPECT_EQ(program_state.colour_scheme, 0);
  // The second toggle starts from the value in memory, so the scheme can be switched back although
  // the registry took neither change.
  toggle_colour_scheme();
  EXPECT_EQ(program_state.colour_scheme, 1);
}

TEST_F(Settings, RtfCommandsComeFromTheDialogEntries) {
  const std::int32_t entry = GMCREATETEXTENTRY(1, 0, 0, 300, 20, "", 0, 0);
  // One entry serves both commands, since the store functions read the text of whatever widget
  // they are given. Quotes and the %1 placeholder must arrive unchanged in the settings and in the
  // registry.
  GMSETTEXTSETTING(entry, "\"C:\\Programme\\Writer\\writer.exe\" \"%1\"");
  store_rtf_open_command(entry);
  EXPECT_EQ(program_settings.rtf_open_command.str(), "\"C:\\Programme\\Writer\\writer.exe\" \"%1\"");
  EXPECT_EQ(get("RtfOpen"), "\"C:\\Programme\\Writer\\writer.exe\" \"%1\"");
  GMSETTEXTSETTING(entry, "print %1");
  store_rtf_print_command(entry);
  EXPECT_EQ(program_settings.rtf_print_command.str(), "print %1");
  EXPECT_EQ(get("RtfPrnt"), "print %1");
}

}  // namespace
