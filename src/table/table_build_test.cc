/*
 * Checks the five-byte records that BuildTable makes against pixels decoded from a small WAD, and
 * the base offset that ChooseBaseOffset picks for a file name and size. The two belong together: a
 * record holds the pixel's file offset plus 1 minus the base, and that must come out above zero.
 */
#include "table/table_build.h"

#include <gtest/gtest.h>

#include "table/base_offset.h"
#include "table/input_error.h"
#include "table/test_fixture.h"
#include "tool/pixel_rule.h"
#include "tool/release.h"

namespace table {
namespace {

using testing_fixture::SmallWad;

// Reads the table back with the tool's own decoder. An incomplete record at the end is ignored, so
// 12 bytes would give two records.
std::vector<tool::PixelRecord> Records(const BuiltTable& table) {
  std::vector<tool::PixelRecord> records;
  for (size_t at = 0; at + 5 <= table.bytes.size(); at += 5) {
    records.push_back(tool::DecodePixelRecord(table.bytes.data() + at, 5));
  }
  return records;
}

TEST(BuildTable, WritesOneRecordPerOpaquePixelMinusTheBase) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  const int32_t base = 1000;
  BuiltTable table = BuildTable(sprites, base);
  const Picture& picture = sprites.pictures[0];
  // Column by column and top to bottom, the order in which the records must come.
  const std::vector<ColumnPixel> pixels = {picture.ColumnAt(0)[0], picture.ColumnAt(0)[1],
                                           picture.ColumnAt(1)[0]};
  EXPECT_EQ(table.records, 3u);
  EXPECT_EQ(table.leftOut, 0u);
  std::vector<tool::PixelRecord> records = Records(table);
  ASSERT_EQ(records.size(), 3u);
  const std::vector<uint8_t> originals = {4, 130, 109};
  // With base 1000, a pixel at offset 1200 has the position 1200 + 1 - 1000 = 201, and index 130
  // is stored as 131.
  for (size_t i = 0; i < records.size(); ++i) {
    // Position counts from 1; the tool adds the base back.
    EXPECT_EQ(records[i].relativePosition, static_cast<int32_t>(pixels[i].fileOffset) + 1 - base);
    EXPECT_EQ(records[i].storedColor, originals[i] + 1);
  }
}

// Index 255 would be stored as 256, which does not fit the record's single color byte. Its pixel
// is dropped and counted, and the other two make 2 * 5 = 10 bytes.
TEST(BuildTable, LeavesOutAndCountsIndex255) {
  std::vector<uint8_t> file = SmallWad(255);
  BuiltTable table = BuildTable(DecodePlayerSprites(file), 0);
  EXPECT_EQ(table.records, 2u);
  EXPECT_EQ(table.leftOut, 1u);
  EXPECT_EQ(table.bytes.size(), 10u);
}

TEST(BuildTable, RefusesAPositionAtOrBelowZero) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  // The pixel's position before the base is taken off, and so the smallest base that must be
  // refused.
  int32_t firstPosition = static_cast<int32_t>(sprites.pictures[0].ColumnAt(0)[0].fileOffset) + 1;
  EXPECT_THROW(BuildTable(sprites, firstPosition), InputError);     // comes out at 0
  EXPECT_NO_THROW(BuildTable(sprites, firstPosition - 1));          // comes out at 1
  EXPECT_THROW(BuildTable(sprites, tool::kDoom2Base), InputError);  // small file
}

TEST(ChooseBaseOffset, FollowsTheToolsDetection) {
  // For doom.wad the exact size decides between the bases, and letter case in the name does not
  // matter.
  EXPECT_EQ(ChooseBaseOffset("doom.wad", 10396254, {}).baseOffset, tool::kDoom11Base);
  EXPECT_EQ(ChooseBaseOffset("DOOM.WAD", 10399316, {}).baseOffset, tool::kDoom12Base);
  EXPECT_EQ(ChooseBaseOffset("Doom.Wad", 11159840, {}).baseOffset, tool::kDoom1666Base);
  // For doom2.wad the name alone decides, so even sizes 7 and 0 are accepted.
  EXPECT_EQ(ChooseBaseOffset("doom2.wad", 7, {}).baseOffset, tool::kDoom2Base);
  EXPECT_EQ(ChooseBaseOffset("DOOM2.WAD", 0, {}).baseOffset, tool::kDoom2Base);
  // A given base wins over detection, even a negative one or one for an unknown name. A given 0
  // must count as given, though this doom.wad size would be refused without it.
  EXPECT_EQ(ChooseBaseOffset("doom2.wad", 7, -12).baseOffset, -12);
  EXPECT_EQ(ChooseBaseOffset("freedoom2.wad", 7, 5).baseOffset, 5);
  EXPECT_EQ(ChooseBaseOffset("doom.wad", 10399317, 0).baseOffset, 0);
}

TEST(ChooseBaseOffset, RefusesWhatDetectionWouldRefuse) {
  // One byte more than a known size is already refused; there is no nearest match.
  EXPECT_THROW(ChooseBaseOffset("doom.wad", 10399317, {}), InputError);
  EXPECT_THROW(ChooseBaseOffset("doom.wad", 0, {}), InputError);
  EXPECT_THROW(ChooseBaseOffset("freedoom2.wad", 28544136, {}), InputError);
  // The whole name has to match, not just its beginning.
  EXPECT_THROW(ChooseBaseOffset("doom2.wad.bak", 7, {}), InputError);
}

}  // namespace
}  // namespace table
