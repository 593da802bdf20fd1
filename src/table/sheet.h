// The preview's sheet: every player sprite frame before and after a pass.
#pragma once

#include <cstdint>
#include <span>

#include "table/palette.h"
#include "table/picture.h"
#include "table/rgba_image.h"

namespace table {

// Frames side by side in rows; each row of frames shows the before images
// above the after images. The layout and the before images come from
// `sprites` (decoded from the before file); the after images take each
// pixel's byte from `after`, the whole file after a pass. Throws InputError
// when the sheet would be too large.
RgbaImage RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                      const Palette& palette, int scale);

}  // namespace table
