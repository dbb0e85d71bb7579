/*
 * Checks the way between the program's paths, Windows-like text in Windows-1252 held in
 * fixed-length fields, and the files of the host. A host path or a browser choice is turned into a
 * program path or refused whole, and host_path leads back to the same file when it is opened,
 * written or shown. The later tests cover saving: an AtomicFile writes to a temporary file beside
 * the target, which takes the target's name at commit and disappears without one. Tests share
 * environment variables and the current directory, so most work happens in folders of their own.
 */
#include "kit/system/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "common/fixed_text.h"
#include "kit/gui/gui_kit.h"
#include "kit/gui/responder.h"
#include "tests/support/test_env.h"

namespace {
// A file that cannot be opened reads as an empty string, so comparisons against expected text also
// prove that the file is there.
std::string content(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts the direct entries, folders and links included, even links that lead nowhere. A leftover
// temporary file shows as one too many.
int files_in(const std::filesystem::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// A set, because a directory is listed in no particular order.
std::set<std::string> listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Writes through the program path and expects exactly the one host file.
void expect_written_as(const std::string& program_path, const std::filesystem::path& host) {
  std::FILE* f = kit::open_file(program_path, "wb");
  // ASSERT leaves only this helper, not the calling test.
  ASSERT_NE(f, nullptr) << host;
  std::fputs("abc", f);
  std::fclose(f);
  // The whole listing is compared, so a second file under a mangled name is noticed too. The
  // folder must therefore be empty before the call.
  EXPECT_EQ(listing(host.parent_path()), std::set<std::string>{host.filename().string()}) << host;
  EXPECT_EQ(content(host), "abc") << host;
}
}  // namespace

// The known folders match in either case and with either slash, while the rest of the path keeps
// its case. They match only as whole components, so KolvaneX is another folder. On drive Z: the
// folder ProgramData is an ordinary one of the host.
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
      // The host root's drive, in either case, is the root.
      {"Z:\\home\\u\\Projekt A\\a.qvd", "/home/u/Projekt A/a.qvd"},
      {"z:/home/u", "/home/u"},
      {"Z:\\", "/"},
      {"Z:", "/"},
      {"Z:\\ProgramData\\Kolvane\\x.txt", "/ProgramData/Kolvane/x.txt"},
      {"Zx:\\a", "Zx:/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::host_path(c.program), c.host) << c.program;
  // A fixed-length field: its trailing blanks are no part of the name.
  EXPECT_EQ(kit::host_path(FixedText<512>("c:\\ProgramData\\Kolvane\\x.txt").view()), shared / "x.txt");
}

TEST(Files, ProgramPathLandsInTheDataFolder) {
  const std::string path = "c:\\ProgramData\\Kolvane\\x.txt";
  // Written by its program path and read back by its host path below, which shows where the file
  // really lies.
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
  // -1 tells a missing file from an empty one, whose size is 0.
  EXPECT_EQ(kit::file_size(path), -1);
  EXPECT_TRUE(kit::remove_file(path));  // already gone
  EXPECT_EQ(kit::open_file(path, "rb"), nullptr);
}

TEST(Files, SharedFolderFallsBackToXdgAndIsCreated) {
  // The fallback to XDG_DATA_HOME is reached only without this variable.
  unsetenv("KOLVANE_DATA");
  const auto base = test_env::fresh_folder("xdg-data");
  setenv("XDG_DATA_HOME", base.c_str(), 1);
  EXPECT_EQ(kit::shared_data_folder(), base / "Kolvane");
  // Only the base folder was made by the test; the folder inside it comes from the call above.
  EXPECT_TRUE(std::filesystem::is_directory(base / "Kolvane"));
  EXPECT_EQ(kit::host_path("c:\\ProgramData\\Kolvane\\kolfoot.rtf"), base / "Kolvane" / "kolfoot.rtf");
}

TEST(Files, ProgramFolderIsTheInstalledDataFolder) {
  // The link names the running test program, so for /x/bin/test the data folder is
  // /x/share/vaxo/data.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(kit::program_folder(), exe.parent_path().parent_path() / "share" / "vaxo" / "data");
  EXPECT_TRUE(std::filesystem::is_directory(kit::program_folder()));
  // Installed elsewhere, under a name that no program path could hold.
  const auto install = test_env::fresh_folder("Установка");
  // This variable wins over the place of the executable. Its Cyrillic name does no harm, because
  // it enters only on the host side of the mapping.
  setenv("KOLVANE_INSTALL", install.c_str(), 1);
  EXPECT_EQ(kit::program_folder(), install / "data");
  EXPECT_EQ(kit::host_path("c:\\Program Files\\Kolvane\\data\\vaxo.rtf"), install / "data" / "vaxo.rtf");
  // Later tests look for the program folder beside the executable again.
  unsetenv("KOLVANE_INSTALL");
}

TEST(ProgramPath, NamesComeBackWholeOrAreRefused) {
  for (const auto& c : test_env::path_names()) {
    const auto folder = test_env::fresh_folder("names");
    const auto host = folder / c.name;
    // 512 is the length of the field that will hold the path, counted in the program's bytes.
    const kit::ProgramPath p = kit::program_path_of(host.string(), 512);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(p.taken()) << c.name;
      // Only a part of the reason is compared, so the rest of its wording may change.
      EXPECT_NE(std::string(p.refusal).find(c.refusal), std::string::npos) << c.name << ": " << p.refusal;
      // A refusal gives no path at all, so a caller cannot go on with a shortened one.
      EXPECT_TRUE(p.path.empty()) << c.name;
      continue;
    }
    ASSERT_TRUE(p.taken()) << c.name << ": " << p.refusal;
    // Held in a fixed-length field, as the program holds it.
    const FixedText<512> field(p.path);
    // The way back starts from the blank-filled field, so the fill must not become part of the
    // host name.
    EXPECT_EQ(kit::host_path(field.view()), host) << c.name;
    expect_written_as(std::string(field.view()), host);
  }
  // Paths already in the program's form keep their backslashes as separators.
  EXPECT_EQ(kit::program_path_of("c:\\ProgramData\\Kolvane\\prog\\", 512).path, "c:\\ProgramData\\Kolvane\\prog\\");
  // A path in the program's form is still converted: "ö" and "ß" become one byte each.
  EXPECT_EQ(kit::program_path_of("C:\\Aufgaben\\Größe", 512).path, "C:\\Aufgaben\\Gr\xF6\xDF" "e");
  EXPECT_FALSE(kit::program_path_of("c:\\Задачи", 512).taken());
  // A path of exactly the field's length fits; one more byte is refused.
  EXPECT_TRUE(kit::program_path_of(std::string(512, 'a'), 512).taken());
  EXPECT_FALSE(kit::program_path_of(std::string(513, 'a'), 512).taken());
  // The bytes of the program's text count: "ä" is one, and the host root's
  // drive adds two.
  EXPECT_TRUE(kit::program_path_of("/tmp/" + std::string(200, 'a') + "ä", 208).taken());
  // 5 + 200 + 1 bytes make 206, and "Z:" brings them to 208. In UTF-8 the "ä" would count as two.
  EXPECT_FALSE(kit::program_path_of("/tmp/" + std::string(200, 'a') + "ä", 207).taken());
}

// A host path enters as a program path with the host root's drive, so that
// the rules written for "C:\\..." hold; names and relative paths get
// backslashes only, and each comes back to the same host file.
TEST(ProgramPath, HostPathsEnterOnTheHostRootsDrive) {
  const struct {
    std::string host;
    std::string program;  // Windows-1252
  } cases[] = {
      {"/home/ing/Projekte/Baugrube Süd/beispiel.qvd", "Z:\\home\\ing\\Projekte\\Baugrube S\xFC" "d\\beispiel.qvd"},
      {"/", "Z:\\"},
      {"/a.qvd", "Z:\\a.qvd"},
      {"beispiel.qvd", "beispiel.qvd"},
      {"sub/x.qvd", "sub\\x.qvd"},
      {"C:\\Users\\ing\\a.qvd", "C:\\Users\\ing\\a.qvd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const kit::ProgramPath p = kit::program_path_of(c.host, 512);
    ASSERT_TRUE(p.taken()) << p.refusal;
    EXPECT_EQ(p.path, c.program);
    // The row on drive C: is left out, since host_path would turn its backslashes into slashes and
    // not give the same text back.
    if (c.host.front() != 'C') {
      EXPECT_EQ(kit::host_path(p.path), c.host);
    }
  }
  // A field exactly as long as the mapped path holds it; one byte less
  // refuses it whole rather than cutting it.
  const std::string host = "/home/" + std::string(100, 'x');
  // The host path has 106 characters, so it needs 108 with the drive, and 107 is the first length
  // that refuses it.
  EXPECT_TRUE(kit::program_path_of(host, host.size() + 2).taken());
  const kit::ProgramPath refused = kit::program_path_of(host, host.size() + 1);
  EXPECT_FALSE(refused.taken());
  EXPECT_TRUE(refused.path.empty());
  EXPECT_NE(std::string(refused.refusal).find("zu lang"), std::string::npos);
}

// Paths are found inside longer text, where a bar, a bracket or a line end closes them, while a
// single blank within a name does not. A drive letter counts only at the start of a word, so GZ:\x
// stays. Paths on C: outside the known folders keep their backslashes.
TEST(ShownText, ProgramPathsAreShownAsTheHostNamesThem) {
  const auto shared = (test_env::scratch_folder() / "shared").string();
  const struct {
    std::string program;
    std::string shown;
  } cases[] = {
      {"Kolvane Vaxoprogramm [Z:\\home\\ing\\Baugrube Süd\\beispiel.qvd]",
       "Kolvane Vaxoprogramm [/home/ing/Baugrube Süd/beispiel.qvd]"},
      {"Verzeichnis: Z:\\home\\ing\\gv   Datei: beispiel.qvd", "Verzeichnis: /home/ing/gv   Datei: beispiel.qvd"},
      {"Die Datei|Z:\\tmp\\a b.qvd|kann nicht gelesen werden", "Die Datei|/tmp/a b.qvd|kann nicht gelesen werden"},
      {"z:\\tmp\nC:\\Daten\\a.qvd", "/tmp\nC:\\Daten\\a.qvd"},
      {"Z:\\..\\beispiel.qvd", "\u2026/beispiel.qvd"},
      {"Z:\\", "/"},
      {"Die Datei c:\\ProgramData\\Kolvane\\kolfoot.rtf fehlt", "Die Datei " + shared + "/kolfoot.rtf fehlt"},
      {"C:\\PROGRAMDATA\\KOLVANE", shared},
      // No program path: a title from the folder rule, a word ending in Z,
      // another drive.
      {"ing\\Projekte\\Baugrube Süd", "ing\\Projekte\\Baugrube Süd"},
      {"GZ:\\x", "GZ:\\x"},
      {"c:\\ProgramData\\KolvaneX\\a", "c:\\ProgramData\\KolvaneX\\a"},
      {"C:\\Users\\ing\\a.qvd", "C:\\Users\\ing\\a.qvd"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::shown_text(c.program), c.shown) << c.program;
  // shown_path takes the program's own bytes from a field, while the texts above are already
  // UTF-8.
  EXPECT_EQ(kit::shown_path(FixedText<512>("Z:\\home\\Gr\xF6\xDF" "e.qvd").view()), "/home/Größe.qvd");
}

TEST(AbsoluteHostPath, RelativePathsJoinTheCurrentDirectory) {
  // The current directory is reported with its links resolved. Without canonical, a scratch folder
  // reached through a link would give other strings than those expected below.
  const auto folder = std::filesystem::canonical(test_env::fresh_folder("absolute"));
  std::filesystem::create_directories(folder / "a" / "b");
  std::filesystem::create_directories(folder / "elsewhere" / "inner");
  // For the system, "link/.." is "elsewhere". Striking out the two parts as text would give
  // "a/t.qvd", which exists but is not what the given path names.
  std::filesystem::create_symlink(folder / "elsewhere" / "inner", folder / "link");
  std::ofstream(folder / "a" / "t.qvd") << "x";
  // The current directory belongs to the whole process, so it is kept here and set back at the
  // end.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const std::string f = folder.string();
  const struct {
    std::string given;
    std::string absolute;
  } cases[] = {
      {"a/t.qvd", f + "/a/t.qvd"},
      {"./a/b/../t.qvd", f + "/a/t.qvd"},
      {f + "/a/./t.qvd", f + "/a/t.qvd"},
      // Through the link ".." is the folder "elsewhere": the path stays.
      {"link/../a/t.qvd", f + "/link/../a/t.qvd"},
      // No such file: nothing to check the shorter form against.
      {"a/b/../fehlt.qvd", f + "/a/b/../fehlt.qvd"},
  };
  // EXPECT lets the loop go on after a failure, so the directory is still restored; an ASSERT
  // would return before that.
  for (const auto& c : cases) EXPECT_EQ(kit::absolute_host_path(c.given), c.absolute) << c.given;
  std::filesystem::current_path(previous);
}

TEST(SameFile, TwoSpellingsOfOneFileAreOne) {
  const auto folder = std::filesystem::canonical(test_env::fresh_folder("same"));
  std::ofstream(folder / "a.qvd") << "x";
  std::ofstream(folder / "b.qvd") << "y";
  std::filesystem::create_symlink(folder / "a.qvd", folder / "l.qvd");
  std::filesystem::create_directory(folder / "x");
  // The folder with backslashes but no drive, as in \tmp\same: a third spelling besides the host
  // path and the one on drive Z:.
  std::string drive_less = folder.string();
  std::replace(drive_less.begin(), drive_less.end(), '/', '\\');
  const std::string a = kit::program_path_of((folder / "a.qvd").string(), 512).path;
  EXPECT_TRUE(kit::same_file(a, (folder / "a.qvd").string()));
  EXPECT_TRUE(kit::same_file(a, drive_less + "\\a.qvd"));
  // A link and the file it points to count as one file.
  EXPECT_TRUE(kit::same_file(a, kit::program_path_of((folder / "l.qvd").string(), 512).path));
  // The folder "x" has to exist, because the system can follow "x/.." only through a real folder.
  EXPECT_TRUE(kit::same_file(a, kit::program_path_of((folder / "x" / ".." / "a.qvd").string(), 512).path));
  EXPECT_FALSE(kit::same_file(a, kit::program_path_of((folder / "b.qvd").string(), 512).path));
  // Case matters on the host, so "A.qvd" is a different name, and no such file exists here.
  EXPECT_FALSE(kit::same_file(a, kit::program_path_of((folder / "A.qvd").string(), 512).path));
  // Two files that are not there are one only when their paths are.
  EXPECT_TRUE(kit::same_file("Z:\\nicht\\da.qvd", "/nicht/da.qvd"));
  EXPECT_FALSE(kit::same_file("Z:\\nicht\\da.qvd", "Z:\\nicht\\dort.qvd"));
}

TEST(FileBrowser, TakesTheChosenPathWholeOrRefusesIt) {
  for (const auto& c : test_env::path_names()) {
    const auto folder = test_env::fresh_folder("chosen");
    const std::string chosen = (folder / c.name).string();
    kit::gui::ScriptedResponder script;
    kit::gui::ResponderScope scope(script);
    script.choose_file(chosen);
    // Both fields hold an old proposal, so a refusal has to clear them and not just leave them
    // alone.
    FixedText<512> name("vorher.qvd"), dir("/tmp");
    GMFILEBROWSER(name, dir, "*.qvd", browse_file_to_write, "Aufgabe speichern");
    if (!c.refusal.empty()) {
      EXPECT_TRUE(name.empty()) << c.name;
      EXPECT_TRUE(dir.empty()) << c.name;
      // The first box is the browser's own request, the second the error that explains the
      // refusal.
      ASSERT_EQ(script.boxes().size(), 2u) << c.name;
      const kit::gui::BoxRequest& box = script.boxes()[1];
      EXPECT_EQ(box.kind, kit::gui::BoxKind::error);
      EXPECT_EQ(box.title, "Dateiauswahl");
      EXPECT_NE(box.text.find(c.refusal), std::string::npos) << box.text;
      // The message names the path as it was chosen, including the characters the program cannot
      // store.
      EXPECT_NE(box.text.find(chosen), std::string::npos) << box.text;
      // Choosing or refusing a name creates no file.
      EXPECT_EQ(files_in(folder), 0) << c.name;
      continue;
    }
    EXPECT_EQ(script.boxes().size(), 1u) << c.name;
    // The task path as the task commands build it.
    expect_written_as(dir.str() + "\\" + name.str(), folder / c.name);
  }
}

// The browser proposes host paths; a proposal taken unchanged comes back
// in the program's form, so that the file proposed is the file written.
TEST(FileBrowser, AProposalTakenUnchangedNamesTheProposedFile) {
  // The umlaut and the blank make the proposal pass through the character conversion in both
  // directions.
  const auto folder = test_env::fresh_folder("Baugrube Süd");
  const std::string program_folder = kit::program_path_of(folder.string(), 512).path;
  // The first row proposes a full path in the name field with an empty folder, the second a name
  // and a folder apart. Both must come back split in the same way.
  const struct {
    std::string name;    // proposed
    std::string folder;  // proposed
    std::string shown_name;
    std::string shown_folder;
  } cases[] = {
      {program_folder + "\\beispielR 1.tpx", "", folder.string() + "/beispielR 1.tpx", ""},
      {"beispiel.qvd", program_folder, "beispiel.qvd", folder.string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown_name);
    kit::gui::ScriptedResponder script;
    kit::gui::ResponderScope scope(script);
    // The scripted user returns exactly what the browser showed, so a proposal shown wrongly would
    // come back as another file.
    script.accept_proposal();
    FixedText<512> name(c.name), dir(c.folder);
    GMFILEBROWSER(name, dir, "*.qvd", browse_file_to_write, "Aufgabe speichern unter ...");
    ASSERT_EQ(script.boxes().size(), 1u) << script.boxes().back().text;
    EXPECT_EQ(script.boxes()[0].file_name, c.shown_name);
    EXPECT_EQ(script.boxes()[0].folder, c.shown_folder);
    EXPECT_EQ(dir.str(), program_folder);
    // A name without a slash gives npos, and npos + 1 wraps to 0, so substr then returns the whole
    // name.
    EXPECT_EQ(name.str(), c.shown_name.substr(c.shown_name.rfind('/') + 1));
    expect_written_as(dir.str() + "\\" + name.str(), folder / name.str());
    // The next row uses the same folder, and expect_written_as accepts no other file in it.
    std::filesystem::remove(folder / name.str());
  }
  // A file in the host root: its folder is the drive alone, as "C:" is.
  kit::gui::ScriptedResponder script;
  kit::gui::ResponderScope scope(script);
  script.choose_file("/a.qvd");
  FixedText<512> name, dir;
  GMFILEBROWSER(name, dir, "*.qvd", browse_file_to_write, "Aufgabe speichern");
  // Z:\a.qvd is split at its only backslash, and the part before it is the bare drive.
  EXPECT_EQ(dir.str(), "Z:");
  EXPECT_EQ(name.str(), "a.qvd");
  // A folder that the field holds only without its drive is refused whole.
  script.choose_file("/" + std::string(10, 'd') + "/a.qvd");
  // "/dddddddddd" has 11 characters and would fit into 12, but with "Z:" it needs 13.
  FixedText<12> short_name, short_dir;
  GMFILEBROWSER(short_name, short_dir, "*.qvd", browse_file_to_write, "Aufgabe speichern");
  EXPECT_TRUE(short_dir.empty());
  EXPECT_TRUE(short_name.empty());
  EXPECT_NE(script.boxes().back().text.find("zu lang"), std::string::npos);
}

TEST(AtomicFile, ReplacesOnlyWhenCommitted) {
  const auto folder = test_env::fresh_folder("atomic");
  const auto target = folder / "a.qvd";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0640);
  {
    // The inner block matters: the destructor at its end removes the temporary file.
    kit::AtomicFile out(target.string());
    ASSERT_TRUE(out.is_open());
    std::fputs("half", out.file());
    // Leaves without commit, as a writer that failed would.
  }
  EXPECT_EQ(content(target), "old");
  // Only the target is left; the half-written temporary file has gone.
  EXPECT_EQ(files_in(folder), 1);
  {
    kit::AtomicFile out(target.string());
    std::fputs("new", out.file());
    EXPECT_EQ(content(target), "old");  // untouched until the commit
    EXPECT_TRUE(out.commit());
    // A commit works once; a second one has nothing left to put in place and reports failure.
    EXPECT_FALSE(out.commit());
  }
  EXPECT_EQ(content(target), "new");
  EXPECT_EQ(files_in(folder), 1);
  struct stat st {};
  ::stat(target.c_str(), &st);
  // The new content arrives in a new file, so the permissions of the old one have to be carried
  // over to it.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // The length 3 is given because a C string would end at the zero byte and lose the "y".
  EXPECT_TRUE(kit::write_file_atomically(target.string(), std::string("x\0y", 3)));
  EXPECT_EQ(content(target), std::string("x\0y", 3));
}

TEST(AtomicFile, MissingFolderFailsWithoutTrace) {
  const auto folder = test_env::fresh_folder("atomic-missing");
  const auto target = folder / "no" / "a.qvd";
  kit::AtomicFile out(target.string());
  // The temporary file belongs into the target's folder, and a missing folder is not created for
  // it.
  EXPECT_FALSE(out.is_open());
  // A commit without an open file fails quietly, so a caller may check the commit alone.
  EXPECT_FALSE(out.commit());
  EXPECT_FALSE(kit::write_file_atomically(target.string(), "abc"));
  EXPECT_EQ(files_in(folder), 0);
}

// A save through a link has to replace the file at the end of the chain. Renaming over the link
// itself would turn it into a plain file and leave the real one old.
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
  // The links are made before their targets exist, which a symbolic link allows; "neu.qvd" stays
  // without a target until its own save.
  for (const auto& c : cases) std::filesystem::create_symlink(c.points_to, links / c.link);
  for (const auto& c : cases) {
    const auto file = real / c.file;
    // "a.qvd" is set back to its old content in each row, so that every link has to bring its own
    // bytes. "neu.qvd" is not prepared, because there the save must create the file.
    if (std::string(c.file) == "a.qvd") {
      std::ofstream(file) << "old";
      ::chmod(file.c_str(), 0640);
    }
    const std::string bytes = std::string("new through ") + c.link;
    EXPECT_TRUE(kit::write_file_atomically((links / c.link).string(), bytes)) << c.link;
    EXPECT_EQ(content(file), bytes) << c.link;
    EXPECT_TRUE(std::filesystem::is_symlink(links / c.link)) << c.link;
    // The link keeps its text as well: a relative link stays relative.
    EXPECT_EQ(std::filesystem::read_symlink(links / c.link), c.points_to) << c.link;
  }
  struct stat st {};
  ::stat((real / "a.qvd").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left in either folder.
  EXPECT_EQ(files_in(real), 2);
  // One entry for each link. A temporary file beside the link instead of beside the real file
  // would show up here.
  EXPECT_EQ(files_in(links), 4);

  // Links that point at each other name no file.
  std::filesystem::create_symlink("schleife2", links / "schleife1");
  std::filesystem::create_symlink("schleife1", links / "schleife2");
  EXPECT_FALSE(kit::write_file_atomically((links / "schleife1").string(), "x"));
  // The four links and the two of the loop; the failed save added nothing.
  EXPECT_EQ(files_in(links), 6);
}

// A file whose mode has no write bit is refused before anything is written. Replacing a file needs
// write permission only for its folder, so the system alone would not stop the save.
TEST(AtomicFile, LeavesAReadOnlyFileAsItIs) {
  const auto folder = test_env::fresh_folder("atomic-readonly");
  const auto target = folder / "a.qvd";
  std::filesystem::create_symlink("a.qvd", folder / "link.qvd");
  // Each round first sets 0644, so the file can be filled again after the read-only mode of the
  // round before.
  for (const unsigned mode : {0444u, 0400u, 0440u, 0000u}) {
    ::chmod(target.c_str(), 0644);
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), mode);
    // Through the link the mode of the file behind it decides.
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
    // The file and the link; the refused saves left no temporary file.
    EXPECT_EQ(files_in(folder), 2);
  }
  // One write bit is enough (root, or the owner when that is the bit).
  ::chmod(target.c_str(), 0200);
  // With 0200 the owner may write but not read, so the mode is opened up afterwards to let the
  // test read the result.
  EXPECT_TRUE(kit::write_file_atomically(target.string(), "new"));
  ::chmod(target.c_str(), 0644);
  EXPECT_EQ(content(target), "new");
}

