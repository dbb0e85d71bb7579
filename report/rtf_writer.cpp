#include "report/rtf_writer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/fixed_text.h"
#include "common/program_state/program_state.h"

namespace {
constexpr std::int32_t paragraph_buffer_length = 1040;

// Writes the line to the report and, only when that worked, to the work copy.
void write_to_both(const std::string& line) {
  std::FILE* files[] = {report_files.report, report_files.preview};
  for (std::FILE* f : files) {
    if (f == nullptr) continue;
    if (std::fputs(line.c_str(), f) < 0 || std::fputc('\n', f) == EOF) return;
  }
}
}  // namespace

void write_rtf_line(const char* text, std::int32_t n, std::int32_t len) {
  const std::int32_t m = std::min({std::abs(n), std::max(len, 0), paragraph_buffer_length});
  const std::int32_t kept = trimmed_length(text, m);
  std::string line = program_state.heading_just_written == 1 ? "{\\f2\\fs22" : "\\par {\\f2\\fs22";
  line += n < 0 ? "\\cf6 " : " ";
  program_state.heading_just_written = 0;
  line.append(text, static_cast<std::size_t>(kept));
  line += "}";
  write_to_both(line);
}
