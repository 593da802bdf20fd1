// The player sprites as a PWAD of their own, to load on top of the untouched
// game data file.
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "core/wad.h"
#include "core/wad_writer.h"

namespace core {

// Every player sprite of `directory` (each name once, see PlayerSpriteLumps),
// in its order, between the sprite markers; names that share the same bytes
// share them in the PWAD too. The bytes are read from `lumps`, which must
// outlive the writer, only as it writes them. A failure when the PWAD would
// not fit the format.
Result<WadWriter> PlanPlayerSpritePwad(const Wad& directory, const WadSource& lumps);

// The same PWAD in memory; a failure also when `lumps` cannot give them.
Result<std::vector<uint8_t>> PlayerSpritePwad(const Wad& directory, const WadSource& lumps);

}  // namespace core
