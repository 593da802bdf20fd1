// What a recolor does, from the command line: tintor2's own argument (--as)
// or a recolor map (--map). Apply, export and preview all run it through
// RunRecolorPass, so what one shows is what the others write.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/memory_pass.h"
#include "core/pixel_pass.h"
#include "core/recolor_map.h"
#include "core/result.h"
#include "core/run_settings.h"

namespace table {

struct RecolorChoice {
  std::optional<tool::RunSettings> settings;  // --as
  std::optional<RecolorMap> map;              // --map
  std::string label;                          // what runs: "tintor2 120 A", "--map red"
  std::string title;  // what a preview heads its after half with: "120 A", "--map red"

  // Whether the file's palette is needed, for a map's gradients.
  bool NeedsPalette() const;
};

// Exactly one of the two must be given; a failure for neither, both, an
// argument tintor2 would not patch with, or a malformed map.
core::Result<RecolorChoice> ChooseRecolor(const std::optional<std::string>& argument,
                                          const std::optional<std::string>& mapText);

// One pass over the table as a fresh tintor2 run would make it (the
// camouflage pattern starts anew), through the tool's own pass loop.
std::optional<support::Failure> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset,
                                               const Palette& palette, tool::PassIo& io);

// The pass over a copy of the file in memory.
PreviewPass RunRecolorInMemory(const RecolorChoice& choice, int32_t baseOffset,
                               const Palette& palette, std::span<const uint8_t> tableBytes,
                               std::span<const uint8_t> file);

}  // namespace table
