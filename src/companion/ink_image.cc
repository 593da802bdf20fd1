#include "companion/ink_image.h"

#include <algorithm>
#include <map>
#include <string>

#include "companion/command_error.h"

namespace companion {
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

Rgb8 ColorOfInk(const core::Palette& palette, Ink ink) {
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
    const size_t end = x + scale;
    if (ink == kCheckerInk) {
      for (; x < end; ++x) row[x] = tones[x / kCheckerSquare % 2];
      continue;
    }
    // A plain loop: a run this short costs more as a call to memset.
    const uint8_t entry = entryOfInk[ink];
    for (; x < end; ++x) row[x] = entry;
  }
}

// An image row is the same as the one above it while both show one canvas
// row and one band of checker squares: most rows of a scaled image are.
class IndexedRows {
 public:
  IndexedRows(const InkImage& image, std::span<const uint8_t> entryOfInk)
      : image_(image), entryOfInk_(entryOfInk) {}

  void Fill(uint32_t y, std::span<uint8_t> row) {
    const uint64_t key =
        (uint64_t{y} / static_cast<uint64_t>(image_.scale)) << 32 | (uint64_t{y} / kCheckerSquare);
    if (key != key_ || last_.size() != row.size()) {
      last_.resize(row.size());
      FillIndexedRow(image_, entryOfInk_, y, last_);
      key_ = key;
    }
    std::ranges::copy(last_, row.begin());
  }

 private:
  const InkImage& image_;
  std::span<const uint8_t> entryOfInk_;
  std::vector<uint8_t> last_;
  uint64_t key_ = UINT64_MAX;
};

}  // namespace

void RequireImageFits(int64_t width, int64_t height, int scale, const char* what) {
  if (Fits(width, height, scale)) return;
  std::string why = "--scale " + std::to_string(scale) + " would make the " + what + " " +
                    std::to_string(width * scale) + " x " + std::to_string(height * scale) +
                    " pixels, more than the " + std::to_string(kMaxImageSide) + " a side and " +
                    std::to_string(kMaxImagePixels) + " in all that it may have";
  int largest = scale - 1;
  while (largest > 0 && !Fits(width, height, largest)) --largest;
  throw CommandError(
      why +
      (largest > 0 ? ": --scale " + std::to_string(largest) + " is the largest that fits" : ""));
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
  png.description = image.description;
  if (colors.palette.empty()) {
    png.fillRow = [&image](uint32_t y, std::span<uint8_t> row) {
      for (size_t x = 0; 3 * x < row.size(); ++x) {
        std::ranges::copy(ImageColorAt(image, static_cast<int64_t>(x), y),
                          row.begin() + static_cast<ptrdiff_t>(3 * x));
      }
    };
  } else {
    png.fillRow = [rows = IndexedRows(image, colors.entryOfInk)](
                      uint32_t y, std::span<uint8_t> row) mutable { rows.Fill(y, row); };
  }
  return EncodePng(png);
}

}  // namespace companion
