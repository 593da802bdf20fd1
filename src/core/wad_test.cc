#include "core/wad.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/byte_order.h"
#include "core/picture.h"
#include "core/table_build.h"
#include "core/test_fixture.h"
#include "core/wad_writer.h"
#include "testing/test_helpers.h"

namespace core {
namespace {

// A 2 x 3 picture: column 0 holds index 10 at the top and, in a second post,
// 11 at the bottom; column 1 holds 12 at the bottom.
std::vector<uint8_t> SmallPicture() {
  const int t = kTransparentPixel;
  return EncodePicture(2, 3, 0, 0, {10, t, t, t, 11, 12});
}

std::vector<std::string> Names(const std::vector<Lump>& lumps) {
  std::vector<std::string> names;
  for (const Lump& lump : lumps) names.push_back(lump.name);
  return names;
}

TEST(WadDirectory, TakesPlayerSpritesBetweenEitherMarkerPair) {
  WadWriter writer;
  writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  writer.AddLump("PLAYOUT", SmallPicture());  // before the markers
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", SmallPicture());
  writer.AddLump("TROOA1", SmallPicture());
  writer.AddLump("playb1", SmallPicture());  // DOOM upper-cases names
  writer.AddLump("S_END", {});
  writer.AddLump("PLAYLATE", SmallPicture());
  writer.AddLump("SS_START", {});
  writer.AddLump("PLAYC1", SmallPicture());
  writer.AddLump("PLYCA1", SmallPicture());              // crouching
  writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));  // never a sprite
  writer.AddLump("SS_END", {});
  Wad wad = ReadWadDirectory(MemoryWadSource(writer.Finish("PWAD").value())).value();
  EXPECT_EQ(wad.identification, "PWAD");
  EXPECT_EQ(Names(PlayerSpriteLumps(wad)),
            (std::vector<std::string>{"PLAYA1", "PLAYB1", "PLAYC1", "PLYCA1"}));
}

// A name listed again is one sprite, drawn from its last entry, across both
// marker pairs; the others keep their directory order.
TEST(WadDirectory, TakesEachSpriteNameOnceFromItsLastEntry) {
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", {1});
  writer.AddLump("PLAYB1", {2});
  writer.AddLump("playa1", {3});
  writer.AddLump("PLAYC1", {4});
  writer.AddLump("S_END", {});
  writer.AddLump("PLAYB1", {5});  // outside the markers: not a sprite
  writer.AddLump("SS_START", {});
  writer.AddLump("PLAYC1", {6});
  writer.AddAlias("PLAYC1");
  writer.AddLump("SS_END", {});
  const std::vector<uint8_t> file = writer.Finish().value();
  const Wad wad = ReadWadDirectory(MemoryWadSource(file)).value();
  std::vector<std::pair<std::string, uint8_t>> sprites;
  for (const Lump& lump : PlayerSpriteLumps(wad))
    sprites.emplace_back(lump.name, file[lump.offset]);
  EXPECT_EQ(sprites, (std::vector<std::pair<std::string, uint8_t>>{
                         {"PLAYB1", 2}, {"PLAYA1", 3}, {"PLAYC1", 6}}));
}

// build and check read a file in parts: the header, the directory and the
// player sprite lumps, nothing else.
TEST(WadDirectory, IsReadWithoutTheLumpsAndSpritesWithoutTheRest) {
  WadWriter writer;
  writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  writer.AddGap(100000);
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", SmallPicture());
  writer.AddLump("TROOA1", SmallPicture());
  writer.AddLump("S_END", {});
  const std::vector<uint8_t> file = writer.Finish().value();
  testing_fixture::RecordingWadSource source(file);
  Wad wad = ReadWadDirectory(source).value();
  uint64_t bytesRead = 0;
  for (auto [offset, size] : source.reads) bytesRead += size;
  EXPECT_EQ(bytesRead, 12u + 5 * 16);
  source.reads.clear();
  PlayerSprites sprites = DecodePlayerSprites(wad, source).value();
  const Lump playa1 = *FindLump(wad, "PLAYA1");
  EXPECT_EQ(source.reads,
            (std::vector<std::pair<uint64_t, uint64_t>>{{playa1.offset, playa1.size}}));
  EXPECT_EQ(sprites.pictures[0].ColumnAt(0)[0].index, 10);
}

