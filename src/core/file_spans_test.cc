/*
 * Checks holding a file's lumps as merged spans in memory, then writing over them through a pass.
 * The fixture's recording source shows which reads Hold makes, and because byte values follow
 * offsets, a misplaced read shows up as a wrong value. The second test leaves one copy of the
 * spans untouched as the baseline for counting changes.
 */
#include "core/file_spans.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/test_fixture.h"

namespace core {
namespace {

std::vector<uint8_t> CountingBytes() {
  std::vector<uint8_t> bytes(100);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// A 100-byte file whose byte i is i; every read is recorded.
class FileSpansTest : public testing::Test {
 protected:
  FileSpans Spans(const std::vector<Lump>& lumps) { return FileSpans::Hold(lumps, file).value(); }
  testing_fixture::RecordingWadSource file{CountingBytes()};
  std::vector<std::pair<uint64_t, uint64_t>>& reads = file.reads;
};

TEST_F(FileSpansTest, ReadsOverlappingAndTouchingLumpsOnceAndHandsBackEachLump) {
  const std::vector<Lump> lumps = {{"B", 20, 10}, {"A", 10, 10},    {"SHARED", 10, 10},
                                   {"C", 25, 10}, {"EMPTY", 90, 0}, {"D", 50, 5}};
  FileSpans spans = Spans(lumps);
  // Sorted, 10-19, 20-29 and 25-34 join into 25 bytes from offset 10; the empty lump at 90 causes
  // no read.
  EXPECT_EQ(reads, (std::vector<std::pair<uint64_t, uint64_t>>{{10, 25}, {50, 5}}));
  for (const Lump& lump : lumps) {
    std::vector<uint8_t> expected(lump.size);
    std::iota(expected.begin(), expected.end(), static_cast<uint8_t>(lump.offset));
    EXPECT_EQ(spans.Read(lump.offset, lump.size), expected) << lump.name;
  }
  for (uint64_t outside : {0u, 9u, 35u, 49u, 55u, 90u, 1000u}) {
    EXPECT_EQ(spans.Find(outside), nullptr) << outside;
  }
  ASSERT_NE(spans.Find(34), nullptr);
  EXPECT_EQ(*spans.Find(34), 34);
}

TEST_F(FileSpansTest, APassWritesInsideAndCountsWhatFallsOutside) {
  FileSpans before = Spans({{"A", 10, 10}, {"B", 40, 2}});
  FileSpans after = before;
  SpansPassIo io({}, after);
  const uint8_t bytes[] = {7, 7, 7, 7};
  EXPECT_TRUE(io.WriteWad(18, bytes, 4).ok());  // 18 and 19 inside, 20 and 21 not
  EXPECT_TRUE(io.WriteWad(41, bytes, 1).ok());
  EXPECT_EQ(io.bytesOutside(), 2u);
  // Bytes 18, 19 and 41 changed; the two that fell outside do not count.
  EXPECT_EQ(after.CountDifferences(before), 3u);
  EXPECT_EQ(after.Read(40, 2), (std::vector<uint8_t>{40, 7}));

  // One run across both spans and the gaps around them.
  const std::vector<uint8_t> run(40, 9);
  EXPECT_TRUE(io.WriteWad(5, run.data(), run.size()).ok());
  // The run covers 5 to 44: ten bytes land in the first span and two in the second, so 28 more
  // fall outside.
  EXPECT_EQ(io.bytesOutside(), 2u + 40 - 12);
  EXPECT_EQ(after.Read(10, 10), std::vector<uint8_t>(10, 9));
  EXPECT_EQ(after.Read(40, 2), (std::vector<uint8_t>{9, 9}));
}

}  // namespace
}  // namespace core
