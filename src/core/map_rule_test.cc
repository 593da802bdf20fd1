/*
 * Runs the map rule on a map that reverses the colours, so a lookup by the wrong index shows in
 * the byte.
 */
#include "core/map_rule.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/error_numbers.h"

namespace core {
namespace {

ColorMap Reversed() {
  ColorMap map;
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint8_t>(255 - i);
  return map;
}

TEST(MapRule, WritesTheMappedOriginalAtTheRecordsPosition) {
  for (uint8_t stored : std::initializer_list<uint8_t>{1, 113, 255}) {
    PixelOutcome outcome = ApplyMapRule(Reversed(), 100, PixelRecord{10, stored});
    ASSERT_EQ(outcome.kind, PixelOutcome::Kind::kWrite);
    // A stored byte is the original colour plus one: 113 means colour 112, which the map turns
    // into 255 - 112 = 143. The offset is 100 + 10 - 1 = 109.
    EXPECT_EQ(outcome.byte, 255 - (stored - 1));
    EXPECT_EQ(outcome.offset, 109u);
  }
}

TEST(MapRule, SkipsAndFailsWhereTheToolsRuleDoes) {
  namespace errors = platform::errors;
  struct Case {
    int32_t position;
    int32_t base;
    uint8_t stored;
    PixelOutcome::Kind kind;
    int errorNumber;
  };
  // A position below 1 is skipped before the stored byte or the sum is judged. Otherwise the sum
  // decides: 5 - 5 = 0 is no valid position, while 6 - 5 = 1 is the first that writes.
  const Case cases[] = {
      {0, 0, 0, PixelOutcome::Kind::kSkip, 0},
      {INT32_MIN, 5, 9, PixelOutcome::Kind::kSkip, 0},
      {INT32_MAX, 1, 0, PixelOutcome::Kind::kFail, errors::kOverflow},  // before the stored 0
      {5, 0, 0, PixelOutcome::Kind::kFail, errors::kIllegalFunctionCall},
      {5, -5, 0, PixelOutcome::Kind::kFail, errors::kIllegalFunctionCall},  // before the position
      {5, -5, 9, PixelOutcome::Kind::kFail, errors::kBadRecordNumber},
      {6, -5, 9, PixelOutcome::Kind::kWrite, 0},
  };
  for (const Case& c : cases) {
    PixelOutcome outcome = ApplyMapRule(Reversed(), c.base, PixelRecord{c.position, c.stored});
    EXPECT_EQ(outcome.kind, c.kind) << c.position << " " << c.base;
    EXPECT_EQ(outcome.failure.errorNumber, c.errorNumber) << c.position << " " << c.base;
  }
}

}  // namespace
}  // namespace core
