// What each part of a translation changes in a file's player sprites: its
// pixel count, or why it changes none, in the order that decides it. The
// map command prints it and the recolor page shows it on each part's row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/engine_translation.h"
#include "core/sprite_census.h"
#include "core/translation.h"

namespace core {

struct PartEffect {
  uint64_t pixels = 0;  // the sprite pixels this part decides and changes
  std::string nothing;  // with no pixel: why it changes none
};

// One effect per part of `translation`, whose table is `table`.
std::vector<PartEffect> PartEffects(const Translation& translation, const EngineTable& table,
                                    const EnginePalette& palette, const PixelCounts& counts);

}  // namespace core
