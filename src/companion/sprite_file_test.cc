#include "companion/sprite_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/base_offset.h"

namespace companion {
namespace {

// The core marks a base the user gave; the summary names the option.
TEST(DescribeBase, NamesTheOptionOfAGivenBaseAndTheCoresReasonOtherwise) {
  std::ostringstream given;
  DescribeBase(*core::ChooseBaseOffset("doom2.wad", 1, 751376), given);
  EXPECT_EQ(given.str(), "Base offset 751376 (given with --base)\n");
  std::ostringstream own;
  DescribeBase(*core::ChooseBaseOffset("sprites.wad", 1, std::nullopt), own);
  EXPECT_EQ(own.str(), "Base offset 0 (tintor2-table's own, for a file tintor2 does not read)\n");
}

}  // namespace
}  // namespace companion
