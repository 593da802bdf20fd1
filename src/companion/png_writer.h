// PNG files of the companion's pictures: 8 bits a sample, indexed where the
// picture has at most 256 colours, else truecolour; never transparent.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace companion {

using Rgb8 = std::array<uint8_t, 3>;

struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  // 1 to 256 colours: each pixel is a byte indexing them. Empty: each pixel
  // is three bytes, red, green and blue.
  std::vector<Rgb8> palette;
  // Fills row `y` (width pixels); called once per row, from the top, so a
  // picture never needs to be held scaled in memory.
  std::function<void(uint32_t y, std::span<uint8_t> row)> fillRow;
  // UTF-8 text written as the image's Description (an iTXt chunk); none
  // when empty.
  std::string description;
};

// The image as the bytes of a PNG file. Throws CommandError when it cannot be
// encoded.
std::vector<uint8_t> EncodePng(const PngImage& image);

}  // namespace companion
