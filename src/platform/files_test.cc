#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files_test_fixture.h"

namespace platform {
namespace {

TEST_F(FilesTest, ADirectoryCannotBeOpenedAsAFile) {
  std::filesystem::create_directory("doom.wad");
  EXPECT_FALSE(CanOpenForReading("doom.wad"));
  OpenResult opened = OpenExisting("doom.wad", Access::kRead);
  EXPECT_EQ(opened.errorNumber, 75);
  EXPECT_FALSE(opened.missing);
}

// The identity of an open file: the same file under another name (a hard
// link, another case), never a file that only holds the same bytes.
TEST_F(FilesTest, AnOpenFileKnowsItsOtherNamesAndIsARegularFile) {
  Touch("DOOM2.WAD", "abc");
  Touch("copy.wad", "abc");
  std::filesystem::create_hard_link("DOOM2.WAD", "play.dat");
  OpenResult table = OpenExisting("play.dat", Access::kRead);
  ASSERT_EQ(table.errorNumber, 0);
  EXPECT_TRUE(IsRegularDiskFile(table.file));
  EXPECT_TRUE(NamesSameFile(table.file, "DOOM2.WAD"));
  EXPECT_TRUE(NamesSameFile(table.file, "play.dat"));
  EXPECT_FALSE(NamesSameFile(table.file, "copy.wad"));
  EXPECT_FALSE(NamesSameFile(table.file, "missing.wad"));
}

TEST_F(FilesTest, OpenNeverCreatesAndWriteNeverTruncates) {
  OpenResult missing = OpenExisting("doom.wad", Access::kWrite);
  EXPECT_TRUE(missing.missing);
  EXPECT_FALSE(std::filesystem::exists("doom.wad"));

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

// Reads at any offset, in any order, stop short only at the end.
TEST_F(FilesTest, ReadsAtAnOffset) {
  Touch("doom.wad", "abcdef");
  OpenResult opened = OpenExisting("doom.wad", Access::kReadAndPatch);
  ASSERT_EQ(opened.errorNumber, 0);
  for (auto [offset, expected] :
       {std::pair<uint64_t, std::string>{4, "ef"}, {0, "abcd"}, {6, ""}, {9, ""}}) {
    uint8_t bytes[4] = {};
    TransferResult got = ReadAt(opened.file, offset, bytes, sizeof bytes);
    EXPECT_EQ(got.errorNumber, 0);
    EXPECT_EQ(std::string(bytes, bytes + got.count), expected) << offset;
  }
  Close(opened.file);
}

TEST_F(FilesTest, CreateRefusesAnExistingFileAndSaysTheNameIsTaken) {
  Touch("play.dat");
  OpenResult created = CreateEmpty("play.dat");
  EXPECT_EQ(created.errorNumber, 75);
  EXPECT_TRUE(created.taken);
  EXPECT_FALSE(CreateEmpty("gone/play.dat").taken);
}

TEST_F(FilesTest, APatchingOpenRefusesASecondWriterButNotReaders) {
  Touch("doom2.wad", "abcdef");
  OpenResult first = OpenExisting("doom2.wad", Access::kPatch);
  ASSERT_EQ(first.errorNumber, 0);
  OpenResult second = OpenExisting("doom2.wad", Access::kPatch);
  EXPECT_EQ(second.errorNumber, 70);
  EXPECT_TRUE(second.busy);
  EXPECT_EQ(second.file, kNoFile);
  OpenResult reader = OpenExisting("doom2.wad", Access::kRead);
  EXPECT_EQ(reader.errorNumber, 0);
  EXPECT_FALSE(reader.busy);
  Close(reader.file);  // closing another open of the file keeps the lock
  EXPECT_TRUE(OpenExisting("doom2.wad", Access::kPatch).busy);
  Close(first.file);
  // A patching open that also reads holds the file in the same way.
  OpenResult after = OpenExisting("doom2.wad", Access::kReadAndPatch);
  EXPECT_EQ(after.errorNumber, 0);
  EXPECT_TRUE(OpenExisting("doom2.wad", Access::kPatch).busy);
  Close(after.file);
}

}  // namespace
}  // namespace platform
