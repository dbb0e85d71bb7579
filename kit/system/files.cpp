#include "kit/system/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "kit/codepage.h"
#include "kit/system/text_length.h"

#ifndef KOLVANE_INSTALL_FOLDER
#define KOLVANE_INSTALL_FOLDER "share/vaxo"
#endif

namespace kit {
namespace {

const char* environment(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? v : nullptr;
}

// Names the temporary file of an AtomicFile: the target's name, the
// marker, and the six characters that mkstemp puts in place of the X.
constexpr std::string_view temporary_marker = ".kolvane-tmp-";
constexpr std::string_view temporary_unique = "XXXXXX";

// The file a path finally names: symbolic links are followed one by one, a
// relative one from its own folder. Empty for a loop of links.
std::filesystem::path final_target(std::filesystem::path path) {
  constexpr int most_links = 40;  // as the kernel allows
  std::error_code ec;
  for (int i = 0; i < most_links; ++i) {
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const auto next = std::filesystem::read_symlink(path, ec);
    if (ec) return {};
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return {};
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The six characters mkstemp put in place of the X.
bool is_unique_tail(std::string_view tail) {
  return tail.size() == temporary_unique.size() &&
         std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The rule by which a file is not replaced: no write permission bit set
// (so also for root, who may write anything), or none for this user.
bool is_read_only(const std::filesystem::path& path, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool same_inode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary files that killed writers of target (a host path)
// left beside it: "<name>.kolvane-tmp-" and six letters or digits, regular
// files only. A writer holds a lock on its temporary file (flock) until the
// file takes its name or is removed, so one that is being written stays.
void remove_unfinished_saves_beside(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + std::string(temporary_marker);
  const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path path = it->path();
    const std::string name = path.filename().string();
    if (!name.starts_with(prefix) || !is_unique_tail(std::string_view(name).substr(prefix.size()))) continue;
    // Only a regular file that no writer holds goes, and only while this
    // lock keeps a writer from taking it: the name must still be the file
    // locked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && same_inode(held, named))
      ::unlink(path.c_str());
    ::close(fd);
  }
}

}  // namespace

std::filesystem::path shared_data_folder() {
  std::filesystem::path folder;
  if (const char* d = environment("KOLVANE_DATA")) {
    folder = d;
  } else if (const char* x = environment("XDG_DATA_HOME")) {
    folder = std::filesystem::path(x) / "Kolvane";
  } else {
    const char* home = environment("HOME");
    folder = std::filesystem::path(home ? home : ".") / ".local" / "share" / "Kolvane";
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::filesystem::path program_folder() {
  if (const char* install = environment("KOLVANE_INSTALL")) return std::filesystem::path(install) / "data";
  // The kernel's link names the executable itself, whatever link the program
  // was started through. Without it the folder is one that does not exist,
  // so that the missing files are reported rather than others read.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path prefix = ec ? std::filesystem::path("/nonexistent") : exe.parent_path().parent_path();
  return prefix / KOLVANE_INSTALL_FOLDER / "data";
}

namespace {

bool is_root_drive(char c) { return std::toupper(static_cast<unsigned char>(c)) == host_root_drive; }

// The host path of a program path already in UTF-8.
std::filesystem::path host_path_of_utf8(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  // The program's names of the folders that the kit places on the host.
  const struct {
    std::string_view name;
    std::filesystem::path (*folder)();
  } placed[] = {
      {"c:/programdata/kolvane", shared_data_folder},
      {"c:/program files/kolvane", [] { return program_folder().parent_path(); }},
  };
  for (const auto& p : placed) {
    if (!starts_with_ignoring_case(path, p.name) || (path.size() > p.name.size() && path[p.name.size()] != '/'))
      continue;
    std::string rest = path.substr(p.name.size());
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return rest.empty() ? p.folder() : p.folder() / rest;
  }
  if (on_host_root(path)) return std::filesystem::path("/" + path.substr(path.size() == 2 ? 2 : 3));
  return std::filesystem::path(path);
}

// Where a program path that shown_text maps begins at text[at]: the length
// of its drive or placed folder, else 0.
std::size_t program_path_start(std::string_view text, std::size_t at) {
  if (at > 0 && std::isalnum(static_cast<unsigned char>(text[at - 1]))) return 0;
  const std::string_view rest = text.substr(at);
  for (std::string_view placed : {std::string_view("c:\\programdata\\kolvane"), std::string_view("c:\\program files\\kolvane")})
    if (starts_with_ignoring_case(rest, placed) &&
        (rest.size() == placed.size() || !std::isalnum(static_cast<unsigned char>(rest[placed.size()]))))
      return placed.size();
  if (rest.size() >= 3 && is_root_drive(rest[0]) && rest[1] == ':' && rest[2] == '\\') return 2;
  return 0;
}

}  // namespace

bool on_host_root(std::string_view program_path) {
  return program_path.size() >= 2 && is_root_drive(program_path[0]) && program_path[1] == ':' &&
         (program_path.size() == 2 || program_path[2] == '\\' || program_path[2] == '/');
}

std::filesystem::path host_path(std::string_view program_path) {
  return host_path_of_utf8(cp1252_to_utf8(without_fill(program_path)));
}

std::string shown_text(std::string_view utf8) {
  constexpr std::string_view line_end = "|\n\r";
  constexpr std::string_view short_form = "/../";
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = program_path_start(utf8, i);
    if (start == 0) {
      out += utf8[i++];
      continue;
    }
    const std::size_t end = std::min(utf8.find_first_of(line_end, i), utf8.size());
    std::string rest(utf8.substr(i + start, end - i - start));
    std::replace(rest.begin(), rest.end(), '\\', '/');
    if (start > 2)
      out += host_path_of_utf8(std::string(utf8.substr(i, start))).string() + rest;
    else if (rest.compare(0, short_form.size(), short_form) == 0)
      out += "\u2026" + rest.substr(short_form.size() - 1);
    else
      out += rest;
    i = end;
  }
  return out;
}

std::string shown_path(std::string_view program_path) {
  return shown_text(cp1252_to_utf8(without_fill(program_path)));
}

std::string absolute_host_path(std::string_view utf8_path) {
  std::filesystem::path path{std::string(utf8_path)};
  std::error_code ec;
  if (path.is_relative()) {
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return std::string(utf8_path);
    path = here / path;
  }
  const std::filesystem::path normal = path.lexically_normal();
  if (normal == path) return path.string();
  // Without the file the kernel's reading of ".." cannot be checked: the
  // path stays as given, and opening it says whether it exists.
  if (std::filesystem::equivalent(normal, path, ec) && !ec) return normal.string();
  return path.string();
}

bool same_file(std::string_view program_path_a, std::string_view program_path_b) {
  const std::filesystem::path a = host_path(program_path_a);
  const std::filesystem::path b = host_path(program_path_b);
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

ProgramPath program_path_of(std::string_view path, std::size_t max_bytes) {
  const bool with_drive = path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  std::string cp = utf8_to_cp1252(path);
  std::string_view refusal;
  if (!with_drive && path.find('\\') != std::string_view::npos)
    refusal = "Ein Datei- oder Ordnername enthält einen Backslash (\\), den das Programm als Trennzeichen liest:|";
  else if (cp1252_to_utf8(cp) != path)
    refusal = "Der Pfad enthält Zeichen, die das Programm nicht darstellen kann:|";
  else if (!cp.empty() && cp.back() == ' ')
    refusal = "Ein Datei- oder Ordnername endet mit einem Leerzeichen, das das Programm nicht halten kann:|";
  if (refusal.empty() && !with_drive) {
    std::replace(cp.begin(), cp.end(), '/', '\\');
    if (!cp.empty() && cp.front() == '\\') cp.insert(0, std::string{host_root_drive, ':'});
  }
  // Counted after the mapping: a path that the field could hold only cut is
  // refused like any other that does not fit.
  if (refusal.empty() && cp.size() > max_bytes) refusal = "Der Pfad ist für das Programm zu lang:|";
  if (!refusal.empty()) cp.clear();
  return {std::move(cp), refusal};
}

namespace {
// What cannot stand in a file's place. The system opens a folder for
// reading and then reads nothing from it: a reader would take a folder for
// an empty file. A named pipe or a socket blocks the open until some other
// program takes its other end: the program would hang.
bool is_no_file(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return status.type() == std::filesystem::file_type::directory ||
         status.type() == std::filesystem::file_type::fifo || status.type() == std::filesystem::file_type::socket;
}

// A device gives what is read from it without end (/dev/zero) or never
// (a terminal): nothing the program reads is one. Writing to /dev/null is
// left alone.
bool is_device(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return status.type() == std::filesystem::file_type::character ||
         status.type() == std::filesystem::file_type::block;
}

template <class Stream>
bool open_host_stream(Stream& stream, std::string_view program_path, std::ios::openmode mode) {
  const auto path = host_path(program_path);
  if (is_no_file(path) || ((mode & std::ios::in) && !(mode & std::ios::out) && is_device(path))) return false;
  stream.open(path, mode);
  return stream.is_open();
}
}  // namespace

std::FILE* open_file(std::string_view program_path, const char* mode) {
  const auto path = host_path(program_path);
  if (is_no_file(path) || (mode[0] == 'r' && is_device(path))) return nullptr;
  return std::fopen(path.c_str(), mode);
}

bool open_stream(std::fstream& stream, std::string_view program_path, std::ios::openmode mode) {
  return open_host_stream(stream, program_path, mode);
}

bool open_stream(std::ifstream& stream, std::string_view program_path, std::ios::openmode mode) {
  return open_host_stream(stream, program_path, mode | std::ios::in);
}

bool open_stream(std::ofstream& stream, std::string_view program_path, std::ios::openmode mode) {
  return open_host_stream(stream, program_path, mode | std::ios::out);
}

bool no_file_in_place(std::string_view program_path) {
  const auto path = host_path(program_path);
  return is_no_file(path) || is_device(path);
}

bool file_exists(std::string_view program_path) {
  std::error_code ec;
  return std::filesystem::exists(host_path(program_path), ec);
}

bool read_whole_file(std::string_view program_path, std::string& bytes) {
  bytes.clear();
  std::FILE* file = open_file(program_path, "rb");
  if (file == nullptr) return false;
  // Read in one go at the size the file has; a file that grows meanwhile
  // is read on to its end.
  struct stat status {};
  const std::size_t expected =
      fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
  std::size_t held = 0;
  bytes.resize(expected + 1);
  for (;;) {
    held += std::fread(bytes.data() + held, 1, bytes.size() - held, file);
    if (held < bytes.size()) break;
    bytes.resize(bytes.size() + std::max<std::size_t>(bytes.size() / 2, 65536));
  }
  const bool read = std::ferror(file) == 0;
  std::fclose(file);
  bytes.resize(read ? held : 0);
  return read;
}

std::int64_t file_size(std::string_view program_path) {
  std::error_code ec;
  const auto p = host_path(program_path);
  if (!std::filesystem::is_regular_file(p, ec)) return -1;
  const auto size = std::filesystem::file_size(p, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

bool remove_file(std::string_view program_path) {
  std::error_code ec;
  const auto p = host_path(program_path);
  std::filesystem::remove(p, ec);
  return !std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

namespace {
// Whether a new file of the program's own may take the name: nothing there,
// a file, or a link that points to a file (the link is replaced, not
// followed). False, with errno, for a link that points to no file (ELOOP)
// and for a folder (EISDIR). A name that cannot be looked at is left to
// the creation, which tells why it fails.
bool own_name_replaceable(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
    errno = ELOOP;
    return false;
  }
  return true;
}
}  // namespace

std::FILE* create_own_file(std::string_view program_path) {
  const auto path = host_path(program_path);
  if (!own_name_replaceable(path)) return nullptr;
  // A missing folder is told by the creation below.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) return nullptr;
  // O_EXCL and O_NOFOLLOW: a link planted after the unlink is refused, not
  // followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
  }
  return file;
}

namespace {

// The writer's lock on its new temporary file, held while the file is
// written: a temporary file that can be locked has no live writer. False
// when a cleaner holds the file or removed it before the lock was had. A
// file system without locks leaves the file unlocked; no cleaner removes
// a file there.
bool lock_new_temporary(int fd, const std::string& path) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && same_inode(held, named);
}

}  // namespace

AtomicFile::AtomicFile(std::string_view program_path, LinkInPlace links) {
  const auto named = host_path(program_path);
  if (links == LinkInPlace::replaced) {
    if (!own_name_replaceable(named)) {
      fail(errno);
      return;
    }
    target_ = named;
  } else {
    target_ = final_target(named);
    if (target_.empty()) {
      fail(ELOOP);
      return;
    }
  }
  if (!target_.has_filename()) {
    fail(EISDIR);
    return;
  }
  struct stat st {};
  // A link that stays in place here is one to be replaced: the file it
  // points to gives the new file nothing.
  const bool exists = ::lstat(target_.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);
  if (exists && S_ISDIR(st.st_mode)) {
    fail(EISDIR);
    return;
  }
  // The rename would replace a read-only file in a writable folder (and
  // root may write any file), so the mode bits decide.
  if (exists && is_read_only(target_, st)) {
    fail(EACCES);
    return;
  }
  // What killed writers of this file left beside it goes first: a save
  // leaves nothing that stays, whichever save of the file was killed.
  remove_unfinished_saves_beside(target_);
  std::string pattern;
  int fd = -1;
  // A name that a cleaner took from under the new file is given up for
  // another.
  constexpr int most_attempts = 100;
  for (int attempt = 0; fd < 0 && attempt < most_attempts; ++attempt) {
    pattern = target_.string();
    pattern += temporary_marker;
    pattern += temporary_unique;
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
      fail(errno);
      return;
    }
    if (!lock_new_temporary(fd, pattern)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) {
    fail(EEXIST);
    return;
  }
  // mkstemp gives 0600; the finished file gets the target's mode, or the
  // mode a plain fopen would give.
  mode_t mode;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  // The lock lives as long as one descriptor of the file is open: this one
  // holds it past the stream's close, over the rename.
  lock_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  file_ = lock_ >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file_) {
    const int error = errno;
    ::unlink(pattern.c_str());
    ::close(fd);
    release_lock();
    fail(error);
    return;
  }
  temporary_ = pattern;
}

void AtomicFile::release_lock() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

bool AtomicFile::fail(int error) {
  error_ = error != 0 ? error : EIO;
  errno = error_;
  return false;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  release_lock();
}

bool AtomicFile::commit() {
  if (!file_) return fail(error_ != 0 ? error_ : EBADF);
  // A write that failed before left no errno to tell why.
  int error = std::ferror(file_) != 0 ? EIO : 0;
  if (error == 0 && (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0)) error = errno;
  if (std::fclose(file_) != 0 && error == 0) error = errno;
  file_ = nullptr;
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    discard();
    return fail(error);
  }
  temporary_.clear();
  release_lock();
  // Make the rename itself durable.
  const auto folder = target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool write_file_atomically(std::string_view program_path, std::string_view bytes, LinkInPlace links) {
  int error = 0;
  {
    AtomicFile out(program_path, links);
    errno = 0;
    if (!out.is_open())
      error = out.error();
    else if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out.file()) != bytes.size())
      error = errno != 0 ? errno : EIO;
    else if (!out.commit())
      error = out.error();
  }
  // Set after the writer's end, which may have changed it.
  errno = error;
  return error == 0;
}

bool is_unfinished_save(std::string_view program_path) {
  const std::string name = host_path(program_path).filename().string();
  const auto at = name.rfind(temporary_marker);
  return at != std::string::npos && is_unique_tail(std::string_view(name).substr(at + temporary_marker.size()));
}

bool is_read_only_file(std::string_view program_path) {
  const auto path = host_path(program_path);
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && is_read_only(path, st);
}

}  // namespace kit
