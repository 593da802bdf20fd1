// Recolor maps on arbitrary text: a refusal is a message that names a part;
// an accepted map names only indices and channels 0 to 255, resolves against
// any palette, leaves every index that no part names as it is, gives the
// first index of the part that decides it that part's first target (the
// nearest colour for a gradient), and spreads an index range only onto
// indices between its two targets. Its pass over the test WAD's table is
// undone by restoring.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_error.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/recolor_choice.h"
#include "core/recolor_map.h"
#include "core/table_build.h"
#include "core/test_fixture.h"
#include "fuzz_check.h"

namespace {

using table::MapPart;
using table::Palette;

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

// The nearest palette colour by squared distance, ties to the lowest index.
int Nearest(const Palette& palette, const table::Rgb& color) {
  int best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int i = 0; i < 256; ++i) {
    const size_t at = static_cast<size_t>(i) * 3;
    const int64_t red = palette[at] - color.red;
    const int64_t green = palette[at + 1] - color.green;
    const int64_t blue = palette[at + 2] - color.blue;
    const int64_t distance = red * red + green * green + blue * blue;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void CheckResolved(const table::RecolorMap& map, const Palette& palette,
                   const table::ColorMap& colors) {
  for (int index = 0; index < 256; ++index) {
    auto last = std::find_if(map.parts.rbegin(), map.parts.rend(),
                             [index](const MapPart& part) { return Names(part, index); });
    const int color = colors[static_cast<size_t>(index)];
    if (last == map.parts.rend()) {
      FUZZ_REQUIRE(color == index);
    } else if (!last->gradient) {
      FUZZ_REQUIRE(color >= std::min(last->targetFirst, last->targetLast));
      FUZZ_REQUIRE(color <= std::max(last->targetFirst, last->targetLast));
      if (index == last->first) FUZZ_REQUIRE(color == last->targetFirst);
    } else if (index == last->first) {
      FUZZ_REQUIRE(color == Nearest(palette, last->colorFirst));
    }
  }
}

struct Fixture {
  std::vector<uint8_t> file = table::testing_fixture::SmallWad();
  std::vector<uint8_t> table =
      table::BuildTable(table::DecodePlayerSprites(table::MemoryWadSource(file)).value(), 0)
          .value()
          .bytes;
  Palette palette = table::ReadPalette(table::MemoryWadSource(file)).value();
};

// The map's pass over a table that fits runs to its end, and restoring
// gives the file back.
void CheckRestoreUndoes(const std::string& text) {
  static const Fixture fixture;
  const table::RecolorChoice choice = table::ChooseRecolor(std::nullopt, text).value();
  const table::PreviewPass pass =
      table::RunRecolorInMemory(choice, 0, fixture.palette, fixture.table, fixture.file);
  FUZZ_REQUIRE(!pass.failure && pass.bytesPastEnd == 0);
  const table::RecolorChoice restore = table::ChooseRecolor(std::string("R"), std::nullopt).value();
  const table::PreviewPass restored =
      table::RunRecolorInMemory(restore, 0, fixture.palette, fixture.table, pass.after);
  FUZZ_REQUIRE(!restored.failure && restored.after == fixture.file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const core::Result<table::RecolorMap> parsed = table::ParseRecolorMap(text);
  if (!parsed) {
    FUZZ_REQUIRE(support::DescribeFailure(parsed.failure()).starts_with("--map part "));
    return 0;
  }
  const table::RecolorMap& map = *parsed;
  FUZZ_REQUIRE(!map.parts.empty());
  for (const MapPart& part : map.parts) CheckPart(part);

  Palette palette{};
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = size == 0 ? 0 : static_cast<uint8_t>(data[i % size] * (i + 1));
  }
  const table::ColorMap colors = table::ResolveRecolorMap(map, palette);
  CheckResolved(map, palette, colors);

  // Blanks around the map change nothing.
  FUZZ_REQUIRE(table::ResolveRecolorMap(table::ParseRecolorMap(" " + text + "\t").value(),
                                        palette) == colors);
  CheckRestoreUndoes(text);
  return 0;
}
