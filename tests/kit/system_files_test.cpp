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
      {"c:\\Program Files\\Kolvane\\data\\90\\TpxError.txt", kit::program_folder() / "90" / "TpxError.txt"},
      {"C:/PROGRAM FILES/KOLVANE/Doku\\vaxo.htm", kit::program_folder().parent_path() / "Doku" / "vaxo.htm"},
      {"c:\\Program Files\\KolvaneX\\a.txt", "c:/Program Files/KolvaneX/a.txt"},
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
  // Installed elsewhere, under a name that no program path could hold.
  const auto install = test_env::fresh_folder("Установка");
  setenv("KOLVANE_INSTALL", install.c_str(), 1);
  EXPECT_EQ(kit::program_folder(), install / "data");
  EXPECT_EQ(kit::host_path("c:\\Program Files\\Kolvane\\data\\vaxo.rtf"), install / "data" / "vaxo.rtf");
  unsetenv("KOLVANE_INSTALL");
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
