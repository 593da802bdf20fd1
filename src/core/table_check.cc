#include "core/table_check.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/pixel_rule.h"

namespace table {
namespace {

// Every player sprite pixel byte and the index it holds, sorted by offset:
// its size follows the sprites, not the file.
class SpritePixels {
 public:
  explicit SpritePixels(const PlayerSprites& sprites) {
    for (const Picture& picture : sprites.pictures) {
      for (const Column& column : picture.columns) {
        for (const ColumnPixel& pixel : column) pixels_.push_back({pixel.fileOffset, pixel.index});
      }
    }
    std::sort(pixels_.begin(), pixels_.end());
  }

  // The index at a file offset, or nothing when no sprite pixel lies there.
  std::optional<uint8_t> IndexAt(uint64_t offset) const {
    auto found = std::lower_bound(pixels_.begin(), pixels_.end(), std::pair{offset, uint8_t{0}});
    if (found == pixels_.end() || found->first != offset) return std::nullopt;
    return found->second;
  }

 private:
  std::vector<std::pair<uint64_t, uint8_t>> pixels_;
};

}  // namespace

CheckCounts CheckTable(const PlayerSprites& sprites, std::span<const uint8_t> tableBytes,
                       int32_t baseOffset) {
  const SpritePixels spritePixels(sprites);
  CheckCounts counts;
  counts.trailingBytes = static_cast<int>(tableBytes.size() % tool::kPixelRecordSize);
  for (size_t at = 0; at < tableBytes.size(); at += tool::kPixelRecordSize) {
    size_t available = std::min<size_t>(tool::kPixelRecordSize, tableBytes.size() - at);
    tool::PixelRecord record =
        tool::DecodePixelRecord(tableBytes.data() + at, static_cast<int>(available));
    ++counts.records;
    if (record.relativePosition <= 0) {
      ++counts.skipped;
      continue;
    }
    if (record.storedColor == 0) ++counts.storedZero;
    tool::WadTarget target = tool::TargetOfRecord(record.relativePosition, baseOffset);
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

}  // namespace table
