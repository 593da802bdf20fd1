#include "companion/info_command.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "companion/companion.h"
#include "companion/file_io.h"
#include "companion/sprite_file.h"
#include "core/base_offset.h"
#include "core/input_error.h"
#include "core/sprite_census.h"

namespace table {
namespace {

// The translated suit and the band that tintor2's sparing coverage keeps.
constexpr int kSuitFirst = 112;
constexpr int kSuitLast = 127;
constexpr int kKeptFirst = 110;
constexpr int kKeptLast = 130;
constexpr size_t kMostStrayLumps = 12;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// DOOM II's maps are MAPxx, DOOM's ExMy.
std::vector<std::string> MapsOf(const Wad& directory, bool doom2) {
  std::vector<std::string> maps;
  for (const Lump& lump : directory.lumps) {
    const std::string& n = lump.name;
    const bool match =
        doom2 ? n.size() == 5 && n.starts_with("MAP") && IsDigit(n[3]) && IsDigit(n[4])
              : n.size() == 4 && n[0] == 'E' && IsDigit(n[1]) && n[2] == 'M' && IsDigit(n[3]);
    if (match && std::find(maps.begin(), maps.end(), n) == maps.end()) maps.push_back(n);
  }
  std::sort(maps.begin(), maps.end());
  return maps;
}

// By name and length as tintor2 detects the file, else by its maps.
std::string GameOf(const std::string& path, const SpriteFile& file) {
  const std::string name = FileNameOf(path);
  try {
    const BaseChoice base = ChooseBaseOffset(name, file.size, std::nullopt);
    const bool doom2 = base.reason.find("Doom2") != std::string::npos;
    return std::string(doom2 ? "DOOM II" : "DOOM") + ", by its name " + name +
           (doom2 ? "" : " and its length of " + std::to_string(file.size) + " bytes") + " (" +
           base.reason + ")";
  } catch (const InputError&) {
  }
  for (bool doom2 : {true, false}) {
    const std::vector<std::string> maps = MapsOf(file.directory, doom2);
    if (maps.empty()) continue;
    return std::string(doom2 ? "DOOM II" : "DOOM") + ", by its content: it holds " +
           std::to_string(maps.size()) + (maps.size() == 1 ? " map, " : " maps, ") + maps.front() +
           (maps.size() > 1 ? " to " + maps.back() : "") + " (tintor2 itself takes it only named " +
           (doom2 ? "doom2.wad" : "doom.wad") + ")";
  }
  return "none: neither its name " + name + " nor any map lump says which";
}

std::string Share(uint64_t part, uint64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

void PrintShares(const std::string& what, const PixelCounts& counts, std::ostream& out) {
  const uint64_t total = Total(counts);
  const uint64_t suit = CountInRange(counts, kSuitFirst, kSuitLast);
  const uint64_t kept = CountInRange(counts, kKeptFirst, kKeptLast);
  out << "  " << what << ": " << total << " pixels; suit range " << kSuitFirst << "-" << kSuitLast
      << ": " << suit << " (" << Share(suit, total) << "); kept band " << kKeptFirst << "-"
      << kKeptLast << ": " << kept << " (" << Share(kept, total) << ")\n";
}

struct Stray {
  std::string lump;
  uint64_t strays;
  uint64_t suit;
};

void PrintStrays(const PlayerSprites& sprites, std::ostream& out) {
  std::vector<Stray> strays;
  for (const Picture& picture : sprites.pictures) {
    const uint64_t count = CountStrays(picture, kSuitFirst, kSuitLast);
    if (count == 0) continue;
    strays.push_back(
        {picture.name, count, CountInRange(CountPixels(picture), kSuitFirst, kSuitLast)});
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

int RunInfo(const std::string& wadPath, std::ostream& out) {
  const SpriteFile file = ReadSpriteFile(wadPath);
  RequirePlayerSprites(file.sprites, wadPath);
  out << "Game: " << GameOf(wadPath, file) << "\n";
  std::map<std::string, std::vector<const Picture*>> byPrefix;
  for (const Picture& picture : file.sprites.pictures) {
    byPrefix[picture.name.substr(0, 4)].push_back(&picture);
  }
  out << "Player sprites: " << file.sprites.pictures.size() << " lumps\n";
  for (const auto& [prefix, pictures] : byPrefix) {
    PixelCounts counts{};
    for (const Picture* picture : pictures) {
      const PixelCounts own = CountPixels(*picture);
      for (size_t i = 0; i < counts.size(); ++i) counts[i] += own[i];
    }
    PrintShares(prefix + " (" + std::to_string(pictures.size()) + " lumps)", counts, out);
  }
  if (byPrefix.size() > 1) PrintShares("all", CountPixels(file.sprites), out);
  PrintStrays(file.sprites, out);
  return kStatusFits;
}

}  // namespace table
