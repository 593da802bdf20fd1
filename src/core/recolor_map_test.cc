/*
 * Runs map text through parsing and resolving together and compares the resulting tables, using
 * small made-up palettes whose nearest colours can be worked out by hand. ExpectMap starts from an
 * unchanged table, applies the listed pairs and compares every index, so a case also fails when an
 * index it does not list moves. Refused texts are tested apart, by looking for a fragment of the
 * message.
 */
#include "core/recolor_map.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/input_error.h"

namespace table {
namespace {

// Index i is the colour (i, 0, 0) except where a case says otherwise, so the
// nearest colour to (r, 0, 0) is index r.
Palette RedRamp() {
  // The braces zero green and blue, so for a pure red colour the distance is just the squared
  // difference in red.
  Palette palette{};
  for (size_t i = 0; i < 256; ++i) palette[i * 3] = static_cast<uint8_t>(i);
  return palette;
}

ColorMap Resolve(const std::string& text, const Palette& palette = RedRamp()) {
  // The parse result is taken without a test, so this helper is for well-formed text only.
  return ResolveRecolorMap(ParseRecolorMap(text).value(), palette);
}

using Pairs = std::vector<std::pair<int, int>>;

// Every index not listed keeps its colour.
void ExpectMap(const std::string& text, const Pairs& changed, const Palette& palette = RedRamp()) {
  ColorMap expected;
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<uint8_t>(i);
  for (auto [from, to] : changed) expected[static_cast<size_t>(from)] = static_cast<uint8_t>(to);
  ColorMap got = Resolve(text, palette);
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i], expected[i]) << text << " at index " << i;
}

TEST(RecolorMap, IndexRangesSpreadEvenlyWithHalvesGoingUp) {
  const std::pair<std::string, Pairs> cases[] = {
      {"4=5", {{4, 5}}},
      {" 4 = 5 ", {{4, 5}}},
      {"0:1=10:20", {{0, 10}, {1, 20}}},
      {"0:3=10:11", {{0, 10}, {1, 10}, {2, 11}, {3, 11}}},
      {"0:2=10:11", {{0, 10}, {1, 11}, {2, 11}}},                    // 10.5 goes up
      {"0:2=11:10", {{0, 11}, {1, 11}, {2, 10}}},                    // reversed: 10.5 still up
      {"0:4=20:10", {{0, 20}, {1, 18}, {2, 15}, {3, 13}, {4, 10}}},  // 17.5 and 12.5 up
      {"0:2=10:40", {{0, 10}, {1, 25}, {2, 40}}},                    // onto a longer range
      {"3:0=10:13", {{3, 10}, {2, 11}, {1, 12}, {0, 13}}},           // source runs downwards
      {"4:6=9", {{4, 9}, {5, 9}, {6, 9}}},                           // a range onto one index
      {"4=9:12", {{4, 9}}},                                          // one index: the first
      {"254:255=0:1", {{254, 0}, {255, 1}}},
  };
  // In "0:3=10:11" the four points are 10, 10.33, 10.67 and 11, which round to 10, 10, 11 and 11
  // with no half involved.
  for (const auto& [text, pairs] : cases) ExpectMap(text, pairs);
}

TEST(RecolorMap, GradientsTakeTheNearestPaletteColour) {
  // The middle point is (10 + 30) over 2, exactly 20.
  ExpectMap("0:2=[10,0,0]:[30,0,0]", {{0, 10}, {1, 20}, {2, 30}});
  ExpectMap("0:3=[10,0,0]:[11,0,0]", {{0, 10}, {1, 10}, {2, 11}, {3, 11}});
  ExpectMap("0=[200,0,0]", {{0, 200}});
  ExpectMap("5:6=[ 7 , 0 , 0 ]", {{5, 7}, {6, 7}});
  // A colour of the gradient between two palette colours is exact, not
  // rounded first: (10.5, 0, 0) is nearer 10 than 12 in this palette.
  Palette gaps = RedRamp();
  // Index 11 becomes pure blue, far from any dark red, so 10 and 12 are the nearest reds around
  // the gap.
  gaps[11 * 3] = 0;
  gaps[11 * 3 + 2] = 255;
  // The middle point is 0.5 from 10 and 1.5 from 12. The last, (11, 0, 0), is 1 from both, and the
  // tie gives 10.
  ExpectMap("0:2=[10,0,0]:[11,0,0]", {{0, 10}, {1, 10}, {2, 10}}, gaps);
}

TEST(RecolorMap, ColourTiesGoToTheLowestIndex) {
  Palette palette{};  // every index black but two greys
  palette[9 * 3] = palette[9 * 3 + 1] = palette[9 * 3 + 2] = 20;
  palette[3 * 3] = palette[3 * 3 + 1] = palette[3 * 3 + 2] = 10;
  // Each channel is 5 away from either grey, so both distances are 75, while black is at 675.
  ExpectMap("100=[15,15,15]", {{100, 3}}, palette);  // halfway between 3 and 9
  // Index 100 is black itself, but the search does not favour the source index, so it still moves
  // to 0.
  ExpectMap("100=[0,0,0]", {{100, 0}}, palette);     // black at every other index
  ExpectMap("100=[20,20,20]", {{100, 9}}, palette);
}

