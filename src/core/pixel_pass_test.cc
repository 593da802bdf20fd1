#include "core/pixel_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game_profile.h"

namespace core {
namespace {

std::vector<uint8_t> Record(int32_t position, uint8_t stored) {
  uint32_t p = static_cast<uint32_t>(position);
  return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
          static_cast<uint8_t>(p >> 24), stored};
}

std::vector<uint8_t> Table(std::initializer_list<std::pair<int32_t, uint8_t>> records) {
  std::vector<uint8_t> table;
  for (auto [position, stored] : records) {
    auto bytes = Record(position, stored);
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  return table;
}

// The pass over memory, recording every write and the dots between them.
class MemoryIo : public PassIo {
 public:
  explicit MemoryIo(std::vector<uint8_t> tableBytes, size_t wadSize = 16)
      : table(std::move(tableBytes)), wad(wadSize, 0xEE) {}

  Result<size_t> ReadTable(uint8_t* buffer, size_t size) override {
    size_t take = std::min(size, table.size() - next);
    std::copy_n(table.data() + next, take, buffer);
    next += take;
    return take;
  }
  Result<void> WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) override {
    size_t allowed = std::min<uint64_t>(size, writeLimit > offset ? writeLimit - offset : 0);
    if (offset + allowed > wad.size()) wad.resize(offset + allowed, 0);
    std::copy_n(bytes, allowed, wad.data() + offset);
    writes++;
    if (allowed < size) return Failure(61);
    return {};
  }
  void ShowDot() override { dots++; }

  std::vector<uint8_t> table;
  size_t next = 0;
  std::vector<uint8_t> wad;
  uint64_t writeLimit = UINT64_MAX;
  int dots = 0;
  int writes = 0;
};

std::optional<Failure> RunOn(MemoryIo& io, RunSettings settings = {}, int32_t base = 0) {
  int16_t phase = 0;
  return RunPixelPass(settings, UntoldGame().keptBand, base, phase, io);
}

TEST(PixelPass, WritesEveryApplicableRecordInOrder) {
  MemoryIo io(Table({{1, 5}, {0, 0}, {3, 121}, {-7, 0}, {3, 9}, {20, 2}}));
  EXPECT_FALSE(RunOn(io));
  EXPECT_EQ(io.wad[0], 4);
  EXPECT_EQ(io.wad[1], 0xEE);
  EXPECT_EQ(io.wad[2], 4);        // the later record for the same position wins
  ASSERT_EQ(io.wad.size(), 20u);  // grown so that it ends with the byte written
  EXPECT_EQ(io.wad[19], 4);
}

TEST(PixelPass, ConsecutivePositionsGoOutTogether) {
  MemoryIo io(Table({{1, 9}, {2, 9}, {3, 9}, {4, 9}, {9, 9}}));
  EXPECT_FALSE(RunOn(io));
  EXPECT_EQ(io.writes, 2);
}

TEST(PixelPass, DotsCountIterationsIncludingTheFinalEmptyOne) {
  struct Case {
    int records;
    int dots;
  };
  for (Case c : {Case{0, 0}, Case{1023, 0}, Case{1024, 1}, Case{2048, 1}, Case{2049, 2}}) {
    std::vector<uint8_t> table;
    for (int i = 0; i < c.records; ++i) {
      auto bytes = Record(0, 0);
      table.insert(table.end(), bytes.begin(), bytes.end());
    }
    MemoryIo io(table);
    EXPECT_FALSE(RunOn(io));
    EXPECT_EQ(io.dots, c.dots) << c.records << " records";
  }
}

TEST(PixelPass, TrailingPartialRecord) {
  // Two bytes 10h 27h: position 10000 with a stored 0, after the complete records.
  MemoryIo stops(Table({{1, 9}}));
  stops.table.insert(stops.table.end(), {0x10, 0x27});
  auto failure = RunOn(stops);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 5);
  EXPECT_EQ(stops.wad[0], 4);

  MemoryIo ends(Table({{1, 9}}));
  ends.table.insert(ends.table.end(), {0, 0, 0});
  EXPECT_FALSE(RunOn(ends));

