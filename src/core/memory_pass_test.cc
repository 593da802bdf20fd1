#include "testing/memory_pass.h"

#include <gtest/gtest.h>

#include "core/byte_order.h"
#include "core/table_build.h"
#include "core/table_check.h"
#include "core/test_fixture.h"

namespace core {
namespace {

using test_helpers::PreviewPass;
using test_helpers::RunPassInMemory;
using testing_fixture::SmallWad;

constexpr int32_t kBase = 100;

TEST(RunPassInMemory, WritesExactlyWhatThePassWrites) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(MemoryWadSource(file)).value();
  std::vector<uint8_t> table = BuildTable(sprites, kBase).value().bytes;
  RunSettings partial;
  partial.color = 200;
  PreviewPass pass = RunPassInMemory(partial, kBase, table, file);
  ASSERT_FALSE(pass.failure);
  // Partial coverage keeps 130 and recolors 4 and 109; nothing else changes.
  std::vector<uint8_t> expected = file;
  expected[sprites.pictures[0].ColumnAt(0)[0].fileOffset] = 200;
  expected[sprites.pictures[0].ColumnAt(1)[0].fileOffset] = 200;
  EXPECT_EQ(pass.after, expected);
  EXPECT_EQ(
      CheckTable(DecodePlayerSprites(MemoryWadSource(pass.after)).value(), table, kBase).recolored,
      2u);
}

// Found by fuzzing: an empty table has no data pointer to copy from.
TEST(RunPassInMemory, LeavesTheFileAsItIsForAnEmptyTable) {
  std::vector<uint8_t> file = SmallWad();
  PreviewPass pass = RunPassInMemory(RunSettings{}, kBase, {}, file);
  EXPECT_FALSE(pass.failure);
  EXPECT_EQ(pass.after, file);
}

TEST(RunPassInMemory, KeepsTheBytesWrittenBeforeAFailureAndCountsBytesPastTheEnd) {
  std::vector<uint8_t> file = SmallWad();
  std::vector<uint8_t> table;
  AppendInt32(table, static_cast<int32_t>(file.size()) + 10 - kBase);  // past the end
  table.push_back(1);
  AppendInt32(table, 50);  // a palette byte, at offset kBase + 49
  table.push_back(9);
  AppendInt32(table, 3);
  table.push_back(0);  // stored color 0: the pass stops with error 5
  RunSettings settings;
  settings.wholeBody = 1;
  PreviewPass pass = RunPassInMemory(settings, kBase, table, file);
  ASSERT_TRUE(pass.failure);
  EXPECT_EQ(pass.failure->errorNumber, 5);
  EXPECT_EQ(pass.bytesPastEnd, 1u);
  EXPECT_EQ(pass.after.size(), file.size());
  EXPECT_EQ(pass.after[kBase + 49], 4);
}

}  // namespace
}  // namespace core
