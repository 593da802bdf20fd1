#include "companion/info_command.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "companion/input_error.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/sprite_census.h"
#include "platform/ascii.h"

namespace companion {
namespace {

constexpr size_t kMostStrayLumps = 12;

// DOOM II's maps are MAPxx, DOOM's ExMy.
std::vector<std::string> MapsOf(const core::Wad& directory, bool doom2) {
  std::vector<std::string> maps;
  for (const core::Lump& lump : directory.lumps) {
    const std::string& n = lump.name;
    const bool match = doom2 ? n.size() == 5 && n.starts_with("MAP") &&
                                   platform::IsAsciiDigit(n[3]) && platform::IsAsciiDigit(n[4])
                             : n.size() == 4 && n[0] == 'E' && platform::IsAsciiDigit(n[1]) &&
                                   n[2] == 'M' && platform::IsAsciiDigit(n[3]);
    if (match && std::find(maps.begin(), maps.end(), n) == maps.end()) maps.push_back(n);
  }
  std::sort(maps.begin(), maps.end());
  return maps;
}

// By name and length as tintor2 detects the file, else by its maps.
std::string GameOf(const std::string& path, const SpritesAndPalette& file) {
  const std::string name = core::FileNameOf(path);
  if (const core::GameProfile* profile = core::ProfileForFileName(name)) {
    const std::optional<core::Release> release =
        profile->anyLength ? profile->anyLength : core::ReleaseForLength(*profile, file.size);
    if (release) {
      return "the " + std::string(profile->dataFileName) + " profile, by its name " + name +
             (profile->anyLength ? ""
                                 : " and its length of " + std::to_string(file.size) + " bytes") +
             " (" + std::string(release->foundLine) + ")";
    }
  }
  for (bool doom2 : {true, false}) {
    const std::vector<std::string> maps = MapsOf(file.directory, doom2);
    if (maps.empty()) continue;
    const std::string_view profile = doom2 ? "doom2.wad" : "doom.wad";
    return "the " + std::string(profile) + " profile, by its content: it holds " +
           std::to_string(maps.size()) + (maps.size() == 1 ? " map, " : " maps, ") + maps.front() +
           (maps.size() > 1 ? " to " + maps.back() : "") + " (tintor2 itself takes it only named " +
           std::string(profile) + ")";
  }
  return "none: neither its name " + name + " nor any map lump says which";
}

// The profile's sprite prefix that the lump's name starts with.
std::string PrefixOf(const std::string& lump) {
  for (std::string_view prefix : core::DoomSprites().playerSpritePrefixes) {
    if (lump.starts_with(prefix)) return std::string(prefix);
  }
  return lump.substr(0, 4);
}

std::string Share(uint64_t part, uint64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

void PrintShares(const std::string& what, const core::PixelCounts& counts, std::ostream& out) {
  const core::ColorRange suitRange = core::DoomSprites().suit;
  const core::ColorRange keptBand = core::DoomSprites().keptBand;
  const uint64_t total = core::Total(counts);
  const uint64_t suit = core::CountInRange(counts, suitRange.first, suitRange.last);
  const uint64_t kept = core::CountInRange(counts, keptBand.first, keptBand.last);
  out << "  " << what << ": " << total << " pixels; suit range " << suitRange.first << "-"
      << suitRange.last << ": " << suit << " (" << Share(suit, total) << "); kept band "
      << keptBand.first << "-" << keptBand.last << ": " << kept << " (" << Share(kept, total)
      << ")\n";
}

struct Stray {
  std::string lump;
  uint64_t strays;
  uint64_t suit;
};

void PrintStrays(const core::PlayerSprites& sprites, std::ostream& out) {
  std::vector<Stray> strays;
  const core::ColorRange suit = core::DoomSprites().suit;
  for (const core::Picture& picture : sprites.pictures) {
    const uint64_t count = core::CountStrays(picture, suit.first, suit.last);
    if (count == 0) continue;
    strays.push_back({picture.name, count,
                      core::CountInRange(core::CountPixels(picture), suit.first, suit.last)});
  }
  std::stable_sort(strays.begin(), strays.end(),
                   [](const Stray& a, const Stray& b) { return a.strays > b.strays; });
  if (strays.empty()) {
    out << "Every lump's suit-range pixels lie in one patch: a translation of the suit changes "
           "nothing else.\n";
    return;
  }
  out << "Lumps with suit-range pixels outside the bulk of the suit (" << strays.size()
      << "), worst first:\n";
  for (size_t i = 0; i < std::min(strays.size(), kMostStrayLumps); ++i) {
    out << "  " << strays[i].lump << ": " << strays[i].strays << " of its " << strays[i].suit
        << " suit-range pixels\n";
  }
  if (strays.size() > kMostStrayLumps) {
    out << "  and " << strays.size() - kMostStrayLumps << " more\n";
  }
}

}  // namespace

int RunInfo(const Arguments& arguments, std::ostream& out) {
  const std::string& wadPath = arguments.wadPath;
  const SpritesAndPalette file = ReadSpritesAndPalette(wadPath);
  OrThrow(core::RequirePlayerSprites(file.sprites, wadPath));
  out << "Game: " << GameOf(wadPath, file) << "\n";
  std::map<std::string, std::vector<const core::Picture*>> byPrefix;
  for (const core::Picture& picture : file.sprites.pictures) {
    byPrefix[PrefixOf(picture.name)].push_back(&picture);
  }
  out << "Player sprites: " << file.sprites.pictures.size() << " lumps\n";
  for (const auto& [prefix, pictures] : byPrefix) {
    PrintShares(prefix + " (" + std::to_string(pictures.size()) + " lumps)",
                core::CountPixels(pictures), out);
  }
  const core::PixelCounts all = core::CountPixels(file.sprites);
  if (byPrefix.size() > 1) PrintShares("all", all, out);
  const core::ColorRange suit = core::DoomSprites().suit;
  // With no suit pixel there is no patch to speak of: the warning is what
  // matters.
  if (core::CountInRange(all, suit.first, suit.last) == 0) {
    out << "Warning: no player sprite pixel lies in the suit range " << suit.first << "-"
        << suit.last
        << ", which the game translates for players 2 to 4: their colours will not show, and "
           "every player looks alike in a multiplayer game.\n";
    return kStatusSuccess;
  }
  PrintStrays(file.sprites, out);
  return kStatusSuccess;
}

}  // namespace companion
