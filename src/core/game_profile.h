// What the programs know of each game, as data: the game data file, the
// releases known by length with the base offset that maps a pixel table onto
// each, and how the game names and colours its player sprites. A new game is
// a row of the table; a new sprite prefix is an entry of a list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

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

// A player's translation, a recolor map preset: the suit range onto the ramp
// starting at targetFirst.
struct SuitPreset {
  std::string_view name;
  int targetFirst;
};

// A colour players ask for, as a map in the translation notation that keeps
// the suit's shading: a ramp of the palette where the game has one, else a
// gradient between two colours.
struct ColorPreset {
  std::string_view name;
  std::string_view map;  // one part, such as "112:127=192:207"
};

// An engine line that export prints: how an engine family loads a PWAD of
// player sprites.
struct EngineLine {
  std::string_view engines;
  std::string_view loadOption;
  // What the engine needs besides -iwad to take an IWAD of another name than
  // the game's data files for this game; empty: nothing.
  std::string_view gameOption;
};

// How a game names and colours its lumps.
struct SpriteConventions {
  std::string_view gameName;  // as the reports name the game
  // Lumps that only this game's files hold: a file holding any of them is
  // this game's, as engines tell their data files apart.
  std::span<const std::string_view> ownLumps;
  // Data file names taken for this game when the content says nothing.
  std::span<const std::string_view> dataFileNames;
  std::span<const std::string_view> playerSpritePrefixes;
  std::span<const std::string_view> spriteStartMarkers;
  std::span<const std::string_view> spriteEndMarkers;
  std::string_view paletteLump;
  std::string_view fontLumpPrefix;  // and (the character's code - fontCodeOffset)
  int fontCodeOffset;               // in fontDigits digits
  int fontDigits;
  int fontSpaceWidth;                         // the fonts have no space glyph
  ColorRange keptBand;                        // what partial coverage leaves as it is
  ColorRange suit;                            // the colours the game's own translations move
  std::span<const SuitPreset> suitPresets;    // the players' translations, player 1 first
  std::span<const ColorPreset> colorPresets;  // further presets, after the players'
  std::span<const EngineLine> engineLines;
  bool tintor2Takes;  // whether tintor2 itself recolors this game's files
};

// How a release names its maps.
enum class MapNames {
  kEpisodes,  // ExMy
  kNumbered,  // MAPxx
};

struct GameProfile {
  std::string_view dataFileName;  // as tintor2 looks for it, in any letter case
  std::string_view title;         // the release's game, as the reports name it
  MapNames maps;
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

struct Wad;

// Which game a file is taken for, and why.
struct GameChoice {
  const SpriteConventions* game = nullptr;
  // What told it: "content" (its own lumps), "name", the front end's words
  // for the hint it gave, or empty: nothing did, and the file is taken for
  // DOOM.
  std::string toldBy;
  std::vector<std::string> lumps;  // for "content": the game's lumps it holds
};

// Every game the companion reads, DOOM first.
std::span<const SpriteConventions* const> Games();

// The game of that name (ASCII letter case ignored), or nullptr.
const SpriteConventions* GameNamed(std::string_view name);

// By content: the game whose own lumps the directory holds; a failure for a
// file holding two games' lumps. With none, by the data file's name; with
// neither, `hint` when given (told by `hintSource`), else DOOM, untold.
Result<GameChoice> ChooseGame(const Wad& directory, std::string_view fileName,
                              const SpriteConventions* hint = nullptr,
                              std::string_view hintSource = {});

// DOOM's: the game of a file that nothing tells, and tintor2's own.
const SpriteConventions& UntoldGame();

// The conventions a reader follows for a directory read without a game
// chosen for it (a table's own checks, a PWAD that came with no name).
const SpriteConventions& GameOf(const Wad& directory);

// The glyph lump of character c in the game's font.
std::string FontLumpName(const SpriteConventions& game, unsigned char c);

// The map lumps in the directory named that way, sorted, each once.
std::vector<std::string> MapsOf(const Wad& directory, MapNames names);

// The profile whose maps the directory holds, and those maps; numbered maps
// first, so a file holding both kinds is DOOM II's. No profile: no map.
struct MapsTell {
  const GameProfile* profile = nullptr;
  std::vector<std::string> maps;
};
MapsTell ProfileByMaps(const Wad& directory);

// The games of the profiles tintor2 recolors: "DOOM and DOOM II".
std::string Tintor2Titles();

// Every preset's name: the players' colours, then the further ones.
std::vector<std::string_view> PresetNames(const SpriteConventions& game);

// Each player's translation, as the engine builds it: the suit onto the
// preset's ramp, every other index onto itself.
std::vector<std::array<uint8_t, 256>> PlayerTranslations(const SpriteConventions& game);

// The base offsets of the releases, for tests and the demo file.
inline constexpr int32_t kDoom11Base = -3526;
inline constexpr int32_t kDoom12Base = 0;
inline constexpr int32_t kDoom1666Base = 751376;
inline constexpr int32_t kDoom2Base = 1484872;

}  // namespace core
