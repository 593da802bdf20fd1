// Translation notation on arbitrary text, read both as a --map argument list
// and as a TRNSLATE lump. A refusal names its part (or its line); an accepted
// translation prints as a canonical string that reads back to the same parts
// and, against a palette drawn from the input, to the same engine table and
// sprite pixel map, and that canonical string is its own canonical string.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/engine_translation.h"
#include "core/translation.h"
#include "core/translation_lump.h"
#include "fuzz_check.h"

namespace {

void CheckRoundTrip(const core::Translation& translation, const core::EnginePalette& palette) {
  const std::string canonical = core::CanonicalTranslation(translation);
  const core::Result<core::Translation, core::TranslationError> again =
      core::ParseTranslation(canonical);
  FUZZ_REQUIRE(again.ok());
  FUZZ_REQUIRE(again.value().parts == translation.parts);
  FUZZ_REQUIRE(core::CanonicalTranslation(again.value()) == canonical);
  const core::EngineTable table = core::BuildEngineTable(translation, palette);
  const core::EngineTable tableAgain = core::BuildEngineTable(again.value(), palette);
  FUZZ_REQUIRE(table.remap == tableAgain.remap);
  FUZZ_REQUIRE(table.remap[0] == 0);  // the engine never writes entry 0
  FUZZ_REQUIRE(core::SpritePixelMap(table, palette) == core::SpritePixelMap(tableAgain, palette));
  for (int decider : table.decidedBy) {
    FUZZ_REQUIRE(decider >= -1 && decider < static_cast<int>(translation.parts.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::array<uint8_t, 768> playpal{};
  std::array<uint8_t, 256> darkest{};
  for (size_t i = 0; i < playpal.size(); ++i) {
    playpal[i] = size == 0 ? 0 : static_cast<uint8_t>(data[i % size] * (i + 1));
  }
  for (size_t i = 0; i < darkest.size(); ++i) darkest[i] = playpal[i] & 3;
  const core::EnginePalette palette = core::PrepareEnginePalette(
      playpal, (size & 1) != 0 ? std::optional{std::span{darkest}} : std::nullopt);

  const core::Result<core::Translation, core::TranslationError> parsed =
      core::ParseTranslation(text);
  if (parsed.ok()) {
    FUZZ_REQUIRE(!parsed.value().parts.empty());
    CheckRoundTrip(parsed.value(), palette);
  } else {
    FUZZ_REQUIRE(parsed.failure().part > 0);
    FUZZ_REQUIRE(core::DescribeTranslationError(parsed.failure()).starts_with("part "));
  }

  const auto lump = core::ParseTranslationLump(text);
  if (lump.ok()) {
    for (const core::NamedTranslation& named : lump.value().entries) {
      const core::Result<core::Translation, core::TranslationError> found =
          core::FindTranslation(lump.value(), named.name);
      FUZZ_REQUIRE(found.ok());
      CheckRoundTrip(found.value(), palette);
    }
  } else {
    FUZZ_REQUIRE(core::DescribeTranslationError(lump.failure()).starts_with("line "));
  }
  return 0;
}
