/*
 * Adds up picture areas and compares them with the page's limits, returning a failure at the first
 * one passed. The lump-size check needs only a directory, so it can run before any picture is
 * read. The other check takes widths and heights and gets its total from PixelsPerKey.
 */
#include "page/page_limits.h"

#include <algorithm>

#include "core/failure.h"
#include "core/frame_grid.h"
#include "core/game_profile.h"

namespace page {
namespace {

// Both sides are widened first, so the product is formed in 64 bits, not in int.
uint64_t Area(const SpriteSize& sprite) {
  return static_cast<uint64_t>(sprite.width) * static_cast<uint64_t>(sprite.height);
}

}  // namespace

uint64_t PixelsPerKey(const std::vector<SpriteSize>& sprites) {
  std::vector<std::string> names;
  names.reserve(sprites.size());
  for (const SpriteSize& sprite : sprites) names.push_back(sprite.name);
  uint64_t players = 0;  // the most any game has: the limit holds for every file
  for (const core::SpriteConventions* game : core::Games()) {
    players = std::max<uint64_t>(players, game->suitPresets.size());
  }
  uint64_t pixels = 0;
  // Names went in by sprite order, so cell.frame also indexes sprites. A lump standing in two
  // cells is counted twice.
  for (const core::GridCell& cell : core::ArrangeFrames(names).cells) {
    pixels += Area(sprites[cell.frame]) * (cell.row == 0 ? 1 + players : 1);
  }
  return pixels;
}

core::Result<void> RequireDrawable(const std::vector<SpriteSize>& sprites) {
  for (const SpriteSize& sprite : sprites) {
    if (Area(sprite) > kMaxPicturePixels) {
      return core::Failure::Message(
          "the page cannot draw " + sprite.name + ", a picture of " + std::to_string(sprite.width) +
          " x " + std::to_string(sprite.height) + " pixels: it draws pictures of at most " +
          std::to_string(kMaxPicturePixels) + " pixels (1024 x 1024)");
    }
  }
  // Each area is within its own bound by now, so the sum is of bounded terms. A total equal to the
  // limit passes.
  if (const uint64_t pixels = PixelsPerKey(sprites); pixels > kMaxPixelsPerKey) {
    return core::Failure::Message(
        "the page cannot redraw these sprites at every key: " + std::to_string(pixels) +
        " pixels (every frame after the map, and frame A as each player sees it), where it "
        "redraws at most " +
        std::to_string(kMaxPixelsPerKey));
  }
  return {};
}

core::Result<void> RequireDrawableLumpSizes(const core::Wad& directory) {
  // A small lump can still declare a huge, mostly empty picture, so passing here does not replace
  // RequireDrawable.
  for (const core::Lump& lump : core::PlayerSpriteLumps(directory)) {
    if (lump.size > kMaxSpriteLumpBytes) {
      return core::Failure::Message(
          "the page cannot draw " + lump.name + ", a lump of " + std::to_string(lump.size) +
          " bytes: a picture it draws (at most " + std::to_string(kMaxPicturePixels) +
          " pixels) takes at most " + std::to_string(kMaxSpriteLumpBytes) + " bytes");
    }
  }
  return {};
}

}  // namespace page
