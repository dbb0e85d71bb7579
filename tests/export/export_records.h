#pragma once
// Expected export files built record by record, and the files read back as
// their framed records.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace export_test {

// Four bytes, little endian.
inline std::string le4(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFFu);
  return s;
}

// The data of one record, item by item.
struct Record {
  std::string data;
  Record& i(std::int32_t v) {
    data += le4(static_cast<std::uint32_t>(v));
    return *this;
  }
  Record& f(float v) {
    data += le4(std::bit_cast<std::uint32_t>(v));
    return *this;
  }
  // A text of n bytes, blank-padded (Windows-1252 bytes).
  Record& text(std::string_view bytes, std::size_t n) {
    std::string t(bytes.substr(0, n));
    t.resize(n, ' ');
    data += t;
    return *this;
  }
};

// A whole file: its records' data in order, framed.
struct ExpectedFile {
  std::vector<std::string> records;
  ExpectedFile& add(const Record& r) {
    records.push_back(r.data);
    return *this;
  }
  std::string bytes() const {
    std::string out;
    for (const std::string& d : records) {
      const std::string length = le4(static_cast<std::uint32_t>(d.size()));
      out += length + d + length;
    }
    return out;
  }
};

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::int32_t int_at(std::string_view data, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

inline float float_at(std::string_view data, std::size_t at) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(int_at(data, at)));
}

// The data of each record of a file, the framing checked on the way.
inline std::vector<std::string> split_records(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) {
      ADD_FAILURE() << "file ends inside the framing at " << at;
      break;
    }
    const std::int32_t n = int_at(bytes, at);
    const std::size_t length = static_cast<std::size_t>(n);
    if (n < 0 || bytes.size() - at - 8 < length || int_at(bytes, at + 4 + length) != n) {
      ADD_FAILURE() << "bad record framing at " << at;
      break;
    }
    records.push_back(bytes.substr(at + 4, length));
    at += 8 + length;
  }
  return records;
}

}  // namespace export_test
