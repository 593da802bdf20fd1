/*
 * Copies the available bytes over zeros, so a short record decodes like a whole one.
 */
#include "core/pixel_rule.h"

namespace core {

PixelRecord DecodePartialPixelRecord(const uint8_t* bytes, int available) {
  uint8_t full[kPixelRecordSize] = {};
  for (int i = 0; i < available && i < kPixelRecordSize; ++i) full[i] = bytes[i];
  return DecodeWholePixelRecord(full);
}

}  // namespace core
