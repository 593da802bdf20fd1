/*
 * Opens one scratch file twice and checks, for each pairing of lock kinds, whether the second
 * descriptor gets its lock while the first holds one, and that it does once the first is closed.
 */
#include "platform/open_file_lock-posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "testing/test_helpers.h"

namespace platform::posix {
namespace {

struct LockCase {
  const char* what;
  LockKind held;
  LockKind wanted;
  bool taken;
};

class OpenFileLockTest : public ::testing::TestWithParam<LockCase> {
 protected:
  int Open() {
    int fd = open(name_.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return fd;
  }

  // Initialised in this order: the directory must exist before a path is made in it, and the path
  // before the file is written.
  test_helpers::ScratchDirectory directory_{"tintor2-lock-"};
  std::string name_ = directory_.Path("held.wad");
  bool created_ = static_cast<bool>(std::ofstream(name_) << "IWAD");
};

// Two opens of one file in one process: the lock is the open file's, not the
// process's, so the second open meets the first one's lock.
TEST_P(OpenFileLockTest, ASecondOpenMeetsTheFirstOnesLock) {
  ASSERT_TRUE(created_);
  int holder = Open();
  int other = Open();
  // An assertion that stops the test, since the later results mean nothing unless the first lock
  // is held.
  ASSERT_TRUE(LockOpenFile(holder, GetParam().held));
  EXPECT_EQ(LockOpenFile(other, GetParam().wanted), GetParam().taken);
  close(holder);
  // In the shared pair `other` already has its lock, and asking again for the same kind succeeds
  // too.
  EXPECT_TRUE(LockOpenFile(other, GetParam().wanted)) << "the lock goes with its descriptor";
  close(other);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenFileLockTest,
    ::testing::Values(
        LockCase{"readers share", LockKind::kShared, LockKind::kShared, true},
        LockCase{"a reader keeps a writer out", LockKind::kShared, LockKind::kExclusive, false},
        LockCase{"a writer keeps a reader out", LockKind::kExclusive, LockKind::kShared, false},
        LockCase{"a writer keeps a writer out", LockKind::kExclusive, LockKind::kExclusive, false}),
    test_helpers::CaseName());

}  // namespace
}  // namespace platform::posix
