#include "core/palette.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/input_error.h"

namespace table {

Palette ReadPalette(const WadSource& file) {
  return ReadPalette(ReadWadDirectory(file), file);
}

Palette ReadPalette(const Wad& wad, const WadSource& file) {
  std::optional<Lump> playpal = FindLump(wad, "PLAYPAL");
  Palette palette;
  if (!playpal) throw InputError("the file has no PLAYPAL lump");
  if (playpal->size < palette.size()) throw InputError("PLAYPAL is shorter than one palette");
  std::vector<uint8_t> bytes = file.Read(playpal->offset, palette.size());
  std::memcpy(palette.data(), bytes.data(), palette.size());
  return palette;
}

}  // namespace table
