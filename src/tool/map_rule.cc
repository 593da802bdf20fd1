/*
 * Turns one pixel record into a skip, a byte to write or a failure, with the new colour looked up
 * in a map.
 */
#include "tool/map_rule.h"

#include "platform/error_numbers.h"
#include "tool/failure_sites.h"

namespace tool {
namespace {

PixelOutcome Fail(int errorNumber, support::FailureSite site) {
  PixelOutcome outcome;
  outcome.kind = PixelOutcome::Kind::kFail;
  outcome.failure = {errorNumber, site};
  return outcome;
}

}  // namespace

PixelOutcome ApplyMapRule(const ColorMap& map, int32_t baseOffset, PixelRecord record) {
  namespace errors = platform::errors;
  if (record.relativePosition <= 0) return PixelOutcome{};
  WadTarget target = TargetOfRecord(record.relativePosition, baseOffset);
  // The order decides which failure a record with two faults reports: overflow, then a zero
  // colour, then a position below 1.
  if (target.errorNumber == errors::kOverflow) return Fail(errors::kOverflow, sites::kPositionSum);
  if (record.storedColor == 0) return Fail(errors::kIllegalFunctionCall, sites::kStoredColor);
  if (target.errorNumber != 0) return Fail(target.errorNumber, sites::kWritePosition);
  PixelOutcome outcome;
  outcome.kind = PixelOutcome::Kind::kWrite;
  outcome.offset = target.offset;
  // Stored colours count from 1 here: 1 reads map[0] and 255 reads map[254].
  outcome.byte = map[record.storedColor - 1];
  return outcome;
}

}  // namespace tool
