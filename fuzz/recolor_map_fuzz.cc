// Recolor maps on arbitrary text, as --map takes them: a refusal is a message
// that names a part; an accepted map resolves against any palette to pixels
// that change only where a part decides their stand-in's entry, blanks
// around the text change nothing, and its pass over the test WAD's table is
// undone by restoring.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine_translation.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/recolor_choice.h"
#include "core/table_build.h"
#include "core/test_fixture.h"
#include "core/wad_source.h"
#include "fuzz_check.h"
#include "testing/memory_pass.h"

namespace {

using core::Palette;

struct Fixture {
  std::vector<uint8_t> file = core::testing_fixture::SmallWad();
  std::vector<uint8_t> table =
      core::BuildTable(core::DecodePlayerSprites(core::MemoryWadSource(file)).value(), 0)
          .value()
          .bytes;
  Palette palette = core::ReadPalette(core::MemoryWadSource(file)).value();
};

core::Result<core::RecolorChoice> MapChoice(const std::string& text) {
  return core::ChooseRecolor(std::nullopt, core::MapSource{text, std::nullopt, ""});
}

// The map's pass over a table that fits runs to its end, and restoring
// gives the file back.
void CheckRestoreUndoes(const core::RecolorChoice& choice) {
  static const Fixture fixture;
  const test_helpers::PreviewPass pass =
      test_helpers::RunRecolorInMemory(choice, 0, fixture.palette, fixture.table, fixture.file);
  FUZZ_REQUIRE(!pass.failure && pass.bytesPastEnd == 0);
  const core::RecolorChoice restore = core::ChooseRecolor(std::string("R"), std::nullopt).value();
  const test_helpers::PreviewPass restored =
      test_helpers::RunRecolorInMemory(restore, 0, fixture.palette, fixture.table, pass.after);
  FUZZ_REQUIRE(!restored.failure && restored.after == fixture.file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const core::Result<core::RecolorChoice> choice = MapChoice(text);
  if (!choice) {
    FUZZ_REQUIRE(choice.failure().subject.kind == core::FailureSubject::Kind::kMap);
    FUZZ_REQUIRE(core::DescribeFailure(choice.failure()).starts_with("part "));
    return 0;
  }
  FUZZ_REQUIRE(choice->map && !choice->map->parts.empty());

  Palette palette{};
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = size == 0 ? 0 : static_cast<uint8_t>(data[i % size] * (i + 1));
  }
  const core::ColorMap colors = core::ResolveTranslation(*choice->map, palette);
  const core::EnginePalette engine = core::PrepareEnginePalette(palette, std::nullopt);
  const core::EngineTable decided = core::BuildEngineTable(*choice->map, engine);
  for (size_t pixel = 0; pixel < 256; ++pixel) {
    if (decided.decidedBy[engine.standIn[pixel]] < 0) FUZZ_REQUIRE(colors[pixel] == pixel);
  }

  FUZZ_REQUIRE(core::ResolveTranslation(*MapChoice(" " + text + "\t")->map, palette) == colors);
  CheckRestoreUndoes(*choice);
  return 0;
}
