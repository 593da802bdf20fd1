// What the programs know of each game, as data: the game data file, the
// releases known by length with the base offset that maps a pixel table onto
// each, and how the game names and colours its player sprites. A new game is
// a row of the table; a new sprite prefix is an entry of a list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace core {

struct Release {
  std::string_view foundLine;  // the line tintor2's detection prints
  int32_t baseOffset;
};

struct ReleaseByLength {
  uint64_t length;
  Release release;
};

struct ColorRange {
  int first;
  int last;

  constexpr bool Holds(int color) const { return color >= first && color <= last; }
};

// A recolor map preset: the suit range onto the ramp starting at targetFirst.
struct SuitPreset {
  std::string_view name;
  int targetFirst;
};

// How a game names and colours its lumps.
struct SpriteConventions {
  std::span<const std::string_view> playerSpritePrefixes;
  std::span<const std::string_view> spriteStartMarkers;
  std::span<const std::string_view> spriteEndMarkers;
  std::string_view paletteLump;
  std::string_view fontLumpPrefix;  // and the character's ASCII code in 3 digits
  ColorRange keptBand;              // what partial coverage leaves as it is
  ColorRange suit;                  // the colours the game's own translations move
  std::span<const SuitPreset> suitPresets;
};

struct GameProfile {
  std::string_view dataFileName;  // as tintor2 looks for it, in any letter case
  // Releases told apart by the file's exact length; a file of any other
  // length is refused. Empty when `anyLength` is set.
  std::span<const ReleaseByLength> releasesByLength;
  std::optional<Release> anyLength;  // the release of a file of any length
  // What tintor2 prints for a file of none of the known lengths.
  std::span<const std::string_view> wrongLengthLines;
  const SpriteConventions* sprites;
};

// In the order tintor2 looks for their files.
std::span<const GameProfile> GameProfiles();

// The profile whose data file has this name, ignoring ASCII letter case.
const GameProfile* ProfileForFileName(std::string_view fileName);

// The release of a file of this length; nullopt when the profile knows no
// release of that length.
std::optional<Release> ReleaseForLength(const GameProfile& profile, uint64_t length);

// The conventions of DOOM's own files, which every reader that is not told
// the game follows.
const SpriteConventions& DoomSprites();

// The base offsets of the releases, for tests and the demo file.
inline constexpr int32_t kDoom11Base = -3526;
inline constexpr int32_t kDoom12Base = 0;
inline constexpr int32_t kDoom1666Base = 751376;
inline constexpr int32_t kDoom2Base = 1484872;

}  // namespace core
