/*
 * Checks which sprite names split into letter, rotation and mirrored pair, and which are refused.
 */
#include "core/frame_grid.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(ParseFrameName, ReadsLetterRotationAndTheMirroredPair) {
  auto a = ParseFrameName("PLAYA2A8");
  ASSERT_TRUE(a && a->mirror);
  EXPECT_EQ(a->letter, 'A');
  EXPECT_EQ(a->rotation, 2);
  EXPECT_EQ(*a->mirror, std::pair('A', 8));
  EXPECT_EQ(ParseFrameName("PLAYH0")->rotation, 0);
  // PLAYERS leaves three characters after the prefix, where only two or four can parse.
  for (const char* name : {"PLAY", "PLAYA", "PLAYA9", "PLAYa1", "PLAYA1A", "PLAYA1B9", "PLAYERS"}) {
    EXPECT_FALSE(ParseFrameName(name)) << name;
  }
}

}  // namespace
}  // namespace core
