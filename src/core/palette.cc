#include "core/palette.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/game_profile.h"
#include "core/input_error.h"

namespace table {

Palette ReadPalette(const WadSource& file) {
  return ReadPalette(OrThrow(ReadWadDirectory(file)), file);
}

Palette ReadPalette(const Wad& wad, const WadSource& file) {
  const std::string name(core::DoomSprites().paletteLump);
  std::optional<Lump> playpal = FindLump(wad, name);
  Palette palette;
  if (!playpal) throw InputError("the file has no " + name + " lump");
  if (playpal->size < palette.size()) throw InputError(name + " is shorter than one palette");
  std::vector<uint8_t> bytes = OrThrow(file.Read(playpal->offset, palette.size()));
  std::memcpy(palette.data(), bytes.data(), palette.size());
  return palette;
}

}  // namespace table
