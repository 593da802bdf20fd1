#include "companion/sheet.h"

#include <algorithm>

#include "companion/canvas.h"
#include "companion/input_error.h"
#include "companion/sheet_layout.h"

namespace table {
namespace {

// Greys apart from each other and from the sheet, so a sprite pixel of any
// colour shows against at least one of the two tones around it.
constexpr Rgba kSheet = {36, 38, 44, 255};
constexpr Rgba kCheckerDark = {92, 92, 100, 255};
constexpr Rgba kCheckerLight = {132, 132, 140, 255};
constexpr Rgba kDivider = {240, 196, 64, 255};

Rgba ColorOf(const Palette& palette, uint8_t index) {
  size_t at = static_cast<size_t>(index) * 3;
  return {palette[at], palette[at + 1], palette[at + 2], 255};
}

// One picture in its box, bottom-aligned and centred, as the game stands
// sprites on the floor.
void DrawSprite(Canvas& canvas, const SheetLayout& layout, const Picture& picture, int64_t left,
                int64_t top, bool mirrored, const Palette& palette, const WadSource& after,
                bool showAfter) {
  int64_t spriteLeft = left + (layout.boxWidth - picture.width) / 2;
  int64_t spriteTop = top + layout.boxHeight - layout.padding - picture.height;
  for (int x = 0; x < picture.width; ++x) {
    int64_t drawX = spriteLeft + (mirrored ? picture.width - 1 - x : x);
    for (const ColumnPixel& pixel : picture.ColumnAt(x)) {
      uint8_t index = showAfter ? OrThrow(after.Read(pixel.fileOffset, 1))[0] : pixel.index;
      canvas.Put(drawX, spriteTop + pixel.y, ColorOf(palette, index));
    }
  }
}

// In the font's own colours, which carry its outline and shading.
void DrawText(Canvas& canvas, const SheetFont& font, const Palette& palette, std::string_view text,
              int64_t left, int64_t top) {
  font.Draw(text, left, top, [&](int64_t x, int64_t y, uint8_t index) {
    canvas.Put(x, y, ColorOf(palette, index));
  });
}

// A rule down the middle with an arrow beside each row: the left half
// becomes the right half, readable without any text.
void DrawDivider(Canvas& canvas, const SheetLayout& layout) {
  int64_t centre = layout.dividerLeft + layout.dividerWidth / 2;
  canvas.Fill(centre - 1, 0, 2, layout.height, kDivider);
  for (int64_t rowTop : layout.rowTops) {
    int64_t middle = rowTop + layout.boxHeight / 2;
    for (int64_t i = 0; i < 5; ++i) {
      canvas.Fill(centre + 2 + i, middle - (4 - i), 1, 2 * (4 - i) + 1, kDivider);
      canvas.Fill(centre - 6 + i, middle - (4 - i), 1, 2 * (4 - i) + 1, kDivider);
    }
  }
}

// Source colours above, their targets below, left to right from the margin.
void DrawSwatch(Canvas& canvas, const SheetLayout& layout, const Palette& palette,
                const SheetSwatch& swatch) {
  for (size_t i = 0; i < swatch.size(); ++i) {
    const int64_t at = static_cast<int64_t>(i);
    const int64_t left = layout.swatchLeft + (at % layout.swatchPerRow) * layout.swatchCellWidth;
    const int64_t top = layout.swatchTop + (at / layout.swatchPerRow) * layout.swatchRowHeight;
    canvas.Fill(left, top, layout.swatchCellWidth, layout.swatchCellHeight,
                ColorOf(palette, swatch[i].first));
    canvas.Fill(left, top + layout.swatchCellHeight, layout.swatchCellWidth,
                layout.swatchCellHeight, ColorOf(palette, swatch[i].second));
  }
}

}  // namespace

RgbaImage RenderSheet(const PlayerSprites& sprites, const WadSource& after, const Palette& palette,
                      const SheetLabels& labels, int scale) {
  const SheetLayout layout =
      LayOutSheet(sprites, labels.font,
                  std::max(labels.font.Width(labels.before), labels.font.Width(labels.after)),
                  labels.swatch.size());
  Canvas canvas(layout.width, layout.height, scale, kSheet);
  DrawDivider(canvas, layout);
  DrawSwatch(canvas, layout, palette, labels.swatch);
  for (int half = 0; half < 2; ++half) {
    int64_t shift = half * layout.afterShift;
    if (!labels.font.empty()) {
      int64_t halfLeft = half == 0 ? 0 : layout.dividerLeft + layout.dividerWidth;
      int64_t halfWidth = layout.dividerLeft;  // margins included, the same on both sides
      const std::string& title = half == 0 ? labels.before : labels.after;
      DrawText(canvas, labels.font, palette, title,
               halfLeft + (halfWidth - labels.font.Width(title)) / 2, layout.titleTop);
    }
    for (const SheetBox& box : layout.boxes) {
      const SpriteFrame& frame = sprites.frames[box.frame];
      int64_t left = box.left + shift;
      canvas.Checker(left, box.top, layout.boxWidth, layout.boxHeight, kCheckerDark, kCheckerLight);
      DrawSprite(canvas, layout, sprites.PictureOf(frame), left, box.top, box.mirrored, palette,
                 after, half == 1);
      if (!labels.font.empty()) {
        DrawText(canvas, labels.font, palette, frame.name,
                 left + (layout.boxWidth - labels.font.Width(frame.name)) / 2,
                 box.top + layout.boxHeight + 2);
      }
    }
  }
  return canvas.Take();
}

}  // namespace table
