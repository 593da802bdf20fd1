/*
 * Plans the PWAD from directory entries alone, leaving lump reads to callbacks; the in-memory
 * variant then runs that plan through Finish, which hands back any failure.
 */
#include "core/sprite_pwad.h"

#include <map>
#include <string>
#include <utility>

#include "core/game_profile.h"

namespace core {

Result<WadWriter> PlanPlayerSpritePwad(const Wad& directory, const WadSource& lumps) {
  const SpriteConventions& sprites = GameOf(directory);
  WadWriter writer;
  writer.AddLump(std::string(sprites.spriteStartMarkers.front()), {});
  std::map<std::pair<uint64_t, uint64_t>, size_t> entryOfBytes;  // offset, size
  for (const Lump& lump : PlayerSpriteLumps(directory)) {
    // Offset and size must both match: a lump at the same offset but of another length gets an
    // entry of its own.
    auto known = entryOfBytes.find({lump.offset, lump.size});
    if (known != entryOfBytes.end()) {
      writer.AddAlias(lump.name, known->second);
      continue;
    }
    // The callback outlives this loop, so it keeps its own copy of `lump` but only a reference to
    // `lumps`.
    entryOfBytes[{lump.offset, lump.size}] = writer.AddLump(
        lump.name, lump.size, [&lumps, lump] { return lumps.Read(lump.offset, lump.size); });
  }
  writer.AddLump(std::string(sprites.spriteEndMarkers.front()), {});
  if (Result<void> fits = writer.RequireFits(); !fits) return std::move(fits).failure();
  return writer;
}

Result<std::vector<uint8_t>> PlayerSpritePwad(const Wad& directory, const WadSource& lumps) {
  Result<WadWriter> pwad = PlanPlayerSpritePwad(directory, lumps);
  if (!pwad) return std::move(pwad).failure();
  return pwad->Finish("PWAD");
}

}  // namespace core
