#include "core/palette.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/game_profile.h"

namespace table {

core::Result<Palette> ReadPalette(const WadSource& file) {
  core::Result<Wad> wad = ReadWadDirectory(file);
  if (!wad) return std::move(wad).failure();
  return ReadPalette(*wad, file);
}

core::Result<Palette> ReadPalette(const Wad& wad, const WadSource& file) {
  const std::string name(core::DoomSprites().paletteLump);
  std::optional<Lump> playpal = FindLump(wad, name);
  Palette palette;
  if (!playpal) return support::Failure::Message("the file has no " + name + " lump");
  if (playpal->size < palette.size()) {
    return support::Failure::Message(name + " is shorter than one palette");
  }
  core::Result<std::vector<uint8_t>> bytes = file.Read(playpal->offset, palette.size());
  if (!bytes) return std::move(bytes).failure();
  std::memcpy(palette.data(), bytes->data(), palette.size());
  return palette;
}

}  // namespace table
