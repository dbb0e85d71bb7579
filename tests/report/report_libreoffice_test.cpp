// The report as an engineer opens it: the input report of the example task,
// every chapter on, converted by LibreOffice to text, ODT and PDF. The PDF's
// pages stay in report_out/<test>/ of the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calculation/results_file.h"
#include "calculation/run_calculation.h"
#include "calculation/work_files.h"
#include "common/messages.h"
#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "forms/results_window_widgets.h"
#include "kit/codepage.h"
#include "kit/system/files.h"
#include "pictures/graphics_frames.h"
#include "report/input_report.h"
#include "shell/main_window/main_window_widgets.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"
#include "tests/input/transfer/transfer_fixture.h"
#include "tests/report/report_capture.h"
#include "tests/support/rtf_checker.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;
ProgramState& ps = program_state;

// A title holding umlauts, RTF's own characters and a decimal point, which
// the head keeps as typed.
const std::string title = "Gründung {Halle} \\ Öl 1.5 m";

// The names of a zip archive's members, from its central directory, which
// holds them uncompressed.
std::set<std::string> zip_members(const std::string& zip) {
  std::set<std::string> names;
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(zip[at]) |
                                    static_cast<unsigned char>(zip[at + 1]) << 8);
  };
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos && at + 46 <= zip.size();
       at = zip.find("PK\x01\x02", at + 4)) {
    const std::size_t length = u16(at + 28);
    if (at + 46 + length <= zip.size()) names.insert(zip.substr(at + 46, length));
  }
  return names;
}

std::size_t picture_groups(const std::string& rtf) {
  std::size_t count = 0;
  for (std::size_t at = rtf.find("{\\pict"); at != std::string::npos; at = rtf.find("{\\pict", at + 1)) ++count;
  return count;
}

