/*
 * Appends five bytes for each distinct file byte, four for its position relative to the base and
 * one for its index plus one; the first unusable position ends the whole build.
 */
#include "core/table_build.h"

#include <limits>
#include <string>
#include <unordered_set>

#include "core/byte_order.h"

namespace core {
namespace {

// Plus one, this would wrap to 0 in the record's single byte, a stored color at which the tool
// stops.
constexpr uint8_t kUnstorableIndex = 255;

Result<int32_t> RelativePosition(const Picture& picture, uint64_t fileOffset, int32_t baseOffset) {
  // Widened to 64 bits so that the subtraction cannot overflow before the range check. With base
  // 1000, byte 999 gives 0 and is refused; byte 1000 gives 1.
  int64_t position = static_cast<int64_t>(fileOffset) + 1 - baseOffset;
  if (position <= 0 || position > std::numeric_limits<int32_t>::max()) {
    return Failure::Message("pixel of " + picture.name + " at byte " +
                            std::to_string(fileOffset + 1) + " would get position " +
                            std::to_string(position) + " with base offset " +
                            std::to_string(baseOffset) + ", which tintor2 cannot use");
  }
  return static_cast<int32_t>(position);
}

}  // namespace

Result<BuiltTable> BuildTable(const PlayerSprites& sprites, int32_t baseOffset) {
  BuiltTable table;
  // Distinct columns and lumps may still overlap: a byte is recorded once.
  std::unordered_set<uint64_t> seen;
  for (const Picture& picture : sprites.pictures) {
    for (const Column& column : picture.columns) {
      for (const ColumnPixel& pixel : column) {
        // Comes before the test for 255, so that a shared byte of that index adds only one to
        // leftOut.
        if (!seen.insert(pixel.fileOffset).second) continue;
        if (pixel.index == kUnstorableIndex) {
          ++table.leftOut;
          continue;
        }
        Result<int32_t> position = RelativePosition(picture, pixel.fileOffset, baseOffset);
        if (!position) return std::move(position).failure();
        AppendInt32(table.bytes, *position);
        table.bytes.push_back(static_cast<uint8_t>(pixel.index + 1));
        ++table.records;
      }
    }
  }
  return table;
}

}  // namespace core
