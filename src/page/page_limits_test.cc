/*
 * Pins the pixel count of a key and the edges of both drawing limits, with sizes chosen to land
 * exactly on a limit or just past it.
 */
#include "page/page_limits.h"

#include <gtest/gtest.h>

namespace page {
namespace {

TEST(PageLimits, AKeyRedrawsEveryAfterCellAndThePlayersViewOfTheFirstRow) {
  // PLAYA2A8 stands in two cells of the first row; PLAYB1 in the second row.
  const std::vector<SpriteSize> sprites = {
      {"PLAYA1", 10, 10}, {"PLAYA2A8", 20, 10}, {"PLAYB1", 30, 10}};
  const uint64_t players = 4;
  // 500 pixels in the first row count five times and 300 once: 2800.
  EXPECT_EQ(PixelsPerKey(sprites), (100 + 2 * 200) * (1 + players) + 300);
}

TEST(PageLimits, RefusesAPictureOrASheetPastItsLimitByName) {
  struct Case {
    const char* what;
    std::vector<SpriteSize> sprites;
    const char* says;  // nullptr: drawn
  };
  // The 1 x 1 PLAYA1 holds the first row at 5 pixels, leaving the larger frames to count once. The
  // sheet at the limit is 5 + 1048576 + 1047552 + 1019 = 2097152; the one past it has 5 more. The
  // last case passes the picture limit, but 524288 x 5 = 2621440 does not fit a key.
  const Case cases[] = {
      {"the largest picture", {{"PLAYB1", 1024, 1024}, {"PLAYA1", 1, 1}}, nullptr},
      {"a picture past it", {{"PLAYB1", 1025, 1024}, {"PLAYA1", 1, 1}}, "1048576 pixels"},
      {"the widest picture", {{"PLAYB1", 32767, 32}, {"PLAYA1", 1, 1}}, nullptr},
      {"a sheet at the limit",
       {{"PLAYA1", 1, 1}, {"PLAYB1", 1024, 1024}, {"PLAYC1", 1024, 1023}, {"PLAYD1", 1019, 1}},
       nullptr},
      {"a sheet past it",
       {{"PLAYA1", 1, 1}, {"PLAYB1", 1024, 1024}, {"PLAYC1", 1024, 1024}},
       "at most 2097152"},
      {"the players' view past it", {{"PLAYA1", 1024, 512}}, "2621440 pixels"},
  };
  for (const Case& c : cases) {
    core::Result<void> drawable = RequireDrawable(c.sprites);
    if (c.says == nullptr) {
      EXPECT_TRUE(drawable) << c.what << ": " << PixelsPerKey(c.sprites);
      continue;
    }
    ASSERT_FALSE(drawable) << c.what;
    EXPECT_NE(core::DescribeFailure(drawable.failure()).find(c.says), std::string::npos)
        << c.what << ": " << core::DescribeFailure(drawable.failure());
  }
}

}  // namespace
}  // namespace page
