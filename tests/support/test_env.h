#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <functional>
#include <memory>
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

// Waits until done() holds, looking again whenever a file in folder is
// created, written or moved there: for what a program started without
// waiting writes. False when the folder stayed quiet for a minute without it
// (the program never wrote: a fault, not a slow machine).
bool wait_in_folder(const std::filesystem::path& folder, const std::function<bool()>& done);

// Runs before each test of the program.
void at_each_test_start(std::function<void()> act);

// For the tests that set a program-wide block field by field, as the code
// under test finds it in a run: before each test the block is put back as it
// was when the program started, whatever the tests before left in it. True,
// so that a test folder names its blocks once, in an initialiser.
template <class Block>
bool start_each_test_with_initial(Block& block) {
  const std::shared_ptr<const Block> initial = std::make_shared<const Block>(block);
  at_each_test_start([&block, initial] { block = *initial; });
  return true;
}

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
// A folder of the build's pictures_out/ for the pictures a test leaves for a
// person to look at; the run with the view following gets its own, so that
// the two runs of a test never convert each other's half-written files.
std::filesystem::path pictures_out_folder(const std::string& name);
// The same for wmf2gd (same package), which paints a WMF file of the given
// extent into a PNG of that size.
bool have_wmf2gd();
int wmf_to_png(const std::filesystem::path& wmf, const std::filesystem::path& png, int width, int height);
}  // namespace test_env

namespace test_env {
// True when LibreOffice's soffice (Debian libreoffice-writer or its build
// without windows, libreoffice-writer-nogui) is there.
bool have_soffice();
// A LibreOffice laid out as Debian installs it, in folder/program: the
// program soffice (a shell script of the given lines), soffice.bin and, with
// windows, the X11 window plugin libvclplug_genlo.so (the build without
// windows has none). The path of that soffice.
std::filesystem::path fake_office(const std::filesystem::path& folder, const std::string& script, bool with_windows);
// Converts a document with soffice --headless into `folder`, in the given
// filter ("txt:Text (encoded):UTF8", "odt", "pdf", "rtf"), with its own user
// profile `profile` so that no user's settings and no running office take
// part; the converted file's path, empty when the conversion failed.
std::filesystem::path soffice_convert(const std::filesystem::path& document, const std::string& filter,
                                      const std::filesystem::path& folder, const std::filesystem::path& profile);
// True when pdftoppm (poppler-utils) is there; renders every page of a PDF
// file as prefix-N.png at the resolution given, its exit status.
bool have_pdftoppm();
int pdf_to_pngs(const std::filesystem::path& pdf, const std::filesystem::path& prefix, int dpi);
}  // namespace test_env

namespace test_env {
// The text of a PDF file by pdftotext (poppler-utils), one line of the page
// a line; its exit status.
int pdf_to_text(const std::filesystem::path& pdf, const std::filesystem::path& text);
// The words of a PDF file with their boxes in pt, as pdftotext -bbox writes
// them (XHTML: a <page> per page, a <word xMin yMin xMax yMax> per word);
// its exit status.
int pdf_to_word_boxes(const std::filesystem::path& pdf, const std::filesystem::path& html);
}  // namespace test_env

namespace test_env {
// Switches the C library's number formatting to German (a decimal comma), as
// a desktop with a German locale gives the program: the system's own
// de_DE.UTF-8 where it is installed, else one made by localedef (package
// locales) into a folder of the test's. False when neither is to be had;
// the caller then skips. The test sets LC_NUMERIC back to "C" itself.
bool use_german_number_locale();
}  // namespace test_env
