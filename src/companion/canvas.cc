#include "companion/canvas.h"

#include <cstring>
#include <string>

#include "companion/input_error.h"

namespace table {
namespace {

// Far above any real sprite set at the largest scale, and well inside what
// a PNG writer and viewer take.
constexpr int64_t kMaxSide = 1 << 15;
constexpr int64_t kMaxPixels = int64_t{1} << 26;
constexpr int64_t kCheckerSquare = 8;

}  // namespace

Canvas::Canvas(int64_t width, int64_t height, int scale, Rgba background) : scale_(scale) {
  int64_t scaledWidth = width * scale;
  int64_t scaledHeight = height * scale;
  if (width <= 0 || height <= 0 || scaledWidth > kMaxSide || scaledHeight > kMaxSide ||
      scaledWidth * scaledHeight > kMaxPixels) {
    throw InputError("the preview would be " + std::to_string(scaledWidth) + " x " +
                     std::to_string(scaledHeight) + " pixels, more than the " +
                     std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxPixels) +
                     " in all that it may have");
  }
  image_.width = static_cast<int>(scaledWidth);
  image_.height = static_cast<int>(scaledHeight);
  image_.rgba.resize(static_cast<size_t>(scaledWidth * scaledHeight) * 4);
  for (size_t i = 0; i < image_.rgba.size(); i += 4) {
    std::memcpy(&image_.rgba[i], background.data(), 4);
  }
}

void Canvas::PutImagePixel(int64_t x, int64_t y, Rgba color) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x));
  std::memcpy(&image_.rgba[at * 4], color.data(), 4);
}

void Canvas::Put(int64_t x, int64_t y, Rgba color) {
  for (int64_t dy = 0; dy < scale_; ++dy) {
    for (int64_t dx = 0; dx < scale_; ++dx) PutImagePixel(x * scale_ + dx, y * scale_ + dy, color);
  }
}

void Canvas::Fill(int64_t left, int64_t top, int64_t width, int64_t height, Rgba color) {
  for (int64_t y = top; y < top + height; ++y) {
    for (int64_t x = left; x < left + width; ++x) Put(x, y, color);
  }
}

void Canvas::Checker(int64_t left, int64_t top, int64_t width, int64_t height, Rgba dark,
                     Rgba light) {
  for (int64_t y = 0; y < height * scale_; ++y) {
    for (int64_t x = 0; x < width * scale_; ++x) {
      bool isLight = (x / kCheckerSquare + y / kCheckerSquare) % 2 == 1;
      PutImagePixel(left * scale_ + x, top * scale_ + y, isLight ? light : dark);
    }
  }
}

}  // namespace table
