#include "core/table_build.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/base_offset.h"
#include "core/byte_order.h"
#include "core/game_profile.h"
#include "core/pixel_rule.h"
#include "core/test_fixture.h"
#include "core/wad_writer.h"

namespace core {
namespace {

using testing_fixture::SmallWad;

std::vector<PixelRecord> Records(const BuiltTable& table) {
  std::vector<PixelRecord> records;
  for (size_t at = 0; at + 5 <= table.bytes.size(); at += 5) {
    records.push_back(DecodePixelRecord(table.bytes.data() + at, 5));
  }
  return records;
}

TEST(BuildTable, WritesOneRecordPerOpaquePixelMinusTheBase) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(MemoryWadSource(file)).value();
  const int32_t base = 1000;
  BuiltTable table = BuildTable(sprites, base).value();
  const Picture& picture = sprites.pictures[0];
  const std::vector<ColumnPixel> pixels = {picture.ColumnAt(0)[0], picture.ColumnAt(0)[1],
                                           picture.ColumnAt(1)[0]};
  EXPECT_EQ(table.records, 3u);
  EXPECT_EQ(table.leftOut, 0u);
  std::vector<PixelRecord> records = Records(table);
  ASSERT_EQ(records.size(), 3u);
  const std::vector<uint8_t> originals = {4, 130, 109};
  for (size_t i = 0; i < records.size(); ++i) {
    // Position counts from 1; the tool adds the base back.
    EXPECT_EQ(records[i].relativePosition, static_cast<int32_t>(pixels[i].fileOffset) + 1 - base);
    EXPECT_EQ(records[i].storedColor, originals[i] + 1);
  }
}

TEST(BuildTable, LeavesOutAndCountsIndex255) {
  std::vector<uint8_t> file = SmallWad(255);
  BuiltTable table = BuildTable(DecodePlayerSprites(MemoryWadSource(file)).value(), 0).value();
  EXPECT_EQ(table.records, 2u);
  EXPECT_EQ(table.leftOut, 1u);
  EXPECT_EQ(table.bytes.size(), 10u);
}

TEST(BuildTable, RefusesAPositionAtOrBelowZero) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(MemoryWadSource(file)).value();
  int32_t firstPosition = static_cast<int32_t>(sprites.pictures[0].ColumnAt(0)[0].fileOffset) + 1;
  EXPECT_FALSE(BuildTable(sprites, firstPosition).ok());     // comes out at 0
  EXPECT_TRUE(BuildTable(sprites, firstPosition - 1).ok());  // comes out at 1
  EXPECT_FALSE(BuildTable(sprites, kDoom2Base).ok());        // small file
}

// Found by fuzzing: distinct columns, and distinct lumps, may overlap, and a
// byte they share still gets one record.
TEST(BuildTable, GivesEveryByteOneRecordWhenPicturesOverlap) {
  // Column 1 starts inside column 0's pixels (top 0, length 1), so both show
  // byte 23; spare bytes at the end leave room for both columns' posts.
  std::vector<uint8_t> picture;
  for (int16_t field : std::initializer_list<int16_t>{2, 8, 0, 0}) AppendInt16(picture, field);
  AppendInt32(picture, 16);
  AppendInt32(picture, 20);
  const std::vector<uint8_t> posts = {0, 5, 0, 10, 0, 1, 20, 30, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0};
  picture.insert(picture.end(), posts.begin(), posts.end());
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", picture);
  writer.AddLump("PLAYB1", picture);
  writer.AddLump("S_END", {});
  std::vector<uint8_t> file = writer.Finish().value();
  EXPECT_EQ(BuildTable(DecodePlayerSprites(MemoryWadSource(file)).value(), 0).value().records,
            5u * 2);

  // PLAYB1 made PLAYA1 and one byte more: the same pixels once more.
  const size_t directory = ReadUint32(file, 8);
  const size_t a = directory + 16, b = directory + 32;
  for (size_t i = 0; i < 4; ++i) file[b + i] = file[a + i];
  file[b + 4] = static_cast<uint8_t>(file[a + 4] + 1);
  ASSERT_EQ(DecodePlayerSprites(MemoryWadSource(file)).value().pictures.size(), 2u);
  const BuiltTable table =
      BuildTable(DecodePlayerSprites(MemoryWadSource(file)).value(), 0).value();
  EXPECT_EQ(table.records, 5u);
  EXPECT_EQ(table.leftOut, 0u);
}

TEST(ChooseBaseOffset, FollowsTheToolsDetection) {
  EXPECT_EQ(ChooseBaseOffset("doom.wad", 10396254, {})->baseOffset, kDoom11Base);
  EXPECT_EQ(ChooseBaseOffset("DOOM.WAD", 10399316, {})->baseOffset, kDoom12Base);
  EXPECT_EQ(ChooseBaseOffset("Doom.Wad", 11159840, {})->baseOffset, kDoom1666Base);
  EXPECT_EQ(ChooseBaseOffset("doom2.wad", 7, {})->baseOffset, kDoom2Base);
  EXPECT_EQ(ChooseBaseOffset("DOOM2.WAD", 0, {})->baseOffset, kDoom2Base);
  EXPECT_EQ(ChooseBaseOffset("doom2.wad", 7, -12)->baseOffset, -12);
  EXPECT_EQ(ChooseBaseOffset("freedoom2.wad", 7, 5)->baseOffset, 5);
  EXPECT_EQ(ChooseBaseOffset("doom.wad", 10399317, 0)->baseOffset, 0);
}

// A file named for neither game file gets this tool's own base 0; the
// bases tintor2 gives a file of its length under each name are data, and a
// base none of them is stands out.
TEST(ChooseBaseOffset, GivesAFileNamedForNoGameItsOwnBaseAndTellsTheBasesByName) {
  const Result<BaseChoice> own = ChooseBaseOffset("freedoom2.wad", 11159840, {});
  ASSERT_TRUE(own.ok());
  EXPECT_EQ(own->baseOffset, 0);
  EXPECT_TRUE(own->OwnUse());
  EXPECT_EQ(BasesForLength(11159840),
            (BasesByName{11159840, {{"doom.wad", kDoom1666Base}, {"doom2.wad", kDoom2Base}}}));
  EXPECT_EQ(BasesForLength(28544136),
            (BasesByName{28544136, {{"doom.wad", std::nullopt}, {"doom2.wad", kDoom2Base}}}));
  EXPECT_TRUE(ReadElsewhereUnderEveryName(11159840, own->baseOffset));
  EXPECT_FALSE(ReadElsewhereUnderEveryName(28544136, kDoom2Base));
  EXPECT_FALSE(ReadElsewhereUnderEveryName(10399316, kDoom12Base));
  EXPECT_FALSE(ReadElsewhereUnderEveryName(11159840, kDoom1666Base));
  EXPECT_TRUE(
      ReadElsewhereUnderEveryName(28544136, kDoom12Base));  // the trap: renamed to doom2.wad
  EXPECT_TRUE(ReadElsewhereUnderEveryName(11159840, kDoom12Base));
}

// A game file name of a length detection refuses; any other name is the
// companion's own case.
TEST(ChooseBaseOffset, RefusesWhatDetectionWouldRefuse) {
  const Result<BaseChoice> unknown = ChooseBaseOffset("doom.wad", 10399317, {});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.failure().subject.kind, FailureSubject::Kind::kUnknownRelease);
  EXPECT_FALSE(ChooseBaseOffset("doom.wad", 0, {}).ok());
  EXPECT_TRUE(ChooseBaseOffset("doom2.wad.bak", 7, {})->OwnUse());
}

}  // namespace
}  // namespace core
