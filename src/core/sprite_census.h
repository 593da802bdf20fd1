// How many pixels of each palette index a set of pictures holds: each pixel
// byte of the file once, however many columns, frames or rotations show it,
// as the pixel table patches it once.
#pragma once

#include <array>
#include <cstdint>

#include "core/picture.h"

namespace table {

using PixelCounts = std::array<uint64_t, 256>;

PixelCounts CountPixels(const Picture& picture);
PixelCounts CountPixels(const PlayerSprites& sprites);

uint64_t Total(const PixelCounts& counts);
// Pixels of indices `first` to `last`.
uint64_t CountInRange(const PixelCounts& counts, int first, int last);

}  // namespace table
