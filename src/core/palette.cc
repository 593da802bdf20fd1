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

core::Result<Palette> ChoosePalette(const Wad& wad, const WadSource& file,
                                    const std::string& wadPath, const std::string& palettePath) {
  if (palettePath.empty()) {
    if (!FindLump(wad, core::DoomSprites().paletteLump)) {
      return support::Failure::Message(
          wadPath + " has no " + std::string(core::DoomSprites().paletteLump) +
          " lump: --palette FILE takes the palette from another, such as the IWAD it is played "
          "with");
    }
    return ReadPalette(wad, file);
  }
  core::Result<FileWadSource> other = FileWadSource::Open(palettePath);
  core::Result<Palette> palette =
      other ? ReadPalette(*other) : core::Result<Palette>(std::move(other).failure());
  if (!palette) {
    return support::Failure::Message("--palette " + palettePath + ": " +
                                     support::DescribeFailure(palette.failure()));
  }
  return palette;
}

}  // namespace table
