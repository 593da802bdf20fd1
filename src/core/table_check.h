// Whether a pixel table fits a file: where every record the pass would apply
// lands, and whether the byte there is still the original.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/picture.h"

namespace core {

struct CheckCounts {
  uint64_t records = 0;  // a trailing partial record counts, as the pass reads it
  uint64_t skipped = 0;  // position 0 or below
  uint64_t inside = 0;   // lands on a pixel byte of a player sprite
  uint64_t outside = 0;  // lands anywhere else (or past the position range)
  uint64_t equal = 0;    // inside, and the byte equals the stored original
  uint64_t recolored = 0;
  uint64_t storedZero = 0;  // applies with a stored color of 0: the tool stops there
  int trailingBytes = 0;    // bytes of a partial record at the table's end

  bool Fits() const { return outside == 0 && storedZero == 0; }
};

// `sprites` as decoded from the file now: their pixels' indices are the
// file's current bytes.
CheckCounts CheckTable(const PlayerSprites& sprites, std::span<const uint8_t> tableBytes,
                       int32_t baseOffset);

}  // namespace core
