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
constexpr int kFramesPerRow = 8;  // frames for every angle, or that say nothing of rotation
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

// The grid, by sprite name (the prefix) in turn: a row per frame letter that
// has rotations, a column per rotation, a frame for every angle in its
// letter's first column; then that name's frames for every angle, eight to
// a row in letter order. Anything else follows in rows of its own.
struct Grid {
  std::vector<std::tuple<int, int, size_t, bool>> cells;  // row, column, frame, mirrored
  int rows = 0;
  int columns = 1;
};

using RowKey = std::pair<std::string_view, char>;  // the sprite name's prefix, a frame letter

struct GridRows {
  std::map<RowKey, int> rotated;                  // letter -> its row
  std::map<std::string_view, int> singlesTop;     // prefix -> its first row of single frames
  std::map<RowKey, std::vector<size_t>> singles;  // frames for every angle, by letter
};

GridRows PlanRows(const PlayerSprites& sprites, int perRow) {
  GridRows plan;
  std::map<std::string_view, std::pair<std::set<char>, std::set<char>>> letters;  // rotated, single
  for (const SpriteFrame& frame : sprites.frames) {
    auto name = ParseFrameName(frame.name);
    if (!name) continue;
    auto& [rotated, single] = letters[name->prefix];
    if (name->rotation > 0 || name->mirror) rotated.insert(name->letter);
    if (name->mirror) rotated.insert(name->mirror->first);
    if (name->rotation == 0 && !name->mirror) single.insert(name->letter);
  }
  int row = 0;
  for (auto& [prefix, sets] : letters) {
    for (char letter : sets.first) plan.rotated[{prefix, letter}] = row++;
    plan.singlesTop[prefix] = row;
    int singles = 0;
    for (char letter : sets.second) {
      if (!sets.first.contains(letter)) ++singles;
    }
    row += (singles + perRow - 1) / perRow;
  }
  return plan;
}

Grid ArrangeFrames(const PlayerSprites& sprites) {
  GridRows plan = PlanRows(sprites, kFramesPerRow);
  Grid grid;
  std::set<std::pair<int, int>> taken;
  std::vector<size_t> unnamed;
  auto place = [&](int row, int column, size_t index, bool mirrored) {
    if (!taken.emplace(row, column).second) return false;
    grid.cells.emplace_back(row, column, index, mirrored);
    grid.rows = std::max(grid.rows, row + 1);
    grid.columns = std::max(grid.columns, column + 1);
    return true;
  };
  std::map<std::string_view, int> singlesPlaced;
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    auto name = ParseFrameName(sprites.frames[i].name);
    if (!name) {
      unnamed.push_back(i);
      continue;
    }
    auto rotatedRow = plan.rotated.find({name->prefix, name->letter});
    if (rotatedRow == plan.rotated.end()) continue;  // a single frame, placed below
    if (!place(rotatedRow->second, std::max(name->rotation, 1) - 1, i, false)) {
      unnamed.push_back(i);
      continue;
    }
    if (name->mirror)
      place(plan.rotated[{name->prefix, name->mirror->first}], name->mirror->second - 1, i, true);
  }
  // Single frames in letter order; a second one of the same letter goes with
  // the names that say nothing.
  std::map<RowKey, size_t> singles;
  for (size_t i = 0; i < sprites.frames.size(); ++i) {
    auto name = ParseFrameName(sprites.frames[i].name);
    if (!name || plan.rotated.contains({name->prefix, name->letter})) continue;
    if (!singles.emplace(RowKey{name->prefix, name->letter}, i).second) unnamed.push_back(i);
  }
  for (auto [key, index] : singles) {
    int k = singlesPlaced[key.first]++;
    place(plan.singlesTop[key.first] + k / kFramesPerRow, k % kFramesPerRow, index, false);
  }
  int unnamedTop = grid.rows;
  for (size_t k = 0; k < unnamed.size(); ++k) {
    place(unnamedTop + static_cast<int>(k) / kFramesPerRow, static_cast<int>(k) % kFramesPerRow,
          unnamed[k], false);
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
  FrameName frame{name.substr(0, name.size() - frames->size()), first->first, first->second,
                  std::nullopt};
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
