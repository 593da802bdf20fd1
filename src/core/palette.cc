#include "core/palette.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/input_error.h"

namespace table {

Palette ReadPalette(std::span<const uint8_t> file) {
  return ReadPalette(ReadWadDirectory(file), [file](uint64_t offset, uint64_t size) {
    auto part = file.subspan(offset, size);
    return std::vector<uint8_t>(part.begin(), part.end());
  });
}

Palette ReadPalette(const Wad& wad, const ReadPart& read) {
  std::optional<Lump> playpal = FindLump(wad, "PLAYPAL");
  Palette palette;
  if (!playpal) throw InputError("the file has no PLAYPAL lump");
  if (playpal->size < palette.size()) throw InputError("PLAYPAL is shorter than one palette");
  std::vector<uint8_t> bytes = read(playpal->offset, palette.size());
  std::memcpy(palette.data(), bytes.data(), palette.size());
  return palette;
}

}  // namespace table
