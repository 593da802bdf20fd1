#include "companion/palette_chart.h"

#include <string>

#include "companion/sheet_font.h"

namespace companion {
namespace {

constexpr int kColumns = 16;
constexpr int64_t kMargin = 6;
constexpr int64_t kCellWidth = 17;  // three digits of the own font and room around
constexpr int64_t kCellHeight = 13;
constexpr int64_t kGutter = 6;  // between cells, where the outlines run
constexpr int64_t kMarkSize = 4;
constexpr int64_t kLegendLine = 9;

int64_t GridSide(int64_t cell) {
  return kColumns * (cell + kGutter) + kGutter;
}

// Black digits on a light colour, white on a dark one.
Ink NumberInk(const core::Palette& palette, int index) {
  size_t at = static_cast<size_t>(index) * 3;
  int luma = 299 * palette[at] + 587 * palette[at + 1] + 114 * palette[at + 2];
  return luma > 128000 ? kBlackInk : kWhiteInk;
}

void DrawText(Canvas& canvas, const SheetFont& font, std::string_view text, int64_t left,
              int64_t top, Ink ink) {
  font.Draw(text, left, top, [&](int64_t x, int64_t y, uint8_t) { canvas.Put(x, y, ink); });
}

// A line along each side of the range's cells that borders a cell outside
// it, `outset` pixels outside the cells and `thickness` wide.
void OutlineRange(Canvas& canvas, core::ColorRange range, int64_t outset, int64_t thickness,
                  Ink ink) {
  auto inside = [&](int row, int column) {
    return row >= 0 && column >= 0 && column < kColumns && range.Holds(row * kColumns + column);
  };
  for (int index = range.first; index <= range.last; ++index) {
    int row = index / kColumns;
    int column = index % kColumns;
    ChartCell cell = ChartCellOf(index);
    int64_t left = cell.left - outset;
    int64_t top = cell.top - outset;
    int64_t width = cell.width + 2 * outset;
    int64_t height = cell.height + 2 * outset;
    if (!inside(row - 1, column)) canvas.Fill(left, top, width, thickness, ink);
    if (!inside(row + 1, column))
      canvas.Fill(left, top + height - thickness, width, thickness, ink);
    if (!inside(row, column - 1)) canvas.Fill(left, top, thickness, height, ink);
    if (!inside(row, column + 1))
      canvas.Fill(left + width - thickness, top, thickness, height, ink);
  }
}

// A white square ringed in black at the cell's top right: seen on any colour.
void DrawMark(Canvas& canvas, int64_t left, int64_t top) {
  canvas.Fill(left, top, kMarkSize, kMarkSize, kBlackInk);
  canvas.Fill(left + 1, top + 1, kMarkSize - 2, kMarkSize - 2, kWhiteInk);
}

void DrawLegend(Canvas& canvas, const SheetFont& font, const ChartMarks& marks, int64_t top) {
  auto range = [](core::ColorRange r) {
    return std::to_string(r.first) + "-" + std::to_string(r.last);
  };
  const int64_t textLeft = kMargin + 12;
  canvas.Fill(kMargin, top, 8, 2, kWhiteInk);
  DrawText(canvas, font, "suit " + range(marks.suit) + " - the game moves it for players 2 to 4",
           textLeft, top - 2, kWhiteInk);
  top += kLegendLine;
  canvas.Fill(kMargin, top, 8, 2, kHighlightInk);
  DrawText(canvas, font,
           "kept band " + range(marks.keptBand) + " - partial coverage leaves it as it is",
           textLeft, top - 2, kWhiteInk);
  top += kLegendLine;
  DrawMark(canvas, kMargin + 2, top - 1);
  DrawText(canvas, font, "a colour the player sprites use", textLeft, top - 2, kWhiteInk);
}

}  // namespace

ChartCell ChartCellOf(int index) {
  int64_t row = index / kColumns;
  int64_t column = index % kColumns;
  return {kMargin + kGutter + column * (kCellWidth + kGutter),
          kMargin + kGutter + row * (kCellHeight + kGutter), kCellWidth, kCellHeight};
}

InkImage DrawPaletteChart(const core::Palette& palette, const ChartMarks& marks, int scale) {
  const int64_t legendTop = kMargin + GridSide(kCellHeight) + 6;
  const int64_t width = 2 * kMargin + GridSide(kCellWidth);
  const int64_t height = legendTop + 3 * kLegendLine + kMargin;
  RequireImageFits(width, height, scale, "chart");
  InkImage chart{Canvas(width, height, kBackgroundInk), palette, scale, {}};
  Canvas& canvas = chart.canvas;
  const SheetFont font = SheetFont::Own();
  for (int index = 0; index < 256; ++index) {
    ChartCell cell = ChartCellOf(index);
    canvas.Fill(cell.left, cell.top, cell.width, cell.height, static_cast<Ink>(index));
    std::string number = std::to_string(index);
    DrawText(canvas, font, number, cell.left + (cell.width - font.Width(number) + 1) / 2,
             cell.top + (cell.height - font.height()) / 2 + 1, NumberInk(palette, index));
    if (marks.spriteColors[static_cast<size_t>(index)]) {
      DrawMark(canvas, cell.left + cell.width - kMarkSize, cell.top);
    }
  }
  // Lines that reach past half the gutter join across it; the band's runs
  // outside the suit's where the two share a side.
  OutlineRange(canvas, marks.keptBand, kGutter / 2 + 2, 2, kHighlightInk);
  OutlineRange(canvas, marks.suit, kGutter / 2, 1, kWhiteInk);
  DrawLegend(canvas, font, marks, legendTop);
  return chart;
}

}  // namespace companion
