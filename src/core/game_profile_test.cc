/*
 * Checks the game tables and the lookups over them: releases by file name and length, the game a
 * directory belongs to, the presets and translations of its player suit, and the profile its maps
 * point to. Some tests walk the tables, so a new row or preset is checked without a new case;
 * others spell out expected values by hand. Directories are mostly built in memory from lump names
 * alone, and one test reads a small Heretic file to see the conventions reach the readers.
 */
#include "core/game_profile.h"

#include <gtest/gtest.h>

#include "core/test_fixture.h"
#include "core/translation.h"
#include "core/wad.h"

namespace core {
namespace {

TEST(GameProfiles, FindTheReleaseByNameAndLength) {
  struct Case {
    const char* fileName;
    uint64_t length;
    std::optional<int32_t> base;  // nullopt: a length the game does not know
  };
  // Lengths must match exactly: 11159841 is one byte more than a known release and finds none.
  // DOOM II's row sets anyLength, which ReleaseForLength returns before it looks at the length, so
  // even 0 is accepted.
  for (Case c : {Case{"doom.wad", 10396254, kDoom11Base}, Case{"DOOM.WAD", 10399316, kDoom12Base},
                 Case{"Doom.Wad", 11159840, kDoom1666Base}, Case{"doom.wad", 11159841, {}},
                 Case{"doom2.wad", 0, kDoom2Base}, Case{"DOOM2.wad", 14604584, kDoom2Base}}) {
    const GameProfile* profile = ProfileForFileName(c.fileName);
    ASSERT_NE(profile, nullptr) << c.fileName;
    std::optional<Release> release = ReleaseForLength(*profile, c.length);
    ASSERT_EQ(release.has_value(), c.base.has_value()) << c.fileName << " " << c.length;
    if (release) {
      EXPECT_EQ(release->baseOffset, *c.base) << c.fileName;
    }
  }
  // The whole name is compared, so neither a longer beginning nor a longer ending around a known
  // name matches.
  EXPECT_EQ(ProfileForFileName("freedoom2.wad"), nullptr);
  EXPECT_EQ(ProfileForFileName("doom.wad2"), nullptr);
}

// The releases as tintor2 has always known them, written out here rather than
// taken from the table's own constants, so that a slip in the table shows.
TEST(GameProfiles, KnowTheReleasesAtTheirBaseOffsets) {
  struct Case {
    const char* fileName;
    uint64_t length;
    const char* foundLine;
    int32_t base;
  };
  for (Case c : {Case{"doom.wad", 10396254, "Doom.Wad for version 1.1 found.", -3526},
                 Case{"doom.wad", 10399316, "Doom.Wad for version 1.2 found.", 0},
                 Case{"doom.wad", 11159840, "Doom.Wad for version 1.666 found.", 751376},
                 Case{"doom2.wad", 0, "Doom2.Wad for version 1.666 found.", 1484872},
                 Case{"doom2.wad", 14604584, "Doom2.Wad for version 1.666 found.", 1484872}}) {
    const GameProfile* profile = ProfileForFileName(c.fileName);
    ASSERT_NE(profile, nullptr) << c.fileName;
    std::optional<Release> release = ReleaseForLength(*profile, c.length);
    ASSERT_TRUE(release.has_value()) << c.fileName << " " << c.length;
    EXPECT_EQ(release->foundLine, c.foundLine);
    EXPECT_EQ(release->baseOffset, c.base) << c.fileName << " " << c.length;
  }
  EXPECT_EQ(kDoom11Base, -3526);
  EXPECT_EQ(kDoom12Base, 0);
  EXPECT_EQ(kDoom1666Base, 751376);
  EXPECT_EQ(kDoom2Base, 1484872);
}

// What detection and the readers rely on of every row, a later one included.
TEST(GameProfiles, EveryRowIsComplete) {
  // Without this, an empty table would pass, as the loop below would check nothing.
  ASSERT_FALSE(GameProfiles().empty());
  for (const GameProfile& profile : GameProfiles()) {
    SCOPED_TRACE(std::string(profile.dataFileName));
    // Exactly one of the two must be set: a list of known lengths, or one release for any length.
    // ReleaseForLength returns anyLength first, so a list beside it would never be consulted.
    EXPECT_NE(profile.releasesByLength.empty(), !profile.anyLength.has_value());
    // The refusal text belongs to the rows that can refuse a length, and only to those.
    EXPECT_EQ(profile.wrongLengthLines.empty(), profile.releasesByLength.empty());
    ASSERT_NE(profile.sprites, nullptr);
    const SpriteConventions& sprites = *profile.sprites;
    EXPECT_FALSE(sprites.playerSpritePrefixes.empty());
    EXPECT_FALSE(sprites.spriteStartMarkers.empty());
    EXPECT_FALSE(sprites.spriteEndMarkers.empty());
    EXPECT_LE(sprites.keptBand.first, sprites.keptBand.last);
    for (const SuitPreset& preset : sprites.suitPresets) {
      // The last suit colour must still land on a palette index, since PlayerTranslations narrows
      // the sum to a byte. For DOOM's red that is 32 + 127 - 112 = 47.
      EXPECT_LE(preset.targetFirst + sprites.suit.last - sprites.suit.first, 255) << preset.name;
    }
  }
}

// Offsets and sizes stay 0 because ChooseGame goes by lump names and reads no lump data.
Wad DirectoryOf(std::initializer_list<const char*> names) {
  Wad wad{"IWAD", {}};
  for (const char* name : names) wad.lumps.push_back({name, 0, 0});
  return wad;
}

TEST(Games, AreToldByTheirOwnLumpsThenTheNameThenTheHint) {
  const SpriteConventions& doom = UntoldGame();
  const SpriteConventions* heretic = GameNamed("HERETIC");
  ASSERT_NE(heretic, nullptr);
  struct Case {
    Wad directory;
    const char* fileName;
    const SpriteConventions* hint;
    const SpriteConventions* game;
    const char* toldBy;
  };
  // The first three cases show content outranking the rest: STBAR makes the file DOOM's although
  // both the name and the hint say Heretic. The last three hold only lumps that neither game
  // claims as its own, so the name decides, then the hint, then the DOOM default with an empty
  // toldBy.
  const Case cases[] = {
      {DirectoryOf({"PLAYPAL", "IMPXA1", "E1M1"}), "blasphem.wad", nullptr, heretic, "content"},
      {DirectoryOf({"MUS_E1M1"}), "doom.wad", nullptr, heretic, "content"},
      {DirectoryOf({"STBAR", "E5M1"}), "heretic.wad", heretic, &doom, "content"},
      {DirectoryOf({"S_START", "PLAYA1", "S_END"}), "HERETIC1.WAD", nullptr, heretic, "name"},
      {DirectoryOf({"S_START", "PLAYA1", "S_END"}), "red.wad", heretic, heretic, "--game"},
      {DirectoryOf({"S_START", "PLAYA1", "S_END"}), "red.wad", nullptr, &doom, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    Result<GameChoice> choice = ChooseGame(c.directory, c.fileName, c.hint, "--game");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->game, c.game);
    EXPECT_EQ(choice->toldBy, c.toldBy);
  }
  // One own lump from each game is enough to refuse the file, before its name is considered. The
  // message names the games in table order, DOOM first.
  Result<GameChoice> both = ChooseGame(DirectoryOf({"ENDOOM", "TINTTAB"}), "x.wad");
  ASSERT_FALSE(both);
  EXPECT_EQ(DescribeFailure(both.failure()),
            "the file holds DOOM's own lumps (ENDOOM) and Heretic's own lumps (TINTTAB): it "
            "cannot be read as either game");
  EXPECT_EQ(GameNamed("hexen"), nullptr);
}

// As the engines build them: DOOM's suit 0x70-0x7f onto 0x60, 0x40, 0x20 plus
// the low nibble; Heretic's 225-240 onto 114, 145 and 190 plus (i - 225).
TEST(Games, PlayerTranslationsMoveTheSuitAndNothingElse) {
  struct Case {
    const SpriteConventions* game;
    int first, last;
    std::vector<int> targets;
  };
  // The targets follow the order of suitPresets, player 1 first, whose ramp is the suit itself and
  // so changes nothing. For the second DOOM player, 0x75 becomes 0x60 + 5 = 0x65.
  for (const Case& c : {Case{&UntoldGame(), 0x70, 0x7f, {0x70, 0x60, 0x40, 0x20}},
                        Case{GameNamed("Heretic"), 225, 240, {225, 114, 145, 190}}}) {
    const auto players = PlayerTranslations(*c.game);
    ASSERT_EQ(players.size(), c.targets.size());
    for (size_t p = 0; p < players.size(); ++p) {
      // All 256 indices are compared, so a table that moves a colour outside the suit fails too.
      for (int i = 0; i < 256; ++i) {
        const int expected = i >= c.first && i <= c.last ? c.targets[p] + (i - c.first) : i;
        ASSERT_EQ(players[p][static_cast<size_t>(i)], expected) << "player " << p + 1 << " " << i;
      }
    }
  }
}

// Every preset reads and moves the suit and nothing else, under its name.
TEST(Games, EveryPresetIsAMapOfTheSuit) {
  for (const SpriteConventions* game : Games()) {
    // The loop below visits only the names PresetNames returns, so a preset left out of that list
    // would go unnoticed without this count.
    ASSERT_EQ(PresetNames(*game).size(), game->suitPresets.size() + game->colorPresets.size());
    for (std::string_view name : PresetNames(*game)) {
      SCOPED_TRACE(std::string(game->gameName) + " " + std::string(name));
      Result<Translation, TranslationError> parsed = ParseTranslation(name, *game);
      ASSERT_TRUE(parsed.ok()) << parsed.failure().problem;
      ASSERT_EQ(parsed.value().parts.size(), 1U);
      const TranslationPart& part = parsed.value().parts.front();
      EXPECT_EQ(part.first, game->suit.first);
      EXPECT_EQ(part.last, game->suit.last);
      // The part keeps the preset's name as its text, not the map behind it: "blue" rather than
      // "112:127=192:207".
      EXPECT_EQ(part.text, name);
    }
  }
}

TEST(Games, HereticsConventionsReachTheReaders) {
  const SpriteConventions& heretic = *GameNamed("Heretic");
  const std::vector<uint8_t> bytes = testing_fixture::SmallHereticWad();
  const Wad wad = ReadWadDirectory(MemoryWadSource(bytes)).value();
  // Comparing addresses works because GameNamed returns a pointer into the one static table of
  // games.
  ASSERT_EQ(wad.game, &heretic);
  std::vector<std::string> names;
  for (const Lump& lump : PlayerSpriteLumps(wad)) names.push_back(lump.name);
  EXPECT_EQ(names, (std::vector<std::string>{"PLAYA1", "FDTHA0"}));  // no chicken
  // The code offset is subtracted first, then zeros pad the number: '!' is 33, and 33 - 32 gives
  // 01 in two digits. DOOM subtracts nothing and uses three digits, so 'A' gives 065.
  EXPECT_EQ(FontLumpName(heretic, '!'), "FONTA01");
  EXPECT_EQ(FontLumpName(heretic, 'A'), "FONTA33");
  EXPECT_EQ(FontLumpName(UntoldGame(), 'A'), "STCFN065");

  Result<Translation, TranslationError> yellow = ParseTranslation("Yellow", heretic);
  ASSERT_TRUE(yellow.ok());
  const TranslationPart& part = yellow.value().parts.at(0);
  // The target range is as long as the suit, 16 colours: 114 + 240 - 225 = 129.
  EXPECT_EQ(std::vector<int>({part.first, part.last, part.targetFirst, part.targetLast}),
            std::vector<int>({225, 240, 114, 129}));
  // Gray is a preset of DOOM only, so under Heretic's conventions the name is refused and the
  // message offers Heretic's own six.
  Result<Translation, TranslationError> gray = ParseTranslation("gray", heretic);
  ASSERT_FALSE(gray.ok());
  EXPECT_EQ(
      gray.failure().problem,
      "is no preset (yellow, red, blue, green, black, white) and no range such as 225:240=190:205");
}

// Numbered maps tell DOOM II even beside ExMy; no map tells no profile.
TEST(GameProfiles, TellTheProfileByItsMaps) {
  Wad directory;
  EXPECT_EQ(ProfileByMaps(directory).profile, nullptr);
  // E1M1 is added twice to show that MapsOf lists a repeated map once.
  for (const char* name : {"E1M1", "E2M3", "E1M1"}) directory.lumps.push_back({name, 0, 0});
  MapsTell told = ProfileByMaps(directory);
  ASSERT_NE(told.profile, nullptr);
  EXPECT_EQ(told.profile->dataFileName, "doom.wad");
  EXPECT_EQ(told.maps, (std::vector<std::string>{"E1M1", "E2M3"}));
  // ProfileByMaps tries numbered maps before episodes and returns at the first kind found, so
  // MAP07 alone is reported and the ExMy maps already in the directory are left out.
  directory.lumps.push_back({"MAP07", 0, 0});
  told = ProfileByMaps(directory);
  ASSERT_NE(told.profile, nullptr);
  EXPECT_EQ(told.profile->dataFileName, "doom2.wad");
  EXPECT_EQ(told.maps, (std::vector<std::string>{"MAP07"}));
  EXPECT_EQ(Tintor2Titles(), "DOOM and DOOM II");
}

}  // namespace
}  // namespace core