TEST(AtomicFile, TemporaryFileIsKnownByItsName) {
  const auto folder = test_env::fresh_folder("atomic-name");
  {
    kit::AtomicFile out((folder / "a.qvd").string());
    ASSERT_TRUE(out.is_open());
    // An ASSERT, because the next line dereferences the iterator, which is not allowed for an
    // empty folder.
    ASSERT_EQ(files_in(folder), 1);
    const auto temporary = std::filesystem::directory_iterator(folder)->path();
    // rfind with position 0 looks only at the start, so this is a test for the prefix.
    EXPECT_EQ(temporary.filename().string().rfind("a.qvd.kolvane-tmp-", 0), 0u) << temporary;
    EXPECT_TRUE(kit::is_unfinished_save(temporary.string())) << temporary;
  }
  // The name has to end in the marker and exactly six letters or digits: "Ab12Z" is one short,
  // "Ab-2Z9" holds a hyphen, and a marker in a folder's name does not count.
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

// A save of a file first removes what killed saves of the same file left
// beside it, and nothing else: not the temporary file of a save still
// being written, not another file's, not a name that only looks alike.
TEST(AtomicFile, ASaveRemovesWhatKilledSavesOfItsFileLeftAndNothingElse) {
  const auto folder = test_env::fresh_folder("atomic-leftovers");
  const auto target = folder / "VAXO.wmf";
  kit::AtomicFile live(target.string());  // a save of the file in progress
  ASSERT_TRUE(live.is_open());
  // Complete temporary names that nobody is writing to, as a killed process leaves them.
  const std::vector<std::string> left = {"VAXO.wmf.kolvane-tmp-9rn3tI", "VAXO.wmf.kolvane-tmp-000000"};
  // Each name misses by one detail: text after the six characters, another target, no hyphen, five
  // characters instead of six, or a letter in front.
  const std::vector<std::string> kept = {"VAXO.wmf.kolvane-tmp-9rn3tI.keep", "VAXOb.wmf.kolvane-tmp-abcdef",
                                         "VAXO.wmf.kolvane-tmpabcdef", "VAXO.wmf.kolvane-tmp-abcde", "xVAXO.wmf.kolvane-tmp-abcdef"};
  for (const auto& name : left) std::ofstream(folder / name) << "half";
  for (const auto& name : kept) std::ofstream(folder / name) << "other";
  // This save runs from start to end while the first one is still open, so its clean-up meets the
  // live temporary file too.
  ASSERT_TRUE(kit::write_file_atomically(target.string(), "picture"));
  for (const auto& name : left) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  EXPECT_EQ(content(target), "picture");
  // the save in progress is still whole and takes the name after
  std::fputs("later", live.file());
  // The later commit wins: it replaces the "picture" that the other save had already put in place.
  EXPECT_TRUE(live.commit());
  EXPECT_EQ(content(target), "later");
}

// A device is no file to read: /dev/zero would be read without end. One
// may still be written to (/dev/null).
TEST(Files, ADeviceIsNotReadButMayBeWritten) {
  const auto folder = test_env::fresh_folder("device");
  // The link itself is an ordinary entry, so the refusal has to judge what it leads to.
  std::filesystem::create_symlink("/dev/zero", folder / "kolhead.rtf");
  for (const std::string path : {std::string("/dev/zero"), (folder / "kolhead.rtf").string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(kit::open_file(path, "rb"), nullptr);
    std::ifstream in;
    EXPECT_FALSE(kit::open_stream(in, path));
    std::string bytes;
    EXPECT_FALSE(kit::read_whole_file(path, bytes));
    // A device counts as no file, although something does exist at the path.
    EXPECT_TRUE(kit::no_file_in_place(path));
  }
  // Append mode creates or replaces nothing; the device is opened as it stands.
  std::FILE* out = kit::open_file("/dev/null", "ab");
  ASSERT_NE(out, nullptr);
  std::fclose(out);
}

// The program's own files take their name anew, whatever was planted there:
// a link is replaced, never written through; what cannot be replaced is
// refused with the reason. Both ways of writing one: a file created for
// writing in place and a whole file replaced at once.
TEST(OwnFile, ReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
  const auto folder = test_env::fresh_folder("own-file");
  const auto victim = folder / "opfer.txt";
  std::filesystem::create_directories(folder / "ordner");
  std::ofstream(folder / "blockiert") << "eine Datei";
  // Each row plants something at the name to be written, and error is the errno expected
  // afterwards. A link to an existing file or folder is replaced; a dangling or looping link is
  // refused with ELOOP.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
    int error;  // 0: written
  } cases[] = {
      {"nothing there", [](const std::filesystem::path&) {}, 0},
      {"an old file", [](const std::filesystem::path& p) { std::ofstream(p) << "alter langer Inhalt"; }, 0},
      {"a link to a victim", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(victim, p); }, 0},
      {"a relative link to a victim",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("opfer.txt", p); }, 0},
      {"a link to a folder",
       [&](const std::filesystem::path& p) { std::filesystem::create_symlink(folder / "ordner", p); }, 0},
      {"a dangling link",
       [&](const std::filesystem::path& p) { std::filesystem::create_symlink(folder / "neu.txt", p); }, ELOOP},
      {"links in a loop", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); },
       ELOOP},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inhalt"); },
       EISDIR},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Both ways of writing have to give the same result and the same error for each obstacle.
    for (const bool whole : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (whole ? ", written whole" : ", created in place"));
      // The victim is filled anew in each round, so a write through a link shows in the round that
      // caused it.
      std::ofstream(victim) << "Opfer";
      // The counter gives each round a name of its own, so nothing left by an earlier round stands
      // in the way.
      const auto name = folder / ("arbeit" + std::to_string(++n) + ".tmp");
      c.plant(name);
      const bool was_link = std::filesystem::is_symlink(name);
      // A successful call need not reset errno, so it is cleared first, and it is read below
      // before other calls can change it.
      errno = 0;
      bool written = false;
      if (whole) {
        written = kit::write_file_atomically(name.string(), "neu", kit::LinkInPlace::replaced);
      } else if (std::FILE* f = kit::create_own_file(name.string())) {
        written = std::fputs("neu", f) >= 0;
        // fclose stands on the left so that it runs even after a failed fputs. It also writes out
        // the buffer, so an error may appear only here.
        written = std::fclose(f) == 0 && written;
      }
      const int error = errno;
      EXPECT_EQ(written, c.error == 0);
      EXPECT_EQ(content(victim), "Opfer");
      // Writing through the dangling link would have created this file.
      EXPECT_FALSE(std::filesystem::exists(folder / "neu.txt"));
      if (c.error == 0) {
        // is_regular_file follows links and would accept a link to a file, so the link has to be
        // ruled out separately.
        EXPECT_FALSE(std::filesystem::is_symlink(name));
        EXPECT_TRUE(std::filesystem::is_regular_file(name));
        EXPECT_EQ(content(name), "neu");
      } else {
        EXPECT_EQ(error, c.error);
        // A refused name keeps what was planted there: a link is still a link, a folder still a
        // folder.
        EXPECT_EQ(std::filesystem::is_symlink(name), was_link);  // left as it was
      }
    }
  }
  // Replacing the link to this folder must not touch the folder behind it.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "ordner"));
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_FALSE(kit::is_unfinished_save(e.path().string())) << e.path();

  // A folder that cannot take the file: missing, or a file in its place.
  for (const auto& [parent, error] : {std::pair{folder / "fehlt", ENOENT}, std::pair{folder / "blockiert", ENOTDIR}}) {
    SCOPED_TRACE(parent.string());
    errno = 0;
    EXPECT_EQ(kit::create_own_file((parent / "a.tmp").string()), nullptr);
    // ENOENT for the missing folder, ENOTDIR where a plain file stands in the folder's place.
    EXPECT_EQ(errno, error);
    EXPECT_FALSE(kit::write_file_atomically((parent / "a.tmp").string(), "x", kit::LinkInPlace::replaced));
    EXPECT_EQ(errno, error);
  }
  EXPECT_EQ(content(folder / "blockiert"), "eine Datei");
}