// Pictures of different content: the office keeps one image for pictures
// of the same bytes.
std::size_t distinct_pictures(const std::string& rtf) {
  std::set<std::string> pictures;
  for (std::size_t at = rtf.find("\\wmetafile8"); at != std::string::npos; at = rtf.find("\\wmetafile8", at + 1))
    pictures.insert(rtf.substr(at, rtf.find('}', at) - at));
  return pictures.size();
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct WordBox {
  std::string text;
  double height;  // pt
};

// The words of a PDF file with the heights of their boxes.
std::vector<WordBox> word_boxes(const fs::path& pdf) {
  const fs::path html = pdf.string() + "_words.html";
  EXPECT_EQ(test_env::pdf_to_word_boxes(pdf, html), 0);
  const std::string xhtml = rtf_check::bytes_of(html);
  static const std::regex word(
      R"re(<word xMin="[-\d.]+" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<WordBox> words;
  for (auto it = std::sregex_iterator(xhtml.begin(), xhtml.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[3].str(), std::stod((*it)[2].str()) - std::stod((*it)[1].str())});
  return words;
}

// The lines of each page of a PDF file, top to bottom, each of the words at
// one height, without the page's head ("Programm:", "Projekt:") and foot
// ("Datei:", "Seite n von N").
std::vector<std::vector<std::string>> body_lines(const fs::path& pdf) {
  const fs::path html = pdf.string() + "_lines.html";
  EXPECT_EQ(test_env::pdf_to_word_boxes(pdf, html), 0);
  const std::string xhtml = rtf_check::bytes_of(html);
  static const std::regex word(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="[-\d.]+">([^<]*)</word>)re");
  std::vector<std::vector<std::string>> pages;
  for (std::size_t at = xhtml.find("<page "); at != std::string::npos;) {
    const std::size_t next = xhtml.find("<page ", at + 1);
    const std::string page = xhtml.substr(at, next == std::string::npos ? std::string::npos : next - at);
    std::map<long, std::map<double, std::string>> by_height;  // y in tenths of a pt, then x
    for (auto it = std::sregex_iterator(page.begin(), page.end(), word); it != std::sregex_iterator(); ++it)
      by_height[std::lround(std::stod((*it)[2].str()) * 10.0)][std::stod((*it)[1].str())] = (*it)[3].str();
    std::vector<std::string> lines;
    for (const auto& [y, words] : by_height) {
      std::string line;
      for (const auto& [x, text] : words) line += (line.empty() ? "" : " ") + text;
      const bool head_or_foot = line.starts_with("Programm:") || line.starts_with("Projekt:") ||
                                line.starts_with("Datei:") || line.starts_with("Seite ");
      if (!head_or_foot) lines.push_back(line);
    }
    pages.push_back(lines);
    at = next;
  }
  return pages;
}

class ReportInLibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KOLVANE_TEST_VIEW") != nullptr) GTEST_SKIP() << "a file conversion: the view adds nothing";
    if (!test_env::have_soffice())
      GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed: the report is not opened in LibreOffice";
    folder_ = test_env::fresh_folder("libreoffice");
    // one office profile per test: ctest runs them side by side
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    out_ = fs::current_path() / "report_out" / test;
    fs::remove_all(out_);
    fs::create_directories(out_);
    profile_ = fs::current_path() / "soffice_profile" / test;
    task_paths.task_path.assign((folder_ / "beispiel.qvd").string());
    program_settings.program_code.assign("VAXO");
    program_settings.prog_root.assign(kit::program_folder().string() + "/");
  }

  // The example task with every chapter on and the load plan to scale, as the
  // input check writes it.
  std::string write_example_report() {
    transfer_fixture::load_example_task();
    for (std::int32_t f = 1; f <= output_flag_count; ++f) task_model.output_flags[f] = 1;
    task_model.graphic_large.fill(2);
    task_model.graphic_large[2] = 1;
    task_model.graphic_scale[2] = 500;
    project_texts.project_title.assign(kit::utf8_to_cp1252(title));
    // as the start-up leaves it: the pictures beside the input drawn
    ps.picture_frame = main_window_widgets.geometry_frame;
    select_graphics_frame(5, 0);
    ps.output_device = 2;
    std::int32_t mode = 1;
    write_input_report(mode, results_window_widgets.report_text, results_window_widgets.section_tree);
    ps.output_device = 0;
    EXPECT_EQ(ps.error_state, 0);
    const fs::path report = folder_ / "beispiel.rtf";
    EXPECT_TRUE(rtf_check::sound_pair(rtf_check::bytes_of(report), rtf_check::bytes_of(kit::host_path(task_paths.work_report_path.str()))));
    fs::copy_file(report, out_ / "beispiel.rtf", fs::copy_options::overwrite_existing);
    return rtf_check::bytes_of(report);
  }

  // Calculates the task loaded, its report written beside it.
  void calculate() {
    ps.picture_frame = main_window_widgets.geometry_frame;
    program_settings.data_root.assign(folder_.string());
    clear_reported_messages(1);
    error_list.error_count = 0;
    ps.error_state = 0;
    std::int32_t none = 0;
    run_calculation(none, none, results_window_widgets.report_text, results_window_widgets.section_tree);
  }

  // The task loaded, calculated: its report as name.rtf and name.pdf, the
  // pages rendered for a person, and the lines of each page (body_lines);
  // none when the calculation or the conversion failed.
  std::vector<std::vector<std::string>> calculated_pages(const std::string& name) {
    calculate();
    EXPECT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);
    const fs::path report = out_ / (name + ".rtf");
    fs::copy_file(folder_ / "beispiel.rtf", report, fs::copy_options::overwrite_existing);
    const fs::path pdf = convert(report, "pdf", out_);
    if (pdf.empty()) return {};
    EXPECT_EQ(test_env::pdf_to_pngs(pdf, out_ / name, 60), 0);
    return body_lines(pdf);
  }

  fs::path convert(const fs::path& document, const std::string& filter, const fs::path& folder) {
    const fs::path converted = test_env::soffice_convert(document, filter, folder, profile_);
    EXPECT_FALSE(converted.empty()) << document << " was not converted to " << filter;
    return converted;
  }

  // The report as PDF, its pages rendered for a person; the pages' text,
  // empty when poppler-utils are missing.
  std::string pdf_pages(const fs::path& report) {
    const fs::path pdf = convert(report, "pdf", out_);
    if (pdf.empty()) return {};
    if (!test_env::have_pdftoppm()) {
      std::cout << "pdftoppm (poppler-utils) is not installed: the PDF's pages are not looked at\n";
      return {};
    }
    const fs::path stem = out_ / report.stem();
    EXPECT_EQ(test_env::pdf_to_pngs(pdf, stem, 60), 0);
    const fs::path text = stem.string() + "_pdf.txt";
    EXPECT_EQ(test_env::pdf_to_text(pdf, text), 0);
    return rtf_check::bytes_of(text);
  }

  // The report's text, from the PDF's pages where poppler-utils are there
  // (one conversion gives both), else from a text conversion.
  std::string report_text(const fs::path& report, std::string& pages) {
    pages = pdf_pages(report);
    if (!pages.empty()) return pages;
    const fs::path text_file = convert(report, "txt:Text (encoded):UTF8", out_);
    return text_file.empty() ? std::string() : rtf_check::bytes_of(text_file);
  }

  transfer_fixture::Program program_;
  fs::path folder_, out_, profile_;
};

