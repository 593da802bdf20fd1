/*
 * Prints the audit of a file's player sprites. RunInfo reads the file once, stops if it has no
 * player sprites, then prints the game, the pixel shares for each prefix, and either a warning or
 * the stray lumps. GameOf builds the game line from the first source that answers: a game not
 * taken, the name and length, the maps, then whatever else told. The ranges counted come from the
 * game chosen on reading, not from the profile GameOf names.
 */
#include "companion/info_command.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "companion/command_error.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/sprite_census.h"

namespace companion {
namespace {

constexpr size_t kMostStrayLumps = 12;

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// What told the game besides the maps, when anything did.
std::string TakenBy(const core::GameChoice& choice) {
  // A non-empty result must start with "; ", since GameOf cuts those two characters off when the
  // text stands alone.
  const std::string game(choice.game->gameName);
  if (choice.toldBy == "content") return "; " + game + " by its own lumps " + Listed(choice.lumps);
  if (choice.toldBy.empty() || choice.toldBy == "name") return "";
  return "; " + game + " by " + choice.toldBy;
}

// What told the game alone, and how: its own lumps, its name, or a hint.
std::string ToldBy(const core::GameChoice& choice, const std::string& name) {
  // toldBy must not be empty here, as the last case would print a bare "by ".
  return choice.toldBy == "content" ? "by its content: it holds " + Listed(choice.lumps)
         : choice.toldBy == "name"  ? "by its name " + name
                                    : "by " + choice.toldBy;
}

// A game tintor2 does not take, and what told it.
std::string OtherGame(const core::GameChoice& choice, const std::string& name) {
  return std::string(choice.game->gameName) + ", " + ToldBy(choice, name) +
         " (tintor2 itself does not take this file: it recolors " + core::Tintor2Titles() +
         " only)";
}

// The profile tintor2 detects the file as, by its name and length.
std::optional<std::string> ProfileByName(const std::string& name, uint64_t size) {
  const core::GameProfile* profile = core::ProfileForFileName(name);
  if (!profile) return std::nullopt;
  // A known name with a length that no release has gives nothing too, so GameOf goes on to the
  // maps.
  const std::optional<core::Release> release = core::ReleaseForLength(*profile, size);
  if (!release) return std::nullopt;
  return "the " + std::string(profile->dataFileName) + " profile, by its name " + name +
         (profile->anyLength ? "" : " and its length of " + std::to_string(size) + " bytes") +
         " (" + std::string(release->foundLine) + ")";
}

// By name and length as tintor2 detects the file, else by its maps.
std::string GameOf(const std::string& path, const SpritesAndPalette& file) {
  const std::string name = core::FileNameOf(path);
  // This comes first so that a game tintor2 does not take is never reported as one of its
  // profiles.
  if (!file.game.game->tintor2Takes) return OtherGame(file.game, name);
  if (std::optional<std::string> byName = ProfileByName(name, file.size)) return *byName;
  const core::MapsTell byMaps = core::ProfileByMaps(file.directory);
  if (byMaps.profile) {
    // The list must hold at least one map, since front() is read unconditionally. Two maps read "2
    // maps, E1M1 to E2M3", one reads "1 map, E1M1".
    const std::vector<std::string>& maps = byMaps.maps;
    const std::string profile(byMaps.profile->dataFileName);
    return "the " + profile + " profile, by its content: it holds " + std::to_string(maps.size()) +
           (maps.size() == 1 ? " map, " : " maps, ") + maps.front() +
           (maps.size() > 1 ? " to " + maps.back() : "") + " (tintor2 itself takes it only named " +
           profile + ")" + TakenBy(file.game);
  }
  const std::string game(file.game.game->gameName);
  if (file.game.toldBy == "name") return game + ", " + ToldBy(file.game, name);
  // Both cases in which TakenBy returns nothing, an empty toldBy and "name", are excluded here;
  // substr(2) of an empty string would throw.
  if (!file.game.toldBy.empty()) return game + ", " + TakenBy(file.game).substr(2);
  return "none: neither its name " + name + " nor any map lump says which; taken for " +
         std::string(core::UntoldGame().gameName) + " (--game names another)";
}

// The profile's sprite prefix that the lump's name starts with.
std::string PrefixOf(const core::SpriteConventions& game, const std::string& lump) {
  // The first match wins, so the order of the prefixes matters if one begins with another.
  for (std::string_view prefix : game.playerSpritePrefixes) {
    if (lump.starts_with(prefix)) return std::string(prefix);
  }
  // A lump that matches no prefix is grouped by its first four characters; a shorter name is
  // returned whole.
  return lump.substr(0, 4);
}

// One decimal place, so 1 of 3 gives "33.3 %". A whole of zero gives "0.0 %" instead of dividing
// by zero.
std::string Share(uint64_t part, uint64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

// The two ranges are counted independently and may overlap, so the shares need not add up to 100:
// with a suit of 112-127 and a kept band of 110-130, a pixel of 120 counts in both.
void PrintShares(const core::SpriteConventions& game, const std::string& what,
                 const core::PixelCounts& counts, std::ostream& out) {
  const core::ColorRange suitRange = game.suit;
  const core::ColorRange keptBand = game.keptBand;
  const uint64_t total = core::Total(counts);
  const uint64_t suit = core::CountInRange(counts, suitRange.first, suitRange.last);
  const uint64_t kept = core::CountInRange(counts, keptBand.first, keptBand.last);
  out << "  " << what << ": " << total << " pixels; suit range " << suitRange.first << "-"
      << suitRange.last << ": " << suit << " (" << Share(suit, total) << "); kept band "
      << keptBand.first << "-" << keptBand.last << ": " << kept << " (" << Share(kept, total)
      << ")\n";
}

// A lump's count of stray pixels beside all its suit-range pixels, of which the strays are a part.
struct Stray {
  std::string lump;
  uint64_t strays;
  uint64_t suit;
};

void PrintStrays(const core::SpriteConventions& game, const core::PlayerSprites& sprites,
                 std::ostream& out) {
  std::vector<Stray> strays;
  const core::ColorRange suit = game.suit;
  for (const core::Picture& picture : sprites.pictures) {
    const uint64_t count = core::CountStrays(picture, suit.first, suit.last);
    // Lumps without strays are left out, so the size of the list is the number the heading gives.
    if (count == 0) continue;
    strays.push_back({picture.name, count,
                      core::CountInRange(core::CountPixels(picture), suit.first, suit.last)});
  }
  // The sort is stable, so lumps with equal counts stay in the order of the file's pictures.
  std::stable_sort(strays.begin(), strays.end(),
                   [](const Stray& a, const Stray& b) { return a.strays > b.strays; });
  if (strays.empty()) {
    out << "Every lump's suit-range pixels lie in one patch: a translation of the suit changes "
           "nothing else.\n";
    return;
  }
  out << "Lumps with suit-range pixels outside the bulk of the suit (" << strays.size()
      << "), worst first:\n";
  // With 15 entries this prints 12, and the line after the loop says "and 3 more".
  for (size_t i = 0; i < std::min(strays.size(), kMostStrayLumps); ++i) {
    out << "  " << strays[i].lump << ": " << strays[i].strays << " of its " << strays[i].suit
        << " suit-range pixels\n";
  }
  // The test also keeps the unsigned subtraction from wrapping round.
  if (strays.size() > kMostStrayLumps) {
    out << "  and " << strays.size() - kMostStrayLumps << " more\n";
  }
}

}  // namespace

int RunInfo(const Arguments& arguments, std::ostream& out) {
  const std::string& wadPath = arguments.wadPath;
  const SpritesAndPalette file = ReadSpritesAndPalette(wadPath, arguments);
  // Checked before the first line is printed, so a refused file gets no partial audit.
  OrThrow(core::RequirePlayerSprites(file.sprites, wadPath));
  out << "Game: " << GameOf(wadPath, file) << "\n";
  const core::SpriteConventions& game = *file.game.game;
  // The pointers refer into file.sprites, which must stay unchanged while the map is in use. The
  // map also sorts the output by prefix.
  std::map<std::string, std::vector<const core::Picture*>> byPrefix;
  for (const core::Picture& picture : file.sprites.pictures) {
    byPrefix[PrefixOf(game, picture.name)].push_back(&picture);
  }
  out << "Player sprites: " << file.sprites.pictures.size() << " lumps\n";
  for (const auto& [prefix, pictures] : byPrefix) {
    PrintShares(game, prefix + " (" + std::to_string(pictures.size()) + " lumps)",
                core::CountPixels(pictures), out);
  }
  const core::PixelCounts all = core::CountPixels(file.sprites);
  // With a single prefix the total would only repeat the line above.
  if (byPrefix.size() > 1) PrintShares(game, "all", all, out);
  const core::ColorRange suit = game.suit;
  // With no suit pixel there is no patch to speak of: the warning is what
  // matters.
  if (core::CountInRange(all, suit.first, suit.last) == 0) {
    out << "Warning: no player sprite pixel lies in the suit range " << suit.first << "-"
        << suit.last
        << ", which the game translates for players 2 to 4: their colours will not show, and "
           "every player looks alike in a multiplayer game.\n";
    // PrintStrays would find no strays in such a file and report one tidy patch, so it is skipped.
    // The status is still success, because the audit itself succeeded.
    return kStatusSuccess;
  }
  PrintStrays(game, file.sprites, out);
  return kStatusSuccess;
}

}  // namespace companion