// By its last entry, as the engines look a name up.
TEST(WadDirectory, FindsLumpsByName) {
  WadWriter writer;
  writer.AddLump("PLAYPAL", {1, 2, 3});
  writer.AddLump("PLAYPAL", {4, 5});
  Wad wad = ReadWadDirectory(MemoryWadSource(writer.Finish().value())).value();
  auto playpal = FindLump(wad, "PLAYPAL");
  ASSERT_TRUE(playpal);
  EXPECT_EQ(playpal->offset, 15u);
  EXPECT_EQ(playpal->size, 2u);
  EXPECT_FALSE(FindLump(wad, "MISSING"));
}

// Each case spoils a well-formed two-lump file in one way.
struct MalformedWadCase {
  const char* what;
  void (*spoil)(std::vector<uint8_t>&);
};

void Overwrite32(std::vector<uint8_t>& file, size_t at, int32_t value) {
  std::vector<uint8_t> bytes;
  AppendInt32(bytes, value);
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(at));
}

class MalformedWad : public testing::TestWithParam<MalformedWadCase> {};

TEST_P(MalformedWad, IsRefusedWithoutReadingOutOfBounds) {
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", SmallPicture());
  std::vector<uint8_t> file = writer.Finish().value();
  GetParam().spoil(file);
  EXPECT_FALSE(ReadWadDirectory(MemoryWadSource(file)).ok());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWad,
    testing::Values(
        MalformedWadCase{"shorter than a header", [](auto& f) { f.resize(11); }},
        MalformedWadCase{"no WAD header", [](auto& f) { f[0] = 'X'; }},
        MalformedWadCase{"truncated directory", [](auto& f) { f.resize(f.size() - 1); }},
        MalformedWadCase{"directory count too large", [](auto& f) { Overwrite32(f, 4, 3); }},
        MalformedWadCase{"negative lump count", [](auto& f) { Overwrite32(f, 4, -1); }},
        MalformedWadCase{"huge lump count", [](auto& f) { Overwrite32(f, 4, 0x7fffffff); }},
        MalformedWadCase{"lump past the end",
                         [](auto& f) { Overwrite32(f, f.size() - 16 + 4, 1000); }},
        MalformedWadCase{"lump position past the end",
                         [](auto& f) { Overwrite32(f, f.size() - 16, 0x7fffff00); }},
        MalformedWadCase{"negative lump size",
                         [](auto& f) { Overwrite32(f, f.size() - 16 + 4, -5); }}),
    test_helpers::CaseName());

TEST(Picture, DecodesPixelsInColumnAndPostOrderWithFileOffsets) {
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", SmallPicture());
  std::vector<uint8_t> file = writer.Finish().value();
  PlayerSprites sprites = DecodePlayerSprites(MemoryWadSource(file)).value();
  ASSERT_EQ(sprites.frames.size(), 1u);
  const Picture& picture = sprites.PictureOf(sprites.frames[0]);
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 3);
  ASSERT_EQ(picture.columns.size(), 2u);
  std::vector<std::vector<int>> rows;
  for (int x = 0; x < picture.width; ++x) {
    rows.emplace_back();
    for (const ColumnPixel& pixel : picture.ColumnAt(x)) {
      EXPECT_EQ(pixel.index, file[pixel.fileOffset]);
      rows.back().push_back(pixel.index);
      rows.back().push_back(pixel.y);
    }
  }
  // Index and row: column 0 has a second post after the gap.
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{10, 0, 11, 2}, {12, 2}}));
}

// Hand-made picture lumps, each broken in one way. Header: width 1, height 2;
// the column offset table has one entry, 12.
std::vector<uint8_t> OneColumnPicture(std::vector<uint8_t> column) {
  std::vector<uint8_t> lump;
  AppendInt16(lump, 1);
  AppendInt16(lump, 2);
  AppendInt16(lump, 0);
  AppendInt16(lump, 0);
  AppendInt32(lump, 12);
  lump.insert(lump.end(), column.begin(), column.end());
  return lump;
}

struct MalformedPictureCase {
  const char* what;
  std::vector<uint8_t> lump;
};

class MalformedPicture : public testing::TestWithParam<MalformedPictureCase> {};

TEST_P(MalformedPicture, IsRefused) {
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", GetParam().lump);
  writer.AddLump("S_END", {});
  EXPECT_FALSE(DecodePlayerSprites(MemoryWadSource(writer.Finish().value())).ok());
}

std::vector<uint8_t> WithColumnOffset(int32_t offset) {
  std::vector<uint8_t> lump = OneColumnPicture({0, 1, 0, 7, 0, 255});
  std::vector<uint8_t> bytes;
  AppendInt32(bytes, offset);
  std::copy(bytes.begin(), bytes.end(), lump.begin() + 8);
  return lump;
}

