#include "core/sprite_pwad.h"

#include "core/game_profile.h"
#include "core/input_error.h"
#include "core/wad_writer.h"

namespace table {

std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, const WadSource& lumps) {
  const core::SpriteConventions& sprites = core::DoomSprites();
  WadWriter writer;
  writer.AddLump(std::string(sprites.spriteStartMarkers.front()), {});
  for (const Lump& lump : PlayerSpriteLumps(directory))
    writer.AddLump(lump.name, OrThrow(lumps.Read(lump.offset, lump.size)));
  writer.AddLump(std::string(sprites.spriteEndMarkers.front()), {});
  return writer.Finish("PWAD");
}

}  // namespace table
