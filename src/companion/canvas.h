// A drawing surface in sprite pixels: each one becomes a scale x scale block
// of the image. Its size is checked before anything is allocated.
#pragma once

#include <array>
#include <cstdint>

#include "companion/rgba_image.h"

namespace table {

using Rgba = std::array<uint8_t, 4>;

class Canvas {
 public:
  // Throws InputError when the scaled image would be larger than a sheet of
  // any real sprite set needs.
  Canvas(int64_t width, int64_t height, int scale, Rgba background);

  void Put(int64_t x, int64_t y, Rgba color);
  void Fill(int64_t left, int64_t top, int64_t width, int64_t height, Rgba color);
  // Two tones in squares of a fixed size in image pixels, whatever the scale.
  void Checker(int64_t left, int64_t top, int64_t width, int64_t height, Rgba dark, Rgba light);

  RgbaImage Take() { return std::move(image_); }

 private:
  void PutImagePixel(int64_t x, int64_t y, Rgba color);

  int scale_;
  RgbaImage image_;
};

}  // namespace table
