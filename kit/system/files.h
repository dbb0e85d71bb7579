#pragma once
// Files by program path. The program builds paths as the Windows program
// would ("c:\ProgramData\Kolvane\kolhead.rtf", "...\90\TpxError.txt");
// every file is opened through these routines, so the mapping to a host
// path happens here and nowhere else. Program paths are Windows-1252 bytes;
// trailing blanks and NULs of a fixed-length field are ignored.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kit {

// The drive that stands for the host root: the host file
// "/home/ing/a.qvd" is "Z:\home\ing\a.qvd" to the program, so that every
// rule written for paths with a drive holds for host files. Not "c:", which
// names the placed folders below.
inline constexpr char host_root_drive = 'Z';

// Whether a program path begins with the host root's drive (either case).
bool on_host_root(std::string_view program_path);

// The host path of a program path: "c:\ProgramData\Kolvane" becomes the
// shared data folder and "c:\Program Files\Kolvane" the install folder (the
// folder above program_folder(); any case, with backslashes or slashes), so
// that these folders may have any name on the host; the host root's drive
// (either case) becomes the root "/"; every backslash becomes a slash, and
// the text is converted to the host's UTF-8.
std::filesystem::path host_path(std::string_view program_path);

// A text (UTF-8) as the user sees it: each program path in it that begins
// with the host root's drive or a placed folder, at the start of the text or
// after a character that is no letter or digit, is shown as its host path
// (the drive or folder mapped as by host_path, backslashes as slashes) up to
// the end of its line ("|" or a line break), since a path may hold blanks.
// The short form "Z:\..\name" of a list shows as "…/name".
std::string shown_text(std::string_view utf8);

// A program path as the user sees it (UTF-8): on the host root's drive or in
// a placed folder its host path; on another drive ("c:\Daten\a.qvd", a
// path the user gave in that form) as the program holds it.
std::string shown_path(std::string_view program_path);

// A host path made absolute as the program takes it: a relative one is
// joined to the current directory; "." and ".." are dropped where the
// shorter form names the same file (through a symbolic link "x/.." is not
// the folder of x, and then the path stays as given).
std::string absolute_host_path(std::string_view utf8_path);

// Whether two program paths name one file: the same host path, or two
// spellings (a symbolic link, "..") of one existing file.
bool same_file(std::string_view program_path_a, std::string_view program_path_b);

// A path as it enters the program, as the program holds it: at most
// max_bytes of Windows-1252. The path is a host path (UTF-8, "/" between
// names) or, beginning with a drive ("c:\..."), one already in the program's
// form, whose backslashes separate names. A host path's slashes become
// backslashes, and an absolute one begins with the host root's drive
// ("/home/a.qvd" is "Z:\home\a.qvd"; the root alone is "Z:\"); the bytes
// counted are those of the mapped path. A path that the program could hold
// only altered is refused, never cut or substituted, so that no other file
// is read or written: a backslash inside a host file or folder name
// (host_path would take it for a separator), a character outside
// Windows-1252, a blank at the end (a field drops it), or more than
// max_bytes. Otherwise host_path gives back the same host file.
struct ProgramPath {
  std::string path;          // Windows-1252; empty when refused
  std::string_view refusal;  // why not, a German box line in UTF-8 ending in ":|"; empty when taken
  bool taken() const { return refusal.empty(); }
};
ProgramPath program_path_of(std::string_view path, std::size_t max_bytes);

// KOLVANE_DATA, else $XDG_DATA_HOME/Kolvane, else ~/.local/share/Kolvane;
// created when missing.
std::filesystem::path shared_data_folder();

// The installed data folder: <folder of the executable>/../share/vaxo/data,
// the same rule for the build tree (build/bin beside build/share/vaxo) and an
// installation under any prefix. Tests install elsewhere by setting
// KOLVANE_INSTALL to an install folder: its "data" folder is then the
// program folder. The program itself never sets it.
std::filesystem::path program_folder();

