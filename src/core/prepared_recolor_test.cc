#include "core/prepared_recolor.h"

#include <gtest/gtest.h>

#include "core/table_build.h"
#include "core/test_fixture.h"
#include "platform/file_replace.h"
#include "testing/test_helpers.h"

namespace core {
namespace {

using testing_fixture::SmallWad;

constexpr int32_t kBase = 100;

// The small fixture's table with one record more, aimed at the palette: a
// table made for another file.
class MisfitTableTest : public testing::Test {
 protected:
  void SetUp() override {
    table = BuildTable(DecodePlayerSprites(MemoryWadSource(file)).value(), kBase).value().bytes;
    const int32_t intoThePalette = 500 + 1 - kBase;  // file offset 500, one-based
    for (int shift = 0; shift < 32; shift += 8) {
      table.push_back(static_cast<uint8_t>(static_cast<uint32_t>(intoThePalette) >> shift));
    }
    table.push_back(7);
    ASSERT_EQ(platform::ReplaceFileContents(tablePath, table), "");
  }

  PreparedRecolor Prepare(Misfits misfits) {
    return PrepareRecolor(MemoryWadSource(file), "game.wad", tablePath, kBase,
                          ChooseRecolor("200 A", std::nullopt).value(), misfits)
        .value();
  }

  std::vector<uint8_t> file = SmallWad();
  std::vector<uint8_t> table;
  test_helpers::ScratchDirectory directory;
  std::string tablePath = directory.Path("play.dat");
};

TEST_F(MisfitTableTest, APreviewMakesTheWritesInsideTheSpritesAndCountsTheRest) {
  PreparedRecolor prepared = Prepare(Misfits::kCounted);
  EXPECT_FALSE(prepared.refusal);
  EXPECT_FALSE(prepared.failure);
  EXPECT_EQ(prepared.bytesOutside, 1u);
  EXPECT_EQ(prepared.bytesPastEnd, 0u);
  // All three sprite pixels recolored, whole body; the palette is not held.
  EXPECT_EQ(prepared.changedBytes, 3u);
  const ColumnPixel& top = prepared.sprites.pictures[0].ColumnAt(0)[0];
  EXPECT_EQ(prepared.after.Read(top.fileOffset, 1), std::vector<uint8_t>{200});
  EXPECT_FALSE(prepared.after.Read(500, 1).ok());
}

TEST_F(MisfitTableTest, ApplyAndExportAreRefused) {
  PreparedRecolor prepared = Prepare(Misfits::kRefused);
  ASSERT_TRUE(prepared.refusal);
  EXPECT_NE(prepared.refusal->find("1 of its 4 records would write outside"), std::string::npos)
      << *prepared.refusal;
}

}  // namespace
}  // namespace core
