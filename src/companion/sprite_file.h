// A game data file's directory, player sprites and palette, read in parts:
// what the commands that look at a file without a table (map, info) need.
#pragma once

#include <cstdint>
#include <string>

#include "core/palette.h"
#include "core/picture.h"
#include "core/wad.h"

namespace table {

struct SpriteFile {
  uint64_t size = 0;
  Wad directory;
  PlayerSprites sprites;
  Palette palette{};
};

// Throws InputError for a file that cannot be read, is no well-formed WAD,
// or has no palette.
SpriteFile ReadSpriteFile(const std::string& path);

}  // namespace table
