#include "export/export_file_head.h"

bool open_export_file(RecordWriter&) { return false; }

void write_export_file_head(RecordWriter&, ExportFileKind) {}

bool close_export_file(RecordWriter&) { return false; }