// fopen by program path; nullptr when the file cannot be opened (a folder, a
// named pipe or a socket in the file's place counts as such, and a device
// opened for reading, for the streams too: the open would read nothing,
// wait for ever, or read without end).
std::FILE* open_file(std::string_view program_path, const char* mode);
// Opens the stream by program path; false when that failed.
bool open_stream(std::fstream& stream, std::string_view program_path, std::ios::openmode mode);
bool open_stream(std::ifstream& stream, std::string_view program_path,
                 std::ios::openmode mode = std::ios::in);
bool open_stream(std::ofstream& stream, std::string_view program_path,
                 std::ios::openmode mode = std::ios::out);

bool file_exists(std::string_view program_path);
// Whether a folder, a named pipe, a socket or a device stands in the file's
// place (the name exists, but open_file refuses to read it); looked at
// without opening it.
bool no_file_in_place(std::string_view program_path);
// Size in bytes of a regular file; -1 when there is none.
std::int64_t file_size(std::string_view program_path);
// The whole file by program path into bytes; false (bytes empty) when it
// cannot be opened or a read fails.
bool read_whole_file(std::string_view program_path, std::string& bytes);
// True when the file is gone afterwards (a missing file is no error).
bool remove_file(std::string_view program_path);

// Opens a file of the program's own (a work file, a picture, the report's
// work copy) to be written anew, binary: the name is replaced, never
// followed. Whatever file is in its place is removed and a new regular file
// is created under the name; a symbolic link there is removed, not followed,
// so that no write reaches the file it points to. Refused: a link that
// points to no file (dangling, or links in a loop: errno ELOOP) and a folder
// in the file's place (EISDIR). nullptr, with errno telling why, when the
// file cannot be created.
std::FILE* create_own_file(std::string_view program_path);

// What an AtomicFile does with a symbolic link in the target's place.
enum class LinkInPlace {
  // The user's own file (a task): the file the link finally points to is
  // replaced, or created when it is not there yet; the links stay links.
  followed,
  // A file of the program's own: the link itself is replaced by the new
  // file and the file it points to stays untouched; a link that points to
  // no file is refused.
  replaced,
};

// A file that replaces its target only when it is complete: the bytes go
// into a temporary file beside the target, and commit() renames it over the
// target. Until then the old file stays untouched; a writer that fails or
// never commits leaves no trace.
//
// What the user has stays as it is:
// - A target that is a symbolic link (or a chain of them, relative or
//   absolute) is followed: the file it finally points to is replaced, with
//   the temporary file beside that file, and the links stay links. Links in
//   a loop name no file and are refused. With LinkInPlace::replaced the
//   link itself is replaced instead (see there).
// - A target that is read-only is not replaced: is_open() is false. It
//   counts as read-only when no write permission bit is set (so also for
//   root, who may write anything) or when this user may not write it.
// - A folder in the target's place is not replaced.
// error() tells why opening or commit() failed (an errno value).
// - The temporary file is named "<target's name>.kolvane-tmp-XXXXXX", the
//   X six letters or digits; one that a killed save left behind is known
//   by that name (is_unfinished_save). The writer holds an flock on it
//   until it is renamed or removed. Opening an AtomicFile first removes
//   the temporary files that killed writers of the same target left beside
//   it (regular files of that exact name that no writer holds), so a killed
//   save leaves nothing that stays past the next save of its file.
class AtomicFile {
 public:
  explicit AtomicFile(std::string_view program_path, LinkInPlace links = LinkInPlace::followed);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  std::FILE* file() { return file_; }
  // Flushes to the disk and renames over the target. False (and the target
  // unchanged) when any write, the flush or the rename failed.
  bool commit();
  // The errno value of the failure to open or to commit; 0 before one.
  int error() const { return error_; }

 private:
  void discard();
  void release_lock();
  bool fail(int error);
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  int lock_ = -1;  // holds the writer's lock on the temporary file
  int error_ = 0;
};

// The whole content at once, through AtomicFile; false, with errno telling
// why, when the file was not replaced.
bool write_file_atomically(std::string_view program_path, std::string_view bytes,
                           LinkInPlace links = LinkInPlace::followed);

// True when the file's name is that of an AtomicFile's temporary file.
bool is_unfinished_save(std::string_view program_path);

// True when a regular file (not a link) stands under the name and an
// AtomicFile would not replace it: read-only as AtomicFile counts it.
bool is_read_only_file(std::string_view program_path);


}  // namespace kit