// The error an AtomicFile gives: the reason a caller can name.
TEST(AtomicFile, TellsWhyItFailed) {
  const auto folder = test_env::fresh_folder("atomic-errors");
  std::ofstream(folder / "datei") << "x";
  std::ofstream(folder / "schreibgeschuetzt") << "alt";
  ::chmod((folder / "schreibgeschuetzt").c_str(), 0444);
  std::filesystem::create_directories(folder / "ordner");
  // A link to itself, the shortest loop.
  std::filesystem::create_symlink("kreis", folder / "kreis");
  const struct {
    std::filesystem::path target;
    int error;
  } cases[] = {
      {folder / "fehlt" / "a.qvd", ENOENT},
      {folder / "datei" / "a.qvd", ENOTDIR},
      {folder / "schreibgeschuetzt", EACCES},
      {folder / "ordner", EISDIR},
      {folder / "kreis", ELOOP},
  };
  for (const auto& c : cases) {
    // How links are treated makes no difference to these errors; even with "replaced" the looping
    // link is refused and not overwritten.
    for (const auto links : {kit::LinkInPlace::followed, kit::LinkInPlace::replaced}) {
      kit::AtomicFile out(c.target.string(), links);
      EXPECT_FALSE(out.is_open()) << c.target;
      // The reason is kept in the object, so a caller can still ask for it after other calls have
      // changed errno.
      EXPECT_EQ(out.error(), c.error) << c.target;
      EXPECT_FALSE(out.commit());
    }
  }
  EXPECT_EQ(content(folder / "schreibgeschuetzt"), "alt");
  // The four entries made above and no temporary file.
  EXPECT_EQ(files_in(folder), 4);
}

