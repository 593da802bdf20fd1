// The preview's sheet: every player sprite frame before and after a pass,
// side by side, each on a neutral checkerboard, so the two halves can be
// compared row by row at a glance.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "companion/canvas.h"
#include "companion/png_writer.h"
#include "companion/sheet_font.h"
#include "core/palette.h"
#include "core/picture.h"

namespace table {

struct SheetLabels {
  SheetFont font;  // empty: no text on the sheet, the layout alone
  std::string before = "before";
  std::string after = "after";
};

// The sheet as drawn, one pixel per sprite pixel; each becomes a scale x
// scale block of the image.
struct Sheet {
  Canvas canvas;
  Palette palette;
  int scale = 1;
};

// The image's size limit: far above a real sprite set at the usual scales,
// and well inside what a PNG viewer takes.
constexpr int64_t kMaxSheetSide = 1 << 15;
constexpr int64_t kMaxSheetPixels = int64_t{1} << 26;

// Throws InputError, with the largest scale that fits, when the sheet of
// these sprites at `scale` would be larger than an image may be: a check
// that needs no pass and no drawing.
void RequireSheetFits(const PlayerSprites& sprites, const SheetLabels& labels, int scale);

// The before images show `sprites` as decoded; the after images take each
// pixel's byte from `after`, the whole file after any pass over a copy of
// it. Throws InputError when the sheet would be too large.
Sheet RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                  const Palette& palette, const SheetLabels& labels, int scale);

// The colour of the image's pixel (x, y), the sheet scaled.
Rgb8 SheetColorAt(const Sheet& sheet, int64_t x, int64_t y);

// The image as a PNG: indexed, losslessly, when it has at most 256 colours.
std::vector<uint8_t> EncodeSheetPng(const Sheet& sheet);

}  // namespace table
