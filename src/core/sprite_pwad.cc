#include "core/sprite_pwad.h"

#include "core/wad_writer.h"

namespace table {

std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, const FileSpans& lumps) {
  WadWriter writer;
  writer.AddLump("S_START", {});
  for (const Lump& lump : PlayerSpriteLumps(directory))
    writer.AddLump(lump.name, lumps.LumpBytes(lump));
  writer.AddLump("S_END", {});
  return writer.Finish("PWAD");
}

}  // namespace table
