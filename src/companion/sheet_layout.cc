#include "companion/sheet_layout.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/game_profile.h"

namespace table {
namespace {

constexpr int64_t kMargin = 6;
constexpr int64_t kGap = 4;
constexpr int64_t kPadding = 2;
constexpr int64_t kDividerWidth = 14;
constexpr int kMaxRotation = 8;
constexpr int kUnnamedPerRow = 8;  // frames whose names say nothing of rotation
constexpr int64_t kSwatchCellWidth = 6;
constexpr int64_t kSwatchCellHeight = 6;

bool IsFrameLetter(char c) {
  return c >= 'A' && c <= ']';  // the game's frame letters, A to Z and three beyond
}

std::optional<std::pair<char, int>> ParseFrame(std::string_view part) {
  if (part.size() != 2 || !IsFrameLetter(part[0]) || part[1] < '0' ||
      part[1] > '0' + kMaxRotation) {
    return std::nullopt;
  }
  return std::pair{part[0], part[1] - '0'};
}

// The grid: a row per frame letter, a column per rotation, a frame for every
// angle in the first column; anything else in rows of its own at the end.
struct Grid {
  std::vector<std::tuple<int, int, size_t, bool>> cells;  // row, column, frame, mirrored
  int rows = 0;
  int columns = 1;
};

Grid ArrangeFrames(const PlayerSprites& sprites) {
  std::map<char, int> rowOfLetter;
  for (const SpriteFrame& frame : sprites.frames) {
    if (auto name = ParseFrameName(frame.name)) {
      rowOfLetter.emplace(name->letter, 0);
      if (name->mirror) rowOfLetter.emplace(name->mirror->first, 0);
    }
  }
  Grid grid;
  for (auto& [letter, row] : rowOfLetter) row = grid.rows++;
  std::set<std::pair<int, int>> taken;
  std::vector<size_t> unnamed;
  auto place = [&](std::pair<char, int> frame, size_t index, bool mirrored) {
    int row = rowOfLetter[frame.first];
    int column = std::max(frame.second, 1) - 1;
    if (!taken.emplace(row, column).second) return false;
    grid.cells.emplace_back(row, column, index, mirrored);
    grid.columns = std::max(grid.columns, column + 1);
    return true;
  };
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    auto name = ParseFrameName(sprites.frames[i].name);
    if (!name || !place({name->letter, name->rotation}, i, false)) {
      unnamed.push_back(i);
      continue;
    }
    if (name->mirror) place(*name->mirror, i, true);
  }
  if (!unnamed.empty() && grid.rows == 0) grid.columns = kUnnamedPerRow;
  for (size_t k = 0; k < unnamed.size(); ++k) {
    int column = static_cast<int>(k % static_cast<size_t>(grid.columns));
    if (column == 0) ++grid.rows;
    grid.cells.emplace_back(grid.rows - 1, column, unnamed[k], false);
  }
  return grid;
}

// What follows the player sprite prefix, or nullopt for another name.
std::optional<std::string_view> AfterPlayerPrefix(std::string_view name) {
  for (std::string_view prefix : core::DoomSprites().playerSpritePrefixes) {
    if (name.starts_with(prefix)) return name.substr(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

std::optional<FrameName> ParseFrameName(std::string_view name) {
  std::optional<std::string_view> frames = AfterPlayerPrefix(name);
  if (!frames || (frames->size() != 2 && frames->size() != 4)) return std::nullopt;
  auto first = ParseFrame(frames->substr(0, 2));
  if (!first) return std::nullopt;
  FrameName frame{first->first, first->second, std::nullopt};
  if (frames->size() == 4) {
    frame.mirror = ParseFrame(frames->substr(2, 2));
    if (!frame.mirror) return std::nullopt;
  }
  return frame;
}

SheetLayout LayOutSheet(const PlayerSprites& sprites, const SheetFont& font, int64_t titleWidth,
                        size_t swatchCells) {
  int64_t spriteWidth = 1;
  int64_t spriteHeight = 1;
  for (const Picture& picture : sprites.pictures) {
    spriteWidth = std::max<int64_t>(spriteWidth, picture.width);
    spriteHeight = std::max<int64_t>(spriteHeight, picture.height);
  }
  SheetLayout layout;
  layout.padding = kPadding;
  layout.boxWidth = spriteWidth + 2 * kPadding;
  layout.boxHeight = spriteHeight + 2 * kPadding;
  int64_t cellWidth = layout.boxWidth;
  if (!font.empty()) {
    layout.captionHeight = font.height() + 3;
    for (const SpriteFrame& frame : sprites.frames) {
      cellWidth = std::max(cellWidth, font.Width(frame.name) + 2);
    }
  }
  int64_t titleHeight = font.empty() ? 0 : font.height() + 5;
  Grid grid = ArrangeFrames(sprites);
  int64_t gridWidth = grid.columns * cellWidth + (grid.columns - 1) * kGap;
  int64_t halfWidth = std::max(gridWidth, titleWidth);
  int64_t rowHeight = layout.boxHeight + layout.captionHeight;
  layout.titleTop = kMargin;
  layout.dividerLeft = kMargin + halfWidth + kMargin;
  layout.dividerWidth = kDividerWidth;
  layout.afterShift = halfWidth + 2 * kMargin + kDividerWidth;
  layout.width = 2 * halfWidth + 4 * kMargin + kDividerWidth;
  int64_t gridTop = kMargin + titleHeight;
  if (swatchCells > 0) {
    layout.swatchLeft = kMargin;
    layout.swatchTop = gridTop;
    layout.swatchCellWidth = kSwatchCellWidth;
    layout.swatchCellHeight = kSwatchCellHeight;
    layout.swatchRowHeight = 2 * kSwatchCellHeight + kGap;
    layout.swatchPerRow = std::max<int64_t>((layout.width - 2 * kMargin) / kSwatchCellWidth, 1);
    const int64_t cells = static_cast<int64_t>(swatchCells);
    const int64_t rows = (cells + layout.swatchPerRow - 1) / layout.swatchPerRow;
    gridTop += rows * layout.swatchRowHeight + kGap;
  }
  layout.height = gridTop + grid.rows * rowHeight + std::max(grid.rows - 1, 0) * kGap + kMargin;
  for (int row = 0; row < grid.rows; ++row)
    layout.rowTops.push_back(gridTop + row * (rowHeight + kGap));
  for (auto [row, column, frame, mirrored] : grid.cells) {
    layout.boxes.push_back({frame, mirrored,
                            kMargin + (halfWidth - gridWidth) / 2 + column * (cellWidth + kGap) +
                                (cellWidth - layout.boxWidth) / 2,
                            layout.rowTops[static_cast<size_t>(row)]});
  }
  return layout;
}

}  // namespace table
