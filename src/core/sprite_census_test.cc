#include "core/sprite_census.h"

#include <gtest/gtest.h>

namespace table {
namespace {

// Two distinct columns, the first shown at x 0 and 2; two frames (a lump
// holding two rotations) show the one picture.
PlayerSprites SharedSprites() {
  Picture picture;
  picture.columns = {{{0, 4, 10}, {1, 130, 11}}, {{2, 109, 20}}};
  picture.columnOfX = {0, 1, 0};
  PlayerSprites sprites;
  sprites.pictures = {picture};
  sprites.frames = {{"PLAYA2A8", 0}, {"PLAYA2A8", 0}};
  return sprites;
}

TEST(SpriteCensus, CountsEachPixelByteOnce) {
  const PixelCounts counts = CountPixels(SharedSprites());
  EXPECT_EQ(Total(counts), 3u);
  EXPECT_EQ(counts[4], 1u);
  EXPECT_EQ(counts[130], 1u);
  EXPECT_EQ(counts[109], 1u);
  EXPECT_EQ(CountInRange(counts, 109, 130), 2u);
  EXPECT_EQ(CountInRange(counts, 110, 129), 0u);
}

}  // namespace
}  // namespace table
