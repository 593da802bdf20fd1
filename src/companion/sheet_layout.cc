/*
 * Works out the sizes and positions of the preview sheet and draws nothing. The largest sprite,
 * the widest caption and the grid from ArrangeFrames fix the width of a half; the sheet's width
 * follows from that, then the swatch cells per row, then where the grid starts, so the steps
 * depend on their order. Boxes are placed in the before half only, and afterShift carries each to
 * the after half.
 */
#include "companion/sheet_layout.h"

#include <algorithm>

#include "core/frame_grid.h"

namespace companion {
namespace {

constexpr int64_t kMargin = 6;
constexpr int64_t kGap = 4;
constexpr int64_t kPadding = 2;
constexpr int64_t kDividerWidth = 14;
constexpr int64_t kSwatchCellWidth = 6;
constexpr int64_t kSwatchCellHeight = 6;

}  // namespace

SheetLayout LayOutSheet(const core::PlayerSprites& sprites, const SheetFont& font,
                        int64_t titleWidth, size_t swatchCells) {
  // Starting at 1 keeps a box at least 5 by 5 even with no pictures.
  int64_t spriteWidth = 1;
  int64_t spriteHeight = 1;
  for (const core::Picture& picture : sprites.pictures) {
    spriteWidth = std::max<int64_t>(spriteWidth, picture.width);
    spriteHeight = std::max<int64_t>(spriteHeight, picture.height);
  }
  SheetLayout layout;
  layout.padding = kPadding;
  layout.boxWidth = spriteWidth + 2 * kPadding;
  layout.boxHeight = spriteHeight + 2 * kPadding;
  int64_t cellWidth = layout.boxWidth;
  if (!font.empty()) {
    layout.captionHeight = font.height() + 3;
    for (const core::SpriteFrame& frame : sprites.frames) {
      cellWidth = std::max(cellWidth, font.Width(frame.name) + 2);
    }
  }
  int64_t titleHeight = font.empty() ? 0 : font.height() + 5;
  std::vector<std::string> names;
  for (const core::SpriteFrame& frame : sprites.frames) names.push_back(frame.name);
  core::FrameGrid grid = core::ArrangeFrames(names);
  int64_t gridWidth = grid.columns * cellWidth + (grid.columns - 1) * kGap;
  int64_t halfWidth = std::max(gridWidth, titleWidth);
  int64_t rowHeight = layout.boxHeight + layout.captionHeight;
  layout.halfWidth = halfWidth;
  layout.titleTop = kMargin;
  layout.dividerLeft = kMargin + halfWidth + kMargin;
  layout.dividerWidth = kDividerWidth;
  // With halfWidth 100 the divider is at 112 and the after half starts at 132, which is 126 past
  // the before half's 6; the sheet is then 238 wide.
  layout.afterShift = halfWidth + 2 * kMargin + kDividerWidth;
  layout.width = 2 * halfWidth + 4 * kMargin + kDividerWidth;
  int64_t gridTop = kMargin + titleHeight;
  if (swatchCells > 0) {
    layout.swatchLeft = kMargin;
    layout.swatchTop = gridTop;
    layout.swatchCellWidth = kSwatchCellWidth;
    layout.swatchCellHeight = kSwatchCellHeight;
    layout.swatchRowHeight = 2 * kSwatchCellHeight + kGap;
    layout.swatchPerRow = std::max<int64_t>((layout.width - 2 * kMargin) / kSwatchCellWidth, 1);
    const int64_t cells = static_cast<int64_t>(swatchCells);
    // Rounds up: 38 cells at 37 a row, as on a sheet 238 wide, take (38 + 36) / 37 = 2 rows and
    // push the grid down by 2 * 16 + 4 = 36.
    const int64_t rows = (cells + layout.swatchPerRow - 1) / layout.swatchPerRow;
    gridTop += rows * layout.swatchRowHeight + kGap;
  }
  layout.height = gridTop + grid.rows * rowHeight + std::max(grid.rows - 1, 0) * kGap + kMargin;
  for (int row = 0; row < grid.rows; ++row)
    layout.rowTops.push_back(gridTop + row * (rowHeight + kGap));
  for (const core::GridCell& cell : grid.cells) {
    // Centres the grid in its half and the box in its cell, which a long caption may have widened.
    layout.boxes.push_back({cell.frame, cell.mirrored,
                            kMargin + (halfWidth - gridWidth) / 2 +
                                cell.column * (cellWidth + kGap) +
                                (cellWidth - layout.boxWidth) / 2,
                            layout.rowTops[static_cast<size_t>(cell.row)]});
  }
  return layout;
}

}  // namespace companion
