#include "core/game_profile.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(GameProfiles, FindTheReleaseByNameAndLength) {
  struct Case {
    const char* fileName;
    uint64_t length;
    std::optional<int32_t> base;  // nullopt: a length the game does not know
  };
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
  EXPECT_EQ(ProfileForFileName("freedoom2.wad"), nullptr);
  EXPECT_EQ(ProfileForFileName("doom.wad2"), nullptr);
}

// What detection and the readers rely on of every row, a later one included.
TEST(GameProfiles, EveryRowIsComplete) {
  ASSERT_FALSE(GameProfiles().empty());
  for (const GameProfile& profile : GameProfiles()) {
    SCOPED_TRACE(std::string(profile.dataFileName));
    EXPECT_NE(profile.releasesByLength.empty(), !profile.anyLength.has_value());
    EXPECT_EQ(profile.wrongLengthLines.empty(), profile.releasesByLength.empty());
    ASSERT_NE(profile.sprites, nullptr);
    const SpriteConventions& sprites = *profile.sprites;
    EXPECT_FALSE(sprites.playerSpritePrefixes.empty());
    EXPECT_FALSE(sprites.spriteStartMarkers.empty());
    EXPECT_FALSE(sprites.spriteEndMarkers.empty());
    EXPECT_LE(sprites.keptBand.first, sprites.keptBand.last);
    for (const SuitPreset& preset : sprites.suitPresets) {
      EXPECT_LE(preset.targetFirst + sprites.suit.last - sprites.suit.first, 255) << preset.name;
    }
  }
}

}  // namespace
}  // namespace core
