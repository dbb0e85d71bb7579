#pragma once
// The export files of both sibling programs: framed records as the task
// file holds them, written whole or not at all, and their common beginning
// (footer lines, project title, the description with the export title).
#include <cstdint>

#include "common/record_io.h"

enum class ExportFileKind : std::int32_t {
  single_pile,       // *.znk
  bearing_capacity,  // *.tpx
};

// Opens the file named by task_path for writing beside it; the old file
// stays until close_export_file succeeds. False (nothing shown) when it
// cannot be opened.
bool open_export_file(RecordWriter& out);

// Records 1-4: the footer count (at most 25) and lines, the project title
// and the 25 description lines with the export title of the exported area
// put in; the task's own description is left as it is.
void write_export_file_head(RecordWriter& out, ExportFileKind kind);

// Completes the file; on any failure of the open, a write or the close a
// box names the file, the old file stays as it was, error_state is 1, and
// the result is false.
bool close_export_file(RecordWriter& out);
