#include "core/frame_grid.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/game_profile.h"

namespace table {
namespace {

constexpr int kMaxRotation = 8;
constexpr int kUnnamedPerRow = 8;  // frames whose names say nothing of rotation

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

FrameGrid ArrangeFrames(const std::vector<std::string>& names) {
  std::map<char, int> rowOfLetter;
  for (const std::string& frameName : names) {
    if (auto name = ParseFrameName(frameName)) {
      rowOfLetter.emplace(name->letter, 0);
      if (name->mirror) rowOfLetter.emplace(name->mirror->first, 0);
    }
  }
  FrameGrid grid;
  for (auto& [letter, row] : rowOfLetter) row = grid.rows++;
  std::set<std::pair<int, int>> taken;
  std::vector<size_t> unnamed;
  auto place = [&](std::pair<char, int> frame, size_t index, bool mirrored) {
    int row = rowOfLetter[frame.first];
    int column = std::max(frame.second, 1) - 1;
    if (!taken.emplace(row, column).second) return false;
    grid.cells.push_back({row, column, index, mirrored});
    grid.columns = std::max(grid.columns, column + 1);
    return true;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    auto name = ParseFrameName(names[i]);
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
    grid.cells.push_back({grid.rows - 1, column, unnamed[k], false});
  }
  return grid;
}

}  // namespace table
