#include "core/sprite_pwad.h"

#include "core/game_profile.h"
#include "core/wad_writer.h"

namespace table {

core::Result<std::vector<uint8_t>> PlayerSpritePwad(const Wad& directory, const WadSource& lumps) {
  const core::SpriteConventions& sprites = core::DoomSprites();
  WadWriter writer;
  writer.AddLump(std::string(sprites.spriteStartMarkers.front()), {});
  for (const Lump& lump : PlayerSpriteLumps(directory)) {
    core::Result<std::vector<uint8_t>> bytes = lumps.Read(lump.offset, lump.size);
    if (!bytes) return std::move(bytes).failure();
    writer.AddLump(lump.name, *bytes);
  }
  writer.AddLump(std::string(sprites.spriteEndMarkers.front()), {});
  return writer.Finish("PWAD");
}

}  // namespace table