TEST_F(ReportInLibreOffice, ExampleReportOpensWithItsChaptersTitleAndPictures) {
  const std::string rtf = write_example_report();
  const fs::path report = out_ / "beispiel.rtf";

  std::string pages;
  const std::string text = report_text(report, pages);
  ASSERT_FALSE(text.empty());
  for (const char* heading : {"Eingabedaten", "Berechnungsverfahren", "Baugrund", "Lastflächen", "Laststufen",
                              "Zusätzliche Berechnungspunkte", "Zusammenfassung der Eingabe"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  EXPECT_NE(text.find("200,00"), std::string::npos) << "decimal commas";
  EXPECT_EQ(text.find("200.00"), std::string::npos);

  const fs::path odt = convert(report, "odt", out_);
  ASSERT_FALSE(odt.empty());
  // each picture kept as it came, beside a bitmap the office renders of it
  std::size_t images = 0;
  for (const std::string& member : zip_members(rtf_check::bytes_of(odt)))
    if (member.starts_with("Pictures/") && member.ends_with(".wmf")) ++images;
  EXPECT_GT(picture_groups(rtf), 2u);
  EXPECT_EQ(images, picture_groups(rtf));

  // The page head holds the title as typed, and a paragraph of 73 columns
  // keeps its line.
  if (pages.empty()) return;
  EXPECT_NE(pages.find("Projekt: " + title), std::string::npos) << "the title as typed";
  EXPECT_NE(pages.find("Die Setzung ist die Summe der Stauchungen aller Streifen unter dem Punkt.\n"),
            std::string::npos);
}

// A page header as LibreOffice saves it is a whole document of its own; the
// report still opens and shows the header's texts.
TEST_F(ReportInLibreOffice, HeadFromATemplateSavedByLibreOffice) {
  const fs::path saved = convert(kit::program_folder() / "kolhead.rtf", "rtf", folder_ / "gespeichert");
  ASSERT_FALSE(saved.empty());
  const fs::path shared = kit::host_path("c:\\ProgramData\\Kolvane\\kolhead.rtf");
  fs::create_directories(shared.parent_path());
  const bool had_copy = fs::exists(shared);
  const fs::path kept = folder_ / "kolhead.rtf.vorher";
  if (had_copy) fs::copy_file(shared, kept, fs::copy_options::overwrite_existing);
  fs::copy_file(saved, shared, fs::copy_options::overwrite_existing);

  const std::string rtf = write_example_report();
  if (had_copy) fs::copy_file(kept, shared, fs::copy_options::overwrite_existing);
  else fs::remove(shared);

  fs::rename(out_ / "beispiel.rtf", out_ / "kopf_gespeichert.rtf");
  EXPECT_GE(count_of(rtf, "\\rtf1"), 2u);  // the header's own document inside the report's
  const std::string pages = pdf_pages(out_ / "kopf_gespeichert.rtf");
  if (pages.empty()) return;
  EXPECT_NE(pages.find("Programm: Vaxo V"), std::string::npos);
  EXPECT_NE(pages.find("Projekt: " + title), std::string::npos);
  EXPECT_NE(pages.find("Eingabedaten"), std::string::npos);
}

// A calculated report: the example task with two diagram points, a section
// each way and every chapter on. Its text holds the result chapters and a
// mean settlement as printed, the ODT every picture, and the PDF's pages
// show the contour pictures.
TEST_F(ReportInLibreOffice, CalculatedReportWithResultPictures) {
  transfer_fixture::load_example_task();
  TaskModel& m = task_model;
  for (std::int32_t f = 1; f <= output_flag_count; ++f) m.output_flags[f] = 1;
  m.graphic_large.fill(2);
  for (std::int32_t i = 1; i <= 2; ++i) {
    m.point_graphic_kind[i] = i + 1;
    m.point_load_step[i] = 1;
  }
  m.section_y_count = 1;
  m.section_y_coord[1] = 25.0f;
  m.section_y_load_step[1] = 1;
  m.section_y_value_kind[1] = 4;
  calculate();
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);

  const fs::path report = out_ / "berechnet.rtf";
  fs::copy_file(folder_ / "beispiel.rtf", report, fs::copy_options::overwrite_existing);
  const std::string rtf = rtf_check::bytes_of(report);
  EXPECT_TRUE(rtf_check::sound_pair(rtf, rtf_check::bytes_of(folder_ / "VAXO.rtf")));

  std::string pages;
  const std::string text = report_text(report, pages);
  ASSERT_FALSE(text.empty());
  for (const std::int32_t record : {3, 5060, 5065, 5050, 5074, 5079, 5086, 35})
    EXPECT_NE(text.find(kit::cp1252_to_utf8(report_capture::record(record))), std::string::npos) << record;
  // the mean settlement of area 1 in step 1, as the chapter prints it
  std::int32_t means = 6;
  ASSERT_TRUE(open_results_at_section(means));
  float mean = 0, tilt_1 = 0, tilt_2 = 0;
  calc_work_files.results_reader.read_record(mean, tilt_1, tilt_2);
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.2f", static_cast<double>(mean) * 100.0);
  std::string with_comma = printed;
  with_comma[with_comma.find('.')] = ',';
  EXPECT_NE(text.find(with_comma), std::string::npos) << with_comma;

  const fs::path odt = convert(report, "odt", out_);
  ASSERT_FALSE(odt.empty());
  std::size_t images = 0;
  for (const std::string& member : zip_members(rtf_check::bytes_of(odt)))
    if (member.starts_with("Pictures/") && member.ends_with(".wmf")) ++images;
  EXPECT_GT(picture_groups(rtf), 6u);
  EXPECT_EQ(images, distinct_pictures(rtf));
}

// The example as shipped, calculated: every page of its report holds some
// of its text, the last one too.
TEST_F(ReportInLibreOffice, EveryPageOfTheExampleHoldsText) {
  if (!test_env::have_pdftoppm()) GTEST_SKIP() << "poppler-utils are not installed: the PDF's pages are not read";
  transfer_fixture::load_example_task();
  const std::vector<std::vector<std::string>> pages = calculated_pages("seiten");
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t p = 0; p < pages.size(); ++p) EXPECT_FALSE(pages[p].empty()) << "page " << p + 1 << " of " << pages.size();
}

