#include <cstdlib>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "tests/support/test_env.h"

namespace test_env {

namespace {

bool have(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

// Runs the converter with an argument list (no shell) and waits for it; its
// output (wmf2gd counts its progress) is not wanted.
int run_converter(const char* program, const QStringList& arguments) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QString::fromLatin1(program), arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return -1;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString file_argument(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

}  // namespace

std::filesystem::path pictures_out_folder(const std::string& name) {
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

}  // namespace test_env
