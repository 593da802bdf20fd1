// The byte rule of the recoloring pass as a pure function: one pixel record
// and the run's settings in, the byte to write (or why not) out.
#pragma once

#include <cstdint>

#include "support/failure.h"
#include "tool/run_settings.h"

namespace tool {

inline constexpr int kPixelRecordSize = 5;

struct PixelRecord {
  int32_t relativePosition = 0;
  uint8_t storedColor = 0;
};

// Decodes one record; missing bytes (a short read) count as zeros.
PixelRecord DecodePixelRecord(const uint8_t* bytes, int available);

// Where an applicable record's byte goes: relativePosition + baseOffset,
// counted from 1, as a zero-based offset. errorNumber is 6 (Overflow) when
// the sum leaves the signed 32-bit range, 63 (Bad record number) when it
// lies below 1, else 0.
struct WadTarget {
  uint32_t offset = 0;
  int errorNumber = 0;
};
WadTarget TargetOfRecord(int32_t relativePosition, int32_t baseOffset);

struct PixelOutcome {
  enum class Kind { kSkip, kWrite, kFail };
  Kind kind = Kind::kSkip;
  uint32_t offset = 0;       // zero-based byte offset in the game data file (kWrite)
  uint8_t byte = 0;          // the byte to write there (kWrite)
  support::Failure failure;  // kFail
};

// Applies the rule to one record. camoPhase belongs to the caller: it moves on
// for every applicable record while camouflage is chosen.
PixelOutcome ApplyPixelRule(const RunSettings& settings, int32_t baseOffset, PixelRecord record,
                            int16_t& camoPhase);

}  // namespace tool
