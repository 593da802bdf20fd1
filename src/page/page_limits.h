// What the recolor page can redraw at every key of the map box: a bound on
// one picture and on all the pixels a key redraws, chosen so that a key is
// drawn in well under 50 ms in Chromium and Firefox (bench/page-limits-bench.js
// measures it). The companion refuses a page past them before writing it, and the
// page refuses data past them, so both hold a file to the same bounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/wad.h"

namespace page {

// One picture's canvas: 1024 x 1024 pixels, or as many in another shape.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 20;
// All that one key redraws: every frame after the map, and the first row of
// frames as each player sees it.
inline constexpr uint64_t kMaxPixelsPerKey = uint64_t{1} << 21;

// The most bytes a picture within kMaxPicturePixels can need: its 8-byte
// header, a column offset and an end marker for each of at most 32767
// columns (its width is a positive 16-bit number), and posts of one pixel
// each (a pixel and 4 bytes of the post's own). Anything more is padding
// or zero-length posts, which draw nothing.
inline constexpr uint64_t kMaxPictureColumns = 32767;
inline constexpr uint64_t kMaxSpriteLumpBytes =
    8 + (4 + 1) * kMaxPictureColumns + (1 + 4) * kMaxPicturePixels;

// A player sprite lump as the page draws it.
struct SpriteSize {
  std::string name;
  int width = 0;
  int height = 0;
};

// The pixels one key redraws for `sprites`, in directory order: a lump's
// area for each of its after cells and each player's view of it.
uint64_t PixelsPerKey(const std::vector<SpriteSize>& sprites);

// A failure, naming the limit, when a picture or the pixels a key redraws
// are past it.
core::Result<void> RequireDrawable(const std::vector<SpriteSize>& sprites);

// A failure, naming the lump, when a player sprite lump of `directory` is
// larger than any picture the page draws: refused from the directory, so
// that such a lump is never read.
core::Result<void> RequireDrawableLumpSizes(const core::Wad& directory);

}  // namespace page
