#include "kit/system/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/fixed_text.h"
#include "tests/support/test_env.h"

namespace {
std::string content(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int files_in(const std::filesystem::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}
}  // namespace

TEST(HostPath, MapsTheSharedFolderAndBackslashes) {
  const auto shared = test_env::scratch_folder() / "shared";
  const struct {
    std::string program;
    std::filesystem::path host;
  } cases[] = {
      {"c:\\ProgramData\\Kolvane\\x.txt", shared / "x.txt"},
      {"C:\\PROGRAMDATA\\KOLVANE\\sub\\VAXOb.wmf", shared / "sub" / "VAXOb.wmf"},
      {"c:/programdata/kolvane/kolhead.rtf", shared / "kolhead.rtf"},
      {"c:\\ProgramData\\Kolvane", shared},
      {"c:\\ProgramData\\KolvaneX\\a.txt", "c:/ProgramData/KolvaneX/a.txt"},
      {"/home/u/Projekt A/a.qvd", "/home/u/Projekt A/a.qvd"},
      {"data\\90\\TpxError.txt", "data/90/TpxError.txt"},
      {"/tmp/Gr\xF6\xDF" "e.qvd", "/tmp/Größe.qvd"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::host_path(c.program), c.host) << c.program;
  // A fixed-length field: its trailing blanks are no part of the name.
  EXPECT_EQ(kit::host_path(FixedText<512>("c:\\ProgramData\\Kolvane\\x.txt").view()), shared / "x.txt");
}

TEST(Files, ProgramPathLandsInTheDataFolder) {
  const std::string path = "c:\\ProgramData\\Kolvane\\x.txt";
  std::FILE* f = kit::open_file(path, "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("abc", f);
  std::fclose(f);
  const auto host = test_env::scratch_folder() / "shared" / "x.txt";
  EXPECT_EQ(content(host), "abc");
  EXPECT_TRUE(kit::file_exists(path));
  EXPECT_EQ(kit::file_size(path), 3);

  std::ifstream in;
  ASSERT_TRUE(kit::open_stream(in, path));
  std::string word;
  in >> word;
  EXPECT_EQ(word, "abc");
  in.close();

  EXPECT_TRUE(kit::remove_file(path));
  EXPECT_FALSE(kit::file_exists(path));
  EXPECT_EQ(kit::file_size(path), -1);
  EXPECT_TRUE(kit::remove_file(path));  // already gone
  EXPECT_EQ(kit::open_file(path, "rb"), nullptr);
}

TEST(Files, SharedFolderFallsBackToXdgAndIsCreated) {
  unsetenv("KOLVANE_DATA");
  const auto base = test_env::fresh_folder("xdg-data");
  setenv("XDG_DATA_HOME", base.c_str(), 1);
  EXPECT_EQ(kit::shared_data_folder(), base / "Kolvane");
  EXPECT_TRUE(std::filesystem::is_directory(base / "Kolvane"));
  EXPECT_EQ(kit::host_path("c:\\ProgramData\\Kolvane\\kolfoot.rtf"), base / "Kolvane" / "kolfoot.rtf");
}

TEST(Files, ProgramFolderIsTheInstalledDataFolder) {
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(kit::program_folder(), exe.parent_path().parent_path() / "data");
  EXPECT_TRUE(std::filesystem::is_directory(kit::program_folder()));
}

TEST(AtomicFile, ReplacesOnlyWhenCommitted) {
  const auto folder = test_env::fresh_folder("atomic");
  const auto target = folder / "a.qvd";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0640);
  {
    kit::AtomicFile out(target.string());
    ASSERT_TRUE(out.is_open());
    std::fputs("half", out.file());
    // Leaves without commit, as a writer that failed would.
  }
  EXPECT_EQ(content(target), "old");
  EXPECT_EQ(files_in(folder), 1);
  {
    kit::AtomicFile out(target.string());
    std::fputs("new", out.file());
    EXPECT_EQ(content(target), "old");  // untouched until the commit
    EXPECT_TRUE(out.commit());
    EXPECT_FALSE(out.commit());
  }
  EXPECT_EQ(content(target), "new");
  EXPECT_EQ(files_in(folder), 1);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  EXPECT_TRUE(kit::write_file_atomically(target.string(), std::string("x\0y", 3)));
  EXPECT_EQ(content(target), std::string("x\0y", 3));
}

TEST(AtomicFile, MissingFolderFailsWithoutTrace) {
  const auto folder = test_env::fresh_folder("atomic-missing");
  const auto target = folder / "no" / "a.qvd";
  kit::AtomicFile out(target.string());
  EXPECT_FALSE(out.is_open());
  EXPECT_FALSE(out.commit());
  EXPECT_FALSE(kit::write_file_atomically(target.string(), "abc"));
  EXPECT_EQ(files_in(folder), 0);
}

TEST(AtomicFile, WritesThroughLinksAndKeepsThem) {
  const auto folder = test_env::fresh_folder("atomic-links");
  const auto real = folder / "daten";
  const auto links = folder / "arbeit";
  std::filesystem::create_directories(real);
  std::filesystem::create_directories(links);
  const struct {
    const char* link;
    std::filesystem::path points_to;
    const char* file;  // in the folder "daten"
  } cases[] = {
      {"absolut.qvd", real / "a.qvd", "a.qvd"},
      {"relativ.qvd", "../daten/a.qvd", "a.qvd"},
      {"kette.qvd", "relativ.qvd", "a.qvd"},     // a link to a link
      {"neu.qvd", "../daten/neu.qvd", "neu.qvd"},  // to a file not yet there
  };
  for (const auto& c : cases) std::filesystem::create_symlink(c.points_to, links / c.link);
  for (const auto& c : cases) {
    const auto file = real / c.file;
    if (std::string(c.file) == "a.qvd") {
      std::ofstream(file) << "old";
      ::chmod(file.c_str(), 0640);
    }
    const std::string bytes = std::string("new through ") + c.link;
    EXPECT_TRUE(kit::write_file_atomically((links / c.link).string(), bytes)) << c.link;
    EXPECT_EQ(content(file), bytes) << c.link;
    EXPECT_TRUE(std::filesystem::is_symlink(links / c.link)) << c.link;
    EXPECT_EQ(std::filesystem::read_symlink(links / c.link), c.points_to) << c.link;
  }
  struct stat st {};
  ::stat((real / "a.qvd").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left in either folder.
  EXPECT_EQ(files_in(real), 2);
  EXPECT_EQ(files_in(links), 4);

  // Links that point at each other name no file.
  std::filesystem::create_symlink("schleife2", links / "schleife1");
  std::filesystem::create_symlink("schleife1", links / "schleife2");
  EXPECT_FALSE(kit::write_file_atomically((links / "schleife1").string(), "x"));
  EXPECT_EQ(files_in(links), 6);
}

TEST(AtomicFile, LeavesAReadOnlyFileAsItIs) {
  const auto folder = test_env::fresh_folder("atomic-readonly");
  const auto target = folder / "a.qvd";
  std::filesystem::create_symlink("a.qvd", folder / "link.qvd");
  for (const unsigned mode : {0444u, 0400u, 0440u, 0000u}) {
    ::chmod(target.c_str(), 0644);
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), mode);
    for (const auto& name : {target, folder / "link.qvd"}) {
      kit::AtomicFile out(name.string());
      EXPECT_FALSE(out.is_open()) << std::oct << mode;
      EXPECT_FALSE(out.commit());
      EXPECT_FALSE(kit::write_file_atomically(name.string(), "new")) << std::oct << mode;
    }
    EXPECT_EQ(content(target), "old") << std::oct << mode;
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, mode);
    EXPECT_EQ(files_in(folder), 2);
  }
  // One write bit is enough (root, or the owner when that is the bit).
  ::chmod(target.c_str(), 0200);
  EXPECT_TRUE(kit::write_file_atomically(target.string(), "new"));
  ::chmod(target.c_str(), 0644);
  EXPECT_EQ(content(target), "new");
}

