// The PWAD of a file's player sprites: every player sprite lump in directory
// order, between S_START and S_END, its bytes taken from the lumps held. What
// export writes to its file and the recolor page saves, byte for byte.
#pragma once

#include <cstdint>
#include <vector>

#include "core/file_spans.h"
#include "core/wad.h"

namespace table {

std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, const FileSpans& lumps);

}  // namespace table
