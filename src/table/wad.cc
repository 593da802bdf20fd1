/*
 * Reads a WAD's header and directory into a list of lumps and picks lumps from it by name.
 * ReadWadDirectory throws InputError unless the directory and each non-empty lump lie within the
 * file, so later readers can slice that same file by offset and size. Lumps stay in directory
 * order, which the marker scan and the first-match lookup depend on.
 */
#include "table/wad.h"

#include "platform/ascii.h"
#include "table/byte_order.h"
#include "table/input_error.h"

namespace table {
namespace {

constexpr uint64_t kHeaderSize = 12;
constexpr uint64_t kDirectoryEntrySize = 16;
constexpr size_t kLumpNameSize = 8;

// DOOM upper-cases lump names before comparing them (ASCII letters only).
std::string LumpName(std::span<const uint8_t> field) {
  std::string name;
  // A name of eight characters has no terminating zero, so the length limit ends it.
  for (size_t i = 0; i < kLumpNameSize && field[i] != 0; ++i) {
    name.push_back(platform::ToAsciiUpper(static_cast<char>(field[i])));
  }
  return name;
}

// An entry holds the position at byte 0, the size at 4 and the name at 8. The caller must have
// checked that all 16 bytes lie in the file.
Lump ReadDirectoryEntry(std::span<const uint8_t> file, uint64_t entryOffset) {
  int32_t position = ReadInt32(file, entryOffset);
  int32_t size = ReadInt32(file, entryOffset + 4);
  Lump lump{LumpName(file.subspan(entryOffset + 8, kLumpNameSize)), 0, 0};
  // Tested while still signed, as a cast would turn -1 into a huge offset.
  if (position < 0 || size < 0) {
    throw InputError("lump " + lump.name + " has a negative position or size");
  }
  // In 64 bits, the sum of two non-negative 32-bit values cannot wrap in the range check below.
  lump.offset = static_cast<uint64_t>(position);
  lump.size = static_cast<uint64_t>(size);
  // An empty lump (a marker) is never read, wherever it claims to be.
  if (lump.size > 0 && lump.offset + lump.size > file.size()) {
    throw InputError("lump " + lump.name + " (" + std::to_string(lump.size) + " bytes at " +
                     std::to_string(lump.offset) + ") reaches past the end of the file");
  }
  return lump;
}

bool IsSpriteStart(std::string_view name) {
  return name == "S_START" || name == "SS_START";
}
bool IsSpriteEnd(std::string_view name) {
  return name == "S_END" || name == "SS_END";
}

// PLAYPAL, the palette lump, shares the prefix: PLAYA1 passes, PLAYPAL does not.
bool IsPlayerSpriteName(std::string_view name) {
  return name.starts_with("PLAY") && name != "PLAYPAL";
}

}  // namespace

Wad ReadWadDirectory(std::span<const uint8_t> file) {
  if (file.size() < kHeaderSize) throw InputError("file too short for a WAD header");
  Wad wad;
  wad.identification.assign(file.begin(), file.begin() + 4);
  if (wad.identification != "IWAD" && wad.identification != "PWAD") {
    throw InputError("not a WAD file (no IWAD or PWAD header)");
  }
  int32_t count = ReadInt32(file, 4);
  int32_t directory = ReadInt32(file, 8);
  if (count < 0 || directory < 0) throw InputError("negative lump count or directory offset");
  // Widened before multiplying, since a large count times 16 would overflow 32 bits.
  uint64_t directoryEnd =
      static_cast<uint64_t>(directory) + static_cast<uint64_t>(count) * kDirectoryEntrySize;
  if (directoryEnd > file.size()) {
    throw InputError("directory of " + std::to_string(count) + " entries at " +
                     std::to_string(directory) + " reaches past the end of the file");
  }
  // The count has been checked against the file's size by now, so a false header cannot ask for a
  // huge reservation.
  wad.lumps.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    wad.lumps.push_back(ReadDirectoryEntry(
        file, static_cast<uint64_t>(directory) + static_cast<uint64_t>(i) * kDirectoryEntrySize));
  }
  return wad;
}

// Takes only lumps between markers: S_START, PLAYA1, S_END, PLAYB1 yields PLAYA1 alone. Either end
// marker closes either start, and a block without an end runs to the last lump.
std::vector<Lump> PlayerSpriteLumps(const Wad& wad) {
  std::vector<Lump> sprites;
  bool insideMarkers = false;
  for (const Lump& lump : wad.lumps) {
    if (IsSpriteStart(lump.name)) {
      insideMarkers = true;
    } else if (IsSpriteEnd(lump.name)) {
      insideMarkers = false;
    } else if (insideMarkers && IsPlayerSpriteName(lump.name)) {
      sprites.push_back(lump);
    }
  }
  return sprites;
}

// The first of several equal names wins. Stored names are upper-case and the comparison is exact,
// so `name` must be upper-case too.
std::optional<Lump> FindLump(const Wad& wad, std::string_view name) {
  for (const Lump& lump : wad.lumps) {
    if (lump.name == name) return lump;
  }
  return std::nullopt;
}

}  // namespace table
