// The player sprites as a PWAD of their own, to load on top of the untouched
// game data file.
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "core/wad.h"

namespace table {

// Every player sprite lump of `directory`, in its order, with its bytes taken
// from `lumps`, between the sprite markers; a failure when `lumps` cannot
// give them.
core::Result<std::vector<uint8_t>> PlayerSpritePwad(const Wad& directory, const WadSource& lumps);

}  // namespace table
