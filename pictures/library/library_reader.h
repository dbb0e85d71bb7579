#pragma once
// The picture library file: records of 80 columns, a picture from its PICT
// record to the next one, and the interpreter that draws one picture.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t library_record_length = 80;

// The library's bytes, handed out record by record.
class LibraryFile {
 public:
  explicit LibraryFile(std::string bytes) : bytes_(std::move(bytes)) {}
  // The next record, blank-padded or cut to 80 columns; false at the end.
  bool next_record(std::string& record);
  bool at_end() const { return at_ >= bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// The library at the program path; a file that cannot be read ends the
// program with a box, and reads as an empty library in a batch run.
LibraryFile open_library(std::string_view program_path);
// Reads up to the first PICT record of the picture; false when there is
// none.
bool find_library_picture(LibraryFile& file, const std::int32_t& picture);
// A real field of columns first..last (from 1): false when it cannot be read.
bool read_library_real(std::string_view record, std::size_t first, std::size_t last, float& value);
// Draws the records that follow, up to the next PICT record or the end, into
// library_frame; the zoomed editor's mapping stays as it was.
void draw_library_picture_records(LibraryFile& file);
