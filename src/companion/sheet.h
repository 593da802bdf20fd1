// The preview's sheet: every player sprite frame before and after a pass,
// side by side, each on a neutral checkerboard, so the two halves can be
// compared row by row at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "companion/rgba_image.h"
#include "companion/sheet_font.h"
#include "core/palette.h"
#include "core/picture.h"

namespace table {

using SheetSwatch = std::vector<std::pair<uint8_t, uint8_t>>;  // source, target

struct SheetLabels {
  SheetFont font;  // empty: no text on the sheet, the layout alone
  std::string before = "before";
  std::string after = "after";
  // A map's swatch: each palette index it changes and what into, drawn one
  // above the other under the titles.
  SheetSwatch swatch;
};

// The before images show `sprites` as decoded; the after images take each
// pixel's byte from `after`, the file (or its sprite lumps) after a pass
// over a copy. Throws InputError when the sheet would be too large.
RgbaImage RenderSheet(const PlayerSprites& sprites, const WadSource& after, const Palette& palette,
                      const SheetLabels& labels, int scale);

}  // namespace table
