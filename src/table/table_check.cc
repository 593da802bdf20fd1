/*
 * Sorts each table record by where it would write and by what the file holds there now. All sprite
 * pixels are marked in a bitmap first, so a record's target takes one lookup however many sprites
 * there are.
 */
#include "table/table_check.h"

#include "tool/pixel_rule.h"

namespace table {
namespace {

// Offsets index the bitmap unchecked, so the sprites must come from a file of this size. Pixels
// shared by several sprites just set the same flag again.
std::vector<bool> SpritePixelMap(uint64_t fileSize, const std::vector<Picture>& sprites) {
  std::vector<bool> isSpritePixel(fileSize, false);
  for (const Picture& sprite : sprites) {
    for (const PicturePixel& pixel : sprite.pixels) isSpritePixel[pixel.fileOffset] = true;
  }
  return isSpritePixel;
}

}  // namespace

CheckCounts CheckTable(std::span<const uint8_t> file, const std::vector<Picture>& sprites,
                       std::span<const uint8_t> tableBytes, int32_t baseOffset) {
  const std::vector<bool> isSpritePixel = SpritePixelMap(file.size(), sprites);
  CheckCounts counts;
  counts.trailingBytes = static_cast<int>(tableBytes.size() % tool::kPixelRecordSize);
  for (size_t at = 0; at < tableBytes.size(); at += tool::kPixelRecordSize) {
    // The last record may be short: 12 bytes at five a record are read as 5, 5 and 2.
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
    // The order matters: the offset counts only without an error, and the bitmap has no entry at
    // or past the file's size.
    if (target.errorNumber != 0 || target.offset >= file.size() || !isSpritePixel[target.offset]) {
      ++counts.outside;
      continue;
    }
    ++counts.inside;
    // A stored 0 names no original color to compare, so `inside` can exceed `equal` plus
    // `recolored`.
    if (record.storedColor == 0) continue;
    if (file[target.offset] == record.storedColor - 1) {
      ++counts.equal;
    } else {
      ++counts.recolored;
    }
  }
  return counts;
}

}  // namespace table