// A report of many tables: the example with eleven more rectangles and ten
// calculation points with their courses over the depth. No page ends with
// a table's title: it goes to the next page with its table.
TEST_F(ReportInLibreOffice, NoPageEndsWithATableTitle) {
  if (!test_env::have_pdftoppm()) GTEST_SKIP() << "poppler-utils are not installed: the PDF's pages are not read";
  transfer_fixture::load_example_task();
  TaskModel& m = task_model;
  for (std::int32_t f = 1; f <= output_flag_count; ++f) m.output_flags[f] = 1;
  m.graphic_large.fill(2);
  for (std::int32_t a = 2; a <= 12; ++a) {
    const float x = 1.0f + 4.0f * static_cast<float>(a - 2), y = 42.0f;
    m.rect_corner_x[1][a] = m.rect_corner_x[4][a] = x;
    m.rect_corner_x[2][a] = m.rect_corner_x[3][a] = x + 3.0f;
    m.rect_corner_y[1][a] = m.rect_corner_y[2][a] = y;
    m.rect_corner_y[3][a] = m.rect_corner_y[4][a] = y + 3.0f + static_cast<float>(a % 3);
    m.rect_divisions_12[a] = 3;
    m.rect_divisions_14[a] = 2 + a % 4;
    m.rect_level[a] = 0.0f;
    m.rect_improved[a] = 1;
    m.rect_load_v[a][1] = 50.0f;
  }
  m.rect_area_count = 12;
  m.point_count = 10;
  for (std::int32_t i = 1; i <= m.point_count; ++i) {
    m.point_x[i] = 5.0f * static_cast<float>(i);
    m.point_y[i] = 5.0f + 3.0f * static_cast<float>(i % 4);
    m.point_result_kind[i] = 2;
    m.point_graphic_kind[i] = 1;
    m.point_load_step[i] = 1;
  }
  const std::vector<std::vector<std::string>> pages = calculated_pages("tabellen");
  ASSERT_GE(pages.size(), 10u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].empty()) continue;
    const std::string& last = pages[p].back();
    for (const char* title : {"Lastfläche (Rechteck) Nr.", "Lastfläche (Kreis) Nr.", "Berechnungspunkt ", "Koordinaten x ="})
      EXPECT_FALSE(last.starts_with(title)) << "page " << p + 1 << " ends with \"" << last << "\"";
  }
}

