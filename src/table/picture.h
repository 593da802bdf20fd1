// DOOM's picture format: a header, one offset per column, and per column a
// chain of posts ended by a top delta of 255. Decoding yields where every
// opaque pixel lives in the file, which is all the table and preview need.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table/wad.h"

namespace table {

struct PicturePixel {
  int x = 0;
  int y = 0;
  uint64_t fileOffset = 0;  // zero-based offset of the pixel's byte in the file
};

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<PicturePixel> pixels;  // in column and post order
};

// Throws InputError when the lump does not hold a well-formed picture.
Picture DecodePicture(std::span<const uint8_t> file, const Lump& lump);

// Every player sprite of a WAD file, decoded.
std::vector<Picture> DecodePlayerSprites(std::span<const uint8_t> file);

}  // namespace table
