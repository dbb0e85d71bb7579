// Test entry point: every test program runs with its own registry file and
// its own shared data folder in a fresh temporary folder, so that no test
// reads or writes the user's settings or another test's files.
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
std::filesystem::path scratch;
}

namespace test_env {
const std::filesystem::path& scratch_folder() { return scratch; }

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
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  test_env::start_following_view();
  int rc = RUN_ALL_TESTS();
  test_env::end_following_view();
  std::error_code ec;
  if (!getenv("KOLVANE_KEEP_TEST_FILES")) std::filesystem::remove_all(scratch, ec);
  return rc;
}
