/*
 * Checks CheckTable against a small in-memory WAD and against pictures made by hand. Each fixture
 * test starts from a table built out of the WAD's own player pixels, then changes the file or
 * appends records and looks at how the counts move. Check decodes the file afresh while the table
 * stays as SetUp built it, so a changed file byte shows up as a difference between the two.
 */
#include "core/table_check.h"

#include <gtest/gtest.h>

#include "core/byte_order.h"
#include "core/table_build.h"
#include "core/test_fixture.h"

namespace core {
namespace {

using testing_fixture::SmallWad;

class CheckTableTest : public testing::Test {
 protected:
  void SetUp() override {
    file = SmallWad();
    table = BuildTable(DecodePlayerSprites(MemoryWadSource(file)).value(), kBase).value().bytes;
  }

  CheckCounts Check() const {
    return CheckTable(DecodePlayerSprites(MemoryWadSource(file)).value(), table, kBase);
  }

  // The offset of the pixel of color 4 at the top of PLAYA1's first column; tests place records on
  // it or right beside it.
  uint64_t FirstPixelOffset() const {
    return DecodePlayerSprites(MemoryWadSource(file)).value().pictures[0].ColumnAt(0)[0].fileOffset;
  }

  void AddRecord(int32_t position, uint8_t storedColor) {
    AppendInt32(table, position);
    table.push_back(storedColor);
  }

  // A record's position is the file offset + 1 - kBase, so a pixel at offset 6000 has position
  // 5901. Positions of 0 and below are skipped, and the fixture's gap keeps the sprite's own
  // positions above that.
  static constexpr int32_t kBase = 100;
  std::vector<uint8_t> file;
  std::vector<uint8_t> table;
};

TEST_F(CheckTableTest, AFreshTableFitsWithEveryByteOriginal) {
  CheckCounts counts = Check();
  EXPECT_EQ(counts.records, 3u);
  EXPECT_EQ(counts.inside, 3u);
  EXPECT_EQ(counts.equal, 3u);
  EXPECT_EQ(counts.outside + counts.recolored + counts.skipped, 0u);
  EXPECT_TRUE(counts.Fits());
}

// The file changes after the table was built: the second pixel becomes 7 where the table still
// stores 130 + 1. A differing color leaves the record inside, so the table still fits.
TEST_F(CheckTableTest, TellsRecoloredPixels) {
  file[DecodePlayerSprites(MemoryWadSource(file)).value().pictures[0].ColumnAt(0)[1].fileOffset] =
      7;
  CheckCounts counts = Check();
  EXPECT_EQ(counts.equal, 2u);
  EXPECT_EQ(counts.recolored, 1u);
  EXPECT_TRUE(counts.Fits());
}

// The three fresh records stay inside and six are added: two skipped and four outside, which makes
// nine.
TEST_F(CheckTableTest, SkipsWhatThePassSkipsAndFlagsEverythingOutsideSpritePixels) {
  AddRecord(0, 0);   // skipped, like the pass
  AddRecord(-5, 9);  // skipped
  AddRecord(1, 1);   // header byte of the file
  int32_t monsterPixel =
      static_cast<int32_t>(
          DecodePicture(MemoryWadSource(file),
                        *FindLump(ReadWadDirectory(MemoryWadSource(file)).value(), "TROOA1"))
              .value()
              .ColumnAt(0)[0]
              .fileOffset) +
      1 - kBase;
  AddRecord(monsterPixel, 51);                                  // a sprite, but not the player's
  AddRecord(static_cast<int32_t>(file.size()) + 1 - kBase, 1);  // past the end
  AddRecord(0x7fffffff, 1);                                     // the sum overflows in the tool
  CheckCounts counts = Check();
  EXPECT_EQ(counts.records, 9u);
  EXPECT_EQ(counts.skipped, 2u);
  EXPECT_EQ(counts.inside, 3u);
  EXPECT_EQ(counts.outside, 4u);
  EXPECT_FALSE(counts.Fits());
}

TEST_F(CheckTableTest, StructureBytesOfAPlayerSpriteAreOutside) {
  // One byte before the first pixel is the post's pad byte.
  AddRecord(static_cast<int32_t>(FirstPixelOffset()) - kBase, 1);
  EXPECT_EQ(Check().outside, 1u);
}

// A stored byte is the color plus one, so 0 stands for no palette index. The record repeats a
// pixel the table already has and is counted again, hence four inside.
TEST_F(CheckTableTest, AStoredZeroThatAppliesDoesNotFit) {
  AddRecord(static_cast<int32_t>(FirstPixelOffset()) + 1 - kBase, 0);
  CheckCounts counts = Check();
  EXPECT_EQ(counts.storedZero, 1u);
  EXPECT_EQ(counts.inside, 4u);
  EXPECT_FALSE(counts.Fits());
}

TEST_F(CheckTableTest, ReadsATrailingPartialRecordAsThePassDoes) {
  table.push_back(0);
  table.push_back(0);  // position 0: skipped, harmless
  CheckCounts counts = Check();
  EXPECT_EQ(counts.trailingBytes, 2);
  EXPECT_EQ(counts.records, 4u);
  EXPECT_EQ(counts.skipped, 1u);
  EXPECT_TRUE(counts.Fits());
  table.back() = 0x10;  // a positive position with a stored color of 0
  EXPECT_FALSE(Check().Fits());
}

// Base 0 makes each position the offset plus one. Offsets 49, 103 and kFar + 4 lie just beside or
// between pixels, and 101 belongs to the picture that sits inside another's span.
TEST(CheckTableLayout, SpritesFarApartOrOverlappingAreLookedUpExactly) {
  // Pictures a gigabyte apart, one overlapping another; records hop between
  // them and land beside them.
  auto picture = [](std::vector<ColumnPixel> pixels) {
    Picture made;
    made.columns.push_back(std::move(pixels));
    return made;
  };
  constexpr uint64_t kFar = uint64_t{1} << 30;
  PlayerSprites sprites;
  sprites.pictures = {picture({{0, 7, 100}, {2, 8, 102}}), picture({{0, 9, kFar + 5}}),
                      picture({{0, 3, 101}})};
  std::vector<uint8_t> records;
  for (auto [offset, stored] : std::vector<std::pair<uint64_t, uint8_t>>{
           {kFar + 5, 10}, {100, 8}, {101, 1}, {103, 9}, {49, 1}, {kFar + 4, 1}, {102, 9}}) {
    AppendInt32(records, static_cast<int32_t>(offset + 1));
    records.push_back(stored);
  }
  CheckCounts counts = CheckTable(sprites, records, 0);
  EXPECT_EQ(counts.inside, 4u);
  EXPECT_EQ(counts.equal, 3u);
  EXPECT_EQ(counts.recolored, 1u);  // 101 holds 3, the table says 0
  EXPECT_EQ(counts.outside, 3u);
}

}  // namespace
}  // namespace core
