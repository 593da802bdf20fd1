/*
 * Checks the POSIX file calls against real directory entries: the choice among spellings, the
 * opening of FIFOs, devices and dangling links, and the closing of all files at once. A separate
 * table checks how system errors map to error numbers. Expected numbers are written as literals,
 * so a changed constant fails here too.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/files_test_fixture.h"
#include "platform/open_files.h"

namespace platform {
namespace {

TEST_F(FilesTest, ResolveNamePrefersTheExactSpelling) {
  Touch("DOOM2.WAD");
  Touch("Doom2.wad");
  EXPECT_EQ(ResolveName("doom2.wad"), "DOOM2.WAD");  // byte order: 'O' < 'o'
  Touch("doom2.wad");
  EXPECT_EQ(ResolveName("doom2.wad"), "doom2.wad");
  // With no entry to match, the name comes back as given.
  EXPECT_EQ(ResolveName("play.dat"), "play.dat");
}

TEST_F(FilesTest, AFifoOrADeviceOpensWithoutWaitingAndIsNoRegularFile) {
  // Nothing opens the FIFO for writing, so a blocking read-only open would hang the test.
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  for (const char* name : {"fifo", "/dev/zero"}) {
    OpenResult opened = OpenExisting(name, Access::kRead);
    ASSERT_EQ(opened.errorNumber, 0) << name;
    EXPECT_FALSE(IsRegularDiskFile(opened.file)) << name;
  }
}

// A link to nothing is there: its open is refused without `missing`, and a
// create never makes its target.
TEST_F(FilesTest, ALinkToNothingIsNotMissingAndIsNeverFollowedByACreate) {
  ASSERT_EQ(symlink("elsewhere.dat", "play.dat"), 0);
  OpenResult opened = OpenExisting("play.dat", Access::kRead);
  // The link's missing target gives ENOENT, which maps to 75 while the current directory exists.
  EXPECT_EQ(opened.errorNumber, 75);
  EXPECT_FALSE(opened.missing);
  EXPECT_TRUE(CreateEmpty("play.dat").taken);
  EXPECT_NE(access("elsewhere.dat", F_OK), 0);
}

TEST_F(FilesTest, CloseAllFilesEmptiesTheRegistry) {
  Touch("a");
  OpenResult first = OpenExisting("a", Access::kRead);
  OpenResult second = OpenExisting("a", Access::kRead);
  // Fetched before the close, after which the registry no longer knows them.
  const auto firstFd = static_cast<int>(*TheOpenFiles().HandleOf(first.file));
  const auto secondFd = static_cast<int>(*TheOpenFiles().HandleOf(second.file));
  CloseAllFiles();
  EXPECT_TRUE(TheOpenFiles().Ids().empty());
  // F_GETFD fails on a descriptor that is not open, so -1 shows a real close and not just an
  // emptied registry.
  EXPECT_EQ(fcntl(firstFd, F_GETFD), -1);
  EXPECT_EQ(fcntl(secondFd, F_GETFD), -1);
}

TEST(ErrorMapping, SystemErrorsBecomeErrorNumbers) {
  struct Case {
    int systemError;
    FileOperation operation;
    int errorNumber;
  };
  // No row uses ENOENT, whose result also depends on the current directory.
  const Case cases[] = {
      {EACCES, FileOperation::kOpen, 75},   {EISDIR, FileOperation::kOpen, 75},
      {EMFILE, FileOperation::kOpen, 75},   {ENOTDIR, FileOperation::kOpen, 76},
      {EROFS, FileOperation::kOpen, 70},    {ETXTBSY, FileOperation::kOpen, 70},
      {ENOSPC, FileOperation::kWrite, 61},  {EFBIG, FileOperation::kWrite, 61},
      {ENOSPC, FileOperation::kCreate, 67}, {EIO, FileOperation::kRead, 57},
      {EIO, FileOperation::kWrite, 57},     {EINVAL, FileOperation::kSeek, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberFor(c.systemError, c.operation), c.errorNumber) << c.systemError;
  }
}

}  // namespace
}  // namespace platform
