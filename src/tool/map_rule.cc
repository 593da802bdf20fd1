#include "tool/map_rule.h"

#include "platform/error_numbers.h"
#include "support/failure_sites.h"

namespace tool {

PixelOutcome ApplyMapRule(const ColorMap& map, int32_t baseOffset, PixelRecord record) {
  namespace errors = platform::errors;
  namespace sites = support::sites;
  PixelOutcome outcome;
  if (record.relativePosition <= 0) return outcome;
  WadTarget target = TargetOfRecord(record.relativePosition, baseOffset);
  outcome.kind = PixelOutcome::Kind::kFail;
  if (target.errorNumber == errors::kOverflow) {
    outcome.errorNumber = errors::kOverflow;
    outcome.site = sites::kPositionSum;
  } else if (record.storedColor == 0) {
    outcome.errorNumber = errors::kIllegalFunctionCall;
    outcome.site = sites::kStoredColor;
  } else if (target.errorNumber != 0) {
    outcome.errorNumber = target.errorNumber;
    outcome.site = sites::kWritePosition;
  } else {
    outcome.kind = PixelOutcome::Kind::kWrite;
    outcome.offset = target.offset;
    outcome.byte = map[record.storedColor - 1];
  }
  return outcome;
}

}  // namespace tool
