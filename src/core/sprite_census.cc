#include "core/sprite_census.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace table {

PixelCounts CountPixels(const Picture& picture) {
  PixelCounts counts{};
  for (const Column& column : picture.columns) {
    for (const ColumnPixel& pixel : column) ++counts[pixel.index];
  }
  return counts;
}

PixelCounts CountPixels(std::span<const Picture* const> pictures) {
  PixelCounts counts{};
  for (const Picture* picture : pictures) {
    const PixelCounts own = CountPixels(*picture);
    for (size_t i = 0; i < counts.size(); ++i) counts[i] += own[i];
  }
  return counts;
}

PixelCounts CountPixels(const PlayerSprites& sprites) {
  std::vector<const Picture*> pictures;
  for (const Picture& picture : sprites.pictures) pictures.push_back(&picture);
  return CountPixels(pictures);
}

uint64_t Total(const PixelCounts& counts) {
  return std::accumulate(counts.begin(), counts.end(), uint64_t{0});
}

uint64_t CountInRange(const PixelCounts& counts, int first, int last) {
  uint64_t sum = 0;
  for (int i = first; i <= last; ++i) sum += counts[static_cast<size_t>(i)];
  return sum;
}

// Pixels up to two apart belong to one patch, so that a seam of shading or
// an outline does not split the suit; the bulk is every patch of at least a
// fifth of the largest, for arms and legs stand apart. Measured on
// Freedoom's player sprites, this leaves the suit whole and finds the
// specks of its colours in flashes and gore.
constexpr int kReach = 2;
constexpr uint64_t kBulkShare = 5;

uint64_t CountStrays(const Picture& picture, int first, int last) {
  const int width = picture.width, height = picture.height;
  auto at = [width](int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  };
  std::vector<int> patch(static_cast<size_t>(width) * static_cast<size_t>(height), -1);
  std::vector<bool> inRange(patch.size(), false);
  for (int x = 0; x < width; ++x) {
    for (const ColumnPixel& pixel : picture.ColumnAt(x)) {
      if (pixel.y >= 0 && pixel.y < height && pixel.index >= first && pixel.index <= last) {
        inRange[at(x, pixel.y)] = true;
      }
    }
  }
  // Each patch flooded from its first pixel; sizes by patch number.
  std::vector<uint64_t> sizes;
  std::vector<size_t> stack;
  for (size_t start = 0; start < patch.size(); ++start) {
    if (!inRange[start] || patch[start] >= 0) continue;
    const int number = static_cast<int>(sizes.size());
    sizes.push_back(0);
    patch[start] = number;
    stack.push_back(start);
    while (!stack.empty()) {
      const size_t here = stack.back();
      stack.pop_back();
      ++sizes.back();
      const int x = static_cast<int>(here % static_cast<size_t>(width));
      const int y = static_cast<int>(here / static_cast<size_t>(width));
      for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const size_t next = at(nx, ny);
          if (!inRange[next] || patch[next] >= 0) continue;
          patch[next] = number;
          stack.push_back(next);
        }
      }
    }
  }
  if (sizes.empty()) return 0;
  const uint64_t largest = *std::max_element(sizes.begin(), sizes.end());
  uint64_t strays = 0;
  for (uint64_t size : sizes) {
    if (size * kBulkShare < largest) strays += size;
  }
  return strays;
}

}  // namespace table
