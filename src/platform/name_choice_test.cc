/*
 * Checks each rank of the choice for one name, with the exact spelling listed between two case
 * variants so that neither list position nor byte order can explain its win.
 */
#include "platform/name_choice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NameChoice, ExactSpellingThenFirstCaseMatchInByteOrderThenTheNameItself) {
  struct Case {
    std::vector<std::string> entries;
    std::string chosen;
  };
  const Case cases[] = {
      {{"Doom2.wad", "doom2.wad", "DOOM2.WAD"}, "doom2.wad"},
      {{"Doom2.wad", "DOOM2.WAD", "doom.wad"}, "DOOM2.WAD"},  // 'O' < 'o'
      {{"doom.wad", "doom2.wa"}, "doom2.wad"},
      {{}, "doom2.wad"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseEntry("doom2.wad", c.entries), c.chosen);
}

}  // namespace
}  // namespace platform
