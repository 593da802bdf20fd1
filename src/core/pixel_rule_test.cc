/*
 * Checks the byte rule through ApplyPixelRule on hand-made records, then the record decoder on
 * hand-made bytes. The calls use the overload without a kept band, which takes the band from
 * UntoldGame, so the expected bytes depend on that game's range. The phase is a local of the test
 * that passes it, since the rule updates it in place and a leftover 1 would change the next
 * camouflage byte.
 */
#include "core/pixel_rule.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace core {
namespace {

RunSettings Settings(int16_t color, int16_t wholeBody, int16_t restore, int16_t camouflage) {
  return RunSettings{color, wholeBody, restore, camouflage};
}

// storedColor is the original colour plus one, as the table holds it: 121 stands for original 120.
struct ByteCase {
  const char* what;
  RunSettings settings;
  uint8_t storedColor;
  int expectedByte;
};

// The band edges are probed from both sides: stored 111 and 131 are originals 110 and 130, kept,
// while 110 and 132 are 109 and 131, replaced.
TEST(PixelRule, ByteForEachCoverage) {
  const ByteCase cases[] = {
      {"partial, outside band", Settings(4, 0, 0, 0), 5, 4},
      {"partial, inside band", Settings(4, 0, 0, 0), 121, 120},
      {"partial, band low edge kept", Settings(4, 0, 0, 0), 111, 110},
      {"partial, band high edge kept", Settings(4, 0, 0, 0), 131, 130},
      {"partial, below band", Settings(4, 0, 0, 0), 110, 4},
      {"partial, above band", Settings(4, 0, 0, 0), 132, 4},
      {"partial ignores restore", Settings(7, 0, 1, 0), 1, 7},
      {"whole body, inside band", Settings(4, 1, 0, 0), 121, 4},
      {"whole body, color 0", Settings(0, 1, 0, 0), 200, 0},
      {"restore, original 0", Settings(4, 1, 1, 0), 1, 0},
      {"restore, original 254", Settings(4, 1, 1, 0), 255, 254},
      {"color 255", Settings(255, 1, 0, 0), 9, 255},
  };
  for (const ByteCase& c : cases) {
    int16_t phase = 0;
    PixelOutcome outcome = ApplyPixelRule(c.settings, 0, PixelRecord{10, c.storedColor}, phase);
    ASSERT_EQ(outcome.kind, PixelOutcome::Kind::kWrite) << c.what;
    EXPECT_EQ(outcome.byte, c.expectedByte) << c.what;
    EXPECT_EQ(outcome.offset, 9u) << c.what;
    // Without camouflage the phase must not move.
    EXPECT_EQ(phase, 0) << c.what;
  }
}

TEST(PixelRule, SkippedRecordsTouchNothing) {
  for (int32_t position : {0, -1, INT32_MIN}) {
    int16_t phase = 1;
    // A stored colour of 0 would fail with error 5 if the position were not looked at first.
    PixelOutcome outcome = ApplyPixelRule(Settings(300, 0, 0, 1), 0, {position, 0}, phase);
    EXPECT_EQ(outcome.kind, PixelOutcome::Kind::kSkip);
    EXPECT_EQ(phase, 1);
  }
}

TEST(PixelRule, CamouflageAlternatesOverApplicableRecords) {
  int16_t phase = 0;
  RunSettings camo = Settings(4, 0, 0, 1);
  std::vector<int> bytes;
  // The phase is 0, 1, 0, 1 ahead of the four records, so their turns offer 0, 3, 0, 3; original
  // 120 is kept in place of the first 3.
  for (uint8_t stored : std::initializer_list<uint8_t>{50, 121, 50, 50}) {
    bytes.push_back(ApplyPixelRule(camo, 0, {1, stored}, phase).byte);
  }
  // The kept pixel still takes its turn.
  EXPECT_EQ(bytes, (std::vector<int>{0, 120, 0, 3}));
  EXPECT_EQ(phase, 0);
}

TEST(PixelRule, CamouflageIgnoresColor) {
  int16_t phase = 0;
  // Colour -1 fails with error 5 when camouflage is off.
  EXPECT_EQ(ApplyPixelRule(Settings(-1, 1, 0, 1), 0, {1, 9}, phase).kind,
            PixelOutcome::Kind::kWrite);
}

TEST(PixelRule, BaseOffsetMapsPositions) {
  int16_t phase = 0;
  EXPECT_EQ(ApplyPixelRule({}, 751376, {1, 9}, phase).offset, 751376u);
  // 3527 - 3526 = 1, the lowest one-based position, hence offset 0.
  EXPECT_EQ(ApplyPixelRule({}, -3526, {3527, 9}, phase).offset, 0u);
}

struct FailCase {
  const char* what;
  RunSettings settings;
  int32_t baseOffset;
  PixelRecord record;
  int errorNumber;
};

TEST(PixelRule, FailuresInStepOrder) {
  // Several rows break two rules at once, to pin which error wins. The first sum is INT32_MAX + 1,
  // the smallest that overflows.
  const FailCase cases[] = {
      {"sum overflows", Settings(4, 0, 0, 0), 1484872, {INT32_MAX - 1484871, 9}, 6},
      {"overflow beats stored 0", Settings(300, 0, 0, 0), 1484872, {INT32_MAX, 0}, 6},
      {"stored 0", Settings(4, 0, 0, 0), 0, {1, 0}, 5},
      {"stored 0 beats bad color", Settings(300, 0, 0, 0), 0, {1, 0}, 5},
      {"color above a byte", Settings(256, 0, 0, 0), 0, {1, 9}, 5},
      {"negative color", Settings(-1, 1, 0, 0), 0, {1, 9}, 5},
      {"bad color even when restoring", Settings(300, 1, 1, 0), 0, {1, 9}, 5},
      {"bad color beats position 0", Settings(300, 0, 0, 0), -3526, {3526, 9}, 5},
      {"position 0", Settings(4, 0, 0, 0), -3526, {3526, 9}, 63},
      {"position negative", Settings(4, 0, 0, 0), -3526, {1, 9}, 63},
  };
  for (const FailCase& c : cases) {
    int16_t phase = 0;
    PixelOutcome outcome = ApplyPixelRule(c.settings, c.baseOffset, c.record, phase);
    EXPECT_EQ(outcome.kind, PixelOutcome::Kind::kFail) << c.what;
    EXPECT_EQ(outcome.failure.errorNumber, c.errorNumber) << c.what;
  }
  // A sum of exactly INT32_MAX still fits.
  int16_t phase = 0;
  EXPECT_EQ(ApplyPixelRule({}, 1484872, {INT32_MAX - 1484872, 9}, phase).kind,
            PixelOutcome::Kind::kWrite);
}

TEST(PixelRule, DecodesLittleEndianWithMissingBytesAsZero) {
  const uint8_t full[] = {0x10, 0x27, 0x00, 0x00, 0x2A};
  EXPECT_EQ(DecodePixelRecord(full, 5).relativePosition, 10000);
  EXPECT_EQ(DecodePixelRecord(full, 5).storedColor, 0x2A);
  // Bytes 0x10 0x27 give 0x2710, or 10000; the two position bytes cut off were zeros anyway, so
  // only the colour changes.
  EXPECT_EQ(DecodePixelRecord(full, 2).relativePosition, 10000);
  EXPECT_EQ(DecodePixelRecord(full, 2).storedColor, 0);
  const uint8_t negative[] = {0xFF, 0xFF, 0xFF, 0xFF, 1};
  EXPECT_EQ(DecodePixelRecord(negative, 5).relativePosition, -1);
}

}  // namespace
}  // namespace core
