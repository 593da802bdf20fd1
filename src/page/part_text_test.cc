/*
 * Checks the exact text AppendPick writes for index and gradient targets after empty, blank and
 * filled maps.
 */
#include "page/part_text.h"

#include <gtest/gtest.h>

namespace page {
namespace {

TEST(AppendPick, WritesThePartInTheMapNotation) {
  core::Palette palette{};
  // Each byte holds its offset modulo 251, so colour 100 starts at byte 300 and reads 49, 50, 51.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 251);
  struct Case {
    const char* map;
    PalettePick pick;
    const char* written;
  };
  const Case cases[] = {
      {"", {112, 127, false, 176, 191}, "112:127=176:191"},
      {"  ", {127, 112, false, 4, 4}, "127:112=4"},
      {"red", {5, 5, false, 9, 7}, "red, 5=9:7"},
      {"red", {0, 1, true, 1, 2}, "red, 0:1=[3,4,5]:[6,7,8]"},
      {"", {0, 1, true, 100, 100}, "0:1=[49,50,51]"},
  };
  for (const Case& c : cases) EXPECT_EQ(AppendPick(c.map, c.pick, palette), c.written) << c.written;
}

}  // namespace
}  // namespace page
