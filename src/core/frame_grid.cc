#include "core/frame_grid.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/game_profile.h"

namespace core {
namespace {

constexpr int kMaxRotation = 8;
constexpr int kFramesPerRow = 8;  // frames for every angle, or that say nothing of rotation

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

using RowKey = std::pair<std::string_view, char>;  // the sprite name's prefix, a frame letter

struct GridRows {
  std::map<RowKey, int> rotated;                  // letter -> its row
  std::map<std::string_view, int> singlesTop;     // prefix -> its first row of single frames
  std::map<RowKey, std::vector<size_t>> singles;  // frames for every angle, by letter
};

GridRows PlanRows(const std::vector<std::string>& names, int perRow) {
  GridRows plan;
  std::map<std::string_view, std::pair<std::set<char>, std::set<char>>> letters;  // rotated, single
  for (const std::string& frameName : names) {
    auto name = ParseFrameName(frameName);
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

// What follows a player sprite prefix, or nullopt for another name. The
// names come from the file's player sprites, so any game's prefixes serve.
std::optional<std::string_view> AfterPlayerPrefix(std::string_view name) {
  for (const SpriteConventions* game : Games()) {
    for (std::string_view prefix : game->playerSpritePrefixes) {
      if (name.starts_with(prefix)) return name.substr(prefix.size());
    }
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

FrameGrid ArrangeFrames(const std::vector<std::string>& names) {
  GridRows plan = PlanRows(names, kFramesPerRow);
  FrameGrid grid;
  std::set<std::pair<int, int>> taken;
  std::vector<size_t> unnamed;
  auto place = [&](int row, int column, size_t index, bool mirrored) {
    if (!taken.emplace(row, column).second) return false;
    grid.cells.push_back({row, column, index, mirrored});
    grid.rows = std::max(grid.rows, row + 1);
    grid.columns = std::max(grid.columns, column + 1);
    return true;
  };
  std::map<std::string_view, int> singlesPlaced;
  for (size_t i = 0; i < names.size(); ++i) {
    auto name = ParseFrameName(names[i]);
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
  for (size_t i = 0; i < names.size(); ++i) {
    auto name = ParseFrameName(names[i]);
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

}  // namespace core
