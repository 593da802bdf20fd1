// A recolor of palette indices: what a map, a translation or a player's
// colours make of each index.
#pragma once

#include <array>
#include <cstdint>

namespace core {

using ColorMap = std::array<uint8_t, 256>;  // new palette index by original index

}  // namespace core
