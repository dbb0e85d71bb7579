#include "export/export_file_head.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/fortran_format.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "task/task_data/footer_lines.h"
#include "task/task_data/limits.h"
#include "task/task_data/project_texts.h"
#include "task/task_data/task_model.h"
#include "task/task_data/task_paths.h"

namespace {

using DescriptionLines = decltype(ProjectTexts::description_lines);

// The title naming the exported area, "##" standing for its number.
std::string export_title(ExportFileKind kind, bool rectangle) {
  if (kind == ExportFileKind::single_pile)
    return cp1252(rectangle ? "Säulen aus rechteckiger Lastfläche ##" : "Säulen aus kreisförmiger Lastfläche ##");
  return cp1252(rectangle ? "Grundbruch für rechteckiger Lastfläche ##" : "Grundbruch für kreisförmiger Lastfläche ##");
}

// The line after the last one of 1 to 24 that holds text (line 1 when they
// are all blank); line 25 is never looked at, so it takes the title after a
// full line 24.
std::int32_t find_title_line(const DescriptionLines& lines) {
  for (std::int32_t i = max_description_lines - 1; i >= 1; --i)
    if (lines[i].length() > 0) return i + 1;
  return 1;
}

// The title of the exported area goes over the first characters of the
// title line of the description, the number right-aligned in its last two;
// the rest of the line keeps its characters.
void place_export_title(ExportFileKind kind, DescriptionLines& lines) {
  const bool rectangle = task_model.export_rect_area > 0;
  if (!rectangle && task_model.export_circ_area <= 0) return;
  const std::int32_t area = rectangle ? task_model.export_rect_area : task_model.export_circ_area;
  std::string title = export_title(kind, rectangle);
  title.replace(title.size() - 2, 2, format_integer(area, 2));
  auto& line = lines[find_title_line(lines)];
  std::copy(title.begin(), title.end(), line.data());
}

}  // namespace

bool open_export_file(RecordWriter& out) {
  return out.open(task_paths.task_path.trimmed(), RecordFileMode::replace_when_complete);
}

void write_export_file_head(RecordWriter& out, ExportFileKind kind) {
  const std::int32_t footer_count = std::clamp(footer_lines.footer_line_count, 0, max_footer_lines);
  out.write_record(footer_count);
  for (std::int32_t i = 1; i <= footer_count; ++i) out.write_record(footer_lines.footer_lines[i]);
  out.write_record(project_texts.project_title);
  // The title is the file's alone: the task's description stays what its
  // table shows, which the readers of the table compare it with.
  DescriptionLines lines = project_texts.description_lines;
  place_export_title(kind, lines);
  for (std::int32_t i = 1; i <= max_description_lines; ++i) out.write_record(lines[i]);
}

bool close_export_file(RecordWriter& out) {
  if (out.close()) return true;
  // A writer that failed anywhere never took the old file's place.
  GMDISPLAYERRORBOX("Export-Fehler",
                    "Die Datei " + std::string(task_paths.task_path.trimmed()) + " kann nicht geschrieben werden.");
  program_state.error_state = 1;
  return false;
}
