/*
 * Takes the preview from a command-line argument to an encoded PNG: settings are parsed, a table
 * is built from a small WAD's sprites, the pass runs on a copy of the file, and the result is
 * drawn as a sheet. Expected values follow from the fixture's first picture, whose column 0 holds
 * index 4, a gap and index 130, and whose column 1 starts with index 109. Changing those pixels
 * changes what most of these tests must expect.
 */
#include "table/preview.h"

#include <gtest/gtest.h>
#include <png.h>

#include "table/byte_order.h"
#include "table/demo_wad.h"
#include "table/input_error.h"
#include "table/table_build.h"
#include "table/table_check.h"
#include "table/test_fixture.h"
#include "tool/release.h"

namespace table {
namespace {

using testing_fixture::SmallWad;

// Table positions have this subtracted, so it must stay below the position of the first sprite
// pixel, or BuildTable throws.
constexpr int32_t kBase = 100;

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

// Pixels lie row by row, four bytes each: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3)
// * 4 = 92. The coordinates must lie inside the image, as nothing checks them.
Rgba PixelAt(const RgbaImage& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The palette holds three bytes per index, so index 4 starts at byte 12. Alpha is 255 because the
// sheet draws sprite pixels opaque.
Rgba PaletteColor(const Palette& palette, uint8_t index) {
  return {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], 255};
}

TEST(SettingsForArgument, ReadsTheToolsCommandLine) {
  tool::RunSettings wholeBody = SettingsForArgument("120 a");
  EXPECT_EQ(wholeBody.color, 120);
  EXPECT_EQ(wholeBody.wholeBody, 1);
  EXPECT_EQ(SettingsForArgument("R").restore, 1);
  EXPECT_EQ(SettingsForArgument("C").camouflage, 1);
}

TEST(SettingsForArgument, RefusesArgumentsThatPatchNothing) {
  // The streamed argument tells which entry failed, since all of them share one line.
  for (const char* argument : {"", "  ", "?", "/?", "--version", "40000"}) {
    EXPECT_THROW(SettingsForArgument(argument), InputError) << argument;
  }
}

TEST(RunPassInMemory, WritesExactlyWhatThePassWrites) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  std::vector<uint8_t> table = BuildTable(sprites, kBase).bytes;
  tool::RunSettings partial;
  partial.color = 200;
  PreviewPass pass = RunPassInMemory(partial, kBase, table, file);
  ASSERT_FALSE(pass.failure);
  // Partial coverage keeps 130 and recolors 4 and 109; nothing else changes.
  std::vector<uint8_t> expected = file;
  expected[sprites.pictures[0].ColumnAt(0)[0].fileOffset] = 200;
  expected[sprites.pictures[0].ColumnAt(1)[0].fileOffset] = 200;
  EXPECT_EQ(pass.after, expected);
  // The table still holds the original colors, so checking it against the changed file counts what
  // the pass altered: 4 and 109 differ, while 130 still equals its stored 131 - 1.
  EXPECT_EQ(CheckTable(DecodePlayerSprites(pass.after), table, kBase).recolored, 2u);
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
  tool::RunSettings settings;
  settings.wholeBody = 1;
  PreviewPass pass = RunPassInMemory(settings, kBase, table, file);
  ASSERT_TRUE(pass.failure);
  EXPECT_EQ(pass.failure->errorNumber, 5);
  EXPECT_EQ(pass.bytesPastEnd, 1u);
  EXPECT_EQ(pass.after.size(), file.size());
  // The second record's write outlasts the error in the third, so a failed pass leaves a partly
  // changed copy.
  EXPECT_EQ(pass.after[kBase + 49], 4);
}

TEST(RenderSheet, ShowsBeforeAboveAfterWithTransparentPixelsAndNeutralBackground) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  Palette palette = ReadPalette(file);
  std::vector<uint8_t> after = file;
  after[sprites.pictures[0].ColumnAt(0)[0].fileOffset] = 77;
  RgbaImage sheet = RenderSheet(sprites, after, palette, 1);
  const int margin = 8;
  // The after line starts one cell height and one margin below the before line. Using this
  // picture's height for the cell holds only while no other picture in the fixture is taller.
  const int afterTop = margin + sprites.pictures[0].height + margin;
  EXPECT_EQ(PixelAt(sheet, margin, margin), PaletteColor(palette, 4));
  EXPECT_EQ(PixelAt(sheet, margin, afterTop), PaletteColor(palette, 77));
  EXPECT_EQ(PixelAt(sheet, margin, afterTop + 2), PaletteColor(palette, 130));
  EXPECT_EQ(PixelAt(sheet, margin, margin + 1).a, 0);  // the gap in column 0
  EXPECT_EQ(PixelAt(sheet, 0, 0), (Rgba{128, 128, 128, 255}));
}

TEST(RenderSheet, ScalesEveryPixelToABlock) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  Palette palette = ReadPalette(file);
  RgbaImage one = RenderSheet(sprites, file, palette, 1);
  RgbaImage three = RenderSheet(sprites, file, palette, 3);
  EXPECT_EQ(three.width, one.width * 3);
  EXPECT_EQ(three.height, one.height * 3);
  // At scale 3 the unscaled pixel (8, 8) covers 24 to 26 both ways, so this samples the far corner
  // of its block.
  EXPECT_EQ(PixelAt(three, 3 * 8 + 2, 3 * 8 + 2), PixelAt(one, 8, 8));
}

TEST(EncodePng, RoundTripsThroughLibpng) {
  // An opaque pixel beside a fully transparent one shows whether alpha and channel order survive.
  RgbaImage image{2, 1, {1, 2, 3, 255, 0, 0, 0, 0}};
  std::vector<uint8_t> encoded = EncodePng(image);
  png_image decoded{};
  decoded.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, encoded.data(), encoded.size()));
  // The format has to be set between the two read calls, because both PNG_IMAGE_SIZE and the
  // layout of the finished pixels depend on it.
  decoded.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(decoded));
  ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(decoded.width, 2u);
  EXPECT_EQ(pixels, image.rgba);
}

TEST(DemoWad, IsAWellFormedDoom2FileWithPartialCoverageToShow) {
  std::vector<uint8_t> file = MakeDemoWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  ASSERT_GE(sprites.frames.size(), 4u);
  EXPECT_EQ(ReadPalette(file).size(), 768u);
  BuiltTable table = BuildTable(sprites, tool::kDoom2Base);
  EXPECT_EQ(table.leftOut, 0u);
  bool inBand = false;
  bool outsideBand = false;
  // The stored color is the last of a record's five bytes, hence the start at 4. It is one above
  // the index: 131 means 130, inside the band, and 110 means 109, outside it.
  for (size_t at = 4; at < table.bytes.size(); at += 5) {
    int original = table.bytes[at] - 1;
    (original >= 110 && original <= 130 ? inBand : outsideBand) = true;
  }
  EXPECT_TRUE(inBand && outsideBand);
  EXPECT_TRUE(CheckTable(sprites, table.bytes, tool::kDoom2Base).Fits());
}

}  // namespace
}  // namespace table
