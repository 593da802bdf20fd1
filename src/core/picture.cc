/*
 * Turns picture lumps into columns of pixels that remember their own file offsets, checking every
 * length against the lump before reading by it. A picture goes through ReadHeader first, then each
 * new column start goes through DecodeColumn, while a repeated start reuses the earlier column.
 * DecodePlayerSprites applies the same sharing to whole lumps. The first failure ends the
 * decoding, and nothing partly decoded is returned.
 */
#include "core/picture.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/byte_order.h"

namespace core {
namespace {

constexpr uint64_t kPictureHeaderSize = 8;
constexpr uint8_t kColumnEnd = 255;
// Top delta, length and the pad byte before the pixels; one pad byte after.
constexpr uint64_t kPostHeaderSize = 3;
constexpr uint64_t kPostTrailerSize = 1;

Failure Malformed(const Lump& lump, const std::string& what) {
  return Failure::Message("picture " + lump.name + ": " + what);
}

struct DecodedColumn {
  Column pixels;
  uint64_t bytes = 0;  // from its first post to its end marker, inclusive
};

// The pixels the posts from `start` claim, counted up to where they stop
// being whole; for the one allocation a column needs.
size_t CountPostPixels(std::span<const uint8_t> bytes, uint64_t start) {
  size_t count = 0;
  // Needs two bytes in reach, as the step reads the length at at + 1.
  for (uint64_t at = start; at + 1 < bytes.size() && bytes[at] != kColumnEnd;
       at += kPostHeaderSize + bytes[at + 1] + kPostTrailerSize) {
    count += bytes[at + 1];
  }
  return count;
}

Result<DecodedColumn> DecodeColumn(std::span<const uint8_t> bytes, const Lump& lump, int x,
                                   int height, uint64_t start) {
  auto malformed = [&](const std::string& what) {
    return Malformed(lump, "column " + std::to_string(x) + " " + what);
  };
  DecodedColumn decoded;
  // The count is only an estimate, since a post cut short still adds its full claimed length; the
  // height caps what is reserved.
  decoded.pixels.reserve(std::min(CountPostPixels(bytes, start), static_cast<size_t>(height)));
  uint64_t at = start;
  while (true) {
    if (at >= bytes.size()) return malformed("is truncated (no end marker)");
    uint8_t topDelta = bytes[at];
    if (topDelta == kColumnEnd) break;
    if (at + 1 >= bytes.size()) return malformed("has a truncated post");
    uint8_t length = bytes[at + 1];
    // A post of length 2 at 20 takes 3 + 2 + 1 = 6 bytes, so the lump must hold at least 26. The
    // end marker is looked for again on the next turn.
    if (at + kPostHeaderSize + length + kPostTrailerSize > bytes.size()) {
      return malformed("has a truncated post");
    }
    // The sum is an int, so 200 + 100 is 300 and does not wrap as a byte would.
    if (topDelta + length > height) {
      return malformed("has a post past the picture's height");
    }
    // Posts can each fit and still overlap: at height 10, rows 0 to 5 and 4 to 9 claim 12 pixels
    // and are refused.
    if (decoded.pixels.size() + length > static_cast<size_t>(height)) {
      return malformed("has posts that cover more than the picture's height");
    }
    for (int i = 0; i < length; ++i) {
      uint64_t pixelAt = at + kPostHeaderSize + static_cast<uint64_t>(i);
      // pixelAt counts from the lump's start, so adding the lump's offset gives the place in the
      // file: lump at 1000, post at 20, second pixel, 1000 + 20 + 3 + 1 = 1024.
      decoded.pixels.push_back({topDelta + i, bytes[pixelAt], lump.offset + pixelAt});
    }
    at += kPostHeaderSize + length + kPostTrailerSize;
  }
  // Here at rests on the end marker, and the 1 counts it: one post of length 2 starting at 16 ends
  // at 22, which makes 7 bytes.
  decoded.bytes = at - start + 1;
  return decoded;
}

Result<void> ReadHeader(std::span<const uint8_t> bytes, const Lump& lump, Picture& picture) {
  if (bytes.size() < kPictureHeaderSize) return Malformed(lump, "too short for a picture header");
  picture.name = lump.name;
  picture.width = ReadInt16(bytes, 0);
  picture.height = ReadInt16(bytes, 2);
  picture.leftOffset = ReadInt16(bytes, 4);
  picture.topOffset = ReadInt16(bytes, 6);
  // Must come before the width is cast to unsigned below, where a negative one would become huge.
  if (picture.width <= 0 || picture.height <= 0) {
    return Malformed(lump, "width and height must be positive");
  }
  uint64_t tableEnd = kPictureHeaderSize + 4 * static_cast<uint64_t>(picture.width);
  if (tableEnd > bytes.size()) return Malformed(lump, "column offset table past the lump's end");
  return {};
}

}  // namespace

Result<Picture> DecodePictureBytes(std::span<const uint8_t> bytes, const Lump& lump) {
  Picture picture;
  // Has to succeed first: it proves that the offset table fits, so the subtraction for postBytes
  // cannot wrap.
  if (auto header = ReadHeader(bytes, lump, picture); !header) return std::move(header).failure();
  std::map<uint32_t, uint32_t> columnStartingAt;
  // Posts follow the column offset table; distinct columns never share them.
  const uint64_t postBytes =
      bytes.size() - (kPictureHeaderSize + 4 * static_cast<uint64_t>(picture.width));
  uint64_t claimed = 0;
  picture.columnOfX.reserve(static_cast<size_t>(picture.width));
  for (int x = 0; x < picture.width; ++x) {
    uint32_t start = ReadUint32(bytes, kPictureHeaderSize + 4 * static_cast<uint64_t>(x));
    if (start >= bytes.size()) {
      return Malformed(lump, "column " + std::to_string(x) + " offset " + std::to_string(start) +
                                 " is out of range");
    }
    // The entry takes the index the column will get once pushed. Starts 16, 23, 16 give columnOfX
    // 0, 1, 0 and two columns.
    auto [known, added] =
        columnStartingAt.try_emplace(start, static_cast<uint32_t>(picture.columns.size()));
    if (added) {
      Result<DecodedColumn> column = DecodeColumn(bytes, lump, x, picture.height, start);
      if (!column) return std::move(column).failure();
      claimed += column->bytes;
      // Different starts can still run through the same posts. With 24 post bytes, two columns of
      // 13 claim 26 and are refused; testing after each column stops the work at the first excess.
      if (claimed > postBytes) {
        return Malformed(lump, "column " + std::to_string(x) + " overlaps another column's posts");
      }
      picture.columns.push_back(std::move(column->pixels));
    }
    picture.columnOfX.push_back(known->second);
  }
  return picture;
}

Result<Picture> DecodePicture(const WadSource& file, const Lump& lump) {
  Result<std::vector<uint8_t>> bytes = file.Read(lump.offset, lump.size);
  if (!bytes) return std::move(bytes).failure();
  return DecodePictureBytes(*bytes, lump);
}

Result<PlayerSprites> DecodePlayerSprites(const Wad& wad, const WadSource& file) {
  PlayerSprites sprites;
  // Keyed by place and size, not name, so lumps of different names over the same bytes share one
  // picture. That picture carries the first one's name, while each frame keeps its own.
  std::map<std::pair<uint64_t, uint64_t>, size_t> pictureOfLump;
  for (const Lump& lump : PlayerSpriteLumps(wad)) {
    auto [known, added] =
        pictureOfLump.try_emplace({lump.offset, lump.size}, sprites.pictures.size());
    if (added) {
      Result<Picture> picture = DecodePicture(file, lump);
      // One malformed sprite fails the whole set.
      if (!picture) return std::move(picture).failure();
      sprites.pictures.push_back(std::move(picture).value());
    }
    sprites.frames.push_back({lump.name, known->second});
  }
  return sprites;
}

Result<PlayerSprites> DecodePlayerSprites(const WadSource& file) {
  Result<Wad> wad = ReadWadDirectory(file);
  if (!wad) return std::move(wad).failure();
  return DecodePlayerSprites(*wad, file);
}

Result<void> RequirePlayerSprites(const PlayerSprites& sprites, const std::string& wadPath) {
  // Decoding a WAD without player sprites succeeds with no frames, so callers that need some must
  // ask here.
  if (sprites.empty()) {
    return Failure::Message(wadPath + " has no player sprites between sprite markers");
  }
  return {};
}

}  // namespace core
