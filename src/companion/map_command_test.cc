/*
 * Runs the map command through the companion's command line and compares its status and text,
 * mostly as whole strings, so that wording, order and spacing are fixed too. Expected pixel counts
 * follow from the fixture's three sprite pixels, and expected colours from its gray palette. Cases
 * come with and without the WAD, since the command resolves colours and counts pixels only when it
 * has one.
 */
#include "companion/map_command.h"

#include <gtest/gtest.h>

#include "companion/companion_test_fixture.h"

namespace companion {
namespace {

class MapCommandTest : public CompanionTest {};

// The fixture's sprite holds one pixel each of 4, 130 and 109; its palette's
// index k is the gray (k,k,k), with no second black.
TEST_F(MapCommandTest, ShowsTheTableAndWhatEachPartChangesOnTheFile) {
  // Five parts, covering an index, a colour range, a longer index range, a colourised range and a
  // named translation. Pixels 4 and 130 change, one each; 109 is the only index of its colourised
  // range and so is left out: 2 of 3. The other two parts show different reasons for changing
  // nothing: no pixel holds 200 or 201, and green maps 112 to 127 onto themselves.
  ASSERT_EQ(Run({"map", "4=7, 130=[20,20,20], 200:201=5:6, 109:109=#[255,0,0], green", wad}),
            kStatusSuccess)
      << err.str();
  const std::string expected =
      "Translation: \"4:4=7:7\", \"130:130=[20,20,20]:[20,20,20]\", \"200:201=5:6\", "
      "\"109:109=#[255,0,0]\", \"112:127=112:127\"\n"
      "Index -> index, with their colours:\n"
      "  4 (4,4,4) -> 7 (7,7,7)\n"
      "  130 (130,130,130) -> 20 (20,20,20)\n"
      "  200 (200,200,200) -> 5 (5,5,5)\n"
      "  201 (201,201,201) -> 6 (6,6,6)\n"
      "Part 4 \"109:109=#[255,0,0]\" leaves out index 109 (1 player sprite pixels here): a "
      "colourised or tinted range leaves out its last index, as the engine's does, so one of a "
      "single index or written downwards changes nothing.\n"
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

// The last index of a colourised or tinted range is named, the engine's loop
// stopping before it, with and without a file.
TEST_F(MapCommandTest, NamesTheIndicesAColourisedOrTintedRangeLeavesOut) {
  // A rising range and one written downwards: the first recolors 100 to 108, the second nothing.
  ASSERT_EQ(Run({"map", "100:109=#[255,0,0], 120:113=@50[0,0,255]", wad}), kStatusSuccess)
      << err.str();
  // The row of 108 and the missing row of 109 show that the table itself stops where the message
  // says.
  EXPECT_NE(out.str().find("  108 (108,108,108) -> "), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("  109 (109,109,109) -> "), std::string::npos) << out.str();
  // The leading line break and the trailing "Player sprite pixels" pin the order: table, indices
  // left out, counts, with nothing between. Pixel 109 makes the first count 1; no pixel lies in
  // 113 to 120, so the second is 0.
  EXPECT_NE(out.str().find("\nPart 1 \"100:109=#[255,0,0]\" leaves out index 109 (1 player "
                           "sprite pixels here): a colourised or tinted range leaves out its "
                           "last index, as the engine's does.\n"
                           "Part 2 \"120:113=@50[0,0,255]\" leaves out indices 113-120 (0 player "
                           "sprite pixels here): a colourised or tinted range leaves out its "
                           "last index, as the engine's does, so one of a single index or "
                           "written downwards changes nothing.\n"
                           "Player sprite pixels"),
            std::string::npos)
      << out.str();
  // The whole output is compared, so a table or a pixel count printed without a file would fail
  // here.
  ASSERT_EQ(Run({"map", "112:127=#[255,0,0]"}), kStatusSuccess) << err.str();
  EXPECT_EQ(out.str(),
            "Translation: \"112:127=#[255,0,0]\"\n"
            "Its colours are matched in a palette: name a WAD to see its table.\n"
            "Part 1 \"112:127=#[255,0,0]\" leaves out index 127: a colourised or tinted range "
            "leaves out its last index, as the engine's does.\n");
}

// Index 0's stand-in (index 1 in the fixture's palette) is told of only where
// a part decides it or maps onto it; without a file it is named as such.
TEST_F(MapCommandTest, TellsOfIndexZerosStandInOnlyWhereAPartTouchesIt) {
  const std::string withFile =
      "Pixels of index 0 are drawn as index 1: the engine keeps index 0 for what is "
      "transparent.\n";
  const std::string without =
      "Index 0's stand-in depends on the palette: the engine keeps index 0 for what is "
      "transparent and draws its pixels as another index (name a WAD to see which).\n";
  struct Case {
    const char* map;
    bool told;
  };
  for (Case c : {Case{"4=7", false}, Case{"0=7", true}, Case{"1=7", true}, Case{"4=1", true},
                 Case{"4=0", true}, Case{"2:3=9:8", false}}) {
    SCOPED_TRACE(c.map);
    ASSERT_EQ(Run({"map", c.map, wad}), kStatusSuccess) << err.str();
    // Compared with `told` rather than only searched for, so a note that appears where it should
    // not fails as well.
    EXPECT_EQ(out.str().find(withFile) != std::string::npos, c.told) << out.str();
  }
  ASSERT_EQ(Run({"map", "1:2=0:0"}), kStatusSuccess) << err.str();
  EXPECT_EQ(out.str(),
            "Translation: \"1:2=0:0\"\nIndex -> index:\n"
            "  1 -> index 0's stand-in\n  2 -> index 0's stand-in\n" +
                without);
  ASSERT_EQ(Run({"map", "0=5, 7=8"}), kStatusSuccess) << err.str();
  EXPECT_EQ(out.str(),
            "Translation: \"0:0=5:5\", \"7:7=8:8\"\nIndex -> index:\n"
            "  index 0's stand-in -> 5\n  7 -> 8\n" +
                without);
  // Neither decides index 0 nor maps onto it, so the output ends with the table.
  ASSERT_EQ(Run({"map", "7=8"}), kStatusSuccess) << err.str();
  EXPECT_EQ(out.str(), "Translation: \"7:7=8:8\"\nIndex -> index:\n  7 -> 8\n");
}

TEST_F(MapCommandTest, ShowsIndexRangesWithoutAFileButNotColours) {
  // Named red is made of index ranges, so it needs no palette. Had 4=4 been given a row, it would
  // stand between the heading and 112, and the search below would fail.
  ASSERT_EQ(Run({"map", "red,4=4"}), kStatusSuccess) << err.str();
  EXPECT_NE(out.str().find("Index -> index:\n  112 -> 32\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  127 -> 47\n"), std::string::npos) << out.str();
  // A colourised part alone is enough to withhold the table.
  ASSERT_EQ(Run({"map", "0:3=#[255,0,0]"}), kStatusSuccess) << err.str();
  EXPECT_EQ(out.str(),
            "Translation: \"0:3=#[255,0,0]\"\n"
            "Its colours are matched in a palette: name a WAD to see its table.\n"
            "Part 1 \"0:3=#[255,0,0]\" leaves out index 3: a colourised or tinted range leaves "
            "out its last index, as the engine's does.\n");
}

TEST_F(MapCommandTest, TakesATranslationOfATrnslateLump) {
  // The lump reads A="4=5" B:A="130=6": B builds on A.
  WriteFileAtomically(Path("t.txt"),
                      std::vector<uint8_t>{'A', '=', '"', '4', '=', '5', '"', ' ', 'B', ':', 'A',
                                           '=', '"', '1', '3', '0', '=', '6', '"'});
  // Asked for as "b", the translation B is found whatever the case, and A's range comes before its
  // own. Pixels 4 and 130 change and 109 stays, hence 2 of 3.
  ASSERT_EQ(Run({"map", "--map-file", Path("t.txt"), "--name", "b", wad}), kStatusSuccess)
      << err.str();
  EXPECT_TRUE(out.str().starts_with("Translation: \"4:4=5:5\", \"130:130=6:6\"\n")) << out.str();
  EXPECT_NE(out.str().find("changed: 2 of 3"), std::string::npos) << out.str();
}

TEST_F(MapCommandTest, RefusesWhatItCannotRead) {
  // In turn: no map, a colour cut short, a second WAD, a WAD and a map file that do not exist, and
  // --name without --map-file.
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
    // The prefix shows that the failure was reported by the command line rather than lost on the
    // way.
    EXPECT_TRUE(err.str().starts_with("tintor2-table: ")) << err.str();
  }
}

}  // namespace
}  // namespace companion
