/*
 * Creates and queries registry values, then checks the returned status and the ini file that
 * stores them. The helper read_back asks the registry, while file_text reads the raw file, so
 * using both shows what is saved and what an open batch still holds back. The environment decides
 * where the file lies, through KOLVANE_REGISTRY or XDG_CONFIG_HOME. The write counter keeps
 * running, so tests compare it with a count taken beforehand.
 */
#include "kit/system/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/fixed_text.h"
#include "tests/support/test_env.h"

namespace {
constexpr std::string_view key = "software\\Kolvane";

// The result has the full 512 characters, blanks included, so callers compare it with
// FixedText<512>(v).view() and not with the bare text.
std::string read_back(std::string_view name, std::string_view k = key) {
  FixedText<512> text;
  std::int32_t type = 0, status = 0;
  GENQREGISTRYVALUE(0, k, name, type, text, status);
  EXPECT_EQ(status, 0) << name;
  return std::string(text.view());
}

std::string file_text() {
  std::ifstream in(kit::registry_file());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(Registry, ValuesComeBackUnchanged) {
  // The umlaut literal is split before its "e" because a hex escape swallows the hex digits that
  // follow it: \xDFe would be read as one escape.
  const std::string values[] = {
      " 8",                                  // leading blank
      "         15       100       900       600",
      "C:\\Daten\\Projekt",                  // backslashes
      "\"c:\\prog\\viewer.exe\" \"%1\" /p",  // quotes and %1
      "a, b; c = d # e",                     // INI specials
      "@Variant(x)",
      "Gr\xF6\xDF" "e \x80",                 // Windows-1252 umlauts and euro
      "true",
      "1",
  };
  int i = 0;
  for (const std::string& v : values) {
    const std::string name = "value" + std::to_string(i++);
    // Starting at 7 makes the later check for 0 prove that the call set the status itself.
    std::int32_t status = 7;
    EXPECT_EQ(GCREATEREGISTRYVALUE(0, key, name, 1, FixedText<512>(v), status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_back(name), FixedText<512>(v).view()) << v;
  }
}

TEST(Registry, NamesMatchWithoutRegardToCase) {
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, "software\\Kolvane", "rtfOpen", 1, FixedText<512>("first"), status);
  EXPECT_EQ(read_back("RtfOpen", "Software\\Kolvane"), FixedText<512>("first").view());
  GCREATEREGISTRYVALUE(0, "SOFTWARE\\KOLVANE", "RTFOPEN", 1, FixedText<512>("second"), status);
  EXPECT_EQ(read_back("rtfopen"), FixedText<512>("second").view());

  // One value, under the spelling it was created with.
  const std::string ini = file_text();
  std::string lower = ini;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // First and last match at the same place means one entry. Two absent matches would be equal as
  // well, which the next check rules out.
  EXPECT_EQ(lower.find("rtfopen"), lower.rfind("rtfopen")) << ini;
  EXPECT_NE(ini.find("rtfOpen"), std::string::npos) << ini;
}

TEST(Registry, MissingValueLeavesTheFieldAndGivesMinusOne) {
  FixedText<16> text("untouched");
  std::int32_t type = 0, status = 0;
  GENQREGISTRYVALUE(0, key, "Farben", type, text, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(text.view(), FixedText<16>("untouched").view());

  // Another key is another place.
  GCREATEREGISTRYVALUE(0, "software\\Other", "Farben", 1, FixedText<8>("1"), status);
  GENQREGISTRYVALUE(0, key, "Farben", type, text, status);
  EXPECT_EQ(status, -1);
}

TEST(Registry, ReadFitsTheValueToTheField) {
  std::int32_t status = 0, type = 0;
  GCREATEREGISTRYVALUE(0, key, "FontFace", 1, FixedText<80>("Arial Narrow"), status);
  // Five characters cut "Arial Narrow" to "Arial"; the field of twenty below gets its 12
  // characters plus 8 blanks. The z filling would show up if old content survived.
  FixedText<5> shorter("zzzzz");
  GENQREGISTRYVALUE(0, key, "FontFace", type, shorter, status);
  EXPECT_EQ(shorter.view(), "Arial");
  FixedText<20> longer("zzzzzzzzzzzzzzzzzzzz");
  GENQREGISTRYVALUE(0, key, "FontFace", type, longer, status);
  EXPECT_EQ(longer.view(), "Arial Narrow        ");
  EXPECT_EQ(type, 1);
}

TEST(Registry, RefusedWriteIsReported) {
  // A registry file below a plain file can never be created, even by root.
  const auto folder = test_env::fresh_folder("refused");
  // The stream is a temporary, so the file is written and closed before the path below it is used.
  std::ofstream(folder / "plain") << "x";
  setenv("KOLVANE_REGISTRY", (folder / "plain" / "registry.ini").c_str(), 1);
  const auto writes = kit::registry_file_writes();
  for (const bool batched : {false, true}) {
    // The optional opens a batch in the second round only, and it ends with that round, before the
    // write counter is checked.
    std::optional<kit::RegistryBatch> batch;
    if (batched) batch.emplace();
    std::int32_t status = 0;
    // Inside a batch the refusal must come from this call too, not first when the batch ends.
    EXPECT_EQ(GCREATEREGISTRYVALUE(0, key, "Farben", 1, FixedText<8>("1"), status), 1) << batched;
    EXPECT_EQ(status, 1) << batched;
    std::int32_t type = 0;
    FixedText<8> text;
    // A refused value must not stay readable from memory either.
    GENQREGISTRYVALUE(0, key, "Farben", type, text, status);
    EXPECT_EQ(status, -1) << batched;
  }
  EXPECT_EQ(kit::registry_file_writes(), writes);
}

TEST(Registry, BatchWritesTheFileOnceWhenItEnds) {
  const auto writes = kit::registry_file_writes();
  std::int32_t status = 7;
  GCREATEREGISTRYVALUE(0, key, "wintype", 1, FixedText<255>("0"), status);
  EXPECT_EQ(kit::registry_file_writes(), writes + 1);  // alone, each write is one
  const std::string before = file_text();
  {
    const kit::RegistryBatch batch;
    EXPECT_EQ(GCREATEREGISTRYVALUE(0, key, "winsize", 1, FixedText<255>("        15"), status), 0);
    EXPECT_EQ(status, 0);
    // A read inside the batch sees the pending value, although the file does not have it yet.
    EXPECT_EQ(read_back("WinSize", "Software\\Kolvane"), FixedText<512>("        15").view());
    {
      const kit::RegistryBatch inner;  // joins the outer one
      GCREATEREGISTRYVALUE(0, "SOFTWARE\\KOLVANE", "WINSIZE", 1, FixedText<255>("        16"), status);
      GCREATEREGISTRYVALUE(0, key, "FontFace", 1, FixedText<80>("Arial"), status);
      EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(read_back("winsize"), FixedText<512>("        16").view());
    EXPECT_EQ(read_back("fontface"), FixedText<512>("Arial").view());
    EXPECT_EQ(read_back("wintype"), FixedText<512>("0").view());
    // The inner batch has ended here, yet the file is unchanged: the write waits for the outermost
    // one.
    EXPECT_EQ(file_text(), before);
    EXPECT_EQ(kit::registry_file_writes(), writes + 1);
  }
  // One write for wintype alone, and one for the three creates made inside the batch.
  EXPECT_EQ(kit::registry_file_writes(), writes + 2);
  EXPECT_EQ(read_back("WINSIZE"), FixedText<512>("        16").view());
  EXPECT_EQ(read_back("FontFace"), FixedText<512>("Arial").view());
  // one value under the spelling it was created with
  const std::string ini = file_text();
  // The later create under WINSIZE changed the value to 16 but not the stored spelling.
  EXPECT_NE(ini.find("winsize="), std::string::npos) << ini;
  EXPECT_EQ(ini.find("WINSIZE"), std::string::npos) << ini;

  // A batch that only reads leaves the file alone.
  { const kit::RegistryBatch reading; read_back("FontFace"); }
  EXPECT_EQ(kit::registry_file_writes(), writes + 2);
}

TEST(Registry, DefaultFileLiesInTheConfigFolder) {
  unsetenv("KOLVANE_REGISTRY");
  const auto config = test_env::fresh_folder("xdg-config");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The path is known before the file exists. The create below must also make the Kolvane folder,
  // since nothing in the test does.
  EXPECT_EQ(kit::registry_file(), config / "Kolvane" / "registry.ini");
  std::int32_t status = 0;
  GCREATEREGISTRYVALUE(0, key, "wintype", 1, FixedText<255>("0"), status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(std::filesystem::exists(config / "Kolvane" / "registry.ini"));
}
