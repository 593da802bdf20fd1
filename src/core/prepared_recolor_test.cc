#include "core/prepared_recolor.h"

#include <gtest/gtest.h>

#include <variant>

#include "core/pixel_rule.h"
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

  RecolorRequest Request(Misfits misfits) const {
    RecolorRequest request;
    request.sources.wadPath = "game.wad";
    request.sources.tablePath = tablePath;
    request.sources.base = kBase;
    request.misfits = misfits;
    return request;
  }

  RecolorChoice choice = ChooseRecolor("200 A", std::nullopt).value();

  std::vector<uint8_t> file = SmallWad();
  std::vector<uint8_t> table;
  test_helpers::ScratchDirectory directory;
  std::string tablePath = directory.Path("play.dat");
};

TEST_F(MisfitTableTest, APreviewMakesTheWritesInsideTheSpritesAndCountsTheRest) {
  auto gathered = GatherRecolor(MemoryWadSource(file), Request(Misfits::kCounted));
  ASSERT_TRUE(gathered.ok());
  const RecolorInputs& inputs = gathered.value();
  EXPECT_FALSE(inputs.counts.Fits());
  auto run = RunRecolor(inputs, choice);
  ASSERT_TRUE(run.ok());
  const PreparedRecolor& prepared = run.value();
  EXPECT_FALSE(prepared.failure);
  EXPECT_EQ(prepared.bytesOutside, 1u);
  EXPECT_EQ(prepared.bytesPastEnd, 0u);
  // All three sprite pixels recolored, whole body; the palette is not held.
  EXPECT_EQ(CountChangedBytes(inputs.pass, prepared), 3u);
  const ColumnPixel& top = inputs.sprites.pictures[0].ColumnAt(0)[0];
  EXPECT_EQ(prepared.after.Read(top.fileOffset, 1), std::vector<uint8_t>{200});
  EXPECT_FALSE(prepared.after.Read(500, 1).ok());
}

// Refused when gathered, before any pass, with where the colours were to
// come from.
TEST_F(MisfitTableTest, ApplyAndExportAreRefused) {
  auto gathered = GatherRecolor(MemoryWadSource(file), Request(Misfits::kRefused));
  ASSERT_FALSE(gathered.ok());
  ASSERT_TRUE(std::holds_alternative<Refusal>(gathered.failure()));
  const Refusal& refusal = std::get<Refusal>(gathered.failure());
  EXPECT_EQ(refusal.kind, Refusal::Kind::kMisfit);
  EXPECT_NE(refusal.why.find("1 of its 4 records would write outside"), std::string::npos)
      << refusal.why;
  EXPECT_EQ(refusal.origin.tablePath, tablePath);
  EXPECT_EQ(refusal.origin.base.baseOffset, kBase);
}

// A table given as its bytes is the named table: the same refusal, never
// read from the disk (here no file of that name is there), and an empty one
// refused as an empty named file is.
TEST_F(MisfitTableTest, ATableGivenAsBytesIsTheNamedTable) {
  RecolorRequest request = Request(Misfits::kRefused);
  request.sources.tablePath = directory.Path("elsewhere.dat");
  request.tableBytes = table;
  auto misfit = GatherRecolor(MemoryWadSource(file), request);
  ASSERT_FALSE(misfit.ok());
  ASSERT_TRUE(std::holds_alternative<Refusal>(misfit.failure()));
  EXPECT_EQ(
      std::get<Refusal>(misfit.failure()).why.find("the table does not fit game.wad: 1 of its 4"),
      0u);

  table.resize(table.size() - static_cast<size_t>(kPixelRecordSize));
  request.tableBytes = table;
  auto fits = GatherRecolor(MemoryWadSource(file), request);
  ASSERT_TRUE(fits.ok());
  EXPECT_EQ(fits->origin.originals, Originals::kNamedTable);
  EXPECT_EQ(fits->pass.table, table);

  request.tableBytes = std::vector<uint8_t>();
  auto empty = GatherRecolor(MemoryWadSource(file), request);
  ASSERT_FALSE(empty.ok());
  ASSERT_TRUE(std::holds_alternative<Refusal>(empty.failure()));
  EXPECT_NE(std::get<Refusal>(empty.failure()).why.find("elsewhere.dat is empty"),
            std::string::npos);
}

}  // namespace
}  // namespace core
