/*
 * Turns the header and directory of a WAD into a Wad value, then answers lookups from that value
 * alone. ReadWadDirectory makes two reads, the 12 header bytes and then the directory, and passes
 * each 16-byte slice to ReadDirectoryEntry; the first bad entry fails the whole read.
 * PlayerSpriteLumps and FindLump need no source: they walk wad.lumps and let the last entry of a
 * repeated name win.
 */
#include "core/wad.h"

#include <algorithm>
#include <unordered_set>

#include "core/byte_order.h"
#include "core/game_profile.h"
#include "platform/ascii.h"

namespace core {
namespace {

constexpr uint64_t kHeaderSize = 12;
constexpr uint64_t kDirectoryEntrySize = 16;
constexpr size_t kLumpNameSize = 8;

// DOOM upper-cases lump names before comparing them (ASCII letters only).
std::string LumpName(std::span<const uint8_t> field) {
  std::string name;
  // A name that fills all eight bytes has no NUL to stop at, so the length bounds the loop too.
  for (size_t i = 0; i < kLumpNameSize && field[i] != 0; ++i) {
    name.push_back(platform::ToAsciiUpper(static_cast<char>(field[i])));
  }
  return name;
}

// The name is decoded before the checks so that the failures can quote it.
Result<Lump> ReadDirectoryEntry(std::span<const uint8_t> entry, uint64_t fileSize) {
  int32_t position = ReadInt32(entry, 0);
  int32_t size = ReadInt32(entry, 4);
  Lump lump{LumpName(entry.subspan(8, kLumpNameSize)), 0, 0};
  // Signs are checked before the casts: a size of -5 at position 12 would wrap to a sum of 7 and
  // pass the range check below.
  if (position < 0 || size < 0) {
    return Failure::Message("lump " + lump.name + " has a negative position or size");
  }
  lump.offset = static_cast<uint64_t>(position);
  lump.size = static_cast<uint64_t>(size);
  // An empty lump (a marker) is never read, wherever it claims to be.
  if (lump.size > 0 && lump.offset + lump.size > fileSize) {
    return Failure::Message("lump " + lump.name + " (" + std::to_string(lump.size) + " bytes at " +
                            std::to_string(lump.offset) + ") reaches past the end of the file");
  }
  return lump;
}

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
  for (std::string_view known : names) {
    if (name == known) return true;
  }
  return false;
}

// The palette lump is ruled out first because its name can start with a player prefix, as PLAYPAL
// does with PLAY.
bool IsPlayerSpriteName(const SpriteConventions& sprites, std::string_view name) {
  if (name == sprites.paletteLump) return false;
  for (std::string_view prefix : sprites.playerSpritePrefixes) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

Result<Wad> ReadWadDirectory(const WadSource& file) {
  const uint64_t fileSize = file.size();
  if (fileSize < kHeaderSize) return Failure::Message("file too short for a WAD header");
  Result<std::vector<uint8_t>> headerRead = file.Read(0, kHeaderSize);
  if (!headerRead) return std::move(headerRead).failure();
  const std::vector<uint8_t>& header = *headerRead;
  Wad wad;
  wad.identification.assign(header.begin(), header.begin() + 4);
  if (wad.identification != "IWAD" && wad.identification != "PWAD") {
    return Failure::Message("not a WAD file (no IWAD or PWAD header)");
  }
  int32_t count = ReadInt32(header, 4);
  int32_t directory = ReadInt32(header, 8);
  if (count < 0 || directory < 0) {
    return Failure::Message("negative lump count or directory offset");
  }
  // Count is below 2^31, so neither this product nor the sum below can wrap in 64 bits.
  uint64_t directorySize = static_cast<uint64_t>(count) * kDirectoryEntrySize;
  if (static_cast<uint64_t>(directory) + directorySize > fileSize) {
    return Failure::Message("directory of " + std::to_string(count) + " entries at " +
                            std::to_string(directory) + " reaches past the end of the file");
  }
  Result<std::vector<uint8_t>> entries = file.Read(static_cast<uint64_t>(directory), directorySize);
  if (!entries) return std::move(entries).failure();
  // Reserved only now that the directory is known to fit, so the count is at most the file size
  // divided by 16.
  wad.lumps.reserve(static_cast<size_t>(count));
  for (uint64_t at = 0; at < directorySize; at += kDirectoryEntrySize) {
    Result<Lump> lump =
        ReadDirectoryEntry(std::span(*entries).subspan(at, kDirectoryEntrySize), fileSize);
    if (!lump) return std::move(lump).failure();
    wad.lumps.push_back(std::move(lump).value());
  }
  // Taken by its own lumps only; a name or a hint is the caller's to weigh.
  Result<GameChoice> game = ChooseGame(wad, {});
  if (!game) return std::move(game).failure();
  // Any other answer leaves game at nullptr, so a caller can still tell that the lumps decided
  // nothing.
  if (game->toldBy == "content") wad.game = game->game;
  return wad;
}

std::vector<Lump> PlayerSpriteLumps(const Wad& wad) {
  const SpriteConventions& game = GameOf(wad);
  std::vector<Lump> listed;
  bool insideMarkers = false;
  // One flag serves all marker pairs: any end marker closes the section, and one left open runs to
  // the end of the directory.
  for (const Lump& lump : wad.lumps) {
    if (IsOneOf(lump.name, game.spriteStartMarkers)) {
      insideMarkers = true;
    } else if (IsOneOf(lump.name, game.spriteEndMarkers)) {
      insideMarkers = false;
    } else if (insideMarkers && IsPlayerSpriteName(game, lump.name)) {
      listed.push_back(lump);
    }
  }
  // Walked from the end, so that the first entry met of a name is its last.
  std::unordered_set<std::string_view> named;
  std::vector<bool> kept(listed.size());
  // The set holds views into the names in `listed`, so nothing may be moved out of it until this
  // loop ends. For A, B, A, C the flags become 0, 1, 1, 1, and the result is B, A, C.
  for (size_t i = listed.size(); i-- > 0;) kept[i] = named.insert(listed[i].name).second;
  std::vector<Lump> sprites;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (kept[i]) sprites.push_back(std::move(listed[i]));
  }
  return sprites;
}

// The comparison is exact, and stored names are upper-cased, so `name` must be upper-case to
// match.
std::optional<Lump> FindLump(const Wad& wad, std::string_view name) {
  auto last = std::find_if(wad.lumps.rbegin(), wad.lumps.rend(),
                           [name](const Lump& lump) { return lump.name == name; });
  if (last == wad.lumps.rend()) return std::nullopt;
  return *last;
}

}  // namespace core
