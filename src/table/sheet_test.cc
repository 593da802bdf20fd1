/*
 * Checks the sheet by sampling single pixels at computed places instead of comparing whole images.
 * Colors come from the fixture's palette and places from the 8-pixel margin and the first
 * picture's height, so a change of layout must be followed here.
 */
#include "table/sheet.h"

#include <gtest/gtest.h>

#include "table/test_fixture.h"

namespace table {
namespace {

using testing_fixture::SmallWad;

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

Rgba PixelAt(const RgbaImage& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Rgba PaletteColor(const Palette& palette, uint8_t index) {
  return {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], 255};
}

TEST(RenderSheet, ShowsBeforeAboveAfterWithTransparentPixelsAndNeutralBackground) {
  std::vector<uint8_t> file = SmallWad();
  PlayerSprites sprites = DecodePlayerSprites(file);
  Palette palette = ReadPalette(file);
  std::vector<uint8_t> after = file;
  // Only `after` changes, while `sprites` was decoded from `file`, so the before image must go on
  // showing index 4.
  after[sprites.pictures[0].ColumnAt(0)[0].fileOffset] = 77;
  RgbaImage sheet = RenderSheet(sprites, after, palette, 1);
  const int margin = 8;
  const int afterTop = margin + sprites.pictures[0].height + margin;
  EXPECT_EQ(PixelAt(sheet, margin, margin), PaletteColor(palette, 4));
  EXPECT_EQ(PixelAt(sheet, margin, afterTop), PaletteColor(palette, 77));
  // The third row of column 0 is untouched in `after`, so it must keep its index 130.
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
  // Offset 2 is the last one inside a 3 x 3 block; one more would reach the next pixel.
  EXPECT_EQ(PixelAt(three, 3 * 8 + 2, 3 * 8 + 2), PixelAt(one, 8, 8));
}

}  // namespace
}  // namespace table
