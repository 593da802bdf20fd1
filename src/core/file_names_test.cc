#include "core/file_names.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Names outside the ANSI code page stay the bytes typed: a Windows page
// names its save as the Linux one does.
TEST(FileNames, StemKeepsTheNameAsTyped) {
  EXPECT_EQ(StemOf("\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80.wad"),
            "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(StemOf("mods/\xCE\xA9mega.v2.wad"), "\xCE\xA9mega.v2");
  EXPECT_EQ(FileNameOf("mods/\xCE\xA9mega.wad"), "\xCE\xA9mega.wad");
}

}  // namespace
}  // namespace core