// Two columns whose chains of posts overlap: column 1 starts at the second
// post of column 0. Chains like this, a byte apart, would cost work
// quadratic in the lump's size.
std::vector<uint8_t> OverlappingColumns() {
  std::vector<uint8_t> lump;
  AppendInt16(lump, 2);
  AppendInt16(lump, 2);
  AppendInt16(lump, 0);
  AppendInt16(lump, 0);
  AppendInt32(lump, 16);
  AppendInt32(lump, 21);
  lump.insert(lump.end(), {0, 1, 0, 7, 0, 1, 1, 0, 8, 0, 255});
  return lump;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPicture,
    testing::Values(
        MalformedPictureCase{"shorter than a header", {1, 0, 2, 0}},
        MalformedPictureCase{"zero width", {0, 0, 2, 0, 0, 0, 0, 0}},
        MalformedPictureCase{"column table past the end", {9, 0, 2, 0, 0, 0, 0, 0, 8, 0, 0, 0}},
        MalformedPictureCase{"column offset out of range", WithColumnOffset(18)},
        MalformedPictureCase{"column offset far out of range", WithColumnOffset(-1)},
        MalformedPictureCase{"post past the height", OneColumnPicture({1, 2, 0, 7, 7, 0, 255})},
        MalformedPictureCase{"truncated post", OneColumnPicture({0, 2, 0, 7})},
        MalformedPictureCase{"post without its length", OneColumnPicture({0})},
        MalformedPictureCase{"column without an end marker", OneColumnPicture({0, 1, 0, 7, 0})},
        MalformedPictureCase{"posts that cover more than the height",
                             OneColumnPicture({0, 2, 0, 7, 7, 0, 0, 2, 0, 7, 7, 0, 255})},
        MalformedPictureCase{"columns that overlap", OverlappingColumns()}),
    test_helpers::CaseName());

TEST(Picture, ColumnsMayShareTheirPosts) {
  // Both column offsets point at the same post, as some tools write them.
  std::vector<uint8_t> lump;
  AppendInt16(lump, 2);
  AppendInt16(lump, 1);
  AppendInt16(lump, 0);
  AppendInt16(lump, 0);
  AppendInt32(lump, 16);
  AppendInt32(lump, 16);
  lump.insert(lump.end(), {0, 1, 0, 42, 0, 255});
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", lump);
  std::vector<uint8_t> file = writer.Finish().value();
  const Picture picture = DecodePlayerSprites(MemoryWadSource(file)).value().pictures[0];
  ASSERT_EQ(picture.columns.size(), 1u);
  EXPECT_EQ(picture.columnOfX, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(file[picture.ColumnAt(1)[0].fileOffset], 42);
}

// The widest picture DOOM's sizes allow, every column pointing at one full
// column, and the same lump listed under many names: decoding and building
// cost one column, not width x height x names.
TEST(Picture, SharedColumnsAndLumpsAreDecodedOnce) {
  const int16_t size = 32767;
  std::vector<uint8_t> lump;
  AppendInt16(lump, size);
  AppendInt16(lump, size);
  AppendInt16(lump, 0);
  AppendInt16(lump, 0);
  const int32_t columnAt = 8 + 4 * size;
  for (int x = 0; x < size; ++x) AppendInt32(lump, columnAt);
  for (uint8_t top : std::initializer_list<uint8_t>{0, 200}) {
    lump.insert(lump.end(), {top, 200, 0});
    lump.insert(lump.end(), 200, 5);
    lump.push_back(0);
  }
  lump.push_back(255);
  WadWriter writer;
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA0", lump);
  for (int i = 1; i < 100; ++i) writer.AddAlias("PLAYA" + std::to_string(i));
  writer.AddLump("S_END", {});
  std::vector<uint8_t> file = writer.Finish().value();
  PlayerSprites sprites = DecodePlayerSprites(MemoryWadSource(file)).value();
  EXPECT_EQ(sprites.frames.size(), 100u);
  ASSERT_EQ(sprites.pictures.size(), 1u);
  EXPECT_EQ(sprites.pictures[0].columns.size(), 1u);
  EXPECT_EQ(sprites.pictures[0].ColumnAt(size - 1).size(), 400u);
  EXPECT_EQ(BuildTable(sprites, 0).value().records, 400u);
}

}  // namespace
}  // namespace core
