// The preview's sheet: every player sprite frame before and after a pass,
// side by side, each on a neutral checkerboard, so the two halves can be
// compared row by row at a glance.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "companion/ink_image.h"
#include "companion/sheet_font.h"
#include "core/map_rule.h"
#include "core/palette.h"
#include "core/picture.h"

namespace companion {

using SheetSwatch = std::vector<std::pair<uint8_t, uint8_t>>;  // source, target

struct SheetLabels {
  SheetFont font;  // empty: no text on the sheet, the layout alone
  std::string before = "before";
  std::string after = "after";
  // A map's swatch: each palette index it changes and what into, drawn one
  // above the other under the titles.
  SheetSwatch swatch;
};

// The sheet as drawn, one pixel per sprite pixel.
using Sheet = InkImage;

// The before images show `sprites` as decoded; the after images take each
// pixel's byte from `after`, the file (or its sprite lumps) after a pass
// over a copy. A title too wide for the sheet is cut, and given whole as the
// PNG's description. Throws InputError, with the largest scale that fits,
// when the sheet would be too large, before it draws anything.
Sheet RenderSheet(const core::PlayerSprites& sprites, const core::WadSource& after,
                  const core::Palette& palette, const SheetLabels& labels, int scale);

// How one player sees the recolored sprites: the game's translation for that
// player applied on top, and a title for the row.
struct PlayerView {
  std::string title;
  core::ColorMap translation;
};

// Frame A of the player sprites after a pass, in its rotations, once for
// each player: a row each, each pixel through that player's translation.
// Frame A is the standing player's (standingPrefix) where the file has it.
// Throws InputError when there is no frame A or the sheet would be too large.
Sheet RenderPlayers(const core::PlayerSprites& sprites, const core::WadSource& after,
                    const core::Palette& palette, const SheetFont& font,
                    std::span<const PlayerView> players, int scale,
                    std::string_view standingPrefix);

}  // namespace companion
