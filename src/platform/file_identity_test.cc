/*
 * Checks that two names count as one file when they reach the same file, whatever their spelling
 * or contents, and that a name reaching nothing does not match even itself.
 */
#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files_test_fixture.h"

namespace platform {
namespace {

using FileIdentityTest = FilesTest;

TEST_F(FileIdentityTest, OneFileHoweverNamedAndNoOtherFile) {
  // POSIX looks up `sub` before it steps back out, so `./sub/../iwad.wad` resolves only while that
  // directory exists.
  std::filesystem::create_directory("sub");
  Touch("iwad.wad", "IWAD");
  Touch("copy.wad", "IWAD");
  std::filesystem::create_hard_link("iwad.wad", "linked.wad");
  EXPECT_TRUE(NameOneFile("iwad.wad", "iwad.wad"));
  EXPECT_TRUE(NameOneFile("iwad.wad", "./sub/../iwad.wad"));
  EXPECT_TRUE(NameOneFile("iwad.wad", std::filesystem::absolute("iwad.wad").string()));
  EXPECT_TRUE(NameOneFile("linked.wad", "iwad.wad"));
  EXPECT_FALSE(NameOneFile("copy.wad", "iwad.wad")) << "same bytes, another file";
}

// A name yet to be created is no input, even spelled as one.
TEST_F(FileIdentityTest, AMissingNameMatchesNothing) {
  EXPECT_FALSE(IdentityOf("new.wad"));
  EXPECT_FALSE(NameOneFile("new.wad", "new.wad"));
  EXPECT_FALSE(NameOneFile("gone/new.wad", "gone/new.wad"));
}

}  // namespace
}  // namespace platform
