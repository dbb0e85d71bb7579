// The built program as a user runs it from a shell: vaxo started as a child
// process with a task and a switch, without a display, in a current
// directory and with a data folder and registry of its own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/resource.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/codepage.h"
#include "kit/gui/responder.h"
#include "kit/system/data_folder_lock.h"
#include "kit/system/files.h"
#include "shell/main_program.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"
#include "task/task_defaults.h"
#include "task/task_data/task_paths.h"
#include "task/task_file.h"
#include "tests/calculation/calc_task_fixture.h"
#include "tests/support/boussinesq.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/program_start.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

std::string file_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The framed records of a work file (length, bytes, length), in file order;
// empty when a frame does not close.
std::vector<std::string> framed_records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + at, 4);
    if (at + 8 + length > bytes.size()) return {};
    std::uint32_t closing = 0;
    std::memcpy(&closing, bytes.data() + at + 4 + length, 4);
    if (closing != length) return {};
    records.push_back(bytes.substr(at + 4, length));
    at += 8 + length;
  }
  return at == bytes.size() ? records : std::vector<std::string>{};
}

float real_at(const std::string& record, int i) {
  float v = 0.0f;
  std::memcpy(&v, record.data() + 4 * i, 4);
  return v;
}

struct ChildRun {
  int status = -1;
  std::string errors;  // standard error: the boxes answered without a user
};

struct BatchEndToEnd : ::testing::Test {
  fs::path work;
  fs::path data;
  // A program folder of the test's own for the runs; none: the installed one.
  fs::path install;

  void SetUp() override {
    const fs::path root = test_env::fresh_folder("end_to_end");
    work = root / "work";
    data = root / "data";
    fs::create_directories(work);
    fs::create_directories(data);
  }

