#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <string>
#include <vector>

namespace test_env {
// The test program's own temporary folder; KOLVANE_REGISTRY and KOLVANE_DATA
// point into it.
const std::filesystem::path& scratch_folder();
// An empty folder of that name inside the scratch folder.
std::filesystem::path fresh_folder(const std::string& name);

// File names as a user may choose them, for every place where a path enters
// the program: the program holds each whole, or refuses it with a box whose
// text holds `refusal`.
struct PathName {
  std::string name;     // UTF-8
  std::string refusal;  // empty: taken
};
const std::vector<PathName>& path_names();

// With KOLVANE_TEST_VIEW set: the on-screen view follows the model for the
// whole test program (true when it was started).
bool start_following_view();
void end_following_view();
}  // namespace test_env

namespace test_env {
// True when the converter wmf2svg (Debian package libwmf-bin) is installed.
bool have_wmf2svg();
// Converts a WMF file to SVG with wmf2svg; the converter's exit status.
int wmf_to_svg(const std::filesystem::path& wmf, const std::filesystem::path& svg);
// The same for wmf2gd (same package), which paints a WMF file into a PNG.
bool have_wmf2gd();
int wmf_to_png(const std::filesystem::path& wmf, const std::filesystem::path& png);
}  // namespace test_env
