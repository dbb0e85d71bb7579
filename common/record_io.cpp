/*
 * Writes and reads files of records framed as a 4-byte length, the data, and the same length
 * again, both lengths little-endian. The writer gathers items in data_ until end_record frames
 * them and writes them out; a failure stays in ok_ and comes back from close, which in the
 * replacing mode also decides whether the new file takes the old one's place. The reader loads one
 * record into data_, and the get calls then take items from it in the order they were put. It
 * keeps next_offset_, where the next record starts, apart from file_pos_, the position reached
 * within the read-ahead buffer. Its open reports failure by returning false, while reading and
 * seeking throw RecordError.
 */
#include "common/record_io.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "kit/codepage.h"
#include "kit/system/files.h"

namespace {
// Lowest byte first whatever the host's byte order: 272 becomes the bytes 10 01 00 00 in hex.
void append_u32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

std::uint32_t load_u32(const char* p) {
  std::uint32_t v = 0;
  // The cast to unsigned char keeps a byte above 0x7F from being sign-extended over the higher
  // bytes.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return v;
}

// UTF-8, like every text of an error box.
std::string describe(const std::string& path, std::int64_t offset, const char* what) {
  return path + ", Datensatz bei Byte " + std::to_string(offset) + ": " + what;
}
}  // namespace

// ---------------------------------------------------------------- writer

RecordWriter::RecordWriter() = default;

RecordWriter::RecordWriter(std::string_view program_path, RecordFileMode mode) { open(program_path, mode); }

// An unfinished replacement must not take the old file's place.
RecordWriter::~RecordWriter() { release(); }

// Drops a replacement without committing it. file_ is cleared with it, so that close() returns at
// once and does not touch a stream that atomic_ has already closed. A directly written file is
// simply closed with the records it has.
void RecordWriter::release() {
  if (atomic_) {
    atomic_.reset();  // closes and removes the temporary file
    file_ = nullptr;
  }
  close();
}

bool RecordWriter::open(std::string_view program_path, RecordFileMode mode) {
  release();
  if (mode == RecordFileMode::direct) return attach(kit::create_own_file(program_path));
  atomic_ = std::make_unique<kit::AtomicFile>(program_path);
  if (!atomic_->is_open()) {
    atomic_.reset();
    return attach(nullptr);
  }
  return attach(atomic_->file());
}

// Starts afresh at offset 0 without closing a stream still held, so open() calls release() first.
// A null file leaves ok_ false.
bool RecordWriter::attach(std::FILE* file) {
  file_ = file;
  ok_ = file_ != nullptr;
  offset_ = 0;
  data_.clear();
  return ok_;
}

// True when the writer was open, no record failed and the finishing step worked as well. Items put
// since the last end_record are discarded, and a second call returns false.
bool RecordWriter::close() {
  if (file_ == nullptr) return false;
  bool result = ok_;
  if (atomic_) {
    // A replacement that missed a record must not take the old file's place.
    result = result && atomic_->commit();
    atomic_.reset();
  } else {
    // Flush and close are kept as separate results so that the stream is closed even when the
    // flush fails; buffered bytes may fail to reach the disk as late as here.
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    result = result && flushed && closed;
  }
  file_ = nullptr;
  ok_ = false;
  data_.clear();
  return result;
}

RecordWriter& RecordWriter::put(std::int32_t value) {
  append_u32(data_, static_cast<std::uint32_t>(value));
  return *this;
}

RecordWriter& RecordWriter::put(float value) {
  append_u32(data_, std::bit_cast<std::uint32_t>(value));
  return *this;
}

