// Expected strings were produced by gfortran with the same formats and
// 4-byte REAL values.
#include "common/fortran_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct OneValue {
  const char* format;
  FortranItem item;
  const char* expected;
};

const float infinity = std::numeric_limits<float>::infinity();

}  // namespace

TEST(FortranFormat, SingleFieldsMatchFortran) {
  const OneValue cases[] = {
      // I: right-aligned, asterisks when too wide, the sign counts
      {"(I3)", 12, " 12"},
      {"(I3)", 1234, "***"},
      {"(I3)", -12, "-12"},
      {"(I3)", -123, "***"},
      {"(I1)", 0, "0"},
      {"(I11)", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      // F: decimal rounding of the exact float, ties to even
      {"(F8.2)", 0.004999f, "    0.00"},
      {"(F8.2)", 12345.678f, "12345.68"},
      {"(F8.2)", 123456.78f, "********"},
      {"(F8.2)", -12345.678f, "********"},
      {"(F5.1)", 99.96f, "100.0"},
      {"(F4.1)", 99.96f, "****"},
      {"(F4.2)", 0.125f, "0.12"},
      {"(F4.2)", 0.375f, "0.38"},
      {"(F4.1)", 0.05f, " 0.1"},
      {"(F6.1)", 2.55f, "   2.5"},
      {"(F7.2)", 9999.995f, "*******"},
      {"(F7.2)", -999.995f, "-999.99"},
      {"(F12.9)", 0.1f, " 0.100000001"},
      {"(F15.2)", 123456789.0f, "   123456792.00"},
      {"(F12.3)", 3.3e10f, "************"},
      {"(F10.2)", 1.0e38f, "**********"},
      // leading zero dropped only when the field needs it
      {"(F5.2)", -0.5f, "-0.50"},
      {"(F4.2)", -0.5f, "-.50"},
      {"(F3.2)", -0.5f, "***"},
      {"(F3.1)", 0.5f, "0.5"},
      {"(F2.1)", 0.5f, ".5"},
      {"(F8.6)", -0.001234f, "-.001234"},
      // F w.0: the point stays, the zero is never dropped
      {"(F3.0)", 2.5f, " 2."},
      {"(F3.0)", -2.5f, "-2."},
      {"(F2.0)", 0.4f, "0."},
      {"(F1.0)", 0.0f, "*"},
      {"(F5.0)", 12345.0f, "*****"},
      // E: 0.dddd with the exponent form of Ew.d and Ew.dEe
      {"(E12.4)", 12345.678f, "  0.1235E+05"},
      {"(E12.4)", -12345.678f, " -0.1235E+05"},
      {"(E12.4)", 0.0f, "  0.0000E+00"},
      {"(E12.4)", 1.0e-20f, "  0.1000E-19"},
      {"(E12.4)", 1.0e-40f, "  0.1000E-39"},
      {"(E12.4)", 0.99996f, "  0.1000E+01"},
      {"(E12.5)", 9.999996f, " 0.10000E+02"},
      {"(E12.4)", 3.0e38f, "  0.3000E+39"},
      {"(E10.4)", -12345.678f, "-.1235E+05"},
      {"(E9.4)", 12345.678f, ".1235E+05"},
      {"(E8.4)", 12345.678f, "********"},
      {"(E12.3E3)", 12345.678f, "  0.123E+005"},
      {"(E10.3)", -0.0f, "-0.000E+00"},
      {"(E9.3)", -0.0f, "-.000E+00"},
      // values that are no numbers
      {"(F8.2)", infinity, "Infinity"},
      {"(F3.2)", infinity, "Inf"},
      {"(F8.2)", -infinity, "    -Inf"},
      {"(E12.4)", infinity, "    Infinity"},
      {"(F8.2)", std::nanf(""), "     NaN"},
      {"(F2.2)", std::nanf(""), "**"},
      // A: cut to w, or right-aligned; A alone takes the text as it is
      {"(A)", "abc", "abc"},
      {"(A5)", "abc", "  abc"},
      {"(A2)", "abc", "ab"},
      {"(A3)", "\xE4\xF6\xFC", "\xE4\xF6\xFC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fortran_write(c.format, {c.item}), c.expected) << c.format;
  }
}

// Where Fortran writes "-0.00", an F field shows no minus on a value that
// rounds to zero in it; every other value keeps its text and its field.
TEST(FortranFormat, AValueThatRoundsToZeroInItsFieldShowsNoMinus) {
  const OneValue cases[] = {
      // rounded to zero: no minus, the leading zero where it fits
      {"(F6.2)", -0.001f, "  0.00"},  {"(F8.2)", -0.005f, "    0.00"}, {"(F7.2)", -0.0f, "   0.00"},
      {"(F8.6)", -0.0000004f, "0.000000"}, {"(F3.1)", -0.04f, "0.0"}, {"(F2.1)", -0.04f, ".0"},
      // F w.0
      {"(F6.0)", -0.4f, "    0."}, {"(F2.0)", -0.4f, "0."},
      // not zero: the minus stays, asterisks where the value does not fit
      {"(F6.2)", -0.006f, " -0.01"}, {"(F8.6)", -0.000001f, "-.000001"}, {"(F9.6)", -0.004f, "-0.004000"},
      {"(F4.1)", -99.96f, "****"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fortran_write(c.format, {c.item}), c.expected) << c.format;
  }
}

TEST(FortranFormat, ListsGroupsAndBlanks) {
  EXPECT_EQ(fortran_write("(2F12.3,3I5)", {1.5f, -2.25f, 1, 2, 3}), "       1.500      -2.250    1    2    3");
  EXPECT_EQ(fortran_write("(4I10)", {1, -2, 3, 4}), "         1        -2         3         4");
  EXPECT_EQ(fortran_write("(I2,2X,I2)", {1, 2}), " 1   2");
  EXPECT_EQ(fortran_write("(2(I3,1X),A)", {1, 2, "x"}), "  1   2 x");
  EXPECT_EQ(fortran_write("(3X,A1)", {"}"}), "   }");
  EXPECT_EQ(fortran_write("i3", {7}), "  7");  // no parentheses, lower case, as Fortran accepts
  EXPECT_EQ(fortran_write("( I3 , F6.2 )", {7, 1.0f}), "  7  1.00");
  // Output ends at the first data descriptor without an item; trailing
  // blanks of X are not written.
  EXPECT_EQ(fortran_write("(I3,5X)", {1}), "  1");
  EXPECT_EQ(fortran_write("(I3,2X,I3)", {1}), "  1");
  EXPECT_EQ(fortran_write("(3X)", {}), "");
  // More items than the format holds: new records from the last group.
  EXPECT_EQ(fortran_write("(I3)", {1, 2, 3}), "  1\n  2\n  3");
  EXPECT_EQ(fortran_write("(I3,(I2,1X))", {1, 2, 3, 4}), "  1 2\n 3\n 4");
  EXPECT_EQ(fortran_write("(2X)", {1}), "");  // nothing can take the item
  EXPECT_EQ(fortran_write("(I3,(2X))", {1, 2}), "  1");
}

TEST(FortranFormat, MismatchedItemsAndBadFormats) {
  // An item the descriptor cannot take shows as asterisks, never as garbage.
  EXPECT_EQ(fortran_write("(I3)", {1.0f}), "***");
  EXPECT_EQ(fortran_write("(F6.2)", {1}), "******");
  EXPECT_EQ(fortran_write("(A4)", {1}), "****");
  EXPECT_EQ(fortran_write("(E7.0)", {5.0f}), "*******");
  // Each time: a format is parsed once, and a bad one is never kept.
  for (int pass = 0; pass < 2; ++pass)
    for (const char* bad : {"(I3", "(Q3)", "(F8)", "(I)", "(0I3)", "(I3,)", "(F8.2E)", "((I3)", "I3)", ""}) {
      if (*bad == '\0') continue;
      EXPECT_THROW(fortran_write(bad, {1}), std::invalid_argument) << bad << " " << pass;
    }
  // One format text, kept, serves items of every kind and count.
  EXPECT_EQ(fortran_write("(I3,F6.2)", {1, 2.5f}), "  1  2.50");
  EXPECT_EQ(fortran_write("(I3,F6.2)", {1.5f, 2}), "*********");
  EXPECT_EQ(fortran_write("(I3,F6.2)", {7, 0.25f, 8}), "  7  0.25\n  8");
  // A literal percent sign or the like is no format at all here.
  EXPECT_THROW(fortran_write("%s%n", {1}), std::invalid_argument);
}

TEST(FortranFormat, WritesIntoColumnsOfALine) {
  char line[21];
  std::string("abcdefghijklmnopqrst").copy(line, 20);
  line[20] = '\0';
  // Into columns 4..20: the value, then blanks to the end of the range.
  write_formatted(line, 20, 4, 20, "(F7.2)", {3.14159f});
  EXPECT_STREQ(line, "abc   3.14          ");
  // Into exactly columns 2..4: nothing to the right is touched.
  std::string("abcdefghijklmnopqrst").copy(line, 20);
  write_formatted(line, 20, 2, 4, "(I3)", {42});
  EXPECT_STREQ(line, "a 42efghijklmnopqrst");
  // A record wider than its columns fills them with asterisks.
  std::string("abcdefghijklmnopqrst").copy(line, 20);
  write_formatted(line, 20, 2, 4, "(I5)", {42});
  EXPECT_STREQ(line, "a***efghijklmnopqrst");
  // Columns beyond the text are never written.
  std::string("abcdefghijklmnopqrst").copy(line, 20);
  write_formatted(line, 20, 18, 30, "(I6)", {42});
  EXPECT_STREQ(line, "abcdefghijklmnopq***");
  write_formatted(line, 20, 25, 30, "(I2)", {42});
  EXPECT_STREQ(line, "abcdefghijklmnopq***");

  FixedText<10> t("xxxxxxxxxx");
  write_formatted(t, 3, 10, "(A,I2)", {"ab", 7});
  EXPECT_EQ(t.view(), "xxab 7    ");
}

// A one-field format puts into the columns what the whole writer makes of
// it, asterisks and all.
TEST(FortranFormat, OneFieldIntoColumnsIsTheRecordOfTheWholeWriter) {
  const struct {
    const char* format;
    FortranItem item;
  } cases[] = {
      {"F9.2", 3.14159f}, {"(F7.2)", -0.004f}, {"I3", 1234},   {"I3", 7},      {"F7.2", 5},
      {"I3", 2.5f},       {"A", "Ton"},        {"A5", "ab"},   {"A2", "abc"},  {"E10.3", 1.0f},
      {"2I3", 4},         {"(3X,I2)", 9},      {"f6.1", 2.25f}, {"F4.1", 1e9f}, {"3X", 1},
  };
  for (const auto& c : cases) {
    const std::string record = fortran_write(c.format, {c.item});
    FixedText<12> line("############");
    write_formatted(line, 3, 10, c.format, {c.item});
    const std::string expected =
        "##" + (record.size() > 8 ? std::string(8, '*') : record + std::string(8 - record.size(), ' ')) + "##";
    EXPECT_EQ(line.view(), expected) << c.format;
  }
}

TEST(FortranFormat, MessageFields) {
  EXPECT_EQ(format_message_field("(I3)", 12), " 12       ");
  EXPECT_EQ(format_message_field("(I2)", 7), " 7        ");
  EXPECT_EQ(format_message_field("(I3)", 1234), "***       ");
  EXPECT_EQ(format_message_field("(F8.2)", 3.14159f), "    3.14  ");
  EXPECT_EQ(format_message_field("(E10.3)", 1.0f), " 0.100E+01");
  EXPECT_EQ(format_message_field("(F6.1)", 20), "  20.0    ");
  EXPECT_EQ(format_message_field("(I3)", 2.6f), "  3       ");
  EXPECT_EQ(format_message_field("(I3)", 1.0e20f), "***       ");
  // Anything but one I, F or E of width up to 10 leaves the field blank.
  for (const char* bad : {"(A5)", "(I11)", "(2I3)", "(I3,I3)", "I3", "(I3", "(F8.2X)", "(%d)", "(F10.2)   x"}) {
    EXPECT_EQ(format_message_field(bad, 5), std::string(10, ' ')) << bad;
  }
}
