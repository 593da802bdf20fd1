#include "core/game_profile.h"

#include <algorithm>

#include "core/wad.h"
#include "platform/ascii.h"

namespace core {
namespace {

// What the engines' own data-file lists hold and the other game's files do
// not: Chocolate Doom's one lump per game (POSSA1, IMPXA1), then GZDoom's
// markers (DPHOOF; TITLE with MUS_E1M1) and lumps each engine needs to run
// (DOOM's STBAR and ENDOOM, Heretic's TINTTAB, ADVISOR and font). Map names
// tell nothing: DOOM's SIGIL uses E5 and E6, Heretic's first releases hold
// only E1 to E3.
constexpr std::string_view kDoomOwnLumps[] = {"POSSA1", "DPHOOF", "STBAR", "ENDOOM"};
constexpr std::string_view kHereticOwnLumps[] = {"IMPXA1",  "MUS_E1M1", "TINTTAB",
                                                 "ADVISOR", "FONTA_S",  "ENDTEXT"};

constexpr std::string_view kDoomFileNames[] = {"doom.wad", "doom2.wad", "doom1.wad"};
constexpr std::string_view kHereticFileNames[] = {"heretic.wad", "heretic1.wad"};

// PLYC: the crouching player, drawn by the engines that let the player crouch
// (Freedoom ships it).
constexpr std::string_view kDoomPlayerPrefixes[] = {"PLAY", "PLYC"};
// FDTH: the burning death the player's own object turns into, drawn with its
// translation. Not CHKN: a morphed player's chicken is a new object without
// the translation, and monster chickens and feathers share its sprite.
constexpr std::string_view kHereticPlayerPrefixes[] = {"PLAY", "FDTH"};
constexpr std::string_view kSpriteStartMarkers[] = {"S_START", "SS_START"};
constexpr std::string_view kSpriteEndMarkers[] = {"S_END", "SS_END"};
// The player translations of the game itself: the green suit onto the gray,
// brown and red ramps; green is the suit as it is.
constexpr SuitPreset kDoomSuitPresets[] = {
    {"green", 112}, {"gray", 96}, {"brown", 64}, {"red", 32}};
// Heretic's suit is green for player 1, then yellow, red and blue.
constexpr SuitPreset kHereticSuitPresets[] = {
    {"green", 225}, {"yellow", 114}, {"red", 145}, {"blue", 190}};

// DOOM's suit runs light to dark. Blue and white are ramps of its palette
// (192-207, 80-95); it has no 16-step ramp of black or yellow (224-231 and
// 160-167 hold eight each), so those are gradients over the suit's range of
// light.
constexpr ColorPreset kDoomColorPresets[] = {
    {"blue", "112:127=192:207"},
    {"black", "112:127=[80,80,80]:[8,8,8]"},
    {"white", "112:127=80:95"},
    {"yellow", "112:127=[255,255,96]:[96,64,0]"},
};
// Heretic's suit runs dark to light; its palette has a black ramp (0-15) and
// a white one (20-35).
constexpr ColorPreset kHereticColorPresets[] = {
    {"black", "225:240=0:15"},
    {"white", "225:240=20:35"},
};

// Vanilla-style engines take sprite markers in a PWAD as the whole sprite
// list, so with -file every other sprite is gone and the first monster ends
// the game ("invalid sprite frame"); -merge adds the lumps to the IWAD's.
constexpr EngineLine kDoomEngines[] = {
    {"chocolate-doom, crispy-doom (vanilla-style engines)", "-merge", ""},
    {"dsda-doom, woof, GZDoom and other Boom-family ports", "-file", ""},
};
// dsda-heretic takes an IWAD for Heretic only by the name heretic.wad or
// heretic1.wad; any other needs -heretic.
constexpr EngineLine kHereticEngines[] = {
    {"chocolate-heretic, crispy-heretic (vanilla-style engines)", "-merge", ""},
    {"dsda-heretic (a Boom-family port)", "-file", "-heretic"},
};

constexpr SpriteConventions kDoomSprites{
    "DOOM",
    kDoomOwnLumps,
    kDoomFileNames,
    kDoomPlayerPrefixes,
    kSpriteStartMarkers,
    kSpriteEndMarkers,
    "PLAYPAL",
    "STCFN",
    0,
    3,
    4,
    {110, 130},
    {112, 127},
    kDoomSuitPresets,
    kDoomColorPresets,
    kDoomEngines,
    true,
};

// The kept band: nothing of the sprites lies in 212-224, and 241 starts the
// fire ramp that the burning death and the weapons' flashes are drawn in, so
// the band is the suit and the empty indices just below it.
constexpr SpriteConventions kHereticSprites{
    "Heretic",
    kHereticOwnLumps,
    kHereticFileNames,
    kHereticPlayerPrefixes,
    kSpriteStartMarkers,
    kSpriteEndMarkers,
    "PLAYPAL",
    "FONTA",
    32,
    2,
    6,
    {220, 240},
    {225, 240},
    kHereticSuitPresets,
    kHereticColorPresets,
    kHereticEngines,
    false,
};

constexpr const SpriteConventions* kGames[] = {&kDoomSprites, &kHereticSprites};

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
    {"doom.wad", "DOOM", MapNames::kEpisodes, kDoomReleases, std::nullopt, kDoomWrongLength,
     &kDoomSprites},
    // DOOM II's file is accepted by name whatever its length.
    {"doom2.wad",
     "DOOM II",
     MapNames::kNumbered,
     {},
     Release{"Doom2.Wad for version 1.666 found.", kDoom2Base},
     {},
     &kDoomSprites},
};

std::vector<std::string> OwnLumpsHeld(const Wad& directory, const SpriteConventions& game) {
  std::vector<std::string> held;
  for (std::string_view lump : game.ownLumps) {
    if (FindLump(directory, lump)) held.emplace_back(lump);
  }
  return held;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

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

std::span<const SpriteConventions* const> Games() {
  return kGames;
}

const SpriteConventions* GameNamed(std::string_view name) {
  for (const SpriteConventions* game : kGames) {
    if (platform::EqualIgnoringAsciiCase(name, game->gameName)) return game;
  }
  return nullptr;
}

Result<GameChoice> ChooseGame(const Wad& directory, std::string_view fileName,
                              const SpriteConventions* hint, std::string_view hintSource) {
  std::vector<GameChoice> byContent;
  for (const SpriteConventions* game : kGames) {
    std::vector<std::string> held = OwnLumpsHeld(directory, *game);
    if (!held.empty()) byContent.push_back({game, "content", std::move(held)});
  }
  if (byContent.size() > 1) {
    std::string games;
    for (const GameChoice& choice : byContent) {
      games += std::string(games.empty() ? "" : " and ") + std::string(choice.game->gameName) +
               "'s own lumps (" + Listed(choice.lumps) + ")";
    }
    return Failure::Message("the file holds " + games + ": it cannot be read as either game");
  }
  if (byContent.size() == 1) return std::move(byContent.front());
  for (const SpriteConventions* game : kGames) {
    for (std::string_view name : game->dataFileNames) {
      if (platform::EqualIgnoringAsciiCase(fileName, name)) return GameChoice{game, "name", {}};
    }
  }
  if (hint) return GameChoice{hint, std::string(hintSource), {}};
  return GameChoice{&kDoomSprites, "", {}};
}

const SpriteConventions& UntoldGame() {
  return kDoomSprites;
}

const SpriteConventions& GameOf(const Wad& directory) {
  return directory.game ? *directory.game : kDoomSprites;
}

std::string FontLumpName(const SpriteConventions& game, unsigned char c) {
  std::string digits = std::to_string(c - game.fontCodeOffset);
  const size_t width = static_cast<size_t>(game.fontDigits);
  return std::string(game.fontLumpPrefix) +
         std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::vector<std::string> MapsOf(const Wad& directory, MapNames names) {
  std::vector<std::string> maps;
  for (const Lump& lump : directory.lumps) {
    const std::string& n = lump.name;
    const bool match = names == MapNames::kNumbered
                           ? n.size() == 5 && n.starts_with("MAP") &&
                                 platform::IsAsciiDigit(n[3]) && platform::IsAsciiDigit(n[4])
                           : n.size() == 4 && n[0] == 'E' && platform::IsAsciiDigit(n[1]) &&
                                 n[2] == 'M' && platform::IsAsciiDigit(n[3]);
    if (match && std::find(maps.begin(), maps.end(), n) == maps.end()) maps.push_back(n);
  }
  std::sort(maps.begin(), maps.end());
  return maps;
}

MapsTell ProfileByMaps(const Wad& directory) {
  for (MapNames names : {MapNames::kNumbered, MapNames::kEpisodes}) {
    for (const GameProfile& profile : kGameProfiles) {
      if (profile.maps != names) continue;
      std::vector<std::string> maps = MapsOf(directory, names);
      if (!maps.empty()) return {&profile, std::move(maps)};
    }
  }
  return {};
}

std::string Tintor2Titles() {
  std::string titles;
  for (const GameProfile& profile : kGameProfiles) {
    if (!profile.sprites->tintor2Takes) continue;
    titles += std::string(titles.empty() ? "" : " and ") + std::string(profile.title);
  }
  return titles;
}

std::vector<std::string_view> PresetNames(const SpriteConventions& game) {
  std::vector<std::string_view> names;
  for (const SuitPreset& preset : game.suitPresets) names.push_back(preset.name);
  for (const ColorPreset& preset : game.colorPresets) names.push_back(preset.name);
  return names;
}

std::vector<std::array<uint8_t, 256>> PlayerTranslations(const SpriteConventions& game) {
  std::vector<std::array<uint8_t, 256>> players;
  for (const SuitPreset& preset : game.suitPresets) {
    std::array<uint8_t, 256>& table = players.emplace_back();
    for (int i = 0; i < 256; ++i) {
      const int moved = game.suit.Holds(i) ? preset.targetFirst + (i - game.suit.first) : i;
      table[static_cast<size_t>(i)] = static_cast<uint8_t>(moved);
    }
  }
  return players;
}

}  // namespace core
