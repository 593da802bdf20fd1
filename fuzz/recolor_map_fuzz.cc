// Recolor maps on arbitrary text: a refusal is a message that names a part;
// an accepted map names only indices and channels 0 to 255, resolves against
// any palette, leaves every index that no part names as it is, and spreads
// an index range only onto indices between its two targets.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "table/input_error.h"
#include "table/recolor_map.h"

namespace {

using table::MapPart;

bool IsByte(int value) {
  return value >= 0 && value <= 255;
}

void CheckPart(const MapPart& part) {
  FUZZ_REQUIRE(IsByte(part.first) && IsByte(part.last));
  FUZZ_REQUIRE(IsByte(part.targetFirst) && IsByte(part.targetLast));
  for (const table::Rgb& color : {part.colorFirst, part.colorLast}) {
    FUZZ_REQUIRE(IsByte(color.red) && IsByte(color.green) && IsByte(color.blue));
  }
}

bool Names(const MapPart& part, int index) {
  return index >= std::min(part.first, part.last) && index <= std::max(part.first, part.last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  table::RecolorMap map;
  try {
    map = table::ParseRecolorMap(text);
  } catch (const table::InputError& error) {
    FUZZ_REQUIRE(std::string_view(error.what()).starts_with("--map part "));
    return 0;
  }
  FUZZ_REQUIRE(!map.parts.empty());
  for (const MapPart& part : map.parts) CheckPart(part);

  table::Palette palette{};
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = size == 0 ? 0 : static_cast<uint8_t>(data[i % size] * (i + 1));
  }
  const table::ColorMap colors = table::ResolveRecolorMap(map, palette);
  for (int index = 0; index < 256; ++index) {
    auto last = std::find_if(map.parts.rbegin(), map.parts.rend(),
                             [index](const MapPart& part) { return Names(part, index); });
    if (last == map.parts.rend()) {
      FUZZ_REQUIRE(colors[index] == index);
    } else if (!last->gradient) {
      FUZZ_REQUIRE(colors[index] >= std::min(last->targetFirst, last->targetLast));
      FUZZ_REQUIRE(colors[index] <= std::max(last->targetFirst, last->targetLast));
    }
  }

  // Blanks around the map change nothing.
  FUZZ_REQUIRE(table::ResolveRecolorMap(table::ParseRecolorMap(" " + std::string(text) + "\t"),
                                        palette) == colors);
  return 0;
}
