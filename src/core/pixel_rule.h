// The byte rule of the recoloring pass as a pure function: one pixel record
// and the run's settings in, the byte to write (or why not) out.
#pragma once

#include <cstdint>

#include "core/failure.h"
#include "core/failure_sites.h"
#include "core/game_profile.h"
#include "core/run_settings.h"
#include "platform/error_numbers.h"

namespace core {

inline constexpr int kPixelRecordSize = 5;

struct PixelRecord {
  int32_t relativePosition = 0;
  uint8_t storedColor = 0;
};

// Decodes one record; missing bytes (a short read) count as zeros.
inline PixelRecord DecodePixelRecord(const uint8_t* bytes, int available);
// A record whose five bytes are all there, read in place: the common case,
// which copies nothing.
inline PixelRecord DecodeWholePixelRecord(const uint8_t* bytes);
PixelRecord DecodePartialPixelRecord(const uint8_t* bytes, int available);

// Where an applicable record's byte goes: relativePosition + baseOffset,
// counted from 1, as a zero-based offset. errorNumber is 6 (Overflow) when
// the sum leaves the signed 32-bit range, 63 (Bad record number) when it
// lies below 1, else 0.
struct WadTarget {
  uint32_t offset = 0;
  int errorNumber = 0;
};
inline WadTarget TargetOfRecord(int32_t relativePosition, int32_t baseOffset);

struct PixelOutcome {
  enum class Kind { kSkip, kWrite, kFail };
  Kind kind = Kind::kSkip;
  uint32_t offset = 0;      // zero-based byte offset in the game data file (kWrite)
  uint8_t byte = 0;         // the byte to write there (kWrite)
  NumberedFailure failure;  // kFail
};

// A failing outcome: errorNumber at site.
inline PixelOutcome FailOutcome(int errorNumber, FailureSite site);

// The steps every byte rule takes, in the one order the tool fails in: skip a
// position of 0 or less, fail an overflowing sum (6), fail a stored colour of
// 0 (5), then let chooseByte(originalColor) give the byte or its own failure
// (a kWrite outcome whose byte is used, or a kFail one), then fail a position
// below 1 (63).
template <typename ChooseByte>
PixelOutcome ApplyRuleSteps(int32_t baseOffset, PixelRecord record, ChooseByte chooseByte);

// Applies the rule to one record. camoPhase belongs to the caller: it moves on
// for every applicable record while camouflage is chosen. keptBand is the
// game's, which a loop looks up once; inline, like the steps above: the pass
// calls it for every record.
inline PixelOutcome ApplyPixelRule(const RunSettings& settings, ColorRange keptBand,
                                   int32_t baseOffset, PixelRecord record, int16_t& camoPhase);
inline PixelOutcome ApplyPixelRule(const RunSettings& settings, int32_t baseOffset,
                                   PixelRecord record, int16_t& camoPhase) {
  return ApplyPixelRule(settings, UntoldGame().keptBand, baseOffset, record, camoPhase);
}

inline PixelRecord DecodeWholePixelRecord(const uint8_t* bytes) {
  uint32_t position = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                      static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return PixelRecord{static_cast<int32_t>(position), bytes[4]};
}

inline PixelRecord DecodePixelRecord(const uint8_t* bytes, int available) {
  if (available >= kPixelRecordSize) return DecodeWholePixelRecord(bytes);
  return DecodePartialPixelRecord(bytes, available);
}

inline WadTarget TargetOfRecord(int32_t relativePosition, int32_t baseOffset) {
  int64_t wadPosition = int64_t{relativePosition} + baseOffset;
  // The common case, 1 to INT32_MAX, in one comparison.
  if (static_cast<uint64_t>(wadPosition - 1) < uint64_t{INT32_MAX})
    return {static_cast<uint32_t>(wadPosition - 1), 0};
  if (wadPosition > INT32_MAX || wadPosition < INT32_MIN) return {0, platform::errors::kOverflow};
  return {0, platform::errors::kBadRecordNumber};  // 0 or below
}

inline PixelOutcome FailOutcome(int errorNumber, FailureSite site) {
  PixelOutcome outcome;
  outcome.kind = PixelOutcome::Kind::kFail;
  outcome.failure = {errorNumber, site};
  return outcome;
}

template <typename ChooseByte>
PixelOutcome ApplyRuleSteps(int32_t baseOffset, PixelRecord record, ChooseByte chooseByte) {
  if (record.relativePosition <= 0) return PixelOutcome{};
  // The sum is checked here; a position below 1 only when the byte is written.
  WadTarget target = TargetOfRecord(record.relativePosition, baseOffset);
  if (target.errorNumber == platform::errors::kOverflow)
    return FailOutcome(platform::errors::kOverflow, sites::kPositionSum);
  if (record.storedColor == 0)
    return FailOutcome(platform::errors::kIllegalFunctionCall, sites::kStoredColor);
  PixelOutcome outcome = chooseByte(record.storedColor - 1);
  if (outcome.kind == PixelOutcome::Kind::kFail) return outcome;
  if (target.errorNumber != 0) return FailOutcome(target.errorNumber, sites::kWritePosition);
  outcome.kind = PixelOutcome::Kind::kWrite;
  outcome.offset = target.offset;
  return outcome;
}

inline PixelOutcome ApplyPixelRule(const RunSettings& settings, ColorRange keptBand,
                                   int32_t baseOffset, PixelRecord record, int16_t& camoPhase) {
  constexpr uint8_t kCamoFirstColor = 0;
  constexpr uint8_t kCamoSecondColor = 3;
  return ApplyRuleSteps(baseOffset, record, [&](int originalColor) {
    uint8_t replacementColor;
    if (settings.camouflage == 0) {
      if (settings.color < 0 || settings.color > 255)
        return FailOutcome(platform::errors::kIllegalFunctionCall, sites::kColorByte);
      replacementColor = static_cast<uint8_t>(settings.color);
    } else if (camoPhase == 1) {
      replacementColor = kCamoSecondColor;
      camoPhase = 0;
    } else {
      replacementColor = kCamoFirstColor;
      camoPhase = 1;
    }

    PixelOutcome outcome;
    if (settings.wholeBody == 1) {
      outcome.byte = settings.restore == 1 ? static_cast<uint8_t>(originalColor) : replacementColor;
    } else {
      outcome.byte =
          keptBand.Holds(originalColor) ? static_cast<uint8_t>(originalColor) : replacementColor;
    }
    outcome.kind = PixelOutcome::Kind::kWrite;
    return outcome;
  });
}

}  // namespace core
