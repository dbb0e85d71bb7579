#include "kit/system/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "kit/system/clock.h"

namespace kit {

namespace {

std::int64_t milliseconds_between(const ClockReading& from, const ClockReading& to) {
  return (to.seconds - from.seconds) * 1000 + (to.microseconds - from.microseconds) / 1000;
}

// The lock file, created when missing. O_NONBLOCK: a FIFO planted in its
// place must not block the open; O_CLOEXEC: a program the holder starts
// must not keep the lock after the holder ended.
int open_lock_file(const std::filesystem::path& file) {
  int fd = -1;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

DataFolderLock::DataFolderLock(std::filesystem::path folder) : file_(std::move(folder) / data_folder_lock_name) {}

DataFolderLock::~DataFolderLock() { release(); }

LockResult DataFolderLock::try_take() {
  if (held_) return LockResult::taken;
  if (descriptor_ < 0) descriptor_ = open_lock_file(file_);
  if (descriptor_ < 0) return LockResult::unavailable;
  int rc = -1;
  do {
    rc = ::flock(descriptor_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    held_ = true;
    return LockResult::taken;
  }
  if (errno == EWOULDBLOCK) return LockResult::held;
  return LockResult::unavailable;
}

LockResult DataFolderLock::take(std::int64_t bound_milliseconds, const std::function<bool()>& keep_waiting) {
  LockResult result = try_take();
  if (result != LockResult::held) return result;  // a free lock reads no clock
  ClockReading start = read_clock();
  while (result == LockResult::held) {
    const ClockReading now = read_clock();
    // A clock set back starts the wait anew rather than stretching it.
    if (milliseconds_between(start, now) < 0) start = now;
    if (milliseconds_between(start, now) >= bound_milliseconds) break;
    if (keep_waiting && !keep_waiting()) return LockResult::cancelled;
    pause_milliseconds(data_folder_lock_poll_milliseconds);
    result = try_take();
  }
  return result;
}

void DataFolderLock::release() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing the only open file frees its lock
  descriptor_ = -1;
  held_ = false;
}

}  // namespace kit
