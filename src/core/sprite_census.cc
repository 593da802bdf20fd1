#include "core/sprite_census.h"

#include <numeric>

namespace table {

PixelCounts CountPixels(const Picture& picture) {
  PixelCounts counts{};
  for (const Column& column : picture.columns) {
    for (const ColumnPixel& pixel : column) ++counts[pixel.index];
  }
  return counts;
}

PixelCounts CountPixels(const PlayerSprites& sprites) {
  PixelCounts counts{};
  for (const Picture& picture : sprites.pictures) {
    const PixelCounts own = CountPixels(picture);
    for (size_t i = 0; i < counts.size(); ++i) counts[i] += own[i];
  }
  return counts;
}

uint64_t Total(const PixelCounts& counts) {
  return std::accumulate(counts.begin(), counts.end(), uint64_t{0});
}

uint64_t CountInRange(const PixelCounts& counts, int first, int last) {
  uint64_t sum = 0;
  for (int i = first; i <= last; ++i) sum += counts[static_cast<size_t>(i)];
  return sum;
}

}  // namespace table
