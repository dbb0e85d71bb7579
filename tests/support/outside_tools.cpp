#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <fstream>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "tests/support/test_env.h"

namespace test_env {

namespace {

bool have(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

// Runs a converter with an argument list (no shell) and waits for it to end;
// its output (wmf2gd counts its progress) is not wanted. The limit only ends
// a converter that hangs: the office may take a while on its first start
// with a fresh profile on a loaded machine.
int run_converter(const char* program, const QStringList& arguments, int seconds = 240) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QString::fromLatin1(program), arguments);
  // This is false after the time limit and also when the program could not be started, so a
  // missing converter gives -1 as well.
  if (!process.waitForFinished(seconds * 1000)) {
    process.kill();
    // The killed process is waited for, so that it has ended before the QProcess object goes out
    // of scope.
    process.waitForFinished();
    return -1;
  }
  // After a crash the exit code means nothing, hence -1.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString file_argument(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

}  // namespace

std::filesystem::path pictures_out_folder(const std::string& name) {
  // A run with the view on gets a folder of its own, for example "frames_view" beside "frames", so
  // the two runs do not overwrite each other's pictures.
  const std::filesystem::path folder =
      std::filesystem::current_path() / "pictures_out" / (std::getenv("KOLVANE_TEST_VIEW") ? name + "_view" : name);
  std::filesystem::create_directories(folder);
  return folder;
}

bool have_wmf2svg() { return have("wmf2svg"); }

int wmf_to_svg(const std::filesystem::path& wmf, const std::filesystem::path& svg) {
  return run_converter("wmf2svg", {QStringLiteral("-o"), file_argument(svg), file_argument(wmf)});
}

bool have_wmf2gd() { return have("wmf2gd"); }

int wmf_to_png(const std::filesystem::path& wmf, const std::filesystem::path& png, int width, int height) {
  // A plain metafile carries no physical size: the picture's own extent is
  // given, or the converter makes it square.
  return run_converter("wmf2gd", {QStringLiteral("-t"), QStringLiteral("png"),
                                  QStringLiteral("--maxwidth=%1").arg(width), QStringLiteral("--maxheight=%1").arg(height),
                                  QStringLiteral("--maxsize"), QStringLiteral("-o"), file_argument(png),
                                  file_argument(wmf)});
}

bool have_soffice() { return have("soffice"); }

// Lays out folder/program like an office installation, with the given shell script as its soffice.
// The other files are empty, so only their presence can tell a caller anything.
std::filesystem::path fake_office(const std::filesystem::path& folder, const std::string& script, bool with_windows) {
  const std::filesystem::path program = folder / "program";
  std::filesystem::create_directories(program);
  const std::filesystem::path soffice = program / "soffice";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before it is made executable.
  std::ofstream(soffice) << "#!/bin/sh\n" << script;
  ::chmod(soffice.c_str(), 0755);
  std::ofstream(program / "soffice.bin") << "";
  if (with_windows) std::ofstream(program / "libvclplug_genlo.so") << "";
  return soffice;
}

std::filesystem::path soffice_convert(const std::filesystem::path& document, const std::string& filter,
                                      const std::filesystem::path& folder, const std::filesystem::path& profile) {
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(profile);
  // The part before the colon is the extension: "pdf:writer_pdf_Export" gives "pdf". Without a
  // colon find returns npos and the whole filter is taken.
  const std::string extension = filter.substr(0, filter.find(':'));
  const std::filesystem::path converted = folder / document.filename().replace_extension(extension);
  std::error_code ignored;
  // A result left by an earlier run would otherwise pass the existence test below even if this
  // conversion wrote nothing.
  std::filesystem::remove(converted, ignored);
  // The office expects its profile as a file URL, which needs an absolute path. A separate profile
  // also keeps the run apart from an office the user has open.
  const QString user = QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(file_argument(std::filesystem::absolute(profile))).toString();
  const int status = run_converter("soffice", {user, QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                     QStringLiteral("--convert-to"), QString::fromStdString(filter),
                                     QStringLiteral("--outdir"), file_argument(folder), file_argument(document)},
                                     180);
  // Exit status 0 alone is not enough, the file must be there too; an empty path reports the
  // failure.
  if (status != 0 || !std::filesystem::exists(converted)) return {};
  return converted;
}

bool have_pdftoppm() { return have("pdftoppm"); }

// The converter writes one picture per page and adds the page number to the prefix, so the caller
// has to look for the resulting names.
int pdf_to_pngs(const std::filesystem::path& pdf, const std::filesystem::path& prefix, int dpi) {
  return run_converter("pdftoppm", {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), file_argument(pdf),
                          file_argument(prefix)});
}

int pdf_to_text(const std::filesystem::path& pdf, const std::filesystem::path& text) {
  return run_converter("pdftotext", {file_argument(pdf), file_argument(text)});
}

int pdf_to_word_boxes(const std::filesystem::path& pdf, const std::filesystem::path& html) {
  return run_converter("pdftotext", {QStringLiteral("-bbox"), file_argument(pdf), file_argument(html)});
}

}  // namespace test_env

namespace test_env {

// On success the decimal comma stays in force for the whole process until LC_NUMERIC is set again.
// An installed locale is preferred; otherwise one is compiled into the scratch folder.
bool use_german_number_locale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
    if (std::setlocale(LC_NUMERIC, name)) return true;
  if (!have("localedef")) return false;
  const std::filesystem::path folder = scratch_folder() / "locales";
  std::filesystem::create_directories(folder);
  // The exit code is not used, since the setlocale call at the end shows whether a usable locale
  // came out.
  run_converter("localedef", {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                              QStringLiteral("UTF-8"), file_argument(folder / "de_DE.UTF-8")});
  // The C library looks for locales under LOCPATH at every setlocale.
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

}  // namespace test_env