  // Starts vaxo in `cwd` with the data folder (and the registry in it) given.
  // With `phase_times` the run prints its phases' times to standard error.
  void start_vaxo(QProcess& vaxo, const QStringList& arguments, const fs::path& cwd, const fs::path& data_folder,
                  bool phase_times = false) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!install.empty()) env.insert(QStringLiteral("KOLVANE_INSTALL"), QString::fromStdString(install.string()));
    env.remove(QStringLiteral("KOLVANE_PHASE_TIMES"));
    if (phase_times) env.insert(QStringLiteral("KOLVANE_PHASE_TIMES"), QStringLiteral("1"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KOLVANE_DATA"), QString::fromStdString(data_folder.string()));
    env.insert(QStringLiteral("KOLVANE_REGISTRY"), QString::fromStdString((data_folder / "registry.ini").string()));
    vaxo.setProcessEnvironment(env);
    vaxo.setWorkingDirectory(QString::fromStdString(cwd.string()));
    vaxo.start(QString::fromStdString((fs::read_symlink("/proc/self/exe").parent_path() / "vaxo").string()),
               arguments);
  }

  // A vaxo whose files may not grow past `bytes` (a limit that holds for
  // root as well): a write beyond it fails as on a full disk.
  static void limit_file_size(QProcess& vaxo, rlim_t bytes) {
    vaxo.setChildProcessModifier([bytes] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{bytes, bytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
  }

  // Waits for the end of a started vaxo (killed after four minutes: a run
  // that never ends is a fault); what standard error got after `read`.
  static ChildRun finish_vaxo(QProcess& vaxo, std::string read = {}) {
    ChildRun run;
    if (!vaxo.waitForFinished(240 * 1000)) {
      vaxo.kill();
      vaxo.waitForFinished();
      return run;
    }
    run.errors = read + vaxo.readAllStandardError().toStdString();
    if (vaxo.exitStatus() == QProcess::NormalExit) run.status = vaxo.exitCode();
    return run;
  }

  ChildRun run_vaxo(const QStringList& arguments, bool phase_times = false) const {
    QProcess vaxo;
    start_vaxo(vaxo, arguments, work, data, phase_times);
    return finish_vaxo(vaxo);
  }

  // vaxo on the task with the switch; the task file comes out as it went in.
  ChildRun calculate(const fs::path& task, const QString& batch_switch) const {
    const std::string before = file_bytes(task);
    ChildRun run = run_vaxo({QString::fromStdString(task.string()), batch_switch});
    EXPECT_EQ(file_bytes(task), before) << "the task file changed";
    return run;
  }

  // The runs' registry holding the one value, as the settings file keeps
  // it under the program's key (a backslash doubled).
  void store_in_registry(const std::string& name, const std::string& value) const {
    std::string escaped;
    for (char c : value) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    std::ofstream(data / "registry.ini") << "[software]\nKolvane\\" << name << "=" << escaped << "\n";
  }

  // The shipped example task as a file of the work folder.
  fs::path example_task(const std::string& name) const {
    const fs::path task = work / name;
    fs::copy_file(kit::program_folder() / "beispiel.qvd", task);
    return task;
  }
};

// Field k (from 1) of the summary line, F7.2 at columns 1, 11, 21, 31.
double summary_value(const std::string& line, int k) {
  return std::stod(line.substr(static_cast<std::size_t>(10 * (k - 1)), 7));
}

TEST_F(BatchEndToEnd, TheExampleTaskIsCalculatedWithItsReportAndOneSummaryLine) {
  const ChildRun run = calculate(example_task("beispiel.qvd"), QStringLiteral("-c"));
  EXPECT_EQ(run.status, 0) << run.errors;

  const std::string report = file_bytes(work / "beispiel.rtf");
  ASSERT_GT(report.size(), 100u);
  EXPECT_EQ(report.rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(report[report.find_last_not_of("\r\n ")], '}');
  EXPECT_NE(report.find("\\wmetafile"), std::string::npos);
  EXPECT_TRUE(fs::exists(data / "vaxo.tmp"));

  const std::vector<std::string> lines = lines_of(work / "vaxoerge.dat");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 100u);
  // No soil improvement and no circle: both rectangle values alike, the
  // circle values zero; a load of 200 kN/m² settles.
  EXPECT_EQ(lines[0].substr(0, 7), lines[0].substr(10, 7));
  EXPECT_GT(std::abs(summary_value(lines[0], 1)), 0.5);
  EXPECT_EQ(lines[0].substr(20, 7), "   0.00");
  EXPECT_EQ(lines[0].substr(30, 7), "   0.00");
}

// The data folder's files are the program's own: links planted in their
// place (and in the report's place beside the task) are replaced by the
// program's files, and the files they point to keep their bytes.
TEST_F(BatchEndToEnd, LinksPlantedInTheDataFolderAreReplacedNotWrittenThrough) {
  const fs::path victims = work.parent_path() / "victims";
  fs::create_directories(victims);
  const std::vector<fs::path> planted = {data / "vaxo.tmp", data / "vaxo.pkt",  data / "vaxo.erg",
                                         data / "VAXO.rtf", data / "VAXO.wmf", data / "VAXOb.wmf",
                                         work / "beispiel.rtf"};
  for (const fs::path& name : planted) {
    const fs::path victim = victims / (name.filename().string() + ".opfer");
    std::ofstream(victim, std::ios::binary) << "Opfer von " << name.filename().string();
    fs::create_symlink(victim, name);
  }
  const ChildRun run = calculate(example_task("beispiel.qvd"), QStringLiteral("-c"));
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const fs::path& name : planted) {
    SCOPED_TRACE(name.string());
    EXPECT_EQ(file_bytes(victims / (name.filename().string() + ".opfer")), "Opfer von " + name.filename().string());
    EXPECT_FALSE(fs::is_symlink(name));
    EXPECT_TRUE(fs::is_regular_file(name));
    EXPECT_GT(fs::file_size(name), 0u);
  }
  EXPECT_EQ(file_bytes(work / "beispiel.rtf").rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(lines_of(work / "vaxoerge.dat").size(), 1u);
}

// A report name beside the task that is a link to no file is refused: the
// program creates nothing through it, says why, writes no summary line and
// ends as a run whose report was not written.
TEST_F(BatchEndToEnd, AReportNameThatIsALinkToNoFileIsRefused) {
  const fs::path target = work.parent_path() / "nirgends.rtf";
  fs::create_symlink(target, work / "beispiel.rtf");
  const ChildRun run = calculate(example_task("beispiel.qvd"), QStringLiteral("-c"));
  EXPECT_EQ(run.status, 6) << run.errors;
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(work / "beispiel.rtf"));
  EXPECT_NE(run.errors.find("Verknüpfung ohne Ziel"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find((work / "beispiel.rtf").string()), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
}

// One rectangle and one circle on one layer of constant stiffness, two load
// steps that both settle: the summary line is what the results file holds,
// and the centre of the rectangle settles as Boussinesq's stresses of both
// areas, integrated over the layer, divided by the modulus.
TEST_F(BatchEndToEnd, ASmallTaskSettlesAsTheResultsFileAndAnIndependentIntegrationSay) {
  constexpr float modulus = 10000.0f;
  constexpr float layer_bottom = 10.0f;
  {
    kit::gui::ScriptedResponder quiet;
    kit::gui::ResponderScope scope(quiet);
    ASSERT_TRUE(test_env::start_program_afresh(""));
    // One layer down to 10 m under a mesh of 30 m x 30 m; rectangle 1 over
    // [5, 15] x [5, 15] with a grid of 2 x 2 divisions (its centre is a grid
    // point), circle 1 at (22, 10) with radius 3.
    calc_test::set_ground(30.0f, layer_bottom);
    TaskModel& m = task_model;
    m.limit_stress_ratio = 1.0f;  // every slice settles
    m.layer_modulus_load[1] = m.layer_modulus_unload[1] = modulus;
    m.layer_poisson[1] = 0.0f;
    set_two_point_curves(1, modulus, modulus);
    m.load_step_count = 2;
    m.load_step_kind[1] = m.load_step_kind[2] = 2;
    calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 2, 2, 100.0f);
    m.rect_load_v[1][2] = 50.0f;
    calc_test::set_circle(1, 22.0f, 10.0f, 3.0f, 1, 4, 50.0f);
    m.circ_load_v[1][2] = 100.0f;
    task_paths.task_path.assign(kit::program_path_of((work / "klein.qvd").string(), 512).path);
    write_task_file();
    end_program();
  }
  const ChildRun run = calculate(work / "klein.qvd", QStringLiteral("-c"));
  ASSERT_EQ(run.status, 0) << run.errors;

  const std::string report = file_bytes(work / "klein.rtf");
  EXPECT_EQ(rtf_check::problems(report), std::vector<std::string>{});
  EXPECT_NE(report.find("\\wmetafile8"), std::string::npos);

  // Sections 1 to 4 of the results file: 9 grid points of the rectangle, 5
  // of the circle, 4 characteristic points of each, every point with both
  // steps; section 7: a mean per area and step.
  const std::vector<std::string> records = framed_records(file_bytes(data / "vaxo.tmp"));
  ASSERT_EQ(records.size(), (9u + 5u + 4u + 4u) * 2u + 4u);
  for (std::size_t r = 0; r < records.size(); ++r)
    ASSERT_EQ(records[r].size(), r < 44 ? 24u : 12u) << r;

  // The centre of the rectangle: its grid point at (10, 10), after step 2.
  const auto centre = std::find_if(records.begin(), records.begin() + 18, [](const std::string& rec) {
    return real_at(rec, 0) == 10.0f && real_at(rec, 1) == 10.0f;
  });
  ASSERT_NE(centre, records.begin() + 18);
  const float centre_total = real_at(*(centre + 1), 3);
  const double from_rectangle =
      boussinesq::stress_integral(150.0, 10.0, 10.0, layer_bottom, boussinesq::Rect{5.0, 5.0, 15.0, 15.0});
  const double from_circle =
      boussinesq::stress_integral(150.0, 10.0, 10.0, layer_bottom, boussinesq::Circle{22.0, 10.0, 3.0});
  const double reference = (from_rectangle + from_circle) / modulus;
  EXPECT_NEAR(centre_total, reference, 0.005 * reference);
  // The circle adds to the rectangle's centre, a little.
  EXPECT_GT(from_circle, 0.001 * from_rectangle);

  // The largest mean of the four characteristic points per area and step,
  // in cm, with and without improvement alike.
  double means[2] = {0.0, 0.0};  // rectangle, circle
  for (int area = 0; area < 2; ++area)
    for (int step = 0; step < 2; ++step) {
      double sum = 0.0;
      for (int c = 0; c < 4; ++c) sum += real_at(records[28 + area * 8 + c * 2 + step], 3);
      if (std::fabs(sum / 4.0) > std::fabs(means[area])) means[area] = sum / 4.0;
      EXPECT_NEAR(real_at(records[44 + area * 2 + step], 0), sum / 4.0, 1e-6) << area << step;
    }
  EXPECT_GT(means[0], 0.01);
  EXPECT_GT(means[1], 0.005);
  const std::vector<std::string> lines = lines_of(work / "vaxoerge.dat");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 100u);
  EXPECT_NEAR(summary_value(lines[0], 1), 100.0 * means[0], 0.005 + 1e-9);
  EXPECT_EQ(lines[0].substr(10, 7), lines[0].substr(0, 7));
  EXPECT_NEAR(summary_value(lines[0], 3), 100.0 * means[1], 0.005 + 1e-9);
  EXPECT_EQ(lines[0].substr(30, 7), lines[0].substr(20, 7));
  EXPECT_EQ(lines[0].find_first_not_of(' ', 37), std::string::npos);
}

// A task of one layer under one rectangle of 10 m x 10 m with a grid of
// 20 x 20 divisions and the load given: a run of it is short, yet long
// enough that runs started together are at their work files together.
void write_small_task(const fs::path& task, float load) {
  kit::gui::ScriptedResponder quiet;
  kit::gui::ResponderScope scope(quiet);
  ASSERT_TRUE(test_env::start_program_afresh(""));
  calc_test::set_ground();
  calc_test::set_rect(1, 5.0f, 5.0f, 15.0f, 15.0f, 20, 20, load);
  task_paths.task_path.assign(kit::program_path_of(task.string(), 512).path);
  write_task_file();
  end_program();
}

// Runs started together that share the data folder (as all runs of one
// user do) take their turns there: each report and summary line is the
// one its task gives when it is calculated alone.
TEST_F(BatchEndToEnd, SixTasksStartedTogetherOnOneDataFolderEachGetTheirOwnResults) {
  constexpr int runs = 6;
  std::vector<fs::path> folders;
  std::vector<fs::path> tasks;
  for (int i = 0; i < runs; ++i) {
    folders.push_back(work / ("lauf" + std::to_string(i)));
    fs::create_directories(folders.back());
    tasks.push_back(folders.back() / ("last" + std::to_string(i) + ".qvd"));
    write_small_task(tasks.back(), 100.0f + 50.0f * static_cast<float>(i));
  }
  const auto start_all = [&](const std::function<fs::path(int)>& data_folder) {
    std::vector<std::unique_ptr<QProcess>> started;
    for (int i = 0; i < runs; ++i) {
      started.push_back(std::make_unique<QProcess>());
      start_vaxo(*started.back(), {QString::fromStdString(tasks[i].string()), QStringLiteral("-c")}, folders[i],
                 data_folder(i));
    }
    return started;
  };
  const auto report_of = [&](int i) { return fs::path(tasks[i]).replace_extension(".rtf"); };

  // Each alone, on a data folder of its own.
  std::vector<std::string> reports(runs);
  std::vector<std::string> lines(runs);
  {
    auto alone = start_all([&](int i) { return work / ("daten" + std::to_string(i)); });
    for (int i = 0; i < runs; ++i) {
      const ChildRun run = finish_vaxo(*alone[i]);
      ASSERT_EQ(run.status, 0) << i << ": " << run.errors;
      reports[i] = file_bytes(report_of(i));
      lines[i] = file_bytes(folders[i] / "vaxoerge.dat");
      ASSERT_GT(reports[i].size(), 100u) << i;
      ASSERT_EQ(lines[i].size(), 101u) << i;
      fs::remove(report_of(i));
      fs::remove(folders[i] / "vaxoerge.dat");
    }
  }
  // Their loads differ, so do their results: a run that took another's
  // would be seen.
  for (int i = 0; i < runs; ++i)
    for (int j = i + 1; j < runs; ++j) {
      EXPECT_NE(lines[i], lines[j]) << i << " " << j;
      EXPECT_NE(reports[i], reports[j]) << i << " " << j;
    }

  auto together = start_all([&](int) { return data; });
  for (int i = 0; i < runs; ++i) {
    SCOPED_TRACE(i);
    const ChildRun run = finish_vaxo(*together[i]);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(file_bytes(folders[i] / "vaxoerge.dat"), lines[i]);
    const std::string report = file_bytes(report_of(i));
    EXPECT_EQ(report.size(), reports[i].size());
    EXPECT_TRUE(report == reports[i]) << "the report differs from the one of the run alone";
  }
}

// A run that finds the data folder taken says so once on standard error,
// writes nothing while it waits, and calculates once the other lets go.
TEST_F(BatchEndToEnd, ARunWaitsForTheDataFolderAndCalculatesOnceTheOtherLetsGo) {
  kit::DataFolderLock other(data);
  ASSERT_EQ(other.try_take(), kit::LockResult::taken);
  const fs::path task = example_task("beispiel.qvd");
  QProcess vaxo;
  vaxo.setReadChannel(QProcess::StandardError);
  start_vaxo(vaxo, {QString::fromStdString(task.string()), QStringLiteral("-c")}, work, data);
  const std::string line = "Berechnung wartet auf eine andere Berechnung ...\n";
  std::string errors;
  while (errors.find(line) == std::string::npos && vaxo.waitForReadyRead(120 * 1000))
    errors += vaxo.readAllStandardError().toStdString();
  ASSERT_NE(errors.find(line), std::string::npos) << errors;
  EXPECT_EQ(vaxo.state(), QProcess::Running);
  EXPECT_FALSE(fs::exists(data / "vaxo.tmp"));
  EXPECT_FALSE(fs::exists(work / "beispiel.rtf"));

  other.release();
  const ChildRun run = finish_vaxo(vaxo, errors);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::size_t first = run.errors.find(line);
  EXPECT_EQ(run.errors.find(line, first + 1), std::string::npos) << run.errors;
  EXPECT_NE(file_bytes(work / "beispiel.rtf").find("\\wmetafile"), std::string::npos);
  EXPECT_EQ(lines_of(work / "vaxoerge.dat").size(), 1u);
}

// Asked for in the environment, a batch run prints the seconds of each of
// its phases to standard error as it ends them, and nothing else changes:
// the same report and summary line as a run that was not asked, which
// prints no phase.
TEST_F(BatchEndToEnd, PhaseTimesArePrintedOnlyWhenAskedAndChangeNothing) {
  const fs::path task = example_task("beispiel.qvd");
  const QStringList arguments = {QString::fromStdString(task.string()), QStringLiteral("-c")};
  const ChildRun unasked = run_vaxo(arguments);
  ASSERT_EQ(unasked.status, 0) << unasked.errors;
  EXPECT_EQ(unasked.errors.find("phase"), std::string::npos) << unasked.errors;
  const std::string report = file_bytes(work / "beispiel.rtf");
  const std::vector<std::string> summary = lines_of(work / "vaxoerge.dat");
  fs::remove(work / "vaxoerge.dat");

  const ChildRun asked = run_vaxo(arguments, true);
  ASSERT_EQ(asked.status, 0) << asked.errors;
  std::vector<std::string> phases;
  std::istringstream lines(asked.errors);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word, name, unit;
    double seconds = -1.0;
    words >> word >> name >> seconds >> unit;
    EXPECT_TRUE(word == "phase" && seconds >= 0.0 && unit == "s" && words.eof()) << line;
    phases.push_back(name);
  }
  const std::vector<std::string> expected = {"task", "check", "calculation", "report", "summary", "wait", "wait"};
  EXPECT_EQ(phases, expected) << asked.errors;
  EXPECT_EQ(file_bytes(work / "beispiel.rtf"), report);
  EXPECT_EQ(lines_of(work / "vaxoerge.dat"), summary);
}

