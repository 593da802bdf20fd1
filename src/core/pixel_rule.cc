#include "core/pixel_rule.h"

#include "core/failure_sites.h"
#include "platform/error_numbers.h"

namespace tool {
namespace {

constexpr uint8_t kCamoFirstColor = 0;
constexpr uint8_t kCamoSecondColor = 3;

bool InKeptBand(int originalColor) {
  return originalColor >= kKeptBandLow && originalColor <= kKeptBandHigh;
}

}  // namespace

PixelRecord DecodePixelRecord(const uint8_t* bytes, int available) {
  uint8_t full[kPixelRecordSize] = {};
  for (int i = 0; i < available && i < kPixelRecordSize; ++i) full[i] = bytes[i];
  uint32_t position = static_cast<uint32_t>(full[0]) | static_cast<uint32_t>(full[1]) << 8 |
                      static_cast<uint32_t>(full[2]) << 16 | static_cast<uint32_t>(full[3]) << 24;
  return PixelRecord{static_cast<int32_t>(position), full[4]};
}

WadTarget TargetOfRecord(int32_t relativePosition, int32_t baseOffset) {
  int64_t wadPosition = int64_t{relativePosition} + baseOffset;
  if (wadPosition > INT32_MAX || wadPosition < INT32_MIN) return {0, platform::errors::kOverflow};
  if (wadPosition <= 0) return {0, platform::errors::kBadRecordNumber};
  return {static_cast<uint32_t>(wadPosition - 1), 0};
}

PixelOutcome FailOutcome(int errorNumber, support::FailureSite site) {
  PixelOutcome outcome;
  outcome.kind = PixelOutcome::Kind::kFail;
  outcome.failure = {errorNumber, site};
  return outcome;
}

PixelOutcome ApplyPixelRule(const RunSettings& settings, int32_t baseOffset, PixelRecord record,
                            int16_t& camoPhase) {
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
          InKeptBand(originalColor) ? static_cast<uint8_t>(originalColor) : replacementColor;
    }
    outcome.kind = PixelOutcome::Kind::kWrite;
    return outcome;
  });
}

}  // namespace tool
