#include "core/palette.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/game_profile.h"
#include "core/input_error.h"

namespace table {

Palette ReadPalette(const WadSource& file) {
  return ReadPalette(ReadWadDirectory(file), file);
}

Palette ReadPalette(const Wad& wad, const WadSource& file) {
  const std::string name(core::DoomSprites().paletteLump);
  std::optional<Lump> playpal = FindLump(wad, name);
  Palette palette;
  if (!playpal) throw InputError("the file has no " + name + " lump");
  if (playpal->size < palette.size()) throw InputError(name + " is shorter than one palette");
  std::vector<uint8_t> bytes = file.Read(playpal->offset, palette.size());
  std::memcpy(palette.data(), bytes.data(), palette.size());
  return palette;
}

Palette ChoosePalette(const Wad& wad, const WadSource& file, const std::string& wadPath,
                      const std::string& palettePath) {
  if (palettePath.empty()) {
    if (!FindLump(wad, core::DoomSprites().paletteLump)) {
      throw InputError(wadPath + " has no " + std::string(core::DoomSprites().paletteLump) +
                       " lump: --palette FILE takes the palette from another, such as the IWAD "
                       "it is played with");
    }
    return ReadPalette(wad, file);
  }
  try {
    return ReadPalette(FileWadSource(palettePath));
  } catch (const InputError& error) {
    throw InputError("--palette " + palettePath + ": " + error.what());
  }
}

}  // namespace table
