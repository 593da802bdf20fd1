#include "core/sprite_census.h"

#include <gtest/gtest.h>

namespace core {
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

// An 8 x 3 picture of suit pixels (S) and others (o):
//   S S S o S o o o
//   S S S o o o o o
//   o o o o o o o S
// The bulk is the block at the left with the pixel two away from it; the one
// at the bottom right is three away and a sixth of the bulk's size.
TEST(SpriteCensus, CountsRangePixelsOutsideTheBulkOfTheRange) {
  const int rows[3][8] = {
      {112, 113, 114, 4, 120, 4, 4, 4}, {115, 116, 117, 4, 4, 4, 4, 4}, {4, 4, 4, 4, 4, 4, 4, 127}};
  Picture picture;
  picture.width = 8;
  picture.height = 3;
  for (int x = 0; x < 8; ++x) {
    Column column;
    for (int y = 0; y < 3; ++y) column.push_back({y, static_cast<uint8_t>(rows[y][x]), 0});
    picture.columns.push_back(column);
    picture.columnOfX.push_back(static_cast<uint32_t>(x));
  }
  EXPECT_EQ(CountStrays(picture, 112, 127), 1u);
  EXPECT_EQ(CountStrays(picture, 112, 126), 0u);  // the lone one left out: one patch
  EXPECT_EQ(CountStrays(picture, 200, 210), 0u);  // none
}

}  // namespace
}  // namespace core
