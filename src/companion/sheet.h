// The preview's sheet: every player sprite frame before and after a pass,
// side by side, each on a neutral checkerboard, so the two halves can be
// compared row by row at a glance.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "companion/ink_image.h"
#include "companion/sheet_font.h"
#include "core/palette.h"
#include "core/picture.h"

namespace table {

struct SheetLabels {
  SheetFont font;  // empty: no text on the sheet, the layout alone
  std::string before = "before";
  std::string after = "after";
};

// The sheet as drawn, one pixel per sprite pixel.
using Sheet = InkImage;

// Throws InputError, with the largest scale that fits, when the sheet of
// these sprites at `scale` would be larger than an image may be: a check
// that needs no pass and no drawing.
void RequireSheetFits(const PlayerSprites& sprites, const SheetLabels& labels, int scale);

// The before images show `sprites` as decoded; the after images take each
// pixel's byte from `after`, the whole file after any pass over a copy of
// it. Throws InputError when the sheet would be too large.
Sheet RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                  const Palette& palette, const SheetLabels& labels, int scale);

}  // namespace table
