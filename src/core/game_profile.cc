#include "core/game_profile.h"

#include "platform/ascii.h"

namespace core {
namespace {

// PLYC: the crouching player, drawn by the engines that let the player crouch
// (Freedoom ships it).
constexpr std::string_view kPlayerSpritePrefixes[] = {"PLAY", "PLYC"};
constexpr std::string_view kSpriteStartMarkers[] = {"S_START", "SS_START"};
constexpr std::string_view kSpriteEndMarkers[] = {"S_END", "SS_END"};
// The player translations of the game itself: the green suit onto the gray,
// brown and red ramps; green is the suit as it is.
constexpr SuitPreset kDoomSuitPresets[] = {
    {"green", 112}, {"gray", 96}, {"brown", 64}, {"red", 32}};

constexpr SpriteConventions kDoomSprites{
    kPlayerSpritePrefixes,
    kSpriteStartMarkers,
    kSpriteEndMarkers,
    "PLAYPAL",
    "STCFN",
    {110, 130},
    {112, 127},
    kDoomSuitPresets,
};

constexpr ReleaseByLength kDoomReleases[] = {
    {10396254, {"Doom.Wad for version 1.1 found.", kDoom11Base}},
    {10399316, {"Doom.Wad for version 1.2 found.", kDoom12Base}},
    {11159840, {"Doom.Wad for version 1.666 found.", kDoom1666Base}},
};
constexpr std::string_view kDoomWrongLength[] = {
    "Doom.Wad is not a valid size for version 1.2 or 1.666",
    "Some other program may have changed you WAD size.",
    "Tintor cannot change the colors in this file.",
    "",
};

const GameProfile kGameProfiles[] = {
    {"doom.wad", kDoomReleases, std::nullopt, kDoomWrongLength, &kDoomSprites},
    // DOOM II's file is accepted by name whatever its length.
    {"doom2.wad", {}, Release{"Doom2.Wad for version 1.666 found.", kDoom2Base}, {}, &kDoomSprites},
};

}  // namespace

std::span<const GameProfile> GameProfiles() {
  return kGameProfiles;
}

const GameProfile* ProfileForFileName(std::string_view fileName) {
  for (const GameProfile& profile : kGameProfiles) {
    if (platform::EqualIgnoringAsciiCase(fileName, profile.dataFileName)) return &profile;
  }
  return nullptr;
}

std::optional<Release> ReleaseForLength(const GameProfile& profile, uint64_t length) {
  if (profile.anyLength) return profile.anyLength;
  for (const ReleaseByLength& known : profile.releasesByLength) {
    if (known.length == length) return known.release;
  }
  return std::nullopt;
}

const SpriteConventions& DoomSprites() {
  return kDoomSprites;
}

}  // namespace core
