// The colours a file's pictures are drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/result.h"
#include "core/wad.h"

namespace core {

using Palette = std::array<uint8_t, 768>;  // 256 colours, red, green and blue

// The first palette of PLAYPAL, or a failure when there is none.
Result<Palette> ReadPalette(const Wad& wad, const WadSource& file);
// The same, the directory read first.
Result<Palette> ReadPalette(const WadSource& file);

// The palette to draw and map with: the first of `palettePath`'s PLAYPAL when
// a path is given (a sprite PWAD has none of its own, the IWAD it is played
// with has), else the file's own; a failure about the other file, or about
// the file's own palette when it has none.
Result<Palette> ChoosePalette(const Wad& wad, const WadSource& file, const std::string& wadPath,
                              const std::string& palettePath);

}  // namespace core
