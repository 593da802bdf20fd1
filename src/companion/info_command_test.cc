/*
 * Runs the info command on small WADs, some built lump by lump, and compares its text and exit
 * status. The cases follow the ways the game line can be decided: nothing tells, the name, the
 * maps, and a name without a matching profile. The others cover a file without a palette and input
 * that must be refused.
 */
#include "companion/info_command.h"

#include <gtest/gtest.h>

#include "companion/companion_test_fixture.h"
#include "core/wad_writer.h"

namespace companion {
namespace {

class InfoCommandTest : public CompanionTest {};

// The fixture's sprite holds one pixel each of 4, 130 and 109.
TEST_F(InfoCommandTest, AuditsThePlayerSprites) {
  // The kept band counts one pixel because 130 is its last value, while 109 falls just below its
  // first; 1 of 3 is 33.3 %.
  ASSERT_EQ(Run({"info", wad}), kStatusSuccess) << err.str();
  EXPECT_EQ(out.str(),
            "Game: none: neither its name game.wad nor any map lump says which; taken for DOOM "
            "(--game names another)\n"
            "Player sprites: 1 lumps\n"
            "  PLAY (1 lumps): 3 pixels; suit range 112-127: 0 (0.0 %); kept band 110-130: 1 "
            "(33.3 %)\n"
            "Warning: no player sprite pixel lies in the suit range 112-127, which the game "
            "translates for players 2 to 4: their colours will not show, and every player looks "
            "alike in a multiplayer game.\n");
}

TEST_F(InfoCommandTest, TellsTheGameByNameElseByItsMaps) {
  const std::string doom2 = Path("doom2.wad");
  // The bytes are the fixture's own, so only the new name can change the answer. The expected line
  // quotes no length, as this profile accepts any.
  WriteFileAtomically(doom2, core::ReadFileBytes(wad).value());
  ASSERT_EQ(Run({"info", doom2}), kStatusSuccess) << err.str();
  EXPECT_TRUE(out.str().starts_with(
      "Game: the doom2.wad profile, by its name doom2.wad (Doom2.Wad for version 1.666 found.)\n"))
      << out.str();

  core::WadWriter writer;
  writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", core::EncodePicture(1, 1, 0, 0, {120}));
  writer.AddLump("S_END", {});
  // E1M1 is added twice but counts once, hence "2 maps" in the expected line.
  for (const char* name : {"E1M1", "E2M3", "E1M1"}) writer.AddLump(name, {});
  WriteFileAtomically(Path("maps.wad"), writer.Finish().value());
  ASSERT_EQ(Run({"info", Path("maps.wad")}), kStatusSuccess) << err.str();
  EXPECT_TRUE(out.str().starts_with(
      "Game: the doom.wad profile, by its content: it holds 2 maps, E1M1 to E2M3 "
      "(tintor2 itself takes it only named doom.wad)\n"))
      << out.str();
}

// A game file name that tintor2 does not detect (doom1.wad; doom.wad of an
// unknown length) on a file without maps tells the game by that name.
TEST_F(InfoCommandTest, TellsTheGameByANameTintor2DoesNotDetect) {
  for (const char* name : {"doom1.wad", "doom.wad"}) {
    SCOPED_TRACE(name);
    out.str("");
    WriteFileAtomically(Path(name), core::ReadFileBytes(wad).value());
    ASSERT_EQ(Run({"info", Path(name)}), kStatusSuccess) << err.str();
    // The line says "DOOM", not "the doom.wad profile": ProfileByName and the maps have both given
    // nothing, and GameOf falls through to the name that told the game.
    EXPECT_TRUE(out.str().starts_with("Game: DOOM, by its name " + std::string(name) + "\n"))
        << out.str();
  }
}

TEST_F(InfoCommandTest, AuditsASpritePwadWithoutAPalette) {
  core::WadWriter writer;
  writer.AddLump("S_START", {});
  // The two pixels are the first and last values of the suit range, so a count of 2 shows that
  // both ends are included. They are neighbours, which makes them one patch.
  writer.AddLump("PLAYA1", core::EncodePicture(2, 1, 0, 0, {112, 127}));
  writer.AddLump("S_END", {});
  WriteFileAtomically(Path("sprites.wad"), writer.Finish().value());
  ASSERT_EQ(Run({"info", Path("sprites.wad")}), kStatusSuccess) << err.str();
  EXPECT_NE(out.str().find("suit range 112-127: 2 (100.0 %)"), std::string::npos) << out.str();
  EXPECT_TRUE(
      out.str().ends_with("Every lump's suit-range pixels lie in one patch: a translation "
                          "of the suit changes nothing else.\n"))
      << out.str();
  // The same file is refused by map, which needs the palette that info does without.
  EXPECT_EQ(Run({"map", "4=5", Path("sprites.wad")}), kStatusBadInput);
  EXPECT_NE(err.str().find("has no palette (PLAYPAL)"), std::string::npos) << err.str();
}

TEST_F(InfoCommandTest, RefusesAFileWithoutPlayerSprites) {
  core::WadWriter writer;
  // The palette is present, so the lack of player sprites is what gets this file refused.
  writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  WriteFileAtomically(Path("empty.wad"), writer.Finish().value());
  EXPECT_EQ(Run({"info", Path("empty.wad")}), kStatusBadInput);
  // A path that does not exist, and below it no path at all, end in the same status as a file
  // without sprites.
  EXPECT_EQ(Run({"info", Path("missing.wad")}), kStatusBadInput);
  EXPECT_EQ(Run({"info"}), kStatusBadInput);
}

}  // namespace
}  // namespace companion
