// The player sprites as a PWAD of their own, to load on top of the untouched
// game data file.
#pragma once

#include <cstdint>
#include <vector>

#include "core/wad.h"
#include "core/wad_writer.h"

namespace table {

// Every player sprite of `directory` (each name once, see PlayerSpriteLumps),
// in its order, between the sprite markers; names that share the same bytes
// share them in the PWAD too. The bytes are read from `lumps`, which must
// outlive the writer, only as it writes them. Throws InputError when the
// PWAD would not fit the format.
WadWriter PlanPlayerSpritePwad(const Wad& directory, const WadSource& lumps);

// The same PWAD in memory.
std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, const WadSource& lumps);

}  // namespace table
