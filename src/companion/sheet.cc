#include "companion/sheet.h"

#include <algorithm>
#include <map>
#include <string>

#include "companion/sheet_layout.h"
#include "core/input_error.h"

namespace table {
namespace {

// The sheet's own inks. Greys apart from each other and from the sheet, so a
// sprite pixel of any colour shows against at least one of the two tones
// around it; the checkerboard's squares are a fixed size in image pixels,
// whatever the scale, so its tone is chosen only as the image is written.
enum SheetInk : Ink {
  kBackgroundInk = kFirstSheetInk,
  kCheckerDarkInk,
  kCheckerLightInk,
  kDividerInk,
  kCheckerInk,
};
constexpr Rgb8 kSheetColors[] = {{36, 38, 44}, {92, 92, 100}, {132, 132, 140}, {240, 196, 64}};
constexpr int64_t kCheckerSquare = 8;

bool Fits(const SheetLayout& layout, int scale) {
  int64_t width = layout.width * scale;
  int64_t height = layout.height * scale;
  return width <= kMaxSheetSide && height <= kMaxSheetSide && width * height <= kMaxSheetPixels;
}

SheetLayout LayOutLabelled(const PlayerSprites& sprites, const SheetLabels& labels) {
  return LayOutSheet(sprites, labels.font,
                     std::max(labels.font.Width(labels.before), labels.font.Width(labels.after)));
}

void RequireFits(const SheetLayout& layout, int scale) {
  if (Fits(layout, scale)) return;
  std::string why = "--scale " + std::to_string(scale) + " would make the preview " +
                    std::to_string(layout.width * scale) + " x " +
                    std::to_string(layout.height * scale) + " pixels, more than the " +
                    std::to_string(kMaxSheetSide) + " a side and " +
                    std::to_string(kMaxSheetPixels) + " in all that it may have";
  int largest = scale - 1;
  while (largest > 0 && !Fits(layout, largest)) --largest;
  throw InputError(why + (largest > 0 ? ": --scale " + std::to_string(largest) +
                                            " is the largest for these sprites"
                                      : ""));
}

// One picture in its box, bottom-aligned and centred, as the game stands
// sprites on the floor.
void DrawSprite(Canvas& canvas, const SheetLayout& layout, const Picture& picture, int64_t left,
                int64_t top, bool mirrored, std::span<const uint8_t> after, bool showAfter) {
  int64_t spriteLeft = left + (layout.boxWidth - picture.width) / 2;
  int64_t spriteTop = top + layout.boxHeight - layout.padding - picture.height;
  for (int x = 0; x < picture.width; ++x) {
    int64_t drawX = spriteLeft + (mirrored ? picture.width - 1 - x : x);
    for (const ColumnPixel& pixel : picture.ColumnAt(x)) {
      canvas.Put(drawX, spriteTop + pixel.y, showAfter ? after[pixel.fileOffset] : pixel.index);
    }
  }
}

// In the font's own colours, which carry its outline and shading.
void DrawText(Canvas& canvas, const SheetFont& font, std::string_view text, int64_t left,
              int64_t top) {
  font.Draw(text, left, top, [&](int64_t x, int64_t y, uint8_t index) { canvas.Put(x, y, index); });
}

// A rule down the middle with an arrow beside each row: the left half
// becomes the right half, readable without any text.
void DrawDivider(Canvas& canvas, const SheetLayout& layout) {
  int64_t centre = layout.dividerLeft + layout.dividerWidth / 2;
  canvas.Fill(centre - 1, 0, 2, layout.height, kDividerInk);
  for (int64_t rowTop : layout.rowTops) {
    int64_t middle = rowTop + layout.boxHeight / 2;
    for (int64_t i = 0; i < 5; ++i) {
      canvas.Fill(centre + 2 + i, middle - (4 - i), 1, 2 * (4 - i) + 1, kDividerInk);
      canvas.Fill(centre - 6 + i, middle - (4 - i), 1, 2 * (4 - i) + 1, kDividerInk);
    }
  }
}

Ink ResolveChecker(Ink ink, int64_t x, int64_t y) {
  if (ink != kCheckerInk) return ink;
  return (x / kCheckerSquare + y / kCheckerSquare) % 2 == 1 ? kCheckerLightInk : kCheckerDarkInk;
}

Rgb8 ColorOfInk(const Palette& palette, Ink ink) {
  if (ink >= kFirstSheetInk) return kSheetColors[ink - kFirstSheetInk];
  size_t at = size_t{ink} * 3;
  return {palette[at], palette[at + 1], palette[at + 2]};
}

// The distinct colours of the inks the sheet uses, each ink's entry among
// them; more than 256 colours gives no palette.
struct SheetColors {
  std::vector<Rgb8> palette;
  std::vector<uint8_t> entryOfInk;
};

SheetColors CollectColors(const Sheet& sheet) {
  std::vector<bool> used(kCheckerInk, false);
  for (int64_t y = 0; y < sheet.canvas.height(); ++y) {
    for (int64_t x = 0; x < sheet.canvas.width(); ++x) {
      Ink ink = sheet.canvas.At(x, y);
      if (ink == kCheckerInk) {
        used[kCheckerDarkInk] = used[kCheckerLightInk] = true;
      } else {
        used[ink] = true;
      }
    }
  }
  SheetColors colors;
  colors.entryOfInk.resize(kCheckerInk, 0);
  std::map<Rgb8, uint8_t> entryOfColor;
  for (Ink ink = 0; ink < kCheckerInk; ++ink) {
    if (!used[ink]) continue;
    Rgb8 color = ColorOfInk(sheet.palette, ink);
    auto [entry, added] = entryOfColor.emplace(color, static_cast<uint8_t>(colors.palette.size()));
    if (added && colors.palette.size() == 256) return {};
    if (added) colors.palette.push_back(color);
    colors.entryOfInk[ink] = entry->second;
  }
  return colors;
}

// The hot loop of a preview: a run of `scale` equal bytes per canvas pixel,
// the checkerboard's tone chosen per image pixel.
void FillIndexedRow(const Sheet& sheet, std::span<const uint8_t> entryOfInk, uint32_t y,
                    std::span<uint8_t> row) {
  const auto scale = static_cast<size_t>(sheet.scale);
  const uint8_t tones[2] = {entryOfInk[ResolveChecker(kCheckerInk, 0, y)],
                            entryOfInk[ResolveChecker(kCheckerInk, kCheckerSquare, y)]};
  size_t x = 0;
  for (Ink ink : sheet.canvas.Row(y / sheet.scale)) {
    if (ink != kCheckerInk) {
      std::fill_n(row.begin() + static_cast<ptrdiff_t>(x), scale, entryOfInk[ink]);
      x += scale;
      continue;
    }
    for (size_t end = x + scale; x < end; ++x) row[x] = tones[x / kCheckerSquare % 2];
  }
}

}  // namespace

void RequireSheetFits(const PlayerSprites& sprites, const SheetLabels& labels, int scale) {
  RequireFits(LayOutLabelled(sprites, labels), scale);
}

Sheet RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                  const Palette& palette, const SheetLabels& labels, int scale) {
  const SheetLayout layout = LayOutLabelled(sprites, labels);
  RequireFits(layout, scale);
  Sheet sheet{Canvas(layout.width, layout.height, kBackgroundInk), palette, scale};
  Canvas& canvas = sheet.canvas;
  DrawDivider(canvas, layout);
  for (int half = 0; half < 2; ++half) {
    int64_t shift = half * layout.afterShift;
    if (!labels.font.empty()) {
      int64_t halfLeft = half == 0 ? 0 : layout.dividerLeft + layout.dividerWidth;
      int64_t halfWidth = layout.dividerLeft;  // margins included, the same on both sides
      const std::string& title = half == 0 ? labels.before : labels.after;
      DrawText(canvas, labels.font, title, halfLeft + (halfWidth - labels.font.Width(title)) / 2,
               layout.titleTop);
    }
    for (const SheetBox& box : layout.boxes) {
      const SpriteFrame& frame = sprites.frames[box.frame];
      int64_t left = box.left + shift;
      canvas.Fill(left, box.top, layout.boxWidth, layout.boxHeight, kCheckerInk);
      DrawSprite(canvas, layout, sprites.PictureOf(frame), left, box.top, box.mirrored, after,
                 half == 1);
      if (!labels.font.empty()) {
        DrawText(canvas, labels.font, frame.name,
                 left + (layout.boxWidth - labels.font.Width(frame.name)) / 2,
                 box.top + layout.boxHeight + 2);
      }
    }
  }
  return sheet;
}

Rgb8 SheetColorAt(const Sheet& sheet, int64_t x, int64_t y) {
  Ink ink = sheet.canvas.At(x / sheet.scale, y / sheet.scale);
  return ColorOfInk(sheet.palette, ResolveChecker(ink, x, y));
}

std::vector<uint8_t> EncodeSheetPng(const Sheet& sheet) {
  SheetColors colors = CollectColors(sheet);
  PngImage image;
  image.width = static_cast<uint32_t>(sheet.canvas.width() * sheet.scale);
  image.height = static_cast<uint32_t>(sheet.canvas.height() * sheet.scale);
  image.palette = colors.palette;
  if (colors.palette.empty()) {
    image.fillRow = [&sheet](uint32_t y, std::span<uint8_t> row) {
      for (size_t x = 0; 3 * x < row.size(); ++x) {
        std::ranges::copy(SheetColorAt(sheet, static_cast<int64_t>(x), y), row.begin() + 3 * x);
      }
    };
  } else {
    image.fillRow = [&sheet, &colors](uint32_t y, std::span<uint8_t> row) {
      FillIndexedRow(sheet, colors.entryOfInk, y, row);
    };
  }
  return EncodePng(image);
}

}  // namespace table
