// The palette chart: a file's 256 colours as a 16 x 16 grid, each cell
// numbered with its index, the colour ranges the recolor rules name
// outlined, and the colours the player sprites use marked, so a colour can be
// picked by its number for the dialogue's question or a map.
#pragma once

#include <array>

#include "companion/ink_image.h"
#include "core/game_profile.h"
#include "core/palette.h"

namespace companion {

struct ChartMarks {
  core::ColorRange suit;                 // outlined in white
  core::ColorRange keptBand;             // outlined in yellow, outside the suit's outline
  std::array<bool, 256> spriteColors{};  // a corner mark
};

InkImage DrawPaletteChart(const core::Palette& palette, const ChartMarks& marks, int scale);

// Where the cell of an index lies on the chart's canvas: its top left corner
// and size.
struct ChartCell {
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  int64_t height = 0;
};
ChartCell ChartCellOf(int index);

}  // namespace companion
