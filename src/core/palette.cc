/*
 * Takes one 768-byte palette out of the lump that the WAD's game profile names, from the WAD at
 * hand or from another file. ChoosePalette decides which file serves, and both ways end in the
 * ReadPalette that takes a directory already read. Failures travel back as Results, so the palette
 * exists only once the Result has been tested.
 */
#include "core/palette.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/game_profile.h"

namespace core {

Result<Palette> ReadPalette(const WadSource& file) {
  Result<Wad> wad = ReadWadDirectory(file);
  if (!wad) return std::move(wad).failure();
  return ReadPalette(*wad, file);
}

Result<Palette> ReadPalette(const Wad& wad, const WadSource& file) {
  const std::string name(GameOf(wad).paletteLump);
  std::optional<Lump> playpal = FindLump(wad, name);
  Palette palette;
  if (!playpal) return Failure::Message("the file has no " + name + " lump");
  // A longer lump passes, since only its first 768 bytes are read.
  if (playpal->size < palette.size()) {
    return Failure::Message(name + " is shorter than one palette");
  }
  Result<std::vector<uint8_t>> bytes = file.Read(playpal->offset, palette.size());
  if (!bytes) return std::move(bytes).failure();
  std::memcpy(palette.data(), bytes->data(), palette.size());
  return palette;
}

Result<Palette> ChoosePalette(const Wad& wad, const WadSource& file, const std::string& wadPath,
                              const std::string& palettePath) {
  if (palettePath.empty()) {
    // Looked up here as well as in ReadPalette, so that the failure can name the file and the
    // option that helps.
    if (!FindLump(wad, GameOf(wad).paletteLump)) {
      return Failure::Message(
          wadPath + " has no " + std::string(GameOf(wad).paletteLump) +
          " lump: --palette FILE takes the palette from another, such as the IWAD it is played "
          "with");
    }
    return ReadPalette(wad, file);
  }
  Result<FileWadSource> other = FileWadSource::Open(palettePath);
  // A failed open and a failed read end in one Result, so both get the same prefix below.
  Result<Palette> palette =
      other ? ReadPalette(*other) : Result<Palette>(std::move(other).failure());
  if (!palette) {
    return Failure::Message("--palette " + palettePath + ": " + DescribeFailure(palette.failure()));
  }
  return palette;
}

}  // namespace core