  // Four bytes read whole, the colour byte missing.
  MemoryIo fourBytes(Table({}));
  fourBytes.table = {2, 0, 0, 0};
  ASSERT_TRUE(RunOn(fourBytes));
  EXPECT_EQ(fourBytes.wad[1], 0xEE);
}

TEST(PixelPass, FailureLeavesEveryEarlierByteWritten) {
  MemoryIo io(Table({{1, 9}, {2, 9}, {3, 9}, {4, 0}, {5, 9}}));
  auto failure = RunOn(io);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 5);
  EXPECT_EQ(std::vector<uint8_t>(io.wad.begin(), io.wad.begin() + 5),
            (std::vector<uint8_t>{4, 4, 4, 0xEE, 0xEE}));
}

TEST(PixelPass, BadColorStopsBeforeAnyWrite) {
  MemoryIo io(Table({{0, 0}, {1, 9}}));
  auto failure = RunOn(io, RunSettings{300, 0, 0, 0});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 5);
  EXPECT_EQ(io.writes, 0);
}

TEST(PixelPass, FullDiskIsReportedAfterThePrefixThatFit) {
  MemoryIo io(Table({{1, 9}, {2, 9}, {3, 9}, {4, 9}}));
  io.writeLimit = 2;
  auto failure = RunOn(io);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 61);
  EXPECT_EQ(io.wad.size(), 16u);
  EXPECT_EQ(io.wad[1], 4);
  EXPECT_EQ(io.wad[2], 0xEE);
}

TEST(PixelPass, EarlierWriteFailureWinsOverALaterBadRecord) {
  MemoryIo io(Table({{1, 9}, {2, 9}, {3, 0}}));
  io.writeLimit = 1;
  auto failure = RunOn(io);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 61);
}

