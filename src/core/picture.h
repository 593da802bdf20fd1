// DOOM's picture format: a header, one offset per column, and per column a
// chain of posts ended by a top delta of 255. Decoding yields where every
// opaque pixel lives in the file, which is all the table and preview need.
//
// Work is counted per distinct column and per distinct lump: columns (and
// lumps) that share their data are decoded once, and a picture whose
// distinct columns claim more bytes than its lump holds is refused, so no
// file can make decoding cost more than its own size.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/wad.h"

namespace core {

struct ColumnPixel {
  int y = 0;
  uint8_t index = 0;        // the palette index the file holds there
  uint64_t fileOffset = 0;  // zero-based offset of the pixel's byte in the file
};

using Column = std::vector<ColumnPixel>;  // in post order

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  int leftOffset = 0;
  int topOffset = 0;
  std::vector<Column> columns;      // distinct columns, in order of first use
  std::vector<uint32_t> columnOfX;  // for each x, its entry in `columns`

  const Column& ColumnAt(int x) const { return columns[columnOfX[static_cast<size_t>(x)]]; }
};

// A named sprite lump and the decoded picture it shows.
struct SpriteFrame {
  std::string name;
  size_t picture = 0;  // entry in PlayerSprites::pictures
};

struct PlayerSprites {
  std::vector<Picture> pictures;  // one per distinct lump, in directory order
  std::vector<SpriteFrame> frames;

  bool empty() const { return frames.empty(); }
  const Picture& PictureOf(const SpriteFrame& frame) const { return pictures[frame.picture]; }
};

// `bytes` are the lump's own bytes; a failure when they do not hold a
// well-formed picture.
Result<Picture> DecodePictureBytes(std::span<const uint8_t> bytes, const Lump& lump);
// The lump read from the file, then decoded.
Result<Picture> DecodePicture(const WadSource& file, const Lump& lump);

// Every player sprite of a WAD, each lump read once.
Result<PlayerSprites> DecodePlayerSprites(const Wad& wad, const WadSource& file);
// The same, the directory read first.
Result<PlayerSprites> DecodePlayerSprites(const WadSource& file);

// A failure naming `wadPath` when `sprites` is empty: no command has anything
// to do then.
Result<void> RequirePlayerSprites(const PlayerSprites& sprites, const std::string& wadPath);

}  // namespace core
