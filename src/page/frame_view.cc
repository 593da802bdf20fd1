/*
 * Walks the picture column by column and fills in only the pixels its posts cover.
 */
#include "page/frame_view.h"

namespace page {

std::vector<uint8_t> IndexPlane(const core::Picture& picture) {
  const auto width = static_cast<size_t>(picture.width);
  std::vector<uint8_t> plane(width * static_cast<size_t>(picture.height) * 2, 0);
  for (int x = 0; x < picture.width; ++x) {
    for (const core::ColumnPixel& pixel : picture.ColumnAt(x)) {
      const size_t at = (static_cast<size_t>(pixel.y) * width + static_cast<size_t>(x)) * 2;
      // Zero is a palette index too, so coverage needs its own byte.
      plane[at] = 1;
      plane[at + 1] = pixel.index;
    }
  }
  return plane;
}

}  // namespace page
