// The colours a file's pictures are drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/wad.h"

namespace table {

using Palette = std::array<uint8_t, 768>;  // 256 colours, red, green and blue

// The first palette of PLAYPAL. Throws InputError when there is none.
Palette ReadPalette(std::span<const uint8_t> file);
Palette ReadPalette(const Wad& wad, const ReadPart& read);

}  // namespace table
