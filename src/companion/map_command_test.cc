#include "companion/map_command.h"

#include <gtest/gtest.h>

#include "companion/companion_test_fixture.h"

namespace table {
namespace {

class MapCommandTest : public CompanionTest {};

// The fixture's sprite holds one pixel each of 4, 130 and 109; its palette's
// index k is the gray (k,k,k), with no second black.
TEST_F(MapCommandTest, ShowsTheTableAndWhatEachPartChangesOnTheFile) {
  ASSERT_EQ(Run({"map", "4=7, 130=[20,20,20], 200:201=5:6, 109:109=#[255,0,0], green", wad}),
            kStatusFits)
      << err.str();
  const std::string expected =
      "Translation: \"4:4=7:7\", \"130:130=[20,20,20]:[20,20,20]\", \"200:201=5:6\", "
      "\"109:109=#[255,0,0]\", \"112:127=112:127\"\n"
      "Index -> index, with their colours:\n"
      "  4 (4,4,4) -> 7 (7,7,7)\n"
      "  130 (130,130,130) -> 20 (20,20,20)\n"
      "  200 (200,200,200) -> 5 (5,5,5)\n"
      "  201 (201,201,201) -> 6 (6,6,6)\n"
      "Pixels of index 0 are drawn as index 1: the engine keeps index 0 for what is "
      "transparent.\n"
      "Player sprite pixels of " +
      wad +
      " changed: 2 of 3\n"
      "  part 1 \"4:4=7:7\": 1\n"
      "  part 2 \"130:130=[20,20,20]:[20,20,20]\": 1\n"
      "  part 3 \"200:201=5:6\": changes nothing here: no player sprite pixel of this file "
      "holds an index it changes\n"
      "  part 4 \"109:109=#[255,0,0]\": changes nothing here: a colourised or tinted range "
      "leaves out its last index, so one of a single index or written downwards changes "
      "nothing\n"
      "  part 5 \"112:127=112:127\": changes nothing here: it maps every index it decides onto "
      "itself\n";
  EXPECT_EQ(out.str(), expected);
}

TEST_F(MapCommandTest, ShowsIndexRangesWithoutAFileButNotColours) {
  ASSERT_EQ(Run({"map", "red,4=4"}), kStatusFits) << err.str();
  EXPECT_NE(out.str().find("Index -> index:\n  112 -> 32\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  127 -> 47\n"), std::string::npos) << out.str();
  ASSERT_EQ(Run({"map", "0:3=#[255,0,0]"}), kStatusFits) << err.str();
  EXPECT_EQ(out.str(),
            "Translation: \"0:3=#[255,0,0]\"\n"
            "Its colours are matched in a palette: name a WAD to see its table.\n");
}

TEST_F(MapCommandTest, TakesATranslationOfATrnslateLump) {
  WriteFileAtomically(Path("t.txt"),
                      std::vector<uint8_t>{'A', '=', '"', '4', '=', '5', '"', ' ', 'B', ':', 'A',
                                           '=', '"', '1', '3', '0', '=', '6', '"'});
  ASSERT_EQ(Run({"map", "--map-file", Path("t.txt"), "--name", "b", wad}), kStatusFits)
      << err.str();
  EXPECT_TRUE(out.str().starts_with("Translation: \"4:4=5:5\", \"130:130=6:6\"\n")) << out.str();
  EXPECT_NE(out.str().find("changed: 2 of 3"), std::string::npos) << out.str();
}

TEST_F(MapCommandTest, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> cases = {
      {"map"},
      {"map", "4=[1,2", wad},
      {"map", "4=5", wad, wad},
      {"map", "4=5", Path("missing.wad")},
      {"map", "--map-file", Path("missing.txt")},
      {"map", "4=5", "--name", "A"},
  };
  for (const auto& arguments : cases) {
    EXPECT_EQ(Run(arguments), kStatusBadInput) << testing::PrintToString(arguments);
    EXPECT_TRUE(err.str().starts_with("tintor2-table: ")) << err.str();
  }
}

}  // namespace
}  // namespace table
