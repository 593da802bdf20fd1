// Where each player sprite stands in the grid that the preview draws and the
// recolor page shows: a row per frame letter, a column per rotation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// What a sprite lump's name says: the sprite's four-letter name (PLAY), a
// frame letter and a rotation (0 for every angle), and optionally a second
// frame and rotation that the same picture shows mirrored, as in PLAYA2A8.
struct FrameName {
  std::string_view prefix;  // within the name parsed
  char letter = 0;
  int rotation = 0;
  std::optional<std::pair<char, int>> mirror;
};
std::optional<FrameName> ParseFrameName(std::string_view name);

struct GridCell {
  int row = 0;
  int column = 0;
  size_t frame = 0;  // entry in the names given
  bool mirrored = false;
};

// By sprite name (the prefix) in turn: a row per frame letter that has
// rotations, a column per rotation, a frame for every angle in its letter's
// first column, a lump of two rotations in both (mirrored in the second);
// then that name's frames for every angle, eight to a row in letter order.
// Anything else follows in rows of its own.
struct FrameGrid {
  std::vector<GridCell> cells;
  int rows = 0;
  int columns = 1;
};
FrameGrid ArrangeFrames(const std::vector<std::string>& names);

}  // namespace core