TEST(Files, AWholeFileIsReadAsItStandsOrNotAtAll) {
  const auto folder = test_env::fresh_folder("whole");
  std::string bytes;
  // 7 and 256 share no factor, so the values run 0, 7, 14 and so on through all 256 bytes before
  // repeating. Zero bytes and line ends are among them, which a text-like read would spoil.
  for (std::size_t i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  std::ofstream(folder / "big.rtf", std::ios::binary) << bytes;
  std::ofstream(folder / "empty.rtf", std::ios::binary).close();

  // Old content shows whether the read replaces the string or only appends to it.
  std::string read = "old";
  ASSERT_TRUE(kit::read_whole_file((folder / "big.rtf").string(), read));
  EXPECT_EQ(read, bytes);
  ASSERT_TRUE(kit::read_whole_file((folder / "empty.rtf").string(), read));
  // An empty file is a success with an empty string; only the return value tells it from a
  // failure.
  EXPECT_EQ(read, "");
  // A file whose size the system does not tell is read to its end.
  ASSERT_TRUE(kit::read_whole_file("/proc/self/cmdline", read));
  EXPECT_FALSE(read.empty());
  // Files under /proc report size 0, so a read that trusted the size would return nothing here.
  EXPECT_EQ(read, content("/proc/self/cmdline"));

  // The second path is the folder itself: it exists, but it has no content to read.
  for (const auto& missing : {folder / "fehlt.rtf", folder}) {
    read = "old";
    EXPECT_FALSE(kit::read_whole_file(missing.string(), read)) << missing;
    // After a failure the string is empty, so old content cannot be taken for the file's.
    EXPECT_EQ(read, "") << missing;
  }
}
