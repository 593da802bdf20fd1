// A picture in true colour, as the preview draws it and a PNG stores it.
#pragma once

#include <cstdint>
#include <vector>

namespace table {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, 4 bytes a pixel
};

}  // namespace table
