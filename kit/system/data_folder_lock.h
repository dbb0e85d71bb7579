#pragma once
// One holder at a time for the files of a data folder that several
// processes share: an exclusive advisory lock (flock) on the file
// "vaxo.lock" in that folder. The system frees the lock with the last open
// file of its holder, so a process that is killed or crashes leaves no lock
// behind. Locks are per open file: two DataFolderLock objects exclude each
// other in one process as in two.
//
// The lock file is only created and opened, never truncated or written; a
// symbolic link in its place is not followed and anything but a regular
// file there is refused, so that a planted name can neither take another
// file's place nor make the run touch that file.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "kit/system/files.h"

namespace kit {

inline constexpr const char* data_folder_lock_name = "vaxo.lock";

// The pause between two tries of a waiting take.
inline constexpr std::int32_t data_folder_lock_poll_milliseconds = 150;

enum class LockResult {
  taken,        // this object holds the lock
  held,         // another holder has it (for the whole wait, when there was one)
  cancelled,    // the hook ended the wait
  unavailable,  // the lock file cannot be created, opened or locked
};

class DataFolderLock {
 public:
  // The lock file in `folder`; nothing is opened until a take.
  explicit DataFolderLock(std::filesystem::path folder = shared_data_folder());
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // One try, without waiting. Taking a lock this object holds is taken.
  LockResult try_take();

  // Tries until the lock is taken or bound_milliseconds have passed on
  // kit::read_clock() since the first try; a bound of 0 or less is a
  // single try. Between two tries keep_waiting() is called (the first call
  // is the moment the wait begins), then the loop pauses
  // data_folder_lock_poll_milliseconds (no pause on a replaced clock); when
  // keep_waiting() returns false the wait ends as cancelled.
  LockResult take(std::int64_t bound_milliseconds, const std::function<bool()>& keep_waiting);

  // Frees the lock; nothing happens when it is not held.
  void release();

  bool held() const { return held_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  int descriptor_ = -1;
  bool held_ = false;
};

}  // namespace kit
