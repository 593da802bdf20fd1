// PNG files of the companion's pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "companion/rgba_image.h"

namespace table {

// The image as the bytes of a PNG file. Throws InputError when it cannot be
// encoded.
std::vector<uint8_t> EncodePng(const RgbaImage& image);

}  // namespace table
