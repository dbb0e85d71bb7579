// The built program as a user runs it from a shell: vaxo started as a child
// process with a task and a switch, without a display, in a current
// directory and with a data folder and registry of its own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/gui/responder.h"
#include "kit/system/files.h"
#include "shell/main_program.h"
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

  void SetUp() override {
    const fs::path root = test_env::fresh_folder("end_to_end");
    work = root / "work";
    data = root / "data";
    fs::create_directories(work);
    fs::create_directories(data);
  }

  ChildRun run_vaxo(const QStringList& arguments) const {
    QProcess vaxo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KOLVANE_DATA"), QString::fromStdString(data.string()));
    env.insert(QStringLiteral("KOLVANE_REGISTRY"), QString::fromStdString((data / "registry.ini").string()));
    vaxo.setProcessEnvironment(env);
    vaxo.setWorkingDirectory(QString::fromStdString(work.string()));
    vaxo.start(QString::fromStdString((fs::read_symlink("/proc/self/exe").parent_path() / "vaxo").string()),
               arguments);
    ChildRun run;
    if (!vaxo.waitForFinished(240 * 1000)) {
      vaxo.kill();
      vaxo.waitForFinished();
      return run;
    }
    run.errors = vaxo.readAllStandardError().toStdString();
    if (vaxo.exitStatus() == QProcess::NormalExit) run.status = vaxo.exitCode();
    return run;
  }

  // vaxo on the task with the switch; the task file comes out as it went in.
  ChildRun calculate(const fs::path& task, const QString& batch_switch) const {
    const std::string before = file_bytes(task);
    ChildRun run = run_vaxo({QString::fromStdString(task.string()), batch_switch});
    EXPECT_EQ(file_bytes(task), before) << "the task file changed";
    return run;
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

TEST_F(BatchEndToEnd, UpperCaseSwitchWritesTheRunAndTheRedraw) {
  const ChildRun run = calculate(example_task("a.qvd"), QStringLiteral("-C"));
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> lines = lines_of(work / "vaxoerge.dat");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(BatchEndToEnd, ATaskWithoutLoadStepEndsWithItsErrorsReported) {
  {
    kit::gui::ScriptedResponder quiet;
    kit::gui::ResponderScope scope(quiet);
    ASSERT_TRUE(test_env::start_program_afresh(""));
    task_model.load_step_count = 0;
    task_paths.task_path.assign(kit::program_path_of((work / "ohne.qvd").string(), 512).path);
    write_task_file();
    end_program();
  }
  const ChildRun run = calculate(work / "ohne.qvd", QStringLiteral("-c"));
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.errors.find("Fehler in den Daten"), std::string::npos);
  EXPECT_TRUE(fs::exists(work / "ohne.rtf"));
  EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
}

// Tasks whose refused values the input pictures of the error report once
// drew in full (ten million grid lines, a hatch reaching 1e30, a circle of
// 1.2e9 rays): the run ends on the check with the whole report of errors,
// its pictures drawn without the refused values.
TEST_F(BatchEndToEnd, RefusedValuesEndWithTheWholeErrorReport) {
  const struct {
    const char* task;
    const char* message;  // title of the message the check gives
  } cases[] = {
      {"divisions_1e7", "Rasterteilung der Rechteckfl"},
      {"circle_rays_1e9", "Teilung der Kreisfl"},
      {"corner_1e30", "Eckpunkt einer Rechteckfl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    const fs::path task = work / (std::string(c.task) + ".qvd");
    fs::copy_file(fs::path(KOLVANE_SOURCE_DIR) / "tests/shell/tasks" / task.filename(), task);
    const ChildRun run = calculate(task, QStringLiteral("-c"));
    EXPECT_EQ(run.status, 3) << run.errors;
    const std::string report = file_bytes(fs::path(task).replace_extension(".rtf"));
    EXPECT_NE(report.find(c.message), std::string::npos);
    EXPECT_NE(report.find("\\pict"), std::string::npos) << "the input pictures";
    EXPECT_EQ(rtf_check::problems(report), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(work / "vaxoerge.dat"));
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