// The calculated example in both report files as printed: the lettering of
// every picture at 7 pt and more (the tables and the head are larger), the
// titles of the result pictures at 9 pt and more.
TEST_F(ReportInLibreOffice, PictureLetteringIsLegibleOnThePage) {
  if (!test_env::have_pdftoppm()) GTEST_SKIP() << "poppler-utils are not installed: the PDF's words are not measured";
  transfer_fixture::load_example_task();
  calculate();
  ASSERT_EQ(last_calc_run_outcome, CalcRunOutcome::completed);

  std::vector<std::string> title_words;
  for (const std::int32_t record : {5095, 5104}) {
    std::istringstream words(kit::cp1252_to_utf8(report_capture::record(record)));
    for (std::string w; words >> w;)
      if (w.size() >= 4) title_words.push_back(w);
  }
  ASSERT_FALSE(title_words.empty());
  for (const auto& [file, copy] : {std::pair{"beispiel.rtf", "lettering_bericht.rtf"},
                                   std::pair{"VAXO.rtf", "lettering_arbeitskopie.rtf"}}) {
    SCOPED_TRACE(copy);
    fs::copy_file(folder_ / file, out_ / copy, fs::copy_options::overwrite_existing);
    const fs::path pdf = convert(out_ / copy, "pdf", out_);
    ASSERT_FALSE(pdf.empty());
    const std::vector<WordBox> words = word_boxes(pdf);
    ASSERT_FALSE(words.empty());
    std::size_t captions = 0, titles = 0;
    for (const WordBox& w : words) {
      EXPECT_GE(w.height, 7.0) << w.text;
      if (w.text == "Koordinaten") ++captions;
      if (std::find(title_words.begin(), title_words.end(), w.text) != title_words.end()) {
        ++titles;
        EXPECT_GE(w.height, 9.0) << w.text;
      }
    }
    EXPECT_GE(captions, 2u);  // the contour plan's and the section's caption
    EXPECT_GE(titles, title_words.size());
  }
}

}  // namespace