RecordWriter& RecordWriter::put(std::string_view bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

bool RecordWriter::end_record() {
  if (!ok()) {
    data_.clear();
    return false;
  }
  // The whole frame, data plus 8 marker bytes, must fit a signed 32-bit number, since the reader
  // takes the length as signed and refuses negative ones.
  if (data_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 8) {
    ok_ = false;
    data_.clear();
    return false;
  }
  const auto length = static_cast<std::uint32_t>(data_.size());
  std::vector<char> frame;
  frame.reserve(data_.size() + 8);
  append_u32(frame, length);
  frame.insert(frame.end(), data_.begin(), data_.end());
  append_u32(frame, length);
  data_.clear();
  // A short write may leave part of a frame in the file, so ok_ goes false and close() will not
  // commit. offset_ counts complete frames.
  if (std::fwrite(frame.data(), 1, frame.size(), file_) != frame.size()) {
    ok_ = false;
    return false;
  }
  offset_ += static_cast<std::int64_t>(frame.size());
  return true;
}

// ---------------------------------------------------------------- reader

RecordReader::~RecordReader() { close(); }

bool RecordReader::open(std::string_view program_path) {
  const std::int32_t length = trimmed_length(program_path.data(), static_cast<std::int32_t>(program_path.size()));
  // The trimmed UTF-8 name serves the error texts; the file itself is opened with the path as
  // passed.
  const std::string shown = kit::cp1252_to_utf8(program_path.substr(0, static_cast<std::size_t>(length)));
  return attach(kit::open_file(program_path, "rb"), shown);
}

bool RecordReader::attach(std::FILE* file, std::string description) {
  close();
  path_ = std::move(description);
  file_ = file;
  if (file_ == nullptr) return false;
  // The buffer outlives close(), so a reader used for several files allocates it once.
  if (!buffer_) buffer_ = std::make_unique<char[]>(read_buffer_size);
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    close();
    return false;
  }
  const long size = std::ftell(file_);
  if (size < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    close();
    return false;
  }
  // Measured once here; the later bounds checks rely on it.
  file_size_ = size;
  file_pos_ = 0;
  buffer_at_ = buffer_end_ = 0;
  next_offset_ = 0;
  return true;
}

void RecordReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  file_size_ = 0;
  file_pos_ = 0;
  buffer_at_ = buffer_end_ = 0;
  next_offset_ = 0;
  have_record_ = false;
  data_.clear();
  pos_ = 0;
}

// Loops because the bytes wanted may span several buffer fills. file_pos_ counts the bytes handed
// out, not those fetched from the stream; record_start serves the error text.
void RecordReader::read_exact(char* out, std::size_t n, std::int64_t record_start) {
  while (n > 0) {
    if (buffer_at_ == buffer_end_) {
      const std::size_t got = std::fread(buffer_.get(), 1, read_buffer_size, file_);
      if (got == 0) {
        // Has to be asked before clearerr, which wipes the end-of-file flag.
        const bool eof = std::feof(file_) != 0;
        std::clearerr(file_);
        if (eof) throw RecordError(RecordFault::truncated, describe(path_, record_start, "Datei endet im Datensatz"));
        throw RecordError(RecordFault::read_failed, describe(path_, record_start, "Lesefehler"));
      }
      buffer_at_ = 0;
      buffer_end_ = got;
    }
    const std::size_t take = std::min(n, buffer_end_ - buffer_at_);
    std::memcpy(out, buffer_.get() + buffer_at_, take);
    buffer_at_ += take;
    file_pos_ += static_cast<std::int64_t>(take);
    out += take;
    n -= take;
  }
}

void RecordReader::seek_file(std::int64_t offset) {
  if (offset == file_pos_) return;
  // Within the bytes read ahead the buffer only moves on; the stream itself
  // stands at the buffer's end.
  const std::int64_t buffer_start = file_pos_ - static_cast<std::int64_t>(buffer_at_);
  // With file_pos_ 100 and buffer_at_ 20 the buffer starts at 80; if it holds 4096 bytes, offsets
  // 80 to 4176 need no fseek. At 4176 it is used up, and the next read refills it from where the
  // stream stands.
  if (offset >= buffer_start && offset <= buffer_start + static_cast<std::int64_t>(buffer_end_)) {
    buffer_at_ = static_cast<std::size_t>(offset - buffer_start);
    file_pos_ = offset;
    return;
  }
  buffer_at_ = buffer_end_ = 0;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    throw RecordError(RecordFault::read_failed, describe(path_, offset, "Positionieren fehlgeschlagen"));
  }
  file_pos_ = offset;
}

