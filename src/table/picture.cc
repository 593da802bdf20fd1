/*
 * Walks a picture lump column by column and records each opaque pixel's position together with the
 * file offset of its byte. DecodePicture checks the header and the column table, then passes each
 * column's start to DecodeColumn, which appends to the shared pixel list; a malformed lump throws
 * and yields no picture. Positions are relative to the lump until DecodeColumn adds the lump's own
 * offset.
 */
#include "table/picture.h"

#include "table/byte_order.h"
#include "table/input_error.h"

namespace table {
namespace {

constexpr uint64_t kPictureHeaderSize = 8;
constexpr uint8_t kColumnEnd = 255;
// Top delta, length and the pad byte before the pixels; one pad byte after.
constexpr uint64_t kPostHeaderSize = 3;
constexpr uint64_t kPostTrailerSize = 1;

InputError Malformed(const Lump& lump, const std::string& what) {
  return InputError("picture " + lump.name + ": " + what);
}

// `at` counts from the lump's start. A post with top delta 2 and length 3 takes 3 + 3 + 1 = 7
// bytes and yields rows 2 to 4 from the bytes at + 3 to at + 5.
void DecodeColumn(std::span<const uint8_t> bytes, const Lump& lump, int x, uint64_t at,
                  Picture& picture) {
  const std::string column = "column " + std::to_string(x);
  while (true) {
    if (at >= bytes.size()) throw Malformed(lump, column + " is truncated (no end marker)");
    uint8_t topDelta = bytes[at];
    if (topDelta == kColumnEnd) return;
    if (at + 1 >= bytes.size()) throw Malformed(lump, column + " has a truncated post");
    uint8_t length = bytes[at + 1];
    if (at + kPostHeaderSize + length + kPostTrailerSize > bytes.size()) {
      throw Malformed(lump, column + " has a truncated post");
    }
    // Both bytes widen to int, so 250 + 10 is 260 and cannot wrap into range.
    if (topDelta + length > picture.height) {
      throw Malformed(lump, column + " has a post past the picture's height");
    }
    for (int i = 0; i < length; ++i) {
      uint64_t pixelAt = at + kPostHeaderSize + static_cast<uint64_t>(i);
      picture.pixels.push_back({x, topDelta + i, lump.offset + pixelAt});
    }
    // Even an empty post advances 4 bytes, so the chain must end.
    at += kPostHeaderSize + length + kPostTrailerSize;
  }
}

}  // namespace

Picture DecodePicture(std::span<const uint8_t> file, const Lump& lump) {
  // subspan does not check its bounds: the lump must lie within the file.
  std::span<const uint8_t> bytes = file.subspan(lump.offset, lump.size);
  if (bytes.size() < kPictureHeaderSize) throw Malformed(lump, "too short for a picture header");
  Picture picture;
  picture.name = lump.name;
  picture.width = ReadInt16(bytes, 0);
  picture.height = ReadInt16(bytes, 2);
  if (picture.width <= 0 || picture.height <= 0) {
    throw Malformed(lump, "width and height must be positive");
  }
  uint64_t tableEnd = kPictureHeaderSize + 4 * static_cast<uint64_t>(picture.width);
  if (tableEnd > bytes.size()) throw Malformed(lump, "column offset table past the lump's end");
  for (int x = 0; x < picture.width; ++x) {
    uint32_t columnAt = ReadUint32(bytes, kPictureHeaderSize + 4 * static_cast<uint64_t>(x));
    if (columnAt >= bytes.size()) {
      throw Malformed(lump, "column " + std::to_string(x) + " offset " + std::to_string(columnAt) +
                                " is out of range");
    }
    DecodeColumn(bytes, lump, x, columnAt, picture);
  }
  return picture;
}

std::vector<Picture> DecodePlayerSprites(std::span<const uint8_t> file) {
  std::vector<Picture> sprites;
  for (const Lump& lump : PlayerSpriteLumps(ReadWadDirectory(file))) {
    sprites.push_back(DecodePicture(file, lump));
  }
  return sprites;
}

}  // namespace table
