// The other players' colours: the game translates the suit range 112-127 for
// players 2 to 4, so a recolor that moves suit pixels out of it is said, and
// preview --players shows each player's view.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <map>

#include "companion/companion_test_fixture.h"
#include "core/picture.h"
#include "core/wad_writer.h"

namespace companion {
namespace {

class PlayersTest : public CompanionTest {
 protected:
  // A grey palette (index k is k, k, k) and PLAYA1 of a suit pixel, 115, and
  // one outside the suit, 4.
  void SetUp() override {
    CompanionTest::SetUp();
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
    core::WadWriter writer;
    writer.AddLump("PLAYPAL", palette);
    writer.AddLump("S_START", {});
    writer.AddLump("PLAYA1", core::EncodePicture(1, 2, 0, 0, {115, 4}));
    writer.AddLump("S_END", {});
    WriteFileAtomically(wad, writer.Finish().value());
  }

  bool Says(const std::string& text) const { return out.str().find(text) != std::string::npos; }
};

TEST_F(PlayersTest, ARecolorThatTakesSuitPixelsOutOfTheTranslatedRangeSaysSo) {
  const std::string line =
      "1 suit pixels leave 112-127, the range the game recolors for players 2 to 4";
  struct Case {
    std::vector<std::string> recolor;
    bool leaves;
  };
  for (const Case& c :
       {Case{{"--map", "red"}, true}, Case{{"--as", "C A"}, true}, Case{{"--map", "green"}, false},
        Case{{"--as", "120 A"}, false}, Case{{"--map", "112:127=120"}, false}}) {
    SCOPED_TRACE(c.recolor[1]);
    for (std::string command : {"export", "preview", "apply"}) {
      std::vector<std::string> arguments = {command, wad};
      arguments.insert(arguments.end(), c.recolor.begin(), c.recolor.end());
      if (command != "apply") arguments.insert(arguments.end(), {"-o", Path("out")});
      if (command == "apply") arguments.insert(arguments.end(), {"--base", "0"});
      ASSERT_EQ(Run(arguments), kStatusSuccess) << command << ": " << err.str();
      EXPECT_EQ(Says(line), c.leaves) << command << ":\n" << out.str();
    }
  }
}

// Frame A as each player sees it: a row each, the suit through the game's
// translation (115 is 99 for player 2, 67 for 3, 35 for 4), the rest as is.
TEST_F(PlayersTest, PreviewPlayersShowsEachPlayersTranslationInARow) {
  ASSERT_EQ(Run({"preview", wad, "--as", "R", "--players", "-o", Path("players.png")}),
            kStatusSuccess)
      << err.str();
  std::vector<uint8_t> png = core::ReadFileBytes(Path("players.png")).value();
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                          &channels, 3);
  ASSERT_NE(pixels, nullptr);
  std::map<int, std::vector<int>> rowsOfGrey;  // grey level: the rows where it shows
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const stbi_uc* p = pixels + static_cast<ptrdiff_t>((y * width + x) * 3);
      if (p[0] == p[1] && p[1] == p[2]) rowsOfGrey[p[0]].push_back(y);
    }
  }
  stbi_image_free(pixels);
  std::vector<int> suitRows;
  for (int grey : {115, 99, 67, 35}) {
    ASSERT_EQ(rowsOfGrey[grey].size(), 9u) << grey;  // one 3 x 3 block
    suitRows.push_back(rowsOfGrey[grey].front());
  }
  EXPECT_TRUE(std::is_sorted(suitRows.begin(), suitRows.end()));
  EXPECT_EQ(rowsOfGrey[4].size(), 4u * 9u);  // outside the suit: every player alike
}

}  // namespace
}  // namespace companion
