// Where each frame goes on the preview's sheet: one row per frame letter
// with rotations, one column per rotation, the frames for every angle eight
// to a row, the before half on the left and the after half on the right of
// a divider. All sizes are in sprite pixels, before scaling,
// and wide enough that no picture size can overflow them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "companion/sheet_font.h"
#include "core/frame_grid.h"
#include "core/picture.h"

namespace companion {

struct SheetBox {
  size_t frame = 0;  // entry in PlayerSprites::frames
  bool mirrored = false;
  int64_t left = 0;  // the box's top left corner in the before half
  int64_t top = 0;
};

struct SheetLayout {
  int64_t width = 0;
  int64_t height = 0;
  int64_t boxWidth = 0;  // every box is this large, with room around the sprite
  int64_t boxHeight = 0;
  int64_t padding = 0;  // between a box's edge and the largest sprite
  int64_t captionHeight = 0;
  int64_t halfWidth = 0;  // of each half, inside its margins
  int64_t titleTop = 0;
  // A map's swatch under the titles: cells of one source colour over its
  // target, in rows across the sheet.
  int64_t swatchLeft = 0;
  int64_t swatchTop = 0;
  int64_t swatchCellWidth = 0;
  int64_t swatchCellHeight = 0;  // each of the two colours
  int64_t swatchRowHeight = 0;
  int64_t swatchPerRow = 0;
  int64_t afterShift = 0;  // from a box in the before half to the same box in the after half
  int64_t dividerLeft = 0;
  int64_t dividerWidth = 0;
  std::vector<SheetBox> boxes;
  std::vector<int64_t> rowTops;
};

// `font` may be empty: the layout then has no captions and no titles. Each
// half is at least `titleWidth` wide; `swatchCells` cells of a swatch go
// under the titles.
SheetLayout LayOutSheet(const core::PlayerSprites& sprites, const SheetFont& font,
                        int64_t titleWidth = 0, size_t swatchCells = 0);

}  // namespace companion