TEST(RecolorMap, PresetsAreTheGamesPlayerTranslations) {
  const std::pair<std::string, std::string> presets[] = {
      {"green", "112:127=112:127"}, {"gray", "112:127=96:111"}, {"brown", "112:127=64:79"},
      {"red", "112:127=32:47"},     {"RED", "112:127=32:47"},   {" Gray ", "112:127=96:111"},
  };
  for (const auto& [name, range] : presets) {
    EXPECT_EQ(Resolve(name), Resolve(range)) << name;
  }
  // The loop compares two results of the same resolving code; these lines pin actual numbers, and
  // check that the neighbours on both sides of the suit stay put.
  ColorMap red = Resolve("red");
  EXPECT_EQ(red[112], 32);
  EXPECT_EQ(red[127], 47);
  EXPECT_EQ(red[111], 111);
  EXPECT_EQ(red[128], 128);
  // Green maps the suit onto itself and "0=0" maps 0 onto itself, so both leave the table
  // unchanged.
  EXPECT_EQ(Resolve("green"), Resolve("0=0"));
}

TEST(RecolorMap, LaterPartsWinWhereTheyOverlap) {
  // The same two parts in either order: index 2 ends as 0 when its own part comes last, and as 22
  // when the range does.
  ExpectMap("0:3=20:23,2=0", {{0, 20}, {1, 21}, {2, 0}, {3, 23}});
  ExpectMap("2=0,0:3=20:23", {{0, 20}, {1, 21}, {2, 22}, {3, 23}});
  // Mixes all three kinds of part. Index 113 is touched only by the preset and gives 32 + 1 = 33,
  // while the gradient and the single index replace the two ends.
  ColorMap mixed = Resolve("red,112=[5,0,0],127=200");
  EXPECT_EQ(mixed[112], 5);
  EXPECT_EQ(mixed[113], 33);
  EXPECT_EQ(mixed[127], 200);
}

TEST(RecolorMap, RefusesMalformedMapsNamingTheOffendingPart) {
  // Fragments with a part number also check the splitting: "red,,4=5" must blame part 2, and the
  // commas inside an unclosed "[1,2,3" must not start new parts. The long number must be quoted in
  // full although its value is capped while reading.
  const std::pair<std::string, std::string> cases[] = {
      {"", "part 1 \"\" is empty"},
      {"red,", "part 2 \"\" is empty"},
      {"red,,4=5", "part 2 \"\" is empty"},
      {"blue", "part 1 \"blue\" is no preset"},
      {"red2", "part 1 \"red2\" has \"2\" after the preset"},
      {"4=5,reddish", "part 2 \"reddish\" is no preset"},
      {"112:127", "part 1 \"112:127\" has no \"=\""},
      {"112;127=1", "part 1 \"112;127=1\" needs \"=\" where \";127=1\" is"},
      {"4=", "needs a palette index 0 to 255 or a colour"},
      {"=5", "part 1 \"=5\" needs a palette index"},
      {"-4=5", "needs a palette index"},
      {"256=5", "names 256, which is not 0 to 255"},
      {"4=99999999999999999999", "names 99999999999999999999, which is not 0 to 255"},
      {"112:=5", "the last index of the range"},
      {"4=5:", "the last index of the range"},
      {"1:2:3=4", "needs \"=\" where \":3=4\" is"},
      {"4=5x", "has \"x\" left over"},
      {"4=5:6:7", "has \":7\" left over"},
      {"4=red", "or a colour [R,G,B] after \"=\""},
      {"4=[1,2]", "needs three channels"},
      {"4=[1,2,3", "needs \"]\""},
      {"4=[1,2,3,4]", "needs \"]\""},
      {"4=[1,256,3]", "names 256, which is not 0 to 255"},
      {"4=[,2,3]", "a colour channel 0 to 255"},
      {"4:5=[1,2,3]:6", "needs a colour [R,G,B] after \":\""},
      {"4:5=6:[1,2,3]", "the last index of the range"},
      {"4=[1,2,3]x", "has \"x\" left over"},
      {"red,4=5,6=[1,2,3", "part 3 \"6=[1,2,3\""},
  };
  for (const auto& [text, message] : cases) {
    core::Result<RecolorMap> map = ParseRecolorMap(text);
    // An accepted text has no failure to describe, so it is reported here and the loop goes on to
    // the remaining cases.
    if (map) {
      ADD_FAILURE() << "accepted " << text;
    } else {
      const std::string what = support::DescribeFailure(map.failure());
      EXPECT_NE(what.find(message), std::string::npos) << text << ": " << what;
      // The search above matches anywhere in the message, so the start is checked separately.
      EXPECT_TRUE(what.starts_with("--map part ")) << what;
    }
  }
}

}  // namespace
}  // namespace table
