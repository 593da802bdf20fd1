// The map text that a pick on the page's palette grid writes, in the
// notation that --map reads: a source range onto a target range or one
// index, or onto a gradient between two palette colours.
#pragma once

#include <string>
#include <string_view>

#include "core/palette.h"

namespace page {

struct PalettePick {
  int first = 0;  // the source range, as picked (it may run downwards)
  int last = 0;
  bool gradient = false;  // onto the colours of `a` and `b`, else onto indices a:b
  int a = 0;
  int b = 0;
};

// `map` with the pick's part after its last part.
std::string AppendPick(std::string_view map, const PalettePick& pick, const core::Palette& palette);

}  // namespace page
