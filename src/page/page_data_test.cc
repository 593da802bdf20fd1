#include "page/page_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "page/page_error.h"
#include "page/page_test_fixture.h"

namespace page {
namespace {

using testing_fixture::AppendRecord;
using testing_fixture::SmallPageData;

// Every field comes back as it went, each one distinct from the others of
// its kind, so that no two can be read in each other's place.
TEST(PageData, EveryFieldComesBackAsItWent) {
  PageData data = SmallPageData();
  data.inputs = {{"DOOM2.WAD", "tables/play.dat", -3526, "doom.wad"}, "out/doom2-recolored.wad"};
  data.fileSize += 7;
  data.baseOffset = 4;
  data.originals = core::Originals::kNamedTable;
  data.originWords = "Original colours: tables/play.dat";
  data.lumps.push_back({"PLAYB1", data.lumps[0].offset + 1, data.lumps[0].size});
  data.lumpBytes.push_back(data.lumpBytes[0]);
  data.lumpBytes[1].back() ^= 0x55;  // overlapping the first, and unlike it
  EXPECT_EQ(DecodePageData(EncodePageData(data)), data);
  data.inputs.sources.base.reset();
  EXPECT_EQ(DecodePageData(EncodePageData(data)), data);
}

// Tables unlike a fresh build: what the page carries must come back record
// for record, in order, whatever they hold.
TEST(PageData, EveryTableComesBackExactly) {
  PageData built = SmallPageData();
  ASSERT_EQ(built.table.size(), 3u * 5);
  std::vector<std::vector<uint8_t>> tables = {built.table, {}};
  std::vector<uint8_t> odd = built.table;
  odd[4] = 200;                     // a colour the file no longer holds
  AppendRecord(odd, -7, 1);         // skipped by the pass
  AppendRecord(odd, INT32_MAX, 9);  // far outside the file
  AppendRecord(odd, INT32_MIN, 0);
  AppendRecord(odd, 3, 4);           // backwards, onto a pixel again
  odd.insert(odd.end(), {1, 2, 3});  // a partial record
  tables.push_back(odd);
  for (const std::vector<uint8_t>& table : tables) {
    PageData data = built;
    data.table = table;
    data.inputs.sources.base = -3526;
    PageData back = DecodePageData(EncodePageData(data));
    EXPECT_EQ(back.table, table);
    EXPECT_EQ(back, data);
  }
}

TEST(PageData, RefusesEveryCutAndAnythingAfterTheEnd) {
  std::vector<uint8_t> bytes = EncodePageData(SmallPageData());
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(DecodePageData(std::span(bytes).first(size)), page::PageError) << size;
  }
  bytes.push_back(0);
  EXPECT_THROW(DecodePageData(bytes), page::PageError);
}

TEST(PageData, ReadsOnlyWhatItHolds) {
  PageData data = SmallPageData();
  const core::Lump& lump = data.lumps[0];
  HeldSource held(data);
  EXPECT_EQ(held.size(), data.fileSize);
  EXPECT_EQ(held.Read(lump.offset, lump.size), data.lumpBytes[0]);
  EXPECT_FALSE(held.Read(lump.offset, lump.size + 1).ok());
  EXPECT_FALSE(held.Read(0, 13).ok());
}

// The held file reads as a WAD of the player sprite lumps alone, at their
// offsets, as the recolor's gathering reads a file.
TEST(PageData, HoldsADirectoryOfItsSpriteLumps) {
  PageData data = SmallPageData();
  HeldSource held(data);
  core::Wad directory = core::ReadWadDirectory(held).value();
  EXPECT_EQ(core::PlayerSpriteLumps(directory), data.lumps);
  EXPECT_EQ(directory.lumps.size(), data.lumps.size() + 2);
}

// The fuzzer's seeds written by make_seeds (named, unlike the fuzzer's own
// finds, which are named by their digest) are page data the decoder takes:
// seeds it refuses would keep the fuzzer at the header.
TEST(PageData, DecodesEveryNamedFuzzSeed) {
  const std::filesystem::path corpus = std::filesystem::path(TINTOR2_FUZZ_CORPUS) / "page_data";
  const std::regex digest("[0-9a-f]{40}");
  int named = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, digest)) continue;
    SCOPED_TRACE(name + ": run make_seeds fuzz/corpus again");
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NO_THROW(DecodePageData(bytes));
    ++named;
  }
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace page
