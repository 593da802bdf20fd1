#include "companion/ink_image.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/input_error.h"

namespace table {
namespace {

// Greys apart from each other and from the background, so a sprite pixel of
// any colour shows against at least one of the two checker tones around it.
constexpr Rgb8 kOwnColors[] = {{36, 38, 44},   {92, 92, 100},   {132, 132, 140},
                               {240, 196, 64}, {255, 255, 255}, {0, 0, 0}};
constexpr Ink kInks = kCheckerInk;  // the inks that are one colour
constexpr int64_t kCheckerSquare = 8;

bool Fits(int64_t width, int64_t height, int scale) {
  width *= scale;
  height *= scale;
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
}

Ink ResolveChecker(Ink ink, int64_t x, int64_t y) {
  if (ink != kCheckerInk) return ink;
  return (x / kCheckerSquare + y / kCheckerSquare) % 2 == 1 ? kCheckerLightInk : kCheckerDarkInk;
}

Rgb8 ColorOfInk(const Palette& palette, Ink ink) {
  if (ink >= kFirstOwnInk) return kOwnColors[ink - kFirstOwnInk];
  size_t at = size_t{ink} * 3;
  return {palette[at], palette[at + 1], palette[at + 2]};
}

// The distinct colours of the inks the image uses, each ink's entry among
// them; more than 256 colours gives no palette.
struct ImageColors {
  std::vector<Rgb8> palette;
  std::vector<uint8_t> entryOfInk;
};

ImageColors CollectColors(const InkImage& image) {
  std::vector<bool> used(kInks, false);
  for (int64_t y = 0; y < image.canvas.height(); ++y) {
    for (Ink ink : image.canvas.Row(y)) {
      if (ink == kCheckerInk) {
        used[kCheckerDarkInk] = used[kCheckerLightInk] = true;
      } else {
        used[ink] = true;
      }
    }
  }
  ImageColors colors;
  colors.entryOfInk.resize(kInks, 0);
  std::map<Rgb8, uint8_t> entryOfColor;
  for (Ink ink = 0; ink < kInks; ++ink) {
    if (!used[ink]) continue;
    Rgb8 color = ColorOfInk(image.palette, ink);
    auto [entry, added] = entryOfColor.emplace(color, static_cast<uint8_t>(colors.palette.size()));
    if (added && colors.palette.size() == 256) return {};
    if (added) colors.palette.push_back(color);
    colors.entryOfInk[ink] = entry->second;
  }
  return colors;
}

// The hot loop of a preview: a run of `scale` equal bytes per canvas pixel,
// the checkerboard's tone chosen per image pixel.
void FillIndexedRow(const InkImage& image, std::span<const uint8_t> entryOfInk, uint32_t y,
                    std::span<uint8_t> row) {
  const auto scale = static_cast<size_t>(image.scale);
  const uint8_t tones[2] = {entryOfInk[ResolveChecker(kCheckerInk, 0, y)],
                            entryOfInk[ResolveChecker(kCheckerInk, kCheckerSquare, y)]};
  size_t x = 0;
  for (Ink ink : image.canvas.Row(static_cast<int64_t>(y) / image.scale)) {
    if (ink != kCheckerInk) {
      std::fill_n(row.begin() + static_cast<ptrdiff_t>(x), scale, entryOfInk[ink]);
      x += scale;
      continue;
    }
    for (size_t end = x + scale; x < end; ++x) row[x] = tones[x / kCheckerSquare % 2];
  }
}

}  // namespace

void RequireImageFits(int64_t width, int64_t height, int scale, const char* what) {
  if (Fits(width, height, scale)) return;
  std::string why = "--scale " + std::to_string(scale) + " would make the " + what + " " +
                    std::to_string(width * scale) + " x " + std::to_string(height * scale) +
                    " pixels, more than the " + std::to_string(kMaxImageSide) + " a side and " +
                    std::to_string(kMaxImagePixels) + " in all that it may have";
  int largest = scale - 1;
  while (largest > 0 && !Fits(width, height, largest)) --largest;
  throw InputError(why + (largest > 0
                              ? ": --scale " + std::to_string(largest) + " is the largest that fits"
                              : ""));
}

Rgb8 ImageColorAt(const InkImage& image, int64_t x, int64_t y) {
  Ink ink = image.canvas.At(x / image.scale, y / image.scale);
  return ColorOfInk(image.palette, ResolveChecker(ink, x, y));
}

std::vector<uint8_t> EncodeInkPng(const InkImage& image) {
  ImageColors colors = CollectColors(image);
  PngImage png;
  png.width = static_cast<uint32_t>(image.canvas.width() * image.scale);
  png.height = static_cast<uint32_t>(image.canvas.height() * image.scale);
  png.palette = colors.palette;
  if (colors.palette.empty()) {
    png.fillRow = [&image](uint32_t y, std::span<uint8_t> row) {
      for (size_t x = 0; 3 * x < row.size(); ++x) {
        std::ranges::copy(ImageColorAt(image, static_cast<int64_t>(x), y),
                          row.begin() + static_cast<ptrdiff_t>(3 * x));
      }
    };
  } else {
    png.fillRow = [&image, &colors](uint32_t y, std::span<uint8_t> row) {
      FillIndexedRow(image, colors.entryOfInk, y, row);
    };
  }
  return EncodePng(png);
}

}  // namespace table
