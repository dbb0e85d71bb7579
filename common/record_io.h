#pragma once
// Length-framed binary records, as the task file, the work files and the
// export files hold them:
//
//   4 bytes  L, the number of data bytes (signed, little endian)
//   L bytes  the items, one after the other, no padding
//   4 bytes  L again
//
// Items: 4-byte little-endian integers, 4-byte little-endian IEEE floats and
// fixed texts as their bytes. An empty record is 8 bytes.
//
// Errors. Every failure of the reader throws RecordError, whose reason()
// tells what went wrong; nothing is read beyond the file or the record, and
// no item is handed out from a damaged record. A clean end of the file
// before a record (reason end_of_file) is told apart from a damaged record,
// so that a tolerant reader can take it as "the file ends here". Callers
// that prefer a status use at_end() before next_record(). A record longer
// than the items taken from it is accepted; the next next_record() skips
// its rest.
//
// The writer does not throw: a failed write makes ok() false from then on,
// and close() reports whether everything reached the file.
//
// Files are named by program paths (Windows-1252, trailing blanks ignored,
// "c:\ProgramData\Kolvane\..." mapped) and opened through the kit, or by a
// host path that the kit has already mapped (std::filesystem::path).
#include <cstddef>
#include <cstdint>
#include <concepts>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.h"

namespace kit {
class AtomicFile;
}

enum class RecordFault {
  cannot_open,         // the file could not be opened
  end_of_file,         // the file ends cleanly where a record would start
  truncated,           // the file ends inside a record or its markers
  bad_length,          // a negative length, or one beyond the end of the file
  markers_disagree,    // the length after the data differs from the one before
  past_end_of_record,  // an item asked for beyond the data of the record
  no_record,           // an item asked for before the first record was read
  read_failed,         // the operating system reported an error
  bad_offset,          // a seek to an offset outside the file
};

class RecordError : public std::runtime_error {
 public:
  RecordError(RecordFault reason, const std::string& what) : std::runtime_error(what), reason_(reason) {}
  RecordFault reason() const { return reason_; }
  bool end_of_file() const { return reason_ == RecordFault::end_of_file; }

 private:
  RecordFault reason_;
};

enum class RecordFileMode {
  direct,                 // written in place: a work file that grows as a run goes on, created
                          // anew (kit::create_own_file: a link in its place is replaced)
  replace_when_complete,  // the old file stays until close() succeeds (a task file)
};

class RecordWriter {
 public:
  RecordWriter();
  // Creates the file or replaces an existing one; false when it cannot.
  explicit RecordWriter(std::string_view program_path, RecordFileMode mode = RecordFileMode::direct);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  bool open(std::string_view program_path, RecordFileMode mode = RecordFileMode::direct);
  // A host path, written in place. (A template, so that texts never take
  // this overload.)
  template <typename Path>
    requires std::same_as<Path, std::filesystem::path>
  bool open(const Path& host_path) {
    release();
    return attach(std::fopen(host_path.c_str(), "wb"));
  }
  bool is_open() const { return file_ != nullptr; }
  // False once the file could not be opened or any write failed.
  bool ok() const { return file_ != nullptr && ok_; }
  // Flushes and closes; false when the file was not open or any write
  // (including the flush) failed. In replace_when_complete mode the file
  // takes the place of the old one only then; a writer destroyed without
  // close() leaves the old file as it was.
  bool close();

  // Items of the record being built; end_record() writes it framed.
  RecordWriter& put(std::int32_t value);
  RecordWriter& put(float value);
  RecordWriter& put(std::string_view bytes);
  template <std::size_t N>
  RecordWriter& put(const FixedText<N>& text) { return put(text.view()); }
  // Writes the items put since the last record as one record; returns ok().
  bool end_record();

  // One record of the given items, e.g. write_record(count, x, y, name).
  template <typename... Items>
  bool write_record(const Items&... items) {
    (put(items), ...);
    return end_record();
  }

  // Offset in bytes from the start of the file where the next record starts.
  std::int64_t tell() const { return offset_; }

 private:
  void release();  // closes a direct file, drops an unfinished replacement
  bool attach(std::FILE* file);

  std::FILE* file_ = nullptr;
  std::unique_ptr<kit::AtomicFile> atomic_;
  bool ok_ = false;
  std::int64_t offset_ = 0;
  std::vector<char> data_;
};

class RecordReader {
 public:
  RecordReader() = default;
  explicit RecordReader(std::string_view program_path) { open(program_path); }
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Opens for reading from the start; false when the file cannot be opened.
  bool open(std::string_view program_path);
  template <typename Path>
    requires std::same_as<Path, std::filesystem::path>
  bool open(const Path& host_path) {
    return attach(std::fopen(host_path.c_str(), "rb"), host_path.string());
  }
  bool is_open() const { return file_ != nullptr; }
  void close();

  // True when the file ends where the next record would start.
  bool at_end() const { return file_ != nullptr && next_offset_ >= file_size_; }

  // Reads the next record (skipping the rest of the current one) and checks
  // its framing; throws RecordError. Returns the record's data length.
  std::int32_t next_record();
  // Passes over the next record by its markers, checking them; throws.
  void skip_record();

  // Items of the current record, in order; throw RecordError
  // (past_end_of_record) when the record holds no more.
  std::int32_t get_int();
  float get_float();
  // The next n bytes as they stand.
  std::string get_bytes(std::int32_t n);
  template <std::size_t N>
  void get(FixedText<N>& text) { text.assign(get_bytes(static_cast<std::int32_t>(N))); }
  void get(std::int32_t& value) { value = get_int(); }
  void get(float& value) { value = get_float(); }
  // Reads the next record and takes the given items from it, in order.
  template <typename... Items>
  void read_record(Items&... items) {
    next_record();
    (get(items), ...);
  }

  // Data bytes of the current record and how many of them are not taken.
  std::int32_t record_length() const { return static_cast<std::int32_t>(data_.size()); }
  std::int32_t remaining() const { return static_cast<std::int32_t>(data_.size() - pos_); }

  // Offset where the next record starts; seek() moves there (an offset
  // from tell(), 0 for the start). A seek outside the file throws.
  std::int64_t tell() const { return next_offset_; }
  void seek(std::int64_t offset);
  std::int64_t file_size() const { return file_size_; }

 private:
  bool attach(std::FILE* file, std::string description);
  std::int32_t read_frame(bool keep_data);
  void read_exact(char* out, std::size_t n, std::int64_t record_start);
  void seek_file(std::int64_t offset);
  // Throws unless a record is read and holds n more bytes.
  void need(std::size_t n) const {
    if (!have_record_ || n > data_.size() - pos_) refuse_item();
  }
  [[noreturn]] void refuse_item() const;

  // Work files are read record by record, often tens of megabytes of them:
  // through a buffer of the reader's own, so that a record costs a copy and
  // passing over one only moves in the buffer.
  static constexpr std::size_t read_buffer_size = std::size_t{1} << 16;

  std::FILE* file_ = nullptr;
  std::string path_;  // UTF-8, for the error texts
  std::int64_t file_size_ = 0;
  std::int64_t file_pos_ = 0;  // the offset of the next byte handed out, to seek only when needed
  std::unique_ptr<char[]> buffer_;  // bytes read ahead: buffer_at_ is at file_pos_,
  std::size_t buffer_at_ = 0;       // buffer_end_ where the stream stands
  std::size_t buffer_end_ = 0;
  std::int64_t next_offset_ = 0;
  bool have_record_ = false;
  std::vector<char> data_;
  std::size_t pos_ = 0;
};
