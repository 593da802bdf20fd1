// The recolor page's state over the core: the file's player sprites as the
// page holds them, the last map that parsed, and what that map makes of them,
// run through the same recolor step and PWAD writer as export. The page's script
// only draws what this gives and hands it the keystrokes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_spans.h"
#include "core/frame_grid.h"
#include "core/map_rule.h"
#include "core/picture.h"
#include "core/prepared_recolor.h"
#include "core/wad.h"
#include "page/page_data.h"
#include "page/page_error.h"

namespace page {

class PageSession {
 public:
  // Throws PageError for damaged data or a lump that is not a picture.
  explicit PageSession(PageData data);

  // Runs `map` over the sprites. A map that does not parse, or a pass that
  // would stop, leaves the last good result in place and returns the
  // page's words for what is wrong.
  std::optional<std::string> SetMap(std::string_view map);

  const std::string& map() const { return map_; }
  const PageData& data() const { return data_; }
  // The file's game, whose suit, kept band and presets the page shows.
  const core::SpriteConventions& game() const { return *game_; }
  const std::vector<core::Lump>& lumps() const { return lumps_; }
  const core::FrameGrid& grid() const { return grid_; }
  const core::Picture& picture(size_t lump) const { return pictures_[lump]; }

  std::vector<uint8_t> LumpAfter(size_t lump) const {
    return OrRefuse(recolored_.after.Read(lumps_[lump].offset, lumps_[lump].size));
  }
  uint64_t changedBytes() const { return core::CountChangedBytes(pass_, recolored_); }
  // What export writes for the same file and map.
  std::vector<uint8_t> Pwad() const;
  CommandLines Commands(Shell shell) const;

  // The players the game translates the suit for, player 1's being the suit
  // as it is: its suit presets, not every preset it offers.
  int playerCount() const { return static_cast<int>(players_.size()); }

  // The lump as the game draws it, row by row in RGBA, transparent where no
  // post covers: before or after the map, and with player `player`'s
  // translation (1 to playerCount()) on top; a PageError for another player.
  std::vector<uint8_t> Draw(size_t lump, bool after, int player) const;

 private:
  PageData data_;
  const core::SpriteConventions* game_;
  core::Wad directory_;
  std::vector<core::Lump> lumps_;          // the player sprite lumps
  std::optional<std::string> applyNeeds_;  // what apply needs beyond its line
  std::vector<core::Picture> pictures_;
  core::FrameGrid grid_;
  core::PassInputs pass_;                // the table and palette, the lumps as they are
  core::PreparedRecolor recolored_;      // the lumps as the last good map leaves them
  std::vector<core::ColorMap> players_;  // each player's translation
  std::string map_;
};

}  // namespace page