TEST(AtomicFile, TemporaryFileIsKnownByItsName) {
  const auto folder = test_env::fresh_folder("atomic-name");
  {
    kit::AtomicFile out((folder / "a.qvd").string());
    ASSERT_TRUE(out.is_open());
    ASSERT_EQ(files_in(folder), 1);
    const auto temporary = std::filesystem::directory_iterator(folder)->path();
    EXPECT_EQ(temporary.filename().string().rfind("a.qvd.kolvane-tmp-", 0), 0u) << temporary;
    EXPECT_TRUE(kit::is_unfinished_save(temporary.string())) << temporary;
  }
  const struct {
    std::string name;
    bool temporary;
  } cases[] = {
      {"/tmp/a.qvd.kolvane-tmp-Ab12Z9", true},
      {"c:\\ProgramData\\Kolvane\\x.qvd.kolvane-tmp-000000", true},
      {std::string(FixedText<80>("a.qvd.kolvane-tmp-abcdef").view()), true},  // blank-filled field
      {"/tmp/a.qvd", false},
      {"/tmp/a.qvd.kolvane-tmp-Ab12Z", false},
      {"/tmp/a.qvd.kolvane-tmp-Ab12Z9.qvd", false},
      {"/tmp/a.qvd.kolvane-tmp-Ab-2Z9", false},
      {"/tmp/a.qvd.kolvane-tmp-Ab12Z9/b.qvd", false},
      {"/tmp/a.qvd.tmp-Ab12Z9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::is_unfinished_save(c.name), c.temporary) << c.name;
}
