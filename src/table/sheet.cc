/*
 * Draws each sprite frame twice into one RGBA image: as decoded, and below that with the same
 * pixels' bytes taken from `after`. LayOut finds one cell size for all pictures, RenderSheet works
 * out unscaled positions from it, and Canvas bounds the size, fills the background and applies the
 * scale. Drawing has no bounds checks, so it relies on cells that cover each picture and on an
 * `after` that reaches each decoded file offset.
 */
#include "table/sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "table/input_error.h"

namespace table {
namespace {

constexpr int kFramesPerRow = 8;
constexpr int kMargin = 8;  // around the sheet and between frames, before scaling
constexpr uint8_t kBackground[4] = {128, 128, 128, 255};

// Bounds a sheet well above any real sprite set, so a hostile picture size
// is refused before anything is allocated.
constexpr int64_t kMaxSheetSide = 1 << 15;
// Much tighter than the side limit alone, which would allow 2^30 pixels. At four bytes a pixel
// this caps the buffer at 256 MiB.
constexpr int64_t kMaxSheetPixels = int64_t{1} << 26;

struct SheetLayout {
  int cellWidth = 1;
  int cellHeight = 1;
  int columns = 1;
  int rows = 1;  // rows of frames; each holds a before and an after line
};

// Width and height are maximised separately, so pictures of 40 x 50 and 30 x 60 give a cell of 40
// x 60.
SheetLayout LayOut(const PlayerSprites& sprites) {
  SheetLayout layout;
  for (const Picture& picture : sprites.pictures) {
    layout.cellWidth = std::max(layout.cellWidth, picture.width);
    layout.cellHeight = std::max(layout.cellHeight, picture.height);
  }
  int count = static_cast<int>(sprites.frames.size());
  layout.columns = std::clamp(count, 1, kFramesPerRow);
  // Rounds up, so 17 frames take (17 + 7) / 8 = 3 rows. No frames still give one row, and so a
  // sheet with one blank cell.
  layout.rows = std::max(1, (count + kFramesPerRow - 1) / kFramesPerRow);
  return layout;
}

class Canvas {
 public:
  // Sizes in unscaled pixels, computed wide so no picture can overflow them.
  Canvas(int64_t width, int64_t height, int scale) : scale_(scale) {
    int64_t scaledWidth = width * scale;
    int64_t scaledHeight = height * scale;
    // The sides are tested first, so the area is multiplied only once both are within 32768 and
    // cannot overflow.
    if (scaledWidth > kMaxSheetSide || scaledHeight > kMaxSheetSide ||
        scaledWidth * scaledHeight > kMaxSheetPixels) {
      throw InputError("the preview would be " + std::to_string(scaledWidth) + " x " +
                       std::to_string(scaledHeight) + " pixels, more than the " +
                       std::to_string(kMaxSheetSide) + " a side and " +
                       std::to_string(kMaxSheetPixels) + " in all that it may have");
    }
    image_.width = static_cast<int>(scaledWidth);
    image_.height = static_cast<int>(scaledHeight);
    image_.rgba.resize(static_cast<size_t>(scaledWidth * scaledHeight) * 4);
    // Whatever no frame covers, such as margins and the rest of a cell beside a smaller picture,
    // keeps this color.
    for (size_t i = 0; i < image_.rgba.size(); i += 4) std::memcpy(&image_.rgba[i], kBackground, 4);
  }

  // One unscaled pixel, drawn as a scale x scale block.
  void Put(int x, int y, const uint8_t rgba[4]) {
    // At scale 3, the pixel (1, 2) fills columns 3 to 5 of rows 6 to 8.
    for (int dy = 0; dy < scale_; ++dy) {
      for (int dx = 0; dx < scale_; ++dx) {
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(scale_) + static_cast<size_t>(dy);
        size_t column =
            static_cast<size_t>(x) * static_cast<size_t>(scale_) + static_cast<size_t>(dx);
        std::memcpy(&image_.rgba[(row * static_cast<size_t>(image_.width) + column) * 4], rgba, 4);
      }
    }
  }

  // Moves the image out, so nothing may be drawn on the canvas afterwards.
  RgbaImage Take() { return std::move(image_); }

 private:
  int scale_;
  RgbaImage image_;
};

// `after` is null for the before image, which shows the indices as decoded.
void DrawFrame(Canvas& canvas, const Picture& picture, int left, int top,
               const std::span<const uint8_t>* after, const Palette& palette) {
  static constexpr uint8_t kTransparent[4] = {0, 0, 0, 0};
  // Columns list only opaque pixels, so the whole rectangle is cleared first; otherwise gaps would
  // show the grey background instead of transparency.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) canvas.Put(left + x, top + y, kTransparent);
  }
  for (int x = 0; x < picture.width; ++x) {
    for (const ColumnPixel& pixel : picture.ColumnAt(x)) {
      // The pixel's place always comes from the decoded picture; only its color index may come
      // from `after`.
      uint8_t index = after ? (*after)[pixel.fileOffset] : pixel.index;
      const uint8_t* rgb = &palette[index * 3];
      const uint8_t color[4] = {rgb[0], rgb[1], rgb[2], 255};
      canvas.Put(left + x, top + pixel.y, color);
    }
  }
}

}  // namespace

RgbaImage RenderSheet(const PlayerSprites& sprites, std::span<const uint8_t> after,
                      const Palette& palette, int scale) {
  SheetLayout layout = LayOut(sprites);
  // Each step includes the margin that follows the cell, and the canvas adds the first one: two
  // columns of 40-wide cells need 8 + 2 * 48 = 104.
  int64_t stepX = layout.cellWidth + kMargin;
  // Doubled for the before and after lines: a cell height of 60 gives 2 * (60 + 8) = 136.
  int64_t stepY = 2 * (int64_t{layout.cellHeight} + kMargin);
  Canvas canvas(kMargin + layout.columns * stepX, kMargin + layout.rows * stepY, scale);
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    const Picture& picture = sprites.PictureOf(sprites.frames[i]);
    // Frame 10 goes to column 2 of row 1; with a step of 48 its left edge is 8 + 2 * 48 = 104.
    int left = kMargin + static_cast<int>((i % kFramesPerRow) * static_cast<size_t>(stepX));
    int top = kMargin + static_cast<int>((i / kFramesPerRow) * static_cast<size_t>(stepY));
    DrawFrame(canvas, picture, left, top, nullptr, palette);
    // Offset by the cell height, not the picture's own, so the after images of a row share one top
    // edge.
    DrawFrame(canvas, picture, left, top + layout.cellHeight + kMargin, &after, palette);
  }
  return canvas.Take();
}

}  // namespace table
