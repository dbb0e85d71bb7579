#include "report/messages_chapter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/messages.h"
#include "common/program_state/program_state.h"
#include "kit/gui/gui_kit.h"
#include "report/rtf_writer.h"
#include "task/task_data/task_paths.h"

namespace {

ErrorList& list = error_list;

std::int32_t warnings_written = 0;

// The entries of one kind (sign -1 the warnings, 1 the errors) under their
// chapter heading, which only a kind with an entry gets; a later entry of
// the same number and integer value is not written again. The number of
// entries written.
std::int32_t write_entries_of_kind(std::int32_t sign, std::int32_t count, std::int32_t heading_no) {
  std::int32_t written = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t code = list.error_codes[i];
    if (code * sign <= 0) continue;
    if (written == 0) {
      write_rtf_blank_line();
      write_chapter_heading(heading_no, sign);
    }
    ++written;
    write_message_from_file(sign * code, list.error_value_kinds[i], list.error_ivalues[i], list.error_rvalues[i],
                            list.error_texts[i].trimmed());
    for (std::int32_t j = i + 1; j <= count; ++j)
      if (list.error_codes[j] == code && list.error_ivalues[j] == list.error_ivalues[i]) list.error_codes[j] = 0;
  }
  return written;
}

}  // namespace

void write_messages_chapter(std::int32_t& viewer, std::int32_t& warning_heading_no, std::int32_t& error_heading_no) {
  // From here on a message shown before is shown and listed again.
  clear_reported_messages(1);
  warnings_written = 0;
  if (list.error_count == 0) return;
  const std::int32_t count = std::min(list.error_count, max_listed_messages);
  warnings_written = write_entries_of_kind(-1, count, warning_heading_no);
  program_state.error_state = write_entries_of_kind(1, count, error_heading_no) > 0 ? 1 : 0;
  // The chapter tree scrolls to the markers in the work copy, this chapter's
  // headings included, so the viewer loads the work copy as written so far.
  show_work_copy(viewer, true);
}

std::int32_t warnings_in_messages_chapter() { return warnings_written; }
