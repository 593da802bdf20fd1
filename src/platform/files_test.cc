#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testing/test_helpers.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs each test inside a fresh directory of its own.
class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllFiles(); }
  static void Touch(const std::string& name, const std::string& contents = "") {
    std::ofstream(name, std::ios::binary) << contents;
  }

  test_helpers::ScratchWorkingDirectory directory_{"tintor2-files-"};
};

TEST_F(FilesTest, ResolveNamePrefersTheExactSpelling) {
  Touch("DOOM2.WAD");
  Touch("Doom2.wad");
  EXPECT_EQ(ResolveName("doom2.wad"), "DOOM2.WAD");  // byte order: 'O' < 'o'
  Touch("doom2.wad");
  EXPECT_EQ(ResolveName("doom2.wad"), "doom2.wad");
  EXPECT_EQ(ResolveName("play.dat"), "play.dat");
}

TEST_F(FilesTest, ADirectoryCannotBeOpenedAsAFile) {
  fs::create_directory("doom.wad");
  EXPECT_FALSE(CanOpenForReading("doom.wad"));
  OpenResult opened = OpenExisting("doom.wad", Access::kRead);
  EXPECT_EQ(opened.errorNumber, 75);
  EXPECT_FALSE(opened.missing);
}

TEST_F(FilesTest, OpenNeverCreatesAndWriteNeverTruncates) {
  OpenResult missing = OpenExisting("doom.wad", Access::kWrite);
  EXPECT_TRUE(missing.missing);
  EXPECT_FALSE(fs::exists("doom.wad"));

  Touch("doom.wad", "abcdef");
  OpenResult opened = OpenExisting("doom.wad", Access::kWrite);
  ASSERT_EQ(opened.errorNumber, 0);
  const uint8_t byte = 'X';
  EXPECT_EQ(WriteAt(opened.file, 9, &byte, 1).errorNumber, 0);
  Close(opened.file);
  std::ifstream in("doom.wad", std::ios::binary);
  std::string contents((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(contents, std::string("abcdef\0\0\0X", 10));
}

TEST_F(FilesTest, CloseAllFilesEmptiesTheRegistry) {
  Touch("a");
  OpenResult first = OpenExisting("a", Access::kRead);
  OpenResult second = OpenExisting("a", Access::kRead);
  CloseAllFiles();
  EXPECT_EQ(fcntl(first.file, F_GETFD), -1);
  EXPECT_EQ(fcntl(second.file, F_GETFD), -1);
}

TEST_F(FilesTest, CreateRefusesAnExistingFileAndSaysTheNameIsTaken) {
  Touch("play.dat");
  OpenResult created = CreateEmpty("play.dat");
  EXPECT_EQ(created.errorNumber, 75);
  EXPECT_TRUE(created.taken);
  EXPECT_FALSE(CreateEmpty("gone/play.dat").taken);
}

TEST(ErrorMapping, SystemErrorsBecomeErrorNumbers) {
  struct Case {
    int systemError;
    FileOperation operation;
    int errorNumber;
  };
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
