/*
 * Checks files made of records, each framed by its data length as a four-byte marker before and
 * after the data. Expected files are put together by hand from single bytes, so writer and reader
 * are each held against the format and not just against one another. Reading means stepping to a
 * record and then taking items from it in order; what goes wrong arrives as a RecordError whose
 * reason the tests compare. The writer reports trouble through return values instead, at the
 * latest on closing.
 */
#include "common/record_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_env.h"

namespace {

// Binary mode, so that no line-end conversion alters the bytes.
std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first whatever the machine: 8 gives the bytes 08 00 00 00.
std::string le(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

RecordFault fault_of(RecordReader& in) {
  try {
    in.next_record();
  } catch (const RecordError& e) {
    return e.reason();
  }
  ADD_FAILURE() << "no error";
  // Reached when nothing was thrown. No test expects this reason, so the comparison in the caller
  // fails too.
  return RecordFault::read_failed;
}

}  // namespace

TEST(RecordIo, RoundTripOfMixedItemsByteForByte) {
  const std::string path = (test_env::fresh_folder("round") / "task.qvd").string();
  FixedText<10> name;
  name.assign("Schluff \xFC");
  {
    RecordWriter out(path);
    ASSERT_TRUE(out.ok());
    // The type of an argument sets the size of its item, hence the explicit integer types.
    EXPECT_TRUE(out.write_record(std::int32_t{3}));
    EXPECT_TRUE(out.write_record());
    const std::int64_t third = out.tell();
    // 12 bytes for the first record, 4 of data and 8 of markers, and 8 for the empty one.
    EXPECT_EQ(third, 20);
    // 4 + 4 + 10 + 4 gives 22 bytes of data. The name has 9 characters and is stored with a blank
    // to fill its 10.
    EXPECT_TRUE(out.write_record(std::int32_t{-7}, 1.5f, name, -0.0f));
    EXPECT_TRUE(out.write_record(std::int32_t{1}, std::int32_t{2}, std::int32_t{3}));
    EXPECT_TRUE(out.close());
  }
  const std::string bytes = read_bytes(path);
  const std::string expected = le(4) + le(3) + le(4)                             // a count
                               + le(0) + le(0)                                   // empty record: 8 bytes
                               + le(22) + le(0xFFFFFFF9u) + le(0x3FC00000u) + "Schluff \xFC " + le(0x80000000u) + le(22)
                               + le(12) + le(1) + le(2) + le(3) + le(12);       // three integers: 20 bytes
  EXPECT_EQ(bytes, expected);

  RecordReader in(path);
  ASSERT_TRUE(in.is_open());
  std::int32_t count = 0;
  in.read_record(count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(in.next_record(), 0);
  EXPECT_EQ(in.remaining(), 0);
  std::int32_t i = 0;
  // Starts at 1 so that the value read has to replace it.
  float f = 0, z = 1;
  FixedText<10> back;
  in.read_record(i, f, back, z);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(back, name);
  // Comparing with == would not do, as -0.0 equals 0.0.
  EXPECT_TRUE(std::signbit(z));
  EXPECT_EQ(in.next_record(), 12);
  EXPECT_EQ(in.get_int(), 1);
  // Two integers of the last record are still unread; at_end looks at what follows the record, not
  // at the items left in it.
  EXPECT_TRUE(in.at_end());
  // A clean end of the file is told apart from damage.
  EXPECT_EQ(fault_of(in), RecordFault::end_of_file);
}

TEST(RecordIo, LongerRecordIsAcceptedAndSeekingByOffsets) {
  const std::string path = (test_env::fresh_folder("seek") / "vaxo.tmp").string();
  RecordWriter out(path);
  std::int64_t offsets[4];
  for (std::int32_t r = 0; r < 4; ++r) {
    // Each record takes 12 + 8 bytes, so the offsets are 0, 20, 40 and 60.
    offsets[r] = out.tell();
    out.write_record(r, r * 10, r * 100);
  }
  ASSERT_TRUE(out.close());

  RecordReader in(path);
  ASSERT_TRUE(in.is_open());
  EXPECT_EQ(in.tell(), 0);
  in.next_record();
  EXPECT_EQ(in.get_int(), 0);  // the rest of the record is skipped
  EXPECT_EQ(in.remaining(), 8);
  // Moves on from the end of the current record, however much of it was taken.
  in.next_record();
  EXPECT_EQ(in.get_int(), 1);
  in.skip_record();
  // Records 0 and 1 were entered and 2 was passed over, so the position is the start of record 3.
  EXPECT_EQ(in.tell(), offsets[3]);
  in.next_record();
  EXPECT_EQ(in.get_int(), 3);
  in.seek(offsets[2]);
  in.next_record();
  EXPECT_EQ(in.get_int(), 2);
  in.seek(0);
  in.next_record();
  EXPECT_EQ(in.get_int(), 0);
  // Positions beyond the end or below zero are refused at the seek itself, not at the next read.
  EXPECT_THROW(in.seek(in.file_size() + 1), RecordError);
  EXPECT_THROW(in.seek(-1), RecordError);
}

TEST(RecordIo, PassingOverRecordsOfEverySizeKeepsTheReaderInStep) {
  const auto folder = test_env::fresh_folder("pass");
  // Lengths around the reader's buffer: empty, small, a little over 16 KiB,
  // more than 64 KiB and more than twice that.
  const std::int32_t lengths[] = {0, 4, 16388, 70000, 140004, 8};
  const std::string path = (folder / "vaxo.erg").string();
  {
    RecordWriter out(path);
    for (std::int32_t r = 0; r < 6; ++r) {
      // Record and position can be told from the value, so a reader out of step shows at once: the
      // last item of record 2 is 2004096.
      for (std::int32_t i = 0; i < lengths[r] / 4; ++i) out.put(r * 1000000 + i);
      out.end_record();
    }
    ASSERT_TRUE(out.close());
  }
  // Every record passed over once, and once read with its last item checked.
  for (std::int32_t read_from = 0; read_from < 2; ++read_from) {
    RecordReader in(path);
    for (std::int32_t r = 0; r < 6; ++r) {
      // The first pass skips records 0, 2 and 4 and reads the others; the second does the reverse.
      if ((r + read_from) % 2 == 0) {
        in.skip_record();
        EXPECT_THROW(in.get_int(), RecordError) << r;  // nothing to take from a passed record
        continue;
      }
      ASSERT_EQ(in.next_record(), lengths[r]) << r;
      // Takes all items but the last, which is checked below; an empty record has none to take.
      for (std::int32_t i = 0; i + 1 < lengths[r] / 4; ++i) in.get_int();
      if (lengths[r] > 0) {
        EXPECT_EQ(in.get_int(), r * 1000000 + lengths[r] / 4 - 1) << r;
      }
    }
    EXPECT_TRUE(in.at_end());
  }

  // Passing over a damaged record finds the damage, short or long.
  for (const std::uint32_t length : {8u, 100000u}) {
    // The trailing marker is 4 too high, 12 after 8 bytes of data, and another record follows so
    // that the file does not simply end there.
    std::string bytes = le(length) + std::string(length, 'x') + le(length + 4) + le(0) + le(0);
    write_bytes(folder / "d.bin", bytes);
    RecordReader in((folder / "d.bin").string());
    try {
      in.skip_record();
      ADD_FAILURE() << length;
    } catch (const RecordError& e) {
      EXPECT_EQ(e.reason(), RecordFault::markers_disagree) << length;
    }
  }
}

TEST(RecordIo, DamagedFilesGiveAClearErrorAndNeverAnOverrun) {
  const auto folder = test_env::fresh_folder("damaged");
  struct Case {
    const char* name;
    std::string bytes;
    RecordFault expected;
  };
  // The length 2 is passed along with "\x04\x00" because the string would otherwise stop at the
  // zero byte. 0xFFFFFFFC is -4 as a signed length, and 0x7FFFFFFF is far more than the file
  // holds.
  const Case cases[] = {
      {"empty file", "", RecordFault::end_of_file},
      {"cut in the leading marker", std::string("\x04\x00", 2), RecordFault::truncated},
      {"cut in the data", le(8) + le(1), RecordFault::truncated},
      {"trailing marker missing", le(4) + le(1), RecordFault::truncated},
      {"trailing marker cut", le(4) + le(1) + std::string("\x04\x00", 2), RecordFault::truncated},
      {"markers disagree", le(4) + le(1) + le(5), RecordFault::markers_disagree},
      {"negative length", le(0xFFFFFFFCu) + le(1) + le(0xFFFFFFFCu), RecordFault::bad_length},
      {"huge length", le(0x7FFFFFFFu) + le(1) + le(1), RecordFault::bad_length},
  };
  for (const auto& c : cases) {
    const auto file = folder / "f.bin";
    write_bytes(file, c.bytes);
    RecordReader in(file.string());
    ASSERT_TRUE(in.is_open()) << c.name;
    EXPECT_EQ(fault_of(in), c.expected) << c.name;
    // No item comes out of a damaged record.
    EXPECT_THROW(in.get_int(), RecordError) << c.name;
  }

  // A good record followed by damage: the good one reads, then the error.
  write_bytes(folder / "g.bin", le(4) + le(9) + le(4) + le(4) + le(2));
  RecordReader in((folder / "g.bin").string());
  EXPECT_EQ(in.next_record(), 4);
  EXPECT_EQ(in.get_int(), 9);
  // Bytes are left, damaged or not, so this is not yet the end.
  EXPECT_FALSE(in.at_end());
  EXPECT_EQ(fault_of(in), RecordFault::truncated);
}

TEST(RecordIo, ItemsBeyondTheRecord) {
  const std::string path = (test_env::fresh_folder("items") / "r.bin").string();
  RecordWriter out(path);
  // Six bytes of data: four for the integer, two for the text.
  out.write_record(std::int32_t{5}, std::string_view("ab"));
  ASSERT_TRUE(out.close());

  RecordReader in(path);
  try {
    // Opening a file does not enter its first record; next_record has to come first.
    in.get_int();
    ADD_FAILURE() << "an item before any record";
  } catch (const RecordError& e) {
    EXPECT_EQ(e.reason(), RecordFault::no_record);
  }
  in.next_record();
  EXPECT_EQ(in.get_int(), 5);
  try {
    in.get_float();  // only two bytes are left
    ADD_FAILURE() << "read past the record";
  } catch (const RecordError& e) {
    EXPECT_EQ(e.reason(), RecordFault::past_end_of_record);
    EXPECT_NE(std::string(e.what()).find("r.bin"), std::string::npos);
  }
  // The failed read took nothing, so the two bytes are still there; after them the record is used
  // up.
  EXPECT_EQ(in.get_bytes(2), "ab");
  FixedText<3> t;
  EXPECT_THROW(in.get(t), RecordError);
}

TEST(RecordIo, OpeningFailsCleanly) {
  const auto folder = test_env::fresh_folder("open");
  RecordReader in((folder / "missing.qvd").string());
  EXPECT_FALSE(in.is_open());
  // An unopened file does not pass for an empty one: a loop that runs until at_end meets the
  // exception from next_record.
  EXPECT_FALSE(in.at_end());
  EXPECT_THROW(in.next_record(), RecordError);

  RecordWriter out((folder / "no such folder" / "x.qvd").string());
  EXPECT_FALSE(out.ok());
  EXPECT_FALSE(out.write_record(std::int32_t{1}));
  EXPECT_FALSE(out.close());
}

TEST(RecordIo, ReplacementTakesEffectOnlyWhenComplete) {
  const auto folder = test_env::fresh_folder("replace");
  const std::string path = (folder / "task.qvd").string();
  write_bytes(path, "old task");
  {
    RecordWriter out(path, RecordFileMode::replace_when_complete);
    ASSERT_TRUE(out.ok());
    out.write_record(std::int32_t{1});
    // The old content stays readable under its name while the new file is being written.
    EXPECT_EQ(read_bytes(path), "old task");
    // destroyed without close(): an unfinished file must not replace it
  }
  EXPECT_EQ(read_bytes(path), "old task");
  // One entry in the folder: the unfinished file was removed as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

  RecordWriter out(path, RecordFileMode::replace_when_complete);
  out.write_record(std::int32_t{1});
  EXPECT_TRUE(out.close());
  EXPECT_EQ(read_bytes(path), le(4) + le(1) + le(4));
}

TEST(RecordIo, HostPathsAndAFailedReplacement) {
  const auto folder = test_env::fresh_folder("host");
  const std::filesystem::path file = folder / "w.bin";
  RecordWriter out;
  ASSERT_TRUE(out.open(file));
  out.write_record(2.0f);
  ASSERT_TRUE(out.close());
  RecordReader in;
  ASSERT_TRUE(in.open(file));
  in.next_record();
  EXPECT_EQ(in.get_float(), 2.0f);

  // A full disk shows at the latest when the file is closed.
  if (std::filesystem::exists("/dev/full")) {
    RecordWriter full;
    ASSERT_TRUE(full.open(std::filesystem::path("/dev/full")));
    // The result is not checked, as so small a record may still sit in a buffer; close() has to
    // write it out and must report the failure.
    full.write_record(std::int32_t{1});
    EXPECT_FALSE(full.close());
  }
}
