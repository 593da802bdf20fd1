// How many pixels of each palette index a set of pictures holds: each pixel
// byte of the file once, however many columns, frames or rotations show it,
// as the pixel table patches it once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/picture.h"

namespace core {

using PixelCounts = std::array<uint64_t, 256>;

PixelCounts CountPixels(const Picture& picture);
PixelCounts CountPixels(const PlayerSprites& sprites);
PixelCounts CountPixels(std::span<const Picture* const> pictures);

uint64_t Total(const PixelCounts& counts);
// Pixels of indices `first` to `last`.
uint64_t CountInRange(const PixelCounts& counts, int first, int last);

// Pixels of indices `first` to `last` that lie outside the bulk of them: in
// patches (pixels up to two apart) smaller than a fifth of the largest. A
// translation of the range recolours them too.
uint64_t CountStrays(const Picture& picture, int first, int last);

}  // namespace core