// Reads the record at next_offset_, or steps over it when keep_data is false. next_offset_ moves
// on after both lengths have been checked, so after a throw it still names the faulty record. A
// length of 12 at offset 100 puts the next record at 120.
std::int32_t RecordReader::read_frame(bool keep_data) {
  have_record_ = false;
  data_.clear();
  pos_ = 0;
  const std::int64_t start = next_offset_;
  if (file_ == nullptr) throw RecordError(RecordFault::cannot_open, describe(path_, start, "Datei nicht geöffnet"));
  if (start >= file_size_) throw RecordError(RecordFault::end_of_file, describe(path_, start, "Dateiende"));
  seek_file(start);
  // Most records lie whole in the bytes read ahead: taken from there at
  // once. Anything else (a record across the buffer's end, a damaged one)
  // goes the long way below, which tells what is wrong.
  if (const std::size_t ahead = buffer_end_ - buffer_at_; ahead >= 8) {
    const char* at = buffer_.get() + buffer_at_;
    const auto length = static_cast<std::int32_t>(load_u32(at));
    const std::int64_t end = start + 8 + static_cast<std::int64_t>(length);
    // The order matters: the trailing length is loaded after the tests have shown that it lies
    // within the buffer. With 20 bytes ahead, 12 is the longest data that fits.
    if (length >= 0 && static_cast<std::size_t>(length) <= ahead - 8 && end <= file_size_ &&
        static_cast<std::int32_t>(load_u32(at + 4 + length)) == length) {
      if (keep_data) data_.assign(at + 4, at + 4 + length);
      const auto frame = static_cast<std::size_t>(length) + 8;
      buffer_at_ += frame;
      file_pos_ += static_cast<std::int64_t>(frame);
      next_offset_ = end;
      have_record_ = keep_data;
      return length;
    }
  }
  char marker[4];
  read_exact(marker, 4, start);
  const auto length = static_cast<std::int32_t>(load_u32(marker));
  if (length < 0) throw RecordError(RecordFault::bad_length, describe(path_, start, "negative Satzlänge"));
  // Checked before anything is allocated, so a damaged length cannot ask
  // for gigabytes.
  const std::int64_t end = start + 8 + static_cast<std::int64_t>(length);
  if (end > file_size_) {
    // In a file of 50 bytes, a record at 40 claiming 20 bytes counts as truncated; one claiming 60
    // could not fit anywhere in the file and counts as a bad length.
    const RecordFault fault = length > file_size_ ? RecordFault::bad_length : RecordFault::truncated;
    throw RecordError(fault, describe(path_, start, "Satzlänge über das Dateiende hinaus"));
  }
  if (keep_data) {
    data_.resize(static_cast<std::size_t>(length));
    read_exact(data_.data(), data_.size(), start);
  } else {
    seek_file(start + 4 + length);
  }
  read_exact(marker, 4, start);
  if (static_cast<std::int32_t>(load_u32(marker)) != length) {
    data_.clear();
    throw RecordError(RecordFault::markers_disagree, describe(path_, start, "Längenangaben stimmen nicht überein"));
  }
  next_offset_ = end;
  have_record_ = keep_data;
  return length;
}

std::int32_t RecordReader::next_record() { return read_frame(true); }

void RecordReader::skip_record() { read_frame(false); }

// Tells a get call without a loaded record, as after skip_record or seek, from one that runs past
// the record's data.
void RecordReader::refuse_item() const {
  if (!have_record_) {
    throw RecordError(RecordFault::no_record, describe(path_, next_offset_, "kein Datensatz gelesen"));
  }
  // next_offset_ already stands behind the record, so its start is worked out backwards: 120 - 8 -
  // 12 = 100.
  throw RecordError(RecordFault::past_end_of_record,
                    describe(path_, next_offset_ - 8 - static_cast<std::int64_t>(data_.size()),
                             "Lesen über das Satzende hinaus"));
}

std::int32_t RecordReader::get_int() {
  need(4);
  const auto v = static_cast<std::int32_t>(load_u32(data_.data() + pos_));
  pos_ += 4;
  return v;
}

float RecordReader::get_float() {
  need(4);
  const float v = std::bit_cast<float>(load_u32(data_.data() + pos_));
  pos_ += 4;
  return v;
}

std::string RecordReader::get_bytes(std::int32_t n) {
  // Done before the cast to size_t, which would turn a negative count into a huge one.
  if (n < 0) n = 0;
  need(static_cast<std::size_t>(n));
  std::string out(data_.data() + pos_, static_cast<std::size_t>(n));
  pos_ += static_cast<std::size_t>(n);
  return out;
}

// Sets where the next read starts and leaves the stream alone until then. The offset must be a
// record's start, which is not checked here. The file's size itself is accepted, and the next read
// then reports the end of file. The loaded record is gone even when the offset is refused.
void RecordReader::seek(std::int64_t offset) {
  have_record_ = false;
  data_.clear();
  pos_ = 0;
  if (file_ == nullptr || offset < 0 || offset > file_size_) {
    throw RecordError(RecordFault::bad_offset, describe(path_, offset, "Position außerhalb der Datei"));
  }
  next_offset_ = offset;
}
