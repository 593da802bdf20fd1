// Building a pixel table from the player sprites of a WAD file.
#pragma once

#include <cstdint>
#include <vector>

#include "core/picture.h"
#include "core/result.h"

namespace core {

struct BuiltTable {
  std::vector<uint8_t> bytes;  // the records, back to back
  uint64_t records = 0;
  uint64_t leftOut = 0;  // pixels of index 255, which a record cannot hold
};

// One record per opaque pixel byte, in lump, column and post order; a byte
// that several columns or lumps share gets one record. A failure when a
// pixel's position would come out at 0 or below, since the tool would
// silently skip it.
Result<BuiltTable> BuildTable(const PlayerSprites& sprites, int32_t baseOffset);

}  // namespace core
