/*
 * Copies the first 768 bytes of PLAYPAL; a missing or shorter lump is refused first, so the copy
 * does not run past the lump's end.
 */
#include "table/palette.h"

#include <cstring>
#include <optional>

#include "table/input_error.h"

namespace table {

Palette ReadPalette(std::span<const uint8_t> file) {
  std::optional<Lump> playpal = FindLump(ReadWadDirectory(file), "PLAYPAL");
  Palette palette;
  if (!playpal) throw InputError("the file has no PLAYPAL lump");
  if (playpal->size < palette.size()) throw InputError("PLAYPAL is shorter than one palette");
  std::memcpy(palette.data(), file.data() + playpal->offset, palette.size());
  return palette;
}

}  // namespace table
