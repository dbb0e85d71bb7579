// The data folder's lock: one holder at a time, in one process as in two,
// freed when its holder's process dies; the waiting take ends on its bound,
// on a cancel from its hook and once the other holder lets go.
#include "kit/system/data_folder_lock.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "kit/system/clock.h"
#include "tests/support/test_env.h"

namespace fs = std::filesystem;

namespace {

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A clock that moves on by `step_ms` at each reading, so that a wait runs
// through its bound without real time passing.
void use_stepping_clock(std::int64_t step_ms) {
  auto now = std::make_shared<std::int64_t>(1'000'000'000'000);
  kit::set_clock_source([now, step_ms] {
    *now += step_ms;
    return kit::ClockReading{*now / 1000, static_cast<std::int32_t>(*now % 1000) * 1000};
  });
}

struct DataFolderLockTest : ::testing::Test {
  fs::path folder = test_env::fresh_folder("lock");
  void TearDown() override { kit::set_clock_source({}); }
};

TEST_F(DataFolderLockTest, OneHolderAtATimeUntilItReleases) {
  kit::DataFolderLock first(folder);
  kit::DataFolderLock second(folder);
  EXPECT_EQ(first.file(), folder / "vaxo.lock");
  ASSERT_EQ(first.try_take(), kit::LockResult::taken);
  EXPECT_TRUE(first.held());
  EXPECT_EQ(first.try_take(), kit::LockResult::taken);  // taking it again keeps it
  EXPECT_EQ(second.try_take(), kit::LockResult::held);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_FALSE(first.held());
  EXPECT_EQ(second.try_take(), kit::LockResult::taken);
  EXPECT_EQ(first.try_take(), kit::LockResult::held);
  {
    kit::DataFolderLock third(folder);
    EXPECT_EQ(third.try_take(), kit::LockResult::held);
  }
  second.release();
  {
    kit::DataFolderLock scoped(folder);
    EXPECT_EQ(scoped.try_take(), kit::LockResult::taken);
  }  // the end of its holder frees it
  EXPECT_EQ(first.try_take(), kit::LockResult::taken);
  // The lock file stays as the first take created it: empty.
  EXPECT_EQ(content(folder / "vaxo.lock"), "");
}

// A run killed while it holds the lock leaves it free for the next.
TEST_F(DataFolderLockTest, TheLockOfAProcessThatDiesIsFree) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "ended");
    int taken_pipe[2];
    int end_pipe[2];
    ASSERT_EQ(::pipe(taken_pipe), 0);
    ASSERT_EQ(::pipe(end_pipe), 0);
    kit::DataFolderLock in_child(folder);  // opened in the child only
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const char taken = in_child.try_take() == kit::LockResult::taken ? 't' : 'n';
      if (::write(taken_pipe[1], &taken, 1) != 1) ::_exit(2);
      char end = 0;
      // Holds the lock until the parent says so or kills it.
      if (::read(end_pipe[0], &end, 1) != 1) ::_exit(3);
      ::_exit(0);
    }
    ::close(taken_pipe[1]);
    ::close(end_pipe[0]);
    char taken = 0;
    ASSERT_EQ(::read(taken_pipe[0], &taken, 1), 1);
    EXPECT_EQ(taken, 't');
    kit::DataFolderLock here(folder);
    EXPECT_EQ(here.try_take(), kit::LockResult::held);
    if (killed) {
      ::kill(child, SIGKILL);
    } else {
      const char end = 'e';
      EXPECT_EQ(::write(end_pipe[1], &end, 1), 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(killed ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0, true);
    EXPECT_EQ(here.try_take(), kit::LockResult::taken);
    ::close(taken_pipe[0]);
    ::close(end_pipe[1]);
  }
}

TEST_F(DataFolderLockTest, TheWaitEndsOnItsBoundOnACancelAndWhenTheHolderLetsGo) {
  kit::DataFolderLock holder(folder);
  ASSERT_EQ(holder.try_take(), kit::LockResult::taken);
  kit::DataFolderLock waiter(folder);
  int calls = 0;

  // A bound of 0: one try and no wait.
  EXPECT_EQ(waiter.take(0, [&] { return ++calls, true; }), kit::LockResult::held);
  EXPECT_EQ(calls, 0);

  // The bound: 10 s on a clock that moves 1 s at each reading; the hook is
  // called between tries, a few times and never after the bound.
  use_stepping_clock(1000);
  calls = 0;
  EXPECT_EQ(waiter.take(10'000, [&] { return ++calls, true; }), kit::LockResult::held);
  EXPECT_GE(calls, 3);
  EXPECT_LE(calls, 10);
  EXPECT_FALSE(waiter.held());

  // Cancelled by the hook's first answer.
  calls = 0;
  EXPECT_EQ(waiter.take(600'000, [&] { return ++calls, false; }), kit::LockResult::cancelled);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(waiter.held());

  // The holder lets go while the other waits: the next try takes it.
  kit::set_clock_source([] { return kit::ClockReading{1'000'000, 0}; });
  calls = 0;
  EXPECT_EQ(waiter.take(600'000,
                        [&] {
                          if (++calls == 2) holder.release();
                          return true;
                        }),
            kit::LockResult::taken);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(waiter.held());
  EXPECT_EQ(holder.try_take(), kit::LockResult::held);

  // A free lock is taken at the first try, without the hook.
  waiter.release();
  calls = 0;
  EXPECT_EQ(waiter.take(600'000, [&] { return ++calls, false; }), kit::LockResult::taken);
  EXPECT_EQ(calls, 0);
}

// What stands in the lock file's place is never followed, written or
// waited on: the lock cannot be had there.
TEST_F(DataFolderLockTest, ALockFileThatIsNoRegularFileIsRefusedAndLeftAlone) {
  const fs::path lock = folder / "vaxo.lock";
  const fs::path victim = folder / "victim.txt";
  const struct {
    const char* what;
    void (*plant)(const fs::path& lock, const fs::path& victim);
  } cases[] = {
      {"link to a file", [](const fs::path& l, const fs::path& v) { fs::create_symlink(v, l); }},
      {"dangling link", [](const fs::path& l, const fs::path& v) { fs::create_symlink(v.string() + ".neu", l); }},
      {"folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }},
      {"FIFO", [](const fs::path& l, const fs::path&) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(lock);
    { std::ofstream(victim, std::ios::binary) << "Daten"; }
    c.plant(lock, victim);
    {
      kit::DataFolderLock planted(folder);
      EXPECT_EQ(planted.try_take(), kit::LockResult::unavailable);
      EXPECT_EQ(planted.take(600'000, [] { return true; }), kit::LockResult::unavailable);
      EXPECT_FALSE(planted.held());
    }
    EXPECT_EQ(content(victim), "Daten");
    EXPECT_FALSE(fs::exists(victim.string() + ".neu"));
  }
  // A lock file left by an earlier run, with whatever bytes, is used as it is.
  fs::remove_all(lock);
  { std::ofstream(lock, std::ios::binary) << "alt"; }
  kit::DataFolderLock existing(folder);
  EXPECT_EQ(existing.try_take(), kit::LockResult::taken);
  EXPECT_EQ(content(lock), "alt");
  // A folder that is not there has no lock to take.
  kit::DataFolderLock missing(folder / "fehlt");
  EXPECT_EQ(missing.try_take(), kit::LockResult::unavailable);
  EXPECT_FALSE(fs::exists(folder / "fehlt"));
}

}  // namespace