TEST(PixelPass, WhatADotFindsWrittenIsAPrefixOfTheRecords) {
  // Every other position, so each record is a write of its own; a dot is a
  // moment the run could be killed at.
  std::vector<uint8_t> table;
  for (int i = 0; i < 3000; ++i) {
    auto bytes = Record(1 + 2 * i, 9);
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  struct DotWatch : MemoryIo {
    using MemoryIo::MemoryIo;
    void ShowDot() override {
      size_t applied = 0;
      while (applied < 3000 && wad[2 * applied] == 4) ++applied;
      for (size_t i = applied; i < 3000; ++i) prefix = prefix && wad[2 * i] == 0xEE;
      MemoryIo::ShowDot();
    }
    bool prefix = true;
  } io(table, 6000);
  EXPECT_FALSE(RunOn(io));
  EXPECT_EQ(io.dots, 2);
  EXPECT_TRUE(io.prefix);
}

// A table of many chunks for restoring, which makes every record's byte its
// own so that an order slip shows; positions repeat and runs cross chunk
// ends. `expected` gets what a record-by-record pass writes for the records
// before `stopAt`, where a stored 0 stops the pass.
std::vector<uint8_t> ManyChunkTable(int records, int stopAt, std::vector<uint8_t>& expected) {
  std::vector<uint8_t> table;
  for (int i = 0; i < records; ++i) {
    int32_t position = i % 7 == 0 ? -i : 1 + (i * 3 + i / 50) % 5000;
    auto stored = static_cast<uint8_t>(i == stopAt ? 0 : 1 + i % 255);
    auto bytes = Record(i == stopAt ? 1 : position, stored);
    table.insert(table.end(), bytes.begin(), bytes.end());
    if (position > 0 && i < stopAt)
      expected[static_cast<size_t>(position - 1)] = static_cast<uint8_t>(stored - 1);
  }
  return table;
}

TEST(PixelPass, TablesOfManyChunksGiveWhatARecordByRecordPassGives) {
  constexpr int kRecords = 40000;
  std::vector<uint8_t> expected(5000, 0xEE);
  std::vector<uint8_t> table = ManyChunkTable(kRecords, kRecords, expected);
  table.insert(table.end(), {0, 0, 0});  // a partial record, skipped
  MemoryIo io(table, 5000);
  EXPECT_FALSE(RunOn(io, RunSettings{4, 1, 1, 0}));
  EXPECT_EQ(io.wad, expected);
  EXPECT_EQ(io.dots, (kRecords + 1) / 1025);
}

TEST(PixelPass, AStopAnywhereInAChunkLeavesExactlyTheEarlierRecords) {
  // Inside a chunk, at the iteration that shows a dot, at a chunk's last
  // record and at the next chunk's first (65535 bytes hold 13107 records).
  for (int stopAt : {5000, 1024, 13106, 13107}) {
    std::vector<uint8_t> expected(5000, 0xEE);
    MemoryIo io(ManyChunkTable(20000, stopAt, expected), 5000);
    auto failure = RunOn(io, RunSettings{4, 1, 1, 0});
    ASSERT_TRUE(failure) << stopAt;
    EXPECT_EQ(failure->errorNumber, 5) << stopAt;
    EXPECT_EQ(io.wad, expected) << stopAt;
    EXPECT_EQ(io.dots, (stopAt + 1) / 1025) << stopAt;
  }
}

TEST(PixelPass, EverySettingWritesWhatTheRuleGivesRecordByRecord) {
  // Each choice of the flags has a loop of its own; values other than 0 and
  // 1, which the options never give, take the rule as it stands.
  std::vector<uint8_t> table;
  for (int i = 0; i < 3000; ++i) {
    int32_t position = i % 11 == 0 ? 0 : 1 + (i * 7 + i / 40) % 2000;
    auto bytes = Record(position, static_cast<uint8_t>(100 + i % 40));  // around the kept band
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  std::vector<RunSettings> cases = {{120, 2, 1, 0}, {120, 0, 0, 2}, {300, 1, 0, 0}};
  constexpr std::array<int16_t, 2> kFlag{0, 1};
  for (int16_t wholeBody : kFlag) {
    for (int16_t restore : kFlag) {
      for (int16_t camouflage : kFlag) cases.push_back({120, wholeBody, restore, camouflage});
    }
  }
  for (RunSettings settings : cases) {
    std::vector<uint8_t> expected(2000, 0xEE);
    int16_t referencePhase = 1;
    std::optional<int> referenceError;
    for (size_t at = 0; at < table.size() && !referenceError; at += kPixelRecordSize) {
      PixelOutcome outcome =
          ApplyPixelRule(settings, 0, DecodePixelRecord(&table[at], 5), referencePhase);
      if (outcome.kind == PixelOutcome::Kind::kWrite) expected[outcome.offset] = outcome.byte;
      if (outcome.kind == PixelOutcome::Kind::kFail) referenceError = outcome.failure.errorNumber;
    }
    MemoryIo io(table, 2000);
    int16_t phase = 1;
    auto failure = RunPixelPass(settings, UntoldGame().keptBand, 0, phase, io);
    std::string name = std::to_string(settings.color) + " " + std::to_string(settings.wholeBody) +
                       std::to_string(settings.restore) + std::to_string(settings.camouflage);
    EXPECT_EQ(failure ? std::optional<int>(failure->errorNumber) : std::nullopt, referenceError)
        << name;
    EXPECT_EQ(io.wad, expected) << name;
    EXPECT_EQ(phase, referencePhase) << name;
  }
}

TEST(PixelPass, CamouflagePhaseCarriesAcrossSkippedRecords) {
  MemoryIo io(Table({{1, 9}, {0, 0}, {2, 9}, {-5, 1}, {3, 9}, {4, 9}}));
  int16_t phase = 0;
  EXPECT_FALSE(RunPixelPass(RunSettings{4, 1, 0, 1}, UntoldGame().keptBand, 0, phase, io));
  EXPECT_EQ(std::vector<uint8_t>(io.wad.begin(), io.wad.begin() + 4),
            (std::vector<uint8_t>{0, 3, 0, 3}));
}

}  // namespace
}  // namespace core
