/*
 * Supplies only the byte to write, looked up by original colour; the shared rule steps settle
 * skips, failures and the offset.
 */
#include "core/map_rule.h"

namespace core {

PixelOutcome ApplyMapRule(const ColorMap& map, int32_t baseOffset, PixelRecord record) {
  return ApplyRuleSteps(baseOffset, record, [&](int originalColor) {
    PixelOutcome outcome;
    outcome.kind = PixelOutcome::Kind::kWrite;
    outcome.byte = map[static_cast<size_t>(originalColor)];
    return outcome;
  });
}

}  // namespace core
