/*
 * Checks file access as Windows performs it: how Win32 error codes become the tool's error
 * numbers, and how opens, creates and offset writes act on real files. The mapping test is a plain
 * TEST because it only calls ErrorNumberFor; the others use the FilesTest fixture, whose TearDown
 * closes the files that OpenExisting left open. Raw CreateFileA handles are not in that registry,
 * so each test closes its own.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/files_test_fixture.h"

namespace platform {
namespace {

TEST(ErrorMapping, Win32ErrorsBecomeErrorNumbers) {
  struct Case {
    DWORD systemError;
    FileOperation operation;
    int errorNumber;
  };
  // The operation counts as well as the code: ERROR_DISK_FULL is 61 while writing but 67 while
  // creating. A missing directory gives 76, a missing file 75.
  const Case cases[] = {
      {ERROR_SHARING_VIOLATION, FileOperation::kOpen, 70},
      {ERROR_LOCK_VIOLATION, FileOperation::kWrite, 70},
      {ERROR_WRITE_PROTECT, FileOperation::kWrite, 70},
      {ERROR_WRITE_PROTECT, FileOperation::kOpen, 70},
      {ERROR_PATH_NOT_FOUND, FileOperation::kOpen, 76},
      {ERROR_PATH_NOT_FOUND, FileOperation::kCreate, 76},
      {ERROR_FILE_NOT_FOUND, FileOperation::kOpen, 75},
      {ERROR_DISK_FULL, FileOperation::kWrite, 61},
      {ERROR_HANDLE_DISK_FULL, FileOperation::kWrite, 61},
      {ERROR_DISK_FULL, FileOperation::kCreate, 67},
      {ERROR_CRC, FileOperation::kRead, 57},
      {ERROR_NOT_READY, FileOperation::kOpen, 57},
      {ERROR_GEN_FAILURE, FileOperation::kWrite, 57},
      {ERROR_ACCESS_DENIED, FileOperation::kOpen, 75},
      {ERROR_FILE_EXISTS, FileOperation::kCreate, 75},
      {ERROR_TOO_MANY_OPEN_FILES, FileOperation::kOpen, 75},
      {ERROR_INVALID_HANDLE, FileOperation::kSeek, 75},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberFor(static_cast<int>(c.systemError), c.operation), c.errorNumber)
        << c.systemError;
  }
}

TEST_F(FilesTest, TheFileSystemMatchesNamesWithoutCase) {
  Touch("DOOM2.WAD", "abc");
  EXPECT_TRUE(CanOpenForReading(ResolveName("doom2.wad")));
  OpenResult opened = OpenExisting(ResolveName("doom2.wad"), Access::kRead);
  ASSERT_EQ(opened.errorNumber, 0);
  uint64_t length = 0;
  EXPECT_EQ(MeasureLength(opened.file, &length).errorNumber, 0);
  EXPECT_EQ(length, 3u);
}

TEST_F(FilesTest, AFileHeldWithoutSharingIsPermissionDenied) {
  Touch("doom2.wad");
  // Share mode 0 makes Windows refuse further opens, even for reading, until this handle is
  // closed, so the last open below must come after CloseHandle.
  HANDLE held = CreateFileA("doom2.wad", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CanOpenForReading("doom2.wad"));
  OpenResult opened = OpenExisting("doom2.wad", Access::kWrite);
  EXPECT_EQ(opened.errorNumber, 70);
  EXPECT_FALSE(opened.missing);
  CloseHandle(held);
  EXPECT_EQ(OpenExisting("doom2.wad", Access::kWrite).errorNumber, 0);
}

TEST_F(FilesTest, AMissingDirectoryIsPathNotFound) {
  EXPECT_EQ(OpenExisting("gone\\doom2.wad", Access::kWrite).errorNumber, 76);
  EXPECT_EQ(CreateEmpty("gone\\play.dat").errorNumber, 76);
}

TEST_F(FilesTest, WritesLandAtTheirOffsetPast4GiB) {
  Touch("doom2.wad");
  OpenResult opened = OpenExisting("doom2.wad", Access::kWrite);
  ASSERT_EQ(opened.errorNumber, 0);
  // A sparse file, so that the test costs no disk space.
  HANDLE handle =
      CreateFileA("doom2.wad", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The file is already open for writing as `opened.file`, so this second open has to share write
  // access. It is needed because DeviceIoControl takes a HANDLE, not a FileId.
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  // The low 32 bits of this offset are 5, so a write that lost the high half would leave a length
  // of 6 instead of 4294967302.
  const uint64_t offset = (uint64_t{1} << 32) + 5;
  const uint8_t byte = 'X';
  DWORD ignored;
  DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  EXPECT_EQ(WriteAt(opened.file, offset, &byte, 1).errorNumber, 0);
  uint64_t length = 0;
  MeasureLength(opened.file, &length);
  EXPECT_EQ(length, offset + 1);
  CloseHandle(handle);
}

}  // namespace
}  // namespace platform