TEST_F(BatchEndToEnd, UpperCaseSwitchWritesTheRunAndTheRedraw) {
  const ChildRun run = calculate(example_task("a.qvd"), QStringLiteral("-C"));
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> lines = lines_of(work / "vaxoerge.dat");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
}

// The report of input errors lists them whatever the output options say of
// the input chapters: on, off, or a value that is no choice (itself an
// error). Chapters switched off stay off.
TEST_F(BatchEndToEnd, ATaskWithoutLoadStepEndsWithItsErrorsReported) {
  const struct {
    std::int32_t input_flags;  // output flags 1 to 10
    const char* error_title;   // of a further error, or none
  } cases[] = {{1, nullptr}, {2, nullptr}, {3, "Ausgabeoptionen unzul"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input_flags);
    {
      kit::gui::ScriptedResponder quiet;
      kit::gui::ResponderScope scope(quiet);
      ASSERT_TRUE(test_env::start_program_afresh(""));
      task_model.load_step_count = 0;
      for (std::int32_t f = 1; f <= 10; ++f) task_model.output_flags[f] = c.input_flags;
      task_paths.task_path.assign(kit::program_path_of((work / "ohne.qvd").string(), 512).path);
      write_task_file();
      end_program();
    }
    const ChildRun run = calculate(work / "ohne.qvd", QStringLiteral("-c"));
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_NE(run.errors.find("Fehler in den Daten"), std::string::npos);
    ASSERT_TRUE(fs::exists(work / "ohne.rtf"));
    const std::string rtf = file_bytes(work / "ohne.rtf");
    EXPECT_NE(rtf.find("Fehler in den Eingabedaten"), std::string::npos);
    EXPECT_NE(rtf.find("Eine Aufgabe braucht mindestens 1 und h"), std::string::npos);
    if (c.error_title != nullptr) {
      EXPECT_NE(rtf.find(c.error_title), std::string::npos);
    }
    EXPECT_EQ(rtf.find("\\cf2 Eingabedaten\\par") == std::string::npos, c.input_flags != 1) << "the input chapter";
    EXPECT_EQ(rtf_check::problems(rtf), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  }
}

// Task files with values the calculation could not finish with (a layer
// modulus of a denormal float, an area load of 1e30 kN/m², isoline settings
// naming no load step while the isoline pictures are off), and values that
// the input pictures of the error report once drew in full (ten million
// grid lines, a hatch reaching 1e30, a circle of 1.2e9 rays). Each is
// refused by the check before the calculation: the run ends at once with
// the whole report of errors beside the task, its input pictures drawn
// without the refused values.
TEST_F(BatchEndToEnd, RefusedValuesEndWithTheWholeErrorReport) {
  const struct {
    const char* fixture;
    const char* error_text;  // a line of the error's text as the report writes it
  } cases[] = {
      {"layer_modulus_denormal.qvd", "Ent- und Wiederbelastung) ist kleiner als 0,000001 kN/m"},
      {"area_load_1e30.qvd", "(vertikal, horizontal oder dreieckf\\'f6rmig) dem Betrag nach"},
      {"isoline_step_0_pictures_off.qvd", "nennt keinen vorhandenen Lastschritt."},
      {"isoline_step_9_pictures_off.qvd", "nennt keinen vorhandenen Lastschritt."},
      {"divisions_1e7.qvd", "Rasterteilung der Rechteckfl"},
      {"circle_rays_1e9.qvd", "Teilung der Kreisfl"},
      {"corner_1e30.qvd", "Eckpunkt einer Rechteckfl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const fs::path task = work / c.fixture;
    fs::copy_file(fs::path(KOLVANE_TASK_FIXTURES) / c.fixture, task);
    fs::permissions(task, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    const ChildRun run = calculate(task, QStringLiteral("-c"));
    EXPECT_EQ(run.status, 3) << run.errors;
    EXPECT_EQ(run.errors.find("jt4900"), std::string::npos) << run.errors;
    const fs::path report = fs::path(task).replace_extension(".rtf");
    ASSERT_TRUE(fs::exists(report));
    const std::string rtf = file_bytes(report);
    EXPECT_NE(rtf.find(c.error_text), std::string::npos);
    EXPECT_NE(rtf.find("\\pict"), std::string::npos) << "the input pictures";
    EXPECT_EQ(rtf_check::problems(rtf), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  }
}

// The example task at `task` changed by `edit` and written as the program
// writes it.
fs::path example_edited(const fs::path& task, const std::function<void(TaskModel&)>& edit) {
  kit::gui::ScriptedResponder quiet;
  kit::gui::ResponderScope scope(quiet);
  EXPECT_TRUE(test_env::start_program_afresh(""));
  task_paths.task_path.assign(kit::program_path_of(task.string(), 512).path);
  read_task_file();
  edit(task_model);
  write_task_file();
  end_program();
  return task;
}

// The example task at `task` with only the calculation points given, each
// with its course over the depth.
fs::path example_with_points(const fs::path& task, const std::vector<std::pair<float, float>>& points) {
  return example_edited(task, [&](TaskModel& m) {
    m.point_count = static_cast<std::int32_t>(points.size());
    for (std::int32_t i = 1; i <= m.point_count; ++i) {
      m.point_x[i] = points[static_cast<std::size_t>(i - 1)].first;
      m.point_y[i] = points[static_cast<std::size_t>(i - 1)].second;
      m.point_result_kind[i] = 2;
      m.point_graphic_kind[i] = 2;
      m.point_load_step[i] = 1;
    }
  });
}

// Numbers as an engineer signs them: no value that rounds to zero keeps a
// minus, and a negative tilt has its leading zero and decimal comma. The
// example's area with a load that grows along one side (it tilts), the
// ground a tenth of a millimetre above the profiles' reference.
TEST_F(BatchEndToEnd, NoNumberOfTheReportReadsMinusZeroOrKeepsItsPoint) {
  const fs::path task = example_edited(example_task("schief.qvd"), [](TaskModel& m) {
    m.rect_tri_load_v[1][1] = 100.0f;
    m.rect_tri_from_corner[1][1] = 1;
    m.rect_tri_to_corner[1][1] = 2;
    for (std::int32_t p = 1; p <= m.profile_count; ++p) m.profile_level[p][0] = -0.0001f;
  });
  const ChildRun run = calculate(task, QStringLiteral("-c"));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string rtf = file_bytes(fs::path(task).replace_extension(".rtf"));
  EXPECT_NE(rtf.find("1:-0,0"), std::string::npos);
  EXPECT_EQ(rtf.find(":-."), std::string::npos);
  for (std::size_t at = rtf.find("-0,0"); at != std::string::npos; at = rtf.find("-0,0", at + 1)) {
    const std::size_t end = rtf.find_first_not_of("0,", at + 1);
    EXPECT_TRUE(end != std::string::npos && std::isdigit(static_cast<unsigned char>(rtf[end])))
        << rtf.substr(at > 30 ? at - 30 : 0, 50);
  }
}

// The report of the example with a circle, a layer given by its curves and
// every chapter on holds every kind of table with a title. A title, the
// lines between it and the table and the table's head keep with the first
// row, and every head (its rule of dashes and the lines above it) is the
// table's head row, which a word processor repeats on every page the table
// runs over.
TEST_F(BatchEndToEnd, EveryTableKeepsItsTitleAndHeadWithItsFirstRow) {
  const fs::path task = example_edited(example_task("tabellen.qvd"), [](TaskModel& m) {
    for (std::int32_t f = 1; f <= output_flag_count; ++f) m.output_flags[f] = 1;
    calc_test::set_circle(1, 45.0f, 45.0f, 3.0f, 1, 4, 50.0f);
    m.layer_stiffness_kind[1] = 2;
    set_two_point_curves(1, 10000.0f, 30000.0f);
    for (std::int32_t i = 1; i <= m.point_count; ++i) m.point_result_kind[i] = 2;
  });
  const ChildRun run = calculate(task, QStringLiteral("-c"));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<rtf_check::Paragraph> all = rtf_check::paragraphs(file_bytes(work / "tabellen.rtf"));

  const std::set<int> table_font = {2};
  for (const char* title :
       {"Lastfläche (Rechteck) Nr.", "Lastfläche (Kreis) Nr.", "Berechnungspunkt ", "Bodenschicht Nr.", "Art der Stufe:"}) {
    std::size_t titles = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (!all[k].text.starts_with(kit::utf8_to_cp1252(title)) || all[k].fonts != table_font) continue;
      ++titles;
      const std::string where = title + std::string(", paragraph ") + std::to_string(k + 1);
      std::size_t j = k;
      while (j < all.size() && !all[j].head_row && all[j].keep && !all[j].table) ++j;
      if (j == all.size() || !all[j].head_row) {
        ADD_FAILURE() << where << ": \"" << all[std::min(j, all.size() - 1)].text << "\" ends the keep before the head";
        continue;
      }
      for (; j < all.size() && all[j].head_row; ++j) EXPECT_TRUE(all[j].keep) << where << ": \"" << all[j].text << "\"";
      EXPECT_TRUE(j < all.size() && all[j].table) << where << ": no first row";
    }
    EXPECT_GT(titles, 0u) << title;
  }
  std::size_t heads = 0;
  for (const rtf_check::Paragraph& p : all) {
    if (p.text.find('-') == std::string::npos || p.text.find_first_not_of(" -") != std::string::npos) continue;
    ++heads;
    EXPECT_TRUE(p.head_row) << "a head outside a head row, its rule \"" << p.text << "\"";
  }
  EXPECT_GE(heads, 12u);
}

// A calculation point at the origin is calculated and reported as every
// other point, in row 2 between two others and alone.
TEST_F(BatchEndToEnd, APointAtTheOriginIsCalculatedAndReportedWithTheOthers) {
  const struct {
    const char* name;
    std::vector<std::pair<float, float>> points;
  } cases[] = {
      {"zwischen.qvd", {{10.0f, 10.0f}, {0.0f, 0.0f}, {30.0f, 20.0f}}},
      {"allein.qvd", {{0.0f, 0.0f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path task = example_with_points(example_task(c.name), c.points);
    const ChildRun run = calculate(task, QStringLiteral("-c"));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string rtf = file_bytes(fs::path(task).replace_extension(".rtf"));
    EXPECT_NE(rtf.find("Zus\\'e4tzliche Berechnungspunkte"), std::string::npos);
    // The head of each point's table: its number in columns 19 to 21.
    const auto header = [](std::size_t i) { return "Berechnungspunkt    " + std::to_string(i) + "      Laststufe"; };
    for (std::size_t i = 1; i <= c.points.size(); ++i) EXPECT_NE(rtf.find(header(i)), std::string::npos) << i;
    EXPECT_EQ(rtf.find(header(c.points.size() + 1)), std::string::npos);
  }
}

TEST_F(BatchEndToEnd, AMissingTaskIsNamedAndNothingIsWritten) {
  const ChildRun run = run_vaxo({QStringLiteral("fehlt.qvd"), QStringLiteral("-c")});
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find("fehlt.qvd"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "fehlt.rtf"));
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  EXPECT_FALSE(fs::exists(work / "fehlt.qvd"));
}

// Only a file read as a task loses the report beside it before its run. A
// file refused (one that is no task; a task cut inside its last record,
// section 21, read with defaults where an older file ends) keeps the file
// of that name byte for byte: one box, the reader's, names it, and nothing
// is calculated. A task read has its old report replaced by the new one,
// or removed when its run writes none.
TEST_F(BatchEndToEnd, OnlyATaskThatWasReadLosesTheReportBesideIt) {
  const std::string letter = "{\\rtf1 Brief an den Bauherrn}";
  const std::string bytes = file_bytes(example_task("beispiel.qvd"));
  std::ofstream(work / "Gutachten.docx", std::ios::binary) << "PK\x03\x04 Gutachten zur Gr\xfcndung";
  std::ofstream(work / "schnitt.qvd", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 3));
  const struct {
    const char* task;
    bool lock_refused;  // a folder in the place of the data folder's lock file: no run
    int status;
  } cases[] = {
      {"Gutachten.docx", false, 2},
      {"schnitt.qvd", false, 2},
      {"beispiel.qvd", true, 4},
      {"beispiel.qvd", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.task) + (c.lock_refused ? " without the lock" : ""));
    const fs::path task = work / c.task;
    const fs::path beside = fs::path(task).replace_extension(".rtf");
    std::ofstream(beside, std::ios::binary | std::ios::trunc) << letter;
    if (c.lock_refused) fs::create_directory(data / kit::data_folder_lock_name);
    const ChildRun run = calculate(task, QStringLiteral("-c"));
    fs::remove(data / kit::data_folder_lock_name);
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (c.status == 2) {
      std::istringstream lines(run.errors);
      int boxes = 0;
      for (std::string line; std::getline(lines, line);) boxes += line.starts_with("[") ? 1 : 0;
      EXPECT_EQ(boxes, 1) << run.errors;
      EXPECT_NE(run.errors.find("Aufgabendatei besch"), std::string::npos) << run.errors;
      EXPECT_NE(run.errors.find(c.task), std::string::npos) << run.errors;
      EXPECT_EQ(run.errors.find("nicht vorhanden"), std::string::npos) << run.errors;
      EXPECT_EQ(file_bytes(beside), letter);
      EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
    } else if (c.status == 0) {
      EXPECT_EQ(file_bytes(beside).rfind("{\\rtf1", 0), 0u);
      EXPECT_NE(file_bytes(beside).find("\\wmetafile"), std::string::npos);
    } else {
      EXPECT_FALSE(fs::exists(beside));
    }
  }
}

// The names in a folder, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The temporary file of a report whose writer was killed goes at the next
// run that writes the report; every other file beside it stays: names that
// only look like it, the leftover of a task save, a folder or link of that
// name, and the temporary file of a writer still at work (another run of
// the task, on another data folder), which then finishes whole.
TEST_F(BatchEndToEnd, TheTemporaryFileOfAKilledReportGoesAtTheNextRunAndALiveOneStays) {
  const fs::path task = example_task("t.qvd");
  const fs::path report = work / "t.rtf";
  // A writer killed while its report was half written, as a run killed with
  // SIGKILL leaves it.
  int written[2];
  ASSERT_EQ(::pipe(written), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    kit::AtomicFile half(report.string(), kit::LinkInPlace::replaced);
    const std::string bytes(1 << 20, 'x');
    const char done = half.is_open() && std::fwrite(bytes.data(), 1, bytes.size(), half.file()) == bytes.size() &&
                              std::fflush(half.file()) == 0
                          ? 'w'
                          : 'n';
    if (::write(written[1], &done, 1) != 1) ::_exit(2);
    ::pause();
    ::_exit(3);
  }
  ::close(written[1]);
  char done = 0;
  EXPECT_EQ(::read(written[0], &done, 1), 1);
  ::close(written[0]);
  ::kill(writer, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_EQ(done, 'w');
  std::vector<std::string> killed;
  for (const std::string& name : names_in(work))
    if (name.starts_with("t.rtf.")) killed.push_back(name);
  ASSERT_EQ(killed.size(), 1u);
  ASSERT_TRUE(kit::is_unfinished_save((work / killed[0]).string())) << killed[0];
  std::ofstream(work / "t.rtf.kolvane-tmp-9rn3tI", std::ios::binary) << "halber Bericht";

  const fs::path victim = work.parent_path() / "opfer.txt";
  std::ofstream(victim) << "Opfer";
  for (const char* name : {"t.rtf.kolvane-tmp-9rn3tI.keep", "u.rtf.kolvane-tmp-abcdef", "t.rtf.kolvane-tmpabcdef",
                           "t.rtf.kolvane-tmp-abcde", "t.rtf.kolvane-tmp-abc-ef", "t.qvd.kolvane-tmp-abcdef",
                           "T.rtf.kolvane-tmp-abcdef", "xt.rtf.kolvane-tmp-abcdef"})
    std::ofstream(work / name) << name;
  fs::create_directory(work / "t.rtf.kolvane-tmp-Ordner");
  fs::create_symlink(victim, work / "t.rtf.kolvane-tmp-Link01");

  // The live writer: this process, writing the report's temporary file.
  const std::vector<std::string> before_live = names_in(work);
  kit::AtomicFile live(report.string(), kit::LinkInPlace::replaced);
  ASSERT_TRUE(live.is_open());
  std::fputs("{\\rtf1 lebender Bericht}", live.file());
  ASSERT_EQ(std::fflush(live.file()), 0);
  std::vector<std::string> staying = names_in(work);
  std::erase(staying, killed[0]);
  std::erase(staying, "t.rtf.kolvane-tmp-9rn3tI");
  ASSERT_EQ(staying.size(), before_live.size() - 1);
  staying.push_back("t.rtf");
  std::sort(staying.begin(), staying.end());

  const ChildRun run = calculate(task, QStringLiteral("-c"));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(file_bytes(report).find("\\wmetafile"), std::string::npos);
  std::vector<std::string> after = names_in(work);
  std::erase(after, "vaxoerge.dat");
  EXPECT_EQ(after, staying);
  EXPECT_EQ(file_bytes(victim), "Opfer");
  EXPECT_TRUE(fs::is_directory(work / "t.rtf.kolvane-tmp-Ordner"));

  // The live writer's report is whole under the report's name.
  ASSERT_TRUE(live.commit()) << std::strerror(live.error());
  EXPECT_EQ(file_bytes(report), "{\\rtf1 lebender Bericht}");
}

// A read-only report beside the task (no write permission bit: root would
// write it too) is refused before the run with the box of a report without
// write permission: nothing is calculated, no summary line is written, and
// the file keeps its bytes and its mode. A link in the report's place to a
// read-only file is the program's own name: the report replaces the link,
// and the file it points to stays as it is.
TEST_F(BatchEndToEnd, AReadOnlyReportIsRefusedBeforeTheRunAndStaysAsItIs) {
  const fs::path task = example_task("t.qvd");
  const fs::path report = work / "t.rtf";
  const std::string letter = "{\\rtf1 Bericht vom Vorjahr}";
  const fs::path elsewhere = work.parent_path() / "fremd.rtf";
  const struct {
    fs::perms mode;
    bool linked;
  } cases[] = {
      {fs::perms(0444), false},
      {fs::perms(0400), false},
      {fs::perms(0000), false},
      {fs::perms(0555), false},
      {fs::perms(0444), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<unsigned>(c.mode)) + (c.linked ? " linked" : ""));
    for (const fs::path& p : {report, elsewhere, work / "vaxoerge.dat", data / "vaxo.erg"}) fs::remove(p);
    const fs::path file = c.linked ? elsewhere : report;
    std::ofstream(file, std::ios::binary) << letter;
    fs::permissions(file, c.mode);
    if (c.linked) fs::create_symlink(elsewhere, report);

    const ChildRun run = calculate(task, QStringLiteral("-c"));
    EXPECT_EQ(fs::status(file).permissions(), c.mode);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(file_bytes(file), letter);
    if (c.linked) {
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_FALSE(fs::is_symlink(report));
      EXPECT_NE(file_bytes(report).find("\\wmetafile"), std::string::npos);
      continue;
    }
    EXPECT_EQ(run.status, 6) << run.errors;
    EXPECT_NE(run.errors.find("Bericht nicht geschrieben: keine Schreibberechtigung"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find(report.string()), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
    EXPECT_FALSE(fs::exists(data / "vaxo.erg")) << "calculated";
    for (const std::string& name : names_in(work)) EXPECT_FALSE(name.starts_with("t.rtf.")) << name;
  }
}

// A report that the user running the program may not write (another
// user's file, with write permission for its owner only) is refused in the
// same way. Needs a run as another user: possible only for root.
TEST_F(BatchEndToEnd, AReportOfAnotherUserIsRefusedAndStaysAsItIs) {
  constexpr uid_t nobody = 65534;
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the program as another user";
  const pid_t probe = ::fork();
  ASSERT_GE(probe, 0);
  if (probe == 0) ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(probe, &status, 0), probe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) GTEST_SKIP() << "this system lets no process change its user";

  const fs::path task = example_task("t.qvd");
  const fs::path report = work / "t.rtf";
  const std::string letter = "{\\rtf1 Bericht des Kollegen}";
  std::ofstream(report, std::ios::binary) << letter;
  fs::permissions(report, fs::perms(0644));
  // The other user reaches the folders and the task, and writes the two;
  // the folders above the test's own are not the test's to open.
  const fs::path temporary = fs::temp_directory_path();
  for (fs::path up = temporary; up != up.parent_path(); up = up.parent_path())
    if ((fs::status(up).permissions() & fs::perms::others_exec) == fs::perms::none)
      GTEST_SKIP() << "other users cannot enter " << up << ", which holds the test's folders";
  for (fs::path up = work.parent_path(); up != temporary && up != up.parent_path(); up = up.parent_path())
    fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(work, fs::perms::all);
  fs::permissions(data, fs::perms::all);
  fs::permissions(task, fs::perms(0644));

  QProcess vaxo;
  vaxo.setChildProcessModifier([] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(99);
  });
  start_vaxo(vaxo, {QString::fromStdString(task.string()), QStringLiteral("-c")}, work, data);
  const ChildRun run = finish_vaxo(vaxo);
  EXPECT_EQ(run.status, 6) << run.errors;
  EXPECT_NE(run.errors.find("Bericht nicht geschrieben: keine Schreibberechtigung"), std::string::npos)
      << run.errors;
  EXPECT_EQ(file_bytes(report), letter);
  EXPECT_EQ(fs::status(report).permissions(), fs::perms(0644));
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
}

// A run that ends with exit status 0 says on the error output, in its last
// line, how many warnings its report holds and where the report is; a run
// without warnings prints nothing. A task file cut after a record of its
// last sections (here before the column kinds: the plastic columns would
// be taken as an improved modulus) is read as an older file: the reader's
// box and the warning in the report's messages both name what took its
// defaults.
TEST_F(BatchEndToEnd, WarningsAreToldAfterTheRunAndATaskFileCutShortNamesWhatTookDefaults) {
  const std::string improved = file_bytes(fs::path(KOLVANE_TASK_FIXTURES) / "wohnanlage_saeulen.qvd");
  // Sections 18 to 21 of that task are its last 42 records.
  const std::vector<std::string> records = framed_records(improved);
  ASSERT_EQ(records.size(), 331u);
  std::size_t cut = 0;
  for (std::size_t r = 0; r + 42 < records.size(); ++r) cut += 8 + records[r].size();
  std::ofstream(work / "gekuerzt.qvd", std::ios::binary).write(improved.data(), static_cast<std::streamsize>(cut));
  example_task("beispiel.qvd");
  fs::copy_file(fs::path(KOLVANE_TASK_FIXTURES) / "isoline_missing_area.qvd", work / "isolinie.qvd");
  fs::permissions(work / "isolinie.qvd", fs::perms::owner_write, fs::perm_options::add);

  const struct {
    const char* task;
    std::vector<std::string> report_lines;  // of the warnings in the report
    bool reader_box;
  } cases[] = {
      {"beispiel", {}, false},
      {"isolinie", {"Isolinien: Rechteckfläche entfernt"}, false},
      {"gekuerzt",
       {"Aufgabendatei endete vorzeitig", "- Säulenart der Lastflächen (Es verbessert)",
        "- Anteil Randsäulen (0) und Reibungswinkel der Säulen (40°)",
        "- Überlagerungsdruck der Säulen (nicht verwendet)", "- z-Koten (nach unten positiv)"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    const fs::path task = work / (std::string(c.task) + ".qvd");
    const fs::path report = work / (std::string(c.task) + ".rtf");
    const ChildRun run = calculate(task, QStringLiteral("-c"));
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(fs::exists(report));
    std::string text;
    for (const rtf_check::Paragraph& p : rtf_check::paragraphs(file_bytes(report)))
      text += kit::cp1252_to_utf8(p.text) + "\n";
    const std::size_t warnings = text.find("Warnungen der Berechnung");
    if (c.report_lines.empty()) {
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(warnings, std::string::npos);
      continue;
    }
    ASSERT_NE(warnings, std::string::npos);
    for (const std::string& line : c.report_lines)
      EXPECT_NE(text.find(line, warnings), std::string::npos) << line << " in\n" << text.substr(warnings);
    // Only what took defaults is named: the sections before 18 were read.
    EXPECT_EQ(text.find("Dreieckslasten", warnings), std::string::npos);
    EXPECT_EQ(run.errors.find("Dreieckslasten"), std::string::npos) << run.errors;
    const std::string last_line = "1 Warnung, siehe Bericht " + report.string() + "\n";
    ASSERT_GE(run.errors.size(), last_line.size()) << run.errors;
    EXPECT_EQ(run.errors.substr(run.errors.size() - last_line.size()), last_line) << run.errors;
    EXPECT_EQ(run.errors.starts_with("[Information] Aufgabendatei endete vorzeitig: "), c.reader_box) << run.errors;
    if (c.reader_box) {
      EXPECT_NE(run.errors.find("- Säulenart der Lastflächen (Es verbessert)"), std::string::npos) << run.errors;
    } else {
      EXPECT_EQ(run.errors, last_line);
    }
  }
}

// A task file named like its report ("*.rtf") is refused before the run:
// its report would take its name. Nothing is calculated or written, and
// the task stays as it was.
TEST_F(BatchEndToEnd, ATaskNamedLikeItsReportIsRefusedBeforeTheRun) {
  const fs::path task = work / "t.rtf";
  fs::copy_file(kit::program_folder() / "beispiel.qvd", task);
  const ChildRun run = calculate(task, QStringLiteral("-c"));
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find("[Fehler] Aufgabe nicht berechnet: Name eines Berichts: "), std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("überschreiben"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(task.string()), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("Word-Datei"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  EXPECT_FALSE(fs::exists(data / "vaxo.erg"));
}

// The report templates of the data folder as the program folder has them.
void put_program_templates(const fs::path& data) {
  for (const char* name : {"kolhdr1.txt", "kolhead.rtf", "kolhdr2.txt", "kolfoot.rtf", "kolhdr3.txt"})
    fs::copy_file(kit::program_folder() / name, data / name, fs::copy_options::overwrite_existing);
}

// A template that holds nothing, a page header or footer whose groups do
// not close in turn, or a head fragment cut short (the fragments open and
// close groups for one another, so the head is checked as a whole) gives no
// report: the message names the template, no report stands beside the
// task, no summary line is written, and the template stays as the user has
// it. The shipped templates give a report that is one sound RTF document.
TEST_F(BatchEndToEnd, ATemplateThatIsEmptyOrUnbalancedGivesNoReport) {
  const auto cut = [](const char* name, std::size_t bytes) {
    return file_bytes(kit::program_folder() / name).substr(0, bytes);
  };
  const struct {
    const char* name;
    std::string text;
    const char* title;
  } cases[] = {
      {"kolhead.rtf", "", "Bericht nicht geschrieben: Vorlage leer"},
      {"kolhdr1.txt", "", "Bericht nicht geschrieben: Vorlage leer"},
      {"kolfoot.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard $Datei\\par\n", "Bericht nicht geschrieben: Vorlage unvollst"},
      {"kolhdr1.txt", cut("kolhdr1.txt", 1), "Bericht nicht geschrieben: Vorlage unvollst"},
      {"kolhdr1.txt", cut("kolhdr1.txt", 100), "Bericht nicht geschrieben: Vorlage unvollst"},
      {"kolhdr2.txt", cut("kolhdr2.txt", 1), "Bericht nicht geschrieben: Vorlage unvollst"},
  };
  const fs::path task = example_task("beispiel.qvd");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text.substr(0, 20));
    put_program_templates(data);
    std::ofstream(data / c.name, std::ios::binary | std::ios::trunc) << c.text;
    const ChildRun run = calculate(task, QStringLiteral("-c"));
    EXPECT_EQ(run.status, 6) << run.errors;
    EXPECT_NE(run.errors.find(c.title), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find((data / c.name).string()), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(work / "beispiel.rtf"));
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
    EXPECT_EQ(file_bytes(data / c.name), c.text);
  }
  put_program_templates(data);
  const ChildRun run = calculate(task, QStringLiteral("-c"));
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string rtf = file_bytes(work / "beispiel.rtf");
  EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
  EXPECT_EQ(rtf_check::problems(rtf), std::vector<std::string>{});
}

// A template that the data folder cannot take whole (here: a limit of the
// file size, which holds for root as well, fails every write) leaves no
// file under its name: the next run copies it afresh and its report is a
// whole RTF document.
TEST_F(BatchEndToEnd, ATemplateCopyThatFailsLeavesNoTemplateBehind) {
  const fs::path task = example_task("beispiel.qvd");
  {
    QProcess vaxo;
    limit_file_size(vaxo, 0);
    start_vaxo(vaxo, {QString::fromStdString(task.string()), QStringLiteral("-c")}, work, data);
    const ChildRun run = finish_vaxo(vaxo);
    EXPECT_NE(run.status, 0) << run.errors;
  }
  for (const char* name : {"kolhdr1.txt", "kolhead.rtf", "kolhdr2.txt", "kolfoot.rtf", "kolhdr3.txt"}) {
    SCOPED_TRACE(name);
    if (fs::exists(data / name)) {
      EXPECT_EQ(file_bytes(data / name), file_bytes(kit::program_folder() / name));
    }
  }
  const ChildRun run = calculate(task, QStringLiteral("-c"));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(rtf_check::problems(file_bytes(work / "beispiel.rtf")), std::vector<std::string>{});
}

// A template that the program folder has and the data folder cannot take
// (here: a page header larger than a limit of the file size that the run's
// own files keep within) is told as a copy that failed, naming the template
// in the data folder and why, not as a missing template that ends the
// program: the report is not written, as any report that fails. A run with
// room copies the template and writes its report.
TEST_F(BatchEndToEnd, ATemplateThatCannotBeCopiedIsToldAndGivesNoReport) {
  constexpr rlim_t limit = 768 * 1024;
  install = work.parent_path() / "install";
  const fs::path header = install / "data" / "kolhead.rtf";
  fs::create_directories(install / "data");
  for (const fs::directory_entry& e : fs::directory_iterator(kit::program_folder()))
    if (e.path().filename() != header.filename()) fs::create_symlink(e.path(), install / "data" / e.path().filename());
  std::ofstream(header, std::ios::binary) << file_bytes(kit::program_folder() / "kolhead.rtf")
                                          << std::string(limit, ' ') << '\n';
  const fs::path task = example_task("beispiel.qvd");
  {
    QProcess vaxo;
    limit_file_size(vaxo, limit);
    start_vaxo(vaxo, {QString::fromStdString(task.string()), QStringLiteral("-c")}, work, data);
    const ChildRun run = finish_vaxo(vaxo);
    EXPECT_EQ(run.status, 6) << run.errors;
    EXPECT_NE(run.errors.find("[Fehler] Bericht nicht geschrieben: Vorlage nicht kopiert"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("kein Platz frei"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find((data / "kolhead.rtf").string()), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("nicht gefunden"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(data / "kolhead.rtf"));
    EXPECT_FALSE(fs::exists(data / "VAXO.rtf"));
    EXPECT_FALSE(fs::exists(work / "beispiel.rtf"));
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  }
  const ChildRun run = calculate(task, QStringLiteral("-c"));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(file_bytes(data / "kolhead.rtf"), file_bytes(header));
  EXPECT_EQ(rtf_check::problems(file_bytes(work / "beispiel.rtf")), std::vector<std::string>{});
}

TEST_F(BatchEndToEnd, TheSwitchIsASeparateLastArgumentAndNothingElseIsTaken) {
  // A task whose name ends like the switch is no batch run, and no other
  // file is calculated for it.
  example_task("Pla.qvd");
  const ChildRun plain = run_vaxo({QStringLiteral("Plan-c")});
  EXPECT_EQ(plain.status, 0) << plain.errors;
  EXPECT_NE(plain.errors.find("nicht vorhanden"), std::string::npos) << plain.errors;
  EXPECT_FALSE(fs::exists(work / "Pla.rtf"));
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));

  struct Case {
    QStringList arguments;
    std::string named;
  };
  const std::vector<Case> refused = {
      {{QStringLiteral("Pla.qvd"), QStringLiteral("-x")}, "\"-x\""},
      {{QStringLiteral("Pla.qvd"), QStringLiteral("-c"), QStringLiteral("extra")}, "\"extra\""},
      {{QStringLiteral("-c")}, "keine Aufgabe"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ChildRun run = run_vaxo(c.arguments);
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(work / "Pla.rtf"));
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  }
}

// A named pipe is refused without being opened (an open would wait for a
// writer); what stands under the task's name and is no file is named so,
// a missing task as missing.
TEST_F(BatchEndToEnd, ATaskThatIsNoFileIsNamedSoAndRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((work / "rohr.qvd").c_str(), 0600), 0);
  fs::create_directory(work / "ordner.qvd");
  const struct {
    const char* name;
    bool there;
  } cases[] = {{"rohr.qvd", true}, {"ordner.qvd", true}, {"fehlt.qvd", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildRun run = run_vaxo({QString::fromStdString((work / c.name).string()), QStringLiteral("-c")});
    EXPECT_EQ(run.status, 2) << run.errors;
    const std::string no_file = (work / c.name).string() + "\n  Bitte den Namen einer Aufgabendatei angeben.";
    EXPECT_EQ(run.errors.find("[Fehler] Aufgabe ist keine Datei: ") != std::string::npos, c.there) << run.errors;
    EXPECT_EQ(run.errors.find(no_file) != std::string::npos, c.there) << run.errors;
    EXPECT_EQ(run.errors.find("Die Datei ist nicht vorhanden.") == std::string::npos, c.there) << run.errors;
    EXPECT_FALSE(fs::exists(work / (fs::path(c.name).stem().string() + ".rtf")));
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
  }
}

// A batch run needs no help: a help folder that is not there costs it no
// box, and the run ends with its report.
TEST_F(BatchEndToEnd, AHelpFolderThatIsNotThereLeavesTheRunAsItIs) {
  store_in_registry("helpRoot", (work / "Hilfe").string());
  for (const QString& batch_switch : {QStringLiteral("-c"), QStringLiteral("-C")}) {
    SCOPED_TRACE(batch_switch.toStdString());
    fs::remove(work / "vaxoerge.dat");
    const ChildRun run = calculate(example_task("beispiel-" + batch_switch.toStdString() + ".qvd"), batch_switch);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(rtf_check::problems(file_bytes(work / ("beispiel-" + batch_switch.toStdString() + ".rtf"))),
              std::vector<std::string>{});
    EXPECT_EQ(lines_of(work / "vaxoerge.dat").size(), batch_switch == QStringLiteral("-c") ? 1u : 2u);
  }
}

// A data folder that climbs out of itself with ".." is refused like any
// other folder the program cannot take: its box names it, and the work
// copy of the report lies in the data folder the runs share, where the
// lock is, never two folders up.
TEST_F(BatchEndToEnd, ADataFolderThatClimbsOutIsRefusedAndTheDataFolderServes) {
  const std::string climbs = "  Der Ordnername \"..\" f\u00fchrt aus dem genannten Ordner hinaus:\n  ";
  const std::string relative = "  Der Ordner ist nicht von der Wurzel an genannt, er hinge vom aktuellen Ordner ab:\n  ";
  const struct {
    std::string stored;
    std::string reason;
    fs::path elsewhere;  // where the data folder's files would have gone
  } cases[] = {
      {"c:\\ProgramData\\Kolvane\\..\\..\\escape", climbs, data.parent_path().parent_path() / "escape"},
      {(data / ".." / ".." / "escape").string(), climbs, data.parent_path().parent_path() / "escape"},
      {"daten", relative, work / "daten"},
      {"c:\\daten", relative, work / "c:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    fs::remove_all(c.elsewhere);
    fs::remove(data / "VAXO.rtf");
    store_in_registry("dataRoot", c.stored);
    const ChildRun run = calculate(example_task("beispiel.qvd"), QStringLiteral("-c"));
    fs::remove(work / "beispiel.qvd");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Wert dataRoot wird nicht verwendet, es gilt die Voreinstellung.\n" + c.reason +
                              c.stored + "\n"),
              std::string::npos)
        << run.errors;
    EXPECT_GT(fs::file_size(data / "VAXO.rtf"), 100u);
    EXPECT_FALSE(fs::exists(c.elsewhere)) << "written outside the data folder";
    EXPECT_GT(fs::file_size(work / "beispiel.rtf"), 100u);
  }
}

TEST_F(BatchEndToEnd, AnArgumentOutsideTheCodePageIsRefused) {
  const ChildRun run = run_vaxo({QStringLiteral("Łódź.qvd"), QStringLiteral("-c")});
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find("Łódź.qvd"), std::string::npos);
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
}

TEST_F(BatchEndToEnd, WithoutArgumentTheProgramStartsAndEndsCleanly) {
  const ChildRun run = run_vaxo({});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("Daten speichern"), std::string::npos);
}

}  // namespace

// The example with the moduli of every layer and the vertical load of its
// area set from soft to very soft and from ordinary to extreme. The check
// refuses a settlement the calculation could not finish, naming the layer,
// with the report of the errors; a task it accepts is calculated with its
// whole report, and a summary value that its field cannot hold is named and
// ends the run with code 6 and no line, never with a line of asterisks. The
// three that the calculation cannot finish are refused.
TEST_F(BatchEndToEnd, SoftLayersUnderHeavyLoadsAreRefusedOrCalculatedWhole) {
  const float moduli[] = {1e-6f, 1e-4f, 1e-2f, 1.0f};
  const float loads[] = {1e3f, 1e5f, 1e7f};
  for (std::size_t i = 0; i < std::size(moduli); ++i)
    for (std::size_t j = 0; j < std::size(loads); ++j) {
      const float modulus = moduli[i];
      const float load = loads[j];
      const std::string name = "weich_" + std::to_string(i) + "_" + std::to_string(j);
      SCOPED_TRACE(name + ": modulus " + std::to_string(modulus) + ", load " + std::to_string(load));
      const fs::path task = example_edited(example_task(name + ".qvd"), [&](TaskModel& m) {
        for (std::int32_t l = 1; l <= m.layer_count; ++l) {
          m.layer_stiffness_kind[l] = 1;
          m.layer_modulus_load[l] = m.layer_modulus_unload[l] = modulus;
        }
        for (std::int32_t a = 1; a <= m.rect_area_count; ++a)
          for (std::int32_t s = 1; s <= m.load_step_count; ++s)
            if (m.rect_load_v[a][s] != 0.0f) m.rect_load_v[a][s] = load;
      });
      fs::remove(work / "vaxoerge.dat");
      const ChildRun run = calculate(task, QStringLiteral("-c"));
      const std::string rtf = file_bytes(fs::path(task).replace_extension(".rtf"));
      EXPECT_EQ(rtf_check::problems(rtf), std::vector<std::string>{});
      if (load / modulus >= 1e11f) {
        EXPECT_EQ(run.status, 3) << run.errors;
      }
      if (run.status == 3) {
        EXPECT_NE(rtf.find("Setzung der Schicht nicht berechenbar"), std::string::npos);
        EXPECT_NE(rtf.find("Die Schicht Nr. 1 ist f"), std::string::npos);
        EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
        continue;
      }
      EXPECT_NE(rtf.find("\\wmetafile"), std::string::npos) << "the report of the results";
      if (run.status == 6) {
        EXPECT_NE(run.errors.find("Zusammenfassung der Setzungen nicht geschrieben"), std::string::npos);
        EXPECT_NE(run.errors.find("Re.Lastfl.verbess. "), std::string::npos) << run.errors;
        EXPECT_TRUE(!fs::exists(work / "vaxoerge.dat") || fs::file_size(work / "vaxoerge.dat") == 0);
        continue;
      }
      ASSERT_EQ(run.status, 0) << run.errors;
      const std::vector<std::string> lines = lines_of(work / "vaxoerge.dat");
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].find('*'), std::string::npos) << lines[0];
    }
}
