/*
 * Checks on POSIX that names are matched by the file they reach, through links, /proc paths and a
 * FIFO.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_identity.h"
#include "platform/files_test_fixture.h"

namespace platform {
namespace {

using FileIdentityPosixTest = FilesTest;

TEST_F(FileIdentityPosixTest, LinksAndProcPathsReachTheFile) {
  Touch("iwad.wad", "IWAD");
  std::filesystem::create_symlink("iwad.wad", "symlink.wad");
  EXPECT_TRUE(NameOneFile("symlink.wad", "iwad.wad"));
  EXPECT_TRUE(NameOneFile("/proc/self/cwd/iwad.wad", "iwad.wad"));
  // The descriptor stays open until after the comparison, because its /proc entry vanishes once it
  // is closed.
  const int fd = open("iwad.wad", O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(NameOneFile("/proc/self/fd/" + std::to_string(fd), "iwad.wad"));
  close(fd);
  std::filesystem::create_symlink("missing.wad", "dangling.wad");
  // Even a name compared with itself fails here, since stat follows the link and finds nothing.
  EXPECT_FALSE(NameOneFile("dangling.wad", "dangling.wad")) << "reaches no file yet";
}

// Looking never opens: a FIFO with no writer would block an open for reading.
TEST_F(FileIdentityPosixTest, AFifoIsNamedWithoutBeingOpened) {
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_TRUE(NameOneFile("pipe", "./pipe"));
}

}  // namespace
}  // namespace platform
