/*
 * Pins the ASCII rules at their edges: bytes next to the letter ranges, high bytes, and control
 * characters that do not count as blanks.
 */
#include "platform/ascii.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Ascii, FoldsOnlyTheAsciiLetters) {
  EXPECT_EQ(ToAsciiUpper('a'), 'A');
  EXPECT_EQ(ToAsciiUpper('z'), 'Z');
  EXPECT_EQ(ToAsciiUpper('A'), 'A');
  // Bytes above 127 stay as they are, whatever the locale says of them.
  for (char c : {'\xe4', '\xff', '`', '{', '@', '[', '1'})
    EXPECT_EQ(ToAsciiUpper(c), c) << static_cast<int>(c);
  EXPECT_TRUE(EqualIgnoringAsciiCase("Doom2.WAD", "doom2.wad"));
  // These two bytes are one letter's cases in Latin-1, yet they must differ here.
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xc4.wad", "\xe4.wad"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("doom.wad", "doom.wa"));
}

TEST(Ascii, BlanksAndTrailingSpaces) {
  for (char c : {' ', '\t', '\n'}) EXPECT_TRUE(IsBlank(c)) << static_cast<int>(c);
  for (char c : {'\r', '\v', '\f', '\0', 'x'}) EXPECT_FALSE(IsBlank(c)) << static_cast<int>(c);
  EXPECT_EQ(WithoutTrailingSpaces("12 A  "), "12 A");
  // The tab stops the trimming, so only the space after it goes.
  EXPECT_EQ(WithoutTrailingSpaces("12\t "), "12\t");
  EXPECT_EQ(WithoutTrailingSpaces("   "), "");
  EXPECT_EQ(WithoutTrailingSpaces(""), "");
}

}  // namespace
}  // namespace platform
