// The byte rule of a recolor map, beside the tool's own: each record's pixel
// gets the map's colour for its original colour, so restoring undoes any map.
#pragma once

#include <cstdint>

#include "core/color_map.h"
#include "core/pixel_rule.h"

namespace core {

// Fails where the tool's rule would, in the same order: an overflowing
// position sum (6), a stored colour of 0 (5), a position below 1 (63).
PixelOutcome ApplyMapRule(const ColorMap& map, int32_t baseOffset, PixelRecord record);

}  // namespace core
