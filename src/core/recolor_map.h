// Recolor maps: a new palette index for each one, written in the translation
// notation modders use ("112:127=176:191", "112:127=[255,0,0]:[64,0,0]",
// presets such as "red"), parsed in one place and resolved against a palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/map_rule.h"
#include "core/palette.h"
#include "core/result.h"

namespace table {

using ColorMap = tool::ColorMap;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// One part of a map: the source indices `first` to `last` (in that order,
// which may run downwards) onto a run of palette indices or a gradient.
struct MapPart {
  int first = 0;
  int last = 0;
  bool gradient = false;
  int targetFirst = 0;  // index targets
  int targetLast = 0;
  Rgb colorFirst;  // gradient targets
  Rgb colorLast;
};

struct RecolorMap {
  std::string text;  // as given, for messages
  std::vector<MapPart> parts;
};

// A failure names the offending part and what is wrong with it.
core::Result<RecolorMap> ParseRecolorMap(std::string_view text);

// The map as a table: every index that no part names keeps its own; later
// parts win. Gradient targets become the palette's nearest colours.
ColorMap ResolveRecolorMap(const RecolorMap& map, const Palette& palette);

// The palette index nearest to a colour (squared distance in RGB); a tie goes
// to the lowest index. The colour is given as numerators over `denominator`
// so that points of a gradient need no rounding.
int NearestPaletteIndex(const Palette& palette, const Rgb& numerators, int64_t denominator);

}  // namespace table
