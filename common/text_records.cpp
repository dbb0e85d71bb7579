/*
 * Fetches one numbered text by seeking straight to its fixed-size record; the path is built anew
 * from prog_root on each call, so a changed folder counts from the next read.
 */
#include "common/text_records.h"

#include <cstdio>
#include <memory>

#include "common/program_state/program_settings.h"
#include "common/program_state/program_state.h"
#include "common/text_utils.h"
#include "kit/gui/gui_kit.h"
#include "kit/system/files.h"

// No separator is put in between, so prog_root must end with one, as its default does.
std::string text_record_file_path() { return program_settings.prog_root.str() + "90\\tpxtexte.rnd"; }

void read_text_record(std::int32_t record_no, TextRecord& text, std::int32_t& len_out) {
  // Opened for each text, so the file is never held open between calls.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(kit::open_file(text_record_file_path(), "rb"), std::fclose);
  if (!file) {
    GMDISPLAYERRORBOX(cp1252("Fehler beim Datei öffenen"), "Die Datei tpxtexte.rnd konnte nicht gefunden werden.");
    program_state.error_state = 1;
    return;
  }
  TextRecord record;
  if (record_no >= 1) {
    // Numbers count from 1: text 3 starts at byte (3 - 1) * 320 = 640.
    const long offset = static_cast<long>(record_no - 1) * text_record_length;
    if (std::fseek(file.get(), offset, SEEK_SET) == 0) {
      char bytes[TextRecord::size];
      const std::size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
      // A seek past the end still succeeds; got is then 0 and the record blank.
      record.assign(std::string_view(bytes, got));
    }
  }
  text = record;
  len_out = text.length();
}
