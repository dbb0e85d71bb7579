// Test entry point: every test program runs with its own registry file and
// its own shared data folder in a fresh temporary folder, so that no test
// reads or writes the user's settings or another test's files.
#include "tests/support/test_env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "kit/gui/model.h"
#include "kit/system/clock.h"

extern char** environ;

namespace {
std::filesystem::path scratch;

std::vector<std::function<void()>>& test_start_acts() {
  static std::vector<std::function<void()>> acts;
  return acts;
}

std::map<std::string, std::string> environment() {
  std::map<std::string, std::string> values;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const auto at = entry.find('=');
    if (at != std::string::npos) values.emplace(entry.substr(0, at), entry.substr(at + 1));
  }
  return values;
}

// Every test starts as if its program had just been started for it alone:
// in the folder and with the environment the program started with, with an
// empty registry file and an empty shared data folder, on the system clock.
// A test that changes one of them (a registry that cannot be written, a
// folder of its own as the current folder, a program in front of PATH, a
// clock of its own) changes it for itself only.
class FreshStart : public ::testing::EmptyTestEventListener {
 public:
  FreshStart() : folder_(std::filesystem::current_path()), environment_(environment()) {}

  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(folder_, ec);
    restore_environment();
    // The C library keeps the time zone it last read from TZ until told.
    tzset();
    const auto registry = scratch / "registries" / ("test-" + std::to_string(++tests_) + ".ini");
    std::filesystem::create_directories(registry.parent_path());
    setenv("KOLVANE_REGISTRY", registry.c_str(), 1);
    std::filesystem::remove_all(scratch / "shared", ec);
    std::filesystem::create_directories(scratch / "shared");
    kit::set_clock_source({});
    // No test takes over a callback that an earlier one left waiting (a
    // window a run placed posts one to itself).
    kit::gui::drop_pending_callbacks();
    for (const auto& act : test_start_acts()) act();
  }

 private:
  void restore_environment() const {
    for (const auto& [name, value] : environment())
      if (!environment_.contains(name)) unsetenv(name.c_str());
    for (const auto& [name, value] : environment_) setenv(name.c_str(), value.c_str(), 1);
  }

  std::filesystem::path folder_;
  std::map<std::string, std::string> environment_;
  int tests_ = 0;
};
}  // namespace

namespace test_env {
const std::filesystem::path& scratch_folder() { return scratch; }

void at_each_test_start(std::function<void()> act) { test_start_acts().push_back(std::move(act)); }

std::filesystem::path fresh_folder(const std::string& name) {
  auto p = scratch / name;
  std::error_code ec;
  std::filesystem::remove_all(p, ec);
  std::filesystem::create_directories(p);
  return p;
}
}  // namespace test_env

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string tmpl = (std::filesystem::temp_directory_path() / "kolvane-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return 2;
  scratch = tmpl;
  std::filesystem::create_directories(scratch / "shared");
  setenv("KOLVANE_REGISTRY", (scratch / "registry.ini").c_str(), 1);
  setenv("KOLVANE_DATA", (scratch / "shared").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  // The windows are tested on a screen of an engineer's desk (1920x1080),
  // not on the 800x600 that the offscreen platform has by itself.
  const char* platform = getenv("QT_QPA_PLATFORM");
  if (!platform || std::string_view(platform) == "offscreen") {
    const auto screens = scratch / "screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                              R"( "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  test_env::start_following_view();
  int rc = RUN_ALL_TESTS();
  test_env::end_following_view();
  std::error_code ec;
  if (!getenv("KOLVANE_KEEP_TEST_FILES")) std::filesystem::remove_all(scratch, ec);
  return rc;
}
