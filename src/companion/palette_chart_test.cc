#include "companion/palette_chart.h"

#include <gtest/gtest.h>

#include "core/test_fixture.h"

namespace companion {
namespace {

using core::testing_fixture::Greys;

ChartMarks DoomMarks() {
  ChartMarks marks{{112, 127}, {110, 130}, {}};
  marks.spriteColors[4] = marks.spriteColors[120] = true;
  return marks;
}

// Every cell shows its colour with its number in a contrasting ink, and only
// the sprites' colours carry the corner mark.
TEST(DrawPaletteChart, FillsAndNumbersEveryCellAndMarksTheSpritesColours) {
  const InkImage chart = DrawPaletteChart(Greys(), DoomMarks(), 1);
  for (int index = 0; index < 256; ++index) {
    SCOPED_TRACE(index);
    ChartCell cell = ChartCellOf(index);
    EXPECT_EQ(chart.canvas.At(cell.left, cell.top + cell.height - 1), index);  // bottom left
    int numberPixels = 0;
    for (int64_t y = cell.top; y < cell.top + cell.height; ++y) {
      for (int64_t x = cell.left; x < cell.left + cell.width; ++x) {
        Ink ink = chart.canvas.At(x, y);
        numberPixels += ink == (index <= 128 ? kWhiteInk : kBlackInk) ? 1 : 0;
      }
    }
    const bool marked = index == 4 || index == 120;
    EXPECT_GT(numberPixels, marked ? 8 : 4);
    EXPECT_EQ(chart.canvas.At(cell.left + cell.width - 1, cell.top) == kBlackInk, marked);
  }
}

// The suit's outline runs in the gutter around its cells, the kept band's
// outside it, joined across the gutters between neighbouring cells.
TEST(DrawPaletteChart, OutlinesTheSuitAndTheKeptBand) {
  const InkImage chart = DrawPaletteChart(Greys(), DoomMarks(), 1);
  auto inkAt = [&](int index, int64_t dx, int64_t dy) {
    ChartCell cell = ChartCellOf(index);
    return chart.canvas.At(cell.left + dx, cell.top + dy);
  };
  const ChartCell size = ChartCellOf(0);
  EXPECT_EQ(inkAt(112, 0, -3), kWhiteInk);               // above the suit
  EXPECT_EQ(inkAt(112, size.width + 1, -3), kWhiteInk);  // and across the gutter
  EXPECT_EQ(inkAt(112, 0, -5), kHighlightInk);           // the band around it
  EXPECT_EQ(inkAt(110, -5, 0), kHighlightInk);           // 110 and 111 end row 6
  EXPECT_NE(inkAt(109, -5, 0), kHighlightInk);
  EXPECT_EQ(inkAt(130, size.width + 4, 0), kHighlightInk);  // 128 to 130 begin row 8
  EXPECT_NE(inkAt(131, size.width + 4, 0), kHighlightInk);
  EXPECT_EQ(inkAt(96, 0, -3), kBackgroundInk);  // no other outline
}

}  // namespace
}  // namespace companion
