#include "pictures/result_pictures.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "calculation/results_file.h"
#include "calculation/work_files.h"
#include "common/fortran_format.h"
#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "common/record_io.h"
#include "common/text_records.h"
#include "kit/graphics/graphics.h"
#include "kit/system/files.h"
#include "pictures/drawing/picture_texts.h"
#include "pictures/drawing/world_mapping.h"
#include "pictures/graphics_frames.h"
#include "task/task_data/task_model.h"

namespace {

// Named without a folder: a series of batch runs collects its lines in the
// current directory.
constexpr std::string_view summary_file_name = "vaxoerge.dat";
constexpr std::size_t summary_line_length = 100;
// The four values of the picture and the line, in their order.
constexpr const char* summary_labels[] = {"Re.Lastfl.verbess.", "Re.Lastfl.unverbess.", "Kr.Lastfl.verbess.",
                                          "Kr.Lastfl.unverbess."};

// The largest mean settlements (m) of each kind of area, with and without
// the soil improvement.
struct LargestMeans {
  float r4 = 0.0f;
  float r6 = 0.0f;
  float c4 = 0.0f;
  float c6 = 0.0f;
};

// Keeps the first of equal magnitudes.
void keep_larger(float mean, float& kept) {
  if (std::fabs(mean) > std::fabs(kept)) kept = mean;
}

// The characteristic point records of `areas` areas, point by point and
// step by step within each area; throws RecordError.
void read_area_means(RecordReader& in, std::int32_t areas, float& improved, float& unimproved) {
  const std::int32_t steps = task_model.load_step_count;
  for (std::int32_t a = 1; a <= areas; ++a) {
    Table<float, step_slots> sum4{}, sum6{};
    for (std::int32_t c = 1; c <= 4; ++c)
      for (std::int32_t s = 1; s <= steps; ++s) {
        float x = 0.0f, y = 0.0f, f3 = 0.0f, f4 = 0.0f, f5 = 0.0f, f6 = 0.0f;
        in.read_record(x, y, f3, f4, f5, f6);
        sum4[s] += f4;
        // Without soil improvement the second set is not calculated: the
        // settlement without improvement is the settlement itself.
        sum6[s] += task_model.soil_improvement == 2 ? f6 : f4;
      }
    for (std::int32_t s = 1; s <= steps; ++s) {
      keep_larger(0.25f * sum4[s], improved);
      keep_larger(0.25f * sum6[s], unimproved);
    }
  }
}

// Only numbers of the task's own results are shown and written: a results
// file that is missing, shorter than the task or damaged gives 5965 and
// false.
bool read_largest_means(LargestMeans& m) {
  const TaskModel& task = task_model;
  std::int32_t before_characteristic_points = 2;
  bool ok = open_results_at_section(before_characteristic_points);
  RecordReader& in = calc_work_files.results_reader;
  if (ok && (task.load_step_count < 0 || task.load_step_count > max_load_steps)) ok = false;
  try {
    if (ok) {
      read_area_means(in, task.rect_area_count, m.r4, m.r6);
      read_area_means(in, task.circ_area_count, m.c4, m.c6);
    }
  } catch (const RecordError&) {
    ok = false;
  }
  in.close();
  if (!ok) show_error_message(5965);
  return ok;
}

std::string centimetres(float metres, std::size_t width) {
  std::string text = format_fixed(100.0f * metres, 7, 2);
  text.resize(width, ' ');
  return text;
}

void draw_table(const LargestMeans& m) {
  const ProgramState& ps = program_state;
  struct Row {
    const char* label;
    float value;
  };
  const Row rows[] = {{summary_labels[0], m.r4},
                      {summary_labels[1], m.r6},
                      {summary_labels[2], m.c4},
                      {summary_labels[3], m.c6}};
  std::int32_t iy = 60;
  for (const Row& row : rows) {
    draw_text(30, iy, 0.0f, 0.0f, 1, row.label, ps.colour_axes, 2, 0);
    draw_text(200, iy, 0.0f, 0.0f, 1, centimetres(row.value, 10), ps.colour_axes, 2, 0);
    iy += 30;
  }
}

// One line of 100 columns and its line end, appended in one write; a file
// that cannot be opened or written gives 5966 and error_state 1, which a
// batch run reports in its exit status.
// A value its field cannot hold gives 5322 naming it, and no line: a script
// reading the file finds numbers or nothing, and the exit status tells it.
void append_summary_line(const LargestMeans& m) {
  std::string line(summary_line_length, ' ');
  const auto len = static_cast<std::int32_t>(summary_line_length);
  std::int32_t first = 1;
  const float values[] = {m.r4, m.r6, m.c4, m.c6};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    write_formatted(line.data(), len, first, len, "(F7.2)", {100.0f * values[i]});
    if (line.compare(static_cast<std::size_t>(first - 1), 7, "*******") == 0) {
      char text[80];
      std::snprintf(text, sizeof text, "%s %.2f cm", summary_labels[i], 100.0 * values[i]);
      show_error_message_about(5322, 0, text);
      program_state.error_state = 1;
      return;
    }
    first += 10;
  }
  line.push_back('\n');
  std::FILE* file = kit::open_file(summary_file_name, "ab");
  bool written = file != nullptr && std::fwrite(line.data(), 1, line.size(), file) == line.size();
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (written) return;
  show_error_message(5966);
  program_state.error_state = 1;
}

}  // namespace

void show_max_settlements() {
  ProgramState& ps = program_state;
  ps.picture_id = 11;
  LargestMeans means;
  const bool have_means = read_largest_means(means);

  select_graphics_frame(6, 0);
  float xmin = 0.0f, xmax = 10.0f, ymin = 0.0f, ymax = 8.0f;
  fit_plot_window(xmin, xmax, ymin, ymax);
  TextRecord title;
  std::int32_t length = 0;
  read_text_record(4619, title, length);
  draw_text(30, 30, 0.0f, 0.0f, 1, title.view(), ps.colour_title, 2, 0);
  if (have_means) {
    draw_table(means);
    append_summary_line(means);
  }
  GFLUSHGRAPHICS();
}
