#include "report/report_pictures.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/program_state/program_state.h"
#include "kit/graphics/wmf.h"
#include "kit/system/files.h"
#include "pictures/drawing/wmf_pictures.h"
#include "report/rtf_writer.h"
#include "task/task_data/output_flags.h"
#include "task/task_data/task_model.h"

namespace {

// Bytes of a picture to a line of the report, as hex digits.
constexpr std::size_t hex_line_bytes = 40;
// The device size passed for every report picture.
constexpr std::int32_t picture_rows = 23;

ProgramState& ps = program_state;

// The shape properties in front of every picture; the extents follow.
constexpr std::array<const char*, 8> picture_head = {
    "{{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}",
    "{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 0}}",
    "{\\sp{\\sn pibFlags}{\\sv 2}}{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}",
    "{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}{\\sp{\\sn fLine}{\\sv 0}}",
    "{\\sp{\\sn fLayoutInCell}{\\sv 0}}",
    "{\\sp{\\sn fAllowOverlap}{\\sv 0}}",
    "{\\sp{\\sn fLayoutInCell}{\\sv 0}}}",
    "\\picscalex100\\picscaley99\\piccropl0\\piccropr0\\piccropt0\\piccropb0",
};

// The bytes in upper-case hex, hex_line_bytes of them to a line, the lines
// joined by line ends as one record of the report takes them.
void hex_lines(const unsigned char* bytes, std::size_t count, std::string& text) {
  // The two digits of every byte value.
  static const std::array<std::array<char, 2>, 256> digit_pairs = [] {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t b = 0; b < pairs.size(); ++b) pairs[b] = {digits[b >> 4], digits[b & 15]};
    return pairs;
  }();
  const std::size_t lines = (count + hex_line_bytes - 1) / hex_line_bytes;
  text.resize(2 * count + (lines > 0 ? lines - 1 : 0));
  char* out = text.data();
  for (std::size_t first = 0; first < count; first += hex_line_bytes) {
    if (first > 0) *out++ = '\n';
    const std::size_t end = std::min(count, first + hex_line_bytes);
    for (std::size_t i = first; i < end; ++i, out += 2) std::memcpy(out, digit_pairs[bytes[i]].data(), 2);
  }
}

void draw_picture(std::int32_t kind, const std::function<void()>& draw) {
  begin_wmf_picture(picture_rows, kind);
  draw();
  if (kind == 2) ps.scale_denominator = 0;
  finish_graphics_output(0, 0);
}

}  // namespace

void embed_wmf_picture(std::int32_t& /*widget*/, std::int32_t& kind) {
  const ReportTarget target = kind == 1 ? ReportTarget::work_copy_only : ReportTarget::report_only;
  const bool to_scale = ps.print_to_scale > 0;
  const std::string path = wmf_picture_path(kind);

  // A picture that could not be written or read back fails its report file:
  // the report is not written whole, and its end removes it and names the
  // picture file.
  if (const int error = kit::graphics::take_wmf_file_error(); error != 0) {
    fail_report_file(target, path, error);
    return;
  }
  std::FILE* file = kit::open_file(path, "rb");
  if (file == nullptr) {
    fail_report_file(target, path, errno, true);
    return;
  }

  for (const char* line : picture_head) report_record(line, target);
  const WmfPictureGoal goal = wmf_picture_goal(to_scale);
  const std::string goal_record =
      "\\picwgoal" + std::to_string(goal.width) + "\\pichgoal" + std::to_string(goal.height);
  report_record(to_scale ? "\\picw13928\\pich19150" : "\\picw10689\\pich7387", target);
  if (to_scale) ps.blank_skip_count = 2;
  report_record(goal_record, target);
  report_record("\\wmetafile8", target);

  // Lines taken a hundred at a time: few writes, and a buffer that stays
  // in the cache.
  std::array<unsigned char, hex_line_bytes * 100> buffer{};
  std::string text;
  text.reserve(2 * buffer.size() + buffer.size() / hex_line_bytes);
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
    hex_lines(buffer.data(), n, text);
    report_record(text, target);
  }
  const bool read_whole = std::ferror(file) == 0;
  std::fclose(file);
  if (!read_whole) {
    fail_report_file(target, path, EIO, true);
    return;
  }

  report_record(to_scale ? "}}\\par" : "}}", target);
}

void write_report_picture(std::int32_t slot, const std::function<void()>& draw, bool keep_colour_mode,
                          std::int32_t blank_lines) {
  std::int32_t widget = 0;
  std::int32_t kind = 1;
  const std::int32_t kept_colour_mode = ps.colour_mode;
  end_open_table();
  end_lines_kept_with_picture();
  ps.report_picture = 1;
  ps.colour_mode = 1;
  draw_picture(kind, draw);
  ps.colour_mode = keep_colour_mode ? kept_colour_mode : task_model.output_flags[colour_pictures];
  embed_wmf_picture(widget, kind);

  ps.report_picture = 0;
  ps.print_to_scale = 0;
  ps.scale_denominator = 0;
  if (slot >= 1 && slot < static_cast<std::int32_t>(graphic_slots) && task_model.graphic_large[slot] == 1) {
    ps.print_to_scale = 1;
    ps.scale_denominator = task_model.graphic_scale[slot];
  }
  kind = 2;
  draw_picture(kind, draw);
  embed_wmf_picture(widget, kind);
  ps.print_to_scale = 0;

  for (std::int32_t i = 0; i < blank_lines; ++i) write_rtf_blank_line();
}
