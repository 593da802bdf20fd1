// What the page's large view of one frame reads under the pointer: the
// palette index of each pixel, where a post covers it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace page {

// Two bytes a pixel, row by row: 1 where a post covers it (else 0), then
// the index the picture holds there.
std::vector<uint8_t> IndexPlane(const core::Picture& picture);

}  // namespace page
