#include "core/sprite_census.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace core {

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

namespace {

// The pixels of one column in the range, in groups whose pixels lie at most
// kReach apart down the column: a group is one patch wherever it stands,
// and two groups in columns within reach of each other touch exactly when
// their extents come within kReach.
struct Group {
  int top = 0;
  int bottom = 0;
  uint64_t pixels = 0;
};

std::vector<Group> GroupsOf(const Column& column, int height, int first, int last) {
  std::vector<int> rows;
  for (const ColumnPixel& pixel : column) {
    if (pixel.y >= 0 && pixel.y < height && pixel.index >= first && pixel.index <= last) {
      rows.push_back(pixel.y);
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<Group> groups;
  for (int y : rows) {
    if (groups.empty() || y - groups.back().bottom > kReach) groups.push_back({y, y, 0});
    groups.back().bottom = y;
    ++groups.back().pixels;
  }
  return groups;
}

// Patches over the picture's stretches (neighbouring x that show the same
// column, which is how a picture repeats a column), so that the work goes by
// the groups the file draws, never by width x height.
class Patches {
 public:
  size_t Add(uint64_t pixels) {
    parent_.push_back(parent_.size());
    sizes_.push_back(pixels);
    return parent_.size() - 1;
  }
  void Join(size_t a, size_t b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return;
    if (sizes_[a] < sizes_[b]) std::swap(a, b);
    parent_[b] = a;
    sizes_[a] += sizes_[b];
  }
  // The pixels of patches smaller than a kBulkShare-th of the largest.
  uint64_t Strays() {
    uint64_t largest = 0;
    for (size_t i = 0; i < parent_.size(); ++i) {
      if (Root(i) == i) largest = std::max(largest, sizes_[i]);
    }
    uint64_t strays = 0;
    for (size_t i = 0; i < parent_.size(); ++i) {
      if (Root(i) == i && sizes_[i] * kBulkShare < largest) strays += sizes_[i];
    }
    return strays;
  }

 private:
  size_t Root(size_t at) {
    size_t root = at;
    while (parent_[root] != root) root = parent_[root];
    while (parent_[at] != root) at = std::exchange(parent_[at], root);
    return root;
  }
  std::vector<size_t> parent_;
  std::vector<uint64_t> sizes_;
};

struct Stretch {
  int left = 0;
  int right = 0;
  const std::vector<Group>* groups = nullptr;
  size_t firstPatch = 0;
};

// Joins the groups of two stretches within reach across, a walk down both.
void JoinAcross(const Stretch& a, const Stretch& b, Patches& patches) {
  const std::vector<Group>& upper = *a.groups;
  const std::vector<Group>& lower = *b.groups;
  size_t from = 0;
  for (size_t i = 0; i < upper.size(); ++i) {
    while (from < lower.size() && lower[from].bottom + kReach < upper[i].top) ++from;
    for (size_t j = from; j < lower.size() && lower[j].top <= upper[i].bottom + kReach; ++j) {
      patches.Join(a.firstPatch + i, b.firstPatch + j);
    }
  }
}

}  // namespace

uint64_t CountStrays(const Picture& picture, int first, int last) {
  std::vector<std::vector<Group>> groups(picture.columns.size());
  for (size_t c = 0; c < picture.columns.size(); ++c) {
    groups[c] = GroupsOf(picture.columns[c], picture.height, first, last);
  }
  Patches patches;
  std::vector<Stretch> stretches;
  for (int x = 0; x < picture.width;) {
    const uint32_t column = picture.columnOfX[static_cast<size_t>(x)];
    int right = x;
    while (right + 1 < picture.width &&
           picture.columnOfX[static_cast<size_t>(right) + 1] == column) {
      ++right;
    }
    Stretch stretch{x, right, &groups[column], 0};
    const uint64_t across = static_cast<uint64_t>(right - x + 1);
    for (size_t g = 0; g < stretch.groups->size(); ++g) {
      const size_t patch = patches.Add((*stretch.groups)[g].pixels * across);
      if (g == 0) stretch.firstPatch = patch;
    }
    // The stretches before it that stand within reach: at most kReach.
    for (auto before = stretches.rbegin();
         before != stretches.rend() && x - before->right <= kReach; ++before) {
      JoinAcross(*before, stretch, patches);
    }
    stretches.push_back(stretch);
    x = right + 1;
  }
  return patches.Strays();
}

}  // namespace core
