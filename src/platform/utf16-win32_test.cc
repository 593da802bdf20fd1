/*
 * Checks the conversions in both directions and the cutting of UTF-8 at a character's end.
 */
#include "platform/utf16-win32.h"

#include <gtest/gtest.h>

namespace platform::win32 {
namespace {

TEST(Utf16, NamesGoBothWaysUnchanged) {
  // The names cover characters of one to four bytes, the last needing a surrogate pair, and the
  // empty string.
  for (std::string name : {"doom2.wad", "\xCE\xA9mega.wad", "\xE6\x97\xA5\xE6\x9C\xAC.wad",
                           "\xF0\x9F\x98\x80.wad", ""}) {
    EXPECT_EQ(Utf8From(Utf16From(name)), name);
  }
  // Checks one direction alone, as a round trip could hide two errors that cancel out.
  EXPECT_EQ(Utf16From("\xCE\xA9"), std::wstring(1, L'\x03A9'));
}

TEST(Utf16, ACharacterCutAtTheEndWaitsForItsRest) {
  struct Case {
    std::string_view bytes;
    size_t whole;
  };
  const Case cases[] = {
      {"", 0},         {"ab", 2},           {"a\xCE", 1},         {"a\xCE\xA9", 3},
      {"\xE6\x97", 0}, {"\xE6\x97\xA5", 3}, {"x\xF0\x9F\x98", 1}, {"x\xF0\x9F\x98\x80", 5},
      {"\x80\x80", 2},  // stray continuation bytes are passed on as they are
  };
  for (const Case& c : cases) EXPECT_EQ(WholeCharactersLength(c.bytes), c.whole) << c.bytes.size();
}

}  // namespace
}  // namespace platform::win32
