#include "core/table_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/pixel_rule.h"

namespace core {
namespace {

// Every player sprite pixel byte and the index it holds, in one dense table
// per stretch of the file that sprite lumps cover (lumps that overlap share
// one). Its size follows the sprites, not the file, however far apart the
// lumps lie. Records come lump by lump, so the stretch of the last one found
// nearly always holds the next: only a change of stretch searches.
class SpritePixels {
 public:
  explicit SpritePixels(const PlayerSprites& sprites) {
    std::vector<Stretch> spans = PictureSpans(sprites);
    for (const Stretch& stretch : Merged(spans)) {
      stretches_.push_back({stretch.begin, stretch.end, indexAt_.size()});
      indexAt_.resize(indexAt_.size() + (stretch.end - stretch.begin), kNoPixel);
    }
    // A picture's pixels all lie in the stretch that holds its first one.
    for (size_t i = 0; i < sprites.pictures.size(); ++i) {
      if (spans[i].begin == spans[i].end) continue;
      const size_t entryOfBegin = *EntryOf(spans[i].begin);
      for (const Column& column : sprites.pictures[i].columns) {
        for (const ColumnPixel& pixel : column)
          indexAt_[entryOfBegin + (pixel.fileOffset - spans[i].begin)] = pixel.index;
      }
    }
  }

  // The index at a file offset, or nothing when no sprite pixel lies there.
  std::optional<uint8_t> IndexAt(uint64_t offset) {
    std::optional<size_t> entry = EntryOf(offset);
    if (!entry || indexAt_[*entry] == kNoPixel) return std::nullopt;
    return static_cast<uint8_t>(indexAt_[*entry]);
  }

 private:
  static constexpr int16_t kNoPixel = -1;

  struct Stretch {
    uint64_t begin = 0;  // file offsets [begin, end)
    uint64_t end = 0;
    size_t first = 0;  // its first entry in indexAt_
  };

  // Each picture's pixel bytes lie between its first and last one: its span,
  // empty for a picture without pixels.
  static std::vector<Stretch> PictureSpans(const PlayerSprites& sprites) {
    std::vector<Stretch> spans;
    for (const Picture& picture : sprites.pictures) {
      Stretch span{UINT64_MAX, 0, 0};
      for (const Column& column : picture.columns) {
        for (const ColumnPixel& pixel : column) {
          span.begin = std::min(span.begin, pixel.fileOffset);
          span.end = std::max(span.end, pixel.fileOffset + 1);
        }
      }
      if (span.begin >= span.end) span = {};
      spans.push_back(span);
    }
    return spans;
  }

  // Spans that overlap or touch, merged, in file order.
  static std::vector<Stretch> Merged(std::vector<Stretch> spans) {
    std::erase_if(spans, [](const Stretch& span) { return span.begin == span.end; });
    std::sort(spans.begin(), spans.end(),
              [](const Stretch& a, const Stretch& b) { return a.begin < b.begin; });
    std::vector<Stretch> merged;
    for (const Stretch& span : spans) {
      if (!merged.empty() && span.begin <= merged.back().end) {
        merged.back().end = std::max(merged.back().end, span.end);
      } else {
        merged.push_back(span);
      }
    }
    return merged;
  }

  // Where an offset's entry is in indexAt_, when a stretch holds it.
  std::optional<size_t> EntryOf(uint64_t offset) {
    if (!Holds(last_, offset)) {
      auto after = std::upper_bound(stretches_.begin(), stretches_.end(), offset,
                                    [](uint64_t o, const Stretch& s) { return o < s.begin; });
      size_t candidate = static_cast<size_t>(after - stretches_.begin()) - 1;
      if (after == stretches_.begin() || !Holds(candidate, offset)) return std::nullopt;
      last_ = candidate;
    }
    return stretches_[last_].first + (offset - stretches_[last_].begin);
  }

  bool Holds(size_t stretch, uint64_t offset) const {
    return stretch < stretches_.size() && offset >= stretches_[stretch].begin &&
           offset < stretches_[stretch].end;
  }

  std::vector<Stretch> stretches_;  // in file order, apart from each other
  std::vector<int16_t> indexAt_;    // an index, or kNoPixel between a stretch's pixels
  size_t last_ = SIZE_MAX;          // the stretch that held the last offset looked up
};

}  // namespace

CheckCounts CheckTable(const PlayerSprites& sprites, std::span<const uint8_t> tableBytes,
                       int32_t baseOffset) {
  SpritePixels spritePixels(sprites);
  CheckCounts counts;
  counts.trailingBytes = static_cast<int>(tableBytes.size() % kPixelRecordSize);
  for (size_t at = 0; at < tableBytes.size(); at += kPixelRecordSize) {
    size_t available = std::min<size_t>(kPixelRecordSize, tableBytes.size() - at);
    PixelRecord record = DecodePixelRecord(tableBytes.data() + at, static_cast<int>(available));
    ++counts.records;
    if (record.relativePosition <= 0) {
      ++counts.skipped;
      continue;
    }
    if (record.storedColor == 0) ++counts.storedZero;
    WadTarget target = TargetOfRecord(record.relativePosition, baseOffset);
    std::optional<uint8_t> index;
    if (target.errorNumber == 0) index = spritePixels.IndexAt(target.offset);
    if (!index) {
      ++counts.outside;
      continue;
    }
    ++counts.inside;
    if (record.storedColor == 0) continue;
    if (*index == record.storedColor - 1) {
      ++counts.equal;
    } else {
      ++counts.recolored;
    }
  }
  return counts;
}

}  // namespace core
