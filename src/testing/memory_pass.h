// The tool's own pass loop run on a copy of a whole file in memory, for the
// tests and fuzzers that compare every byte of a file before and after.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/file_spans.h"
#include "core/game_profile.h"
#include "core/palette.h"
#include "core/pixel_pass.h"
#include "core/recolor_choice.h"
#include "core/run_settings.h"
#include "core/wad_source.h"

namespace test_helpers {

struct PreviewPass {
  std::vector<uint8_t> after;            // the file as the pass leaves it
  std::optional<core::Failure> failure;  // where the pass stopped, if it did
  uint64_t bytesPastEnd = 0;             // writes that would lengthen the file; not kept here
};

// Any pass over the pass's I/O: the tool's byte rule, or another rule run
// through the same loop.
using PassOverIo = std::function<core::Result<void>(core::PassIo&)>;

// Runs `pass` with the table as its input and a copy of `file` as the game
// data file it writes. The whole file is one span: bytes past the end would
// only lengthen the file, and no sprite pixel lies there, so they are
// counted, not kept.
inline PreviewPass RunInMemory(std::span<const uint8_t> tableBytes, std::span<const uint8_t> file,
                               const PassOverIo& pass) {
  const core::MemoryWadSource source(file);
  // Inside the file by its making: holding it cannot fail.
  core::FileSpans copy = core::FileSpans::Hold({core::Lump{"", 0, file.size()}}, source).value();
  core::SpansPassIo io(tableBytes, copy);
  PreviewPass result;
  if (core::Result<void> ran = pass(io); !ran) result.failure = std::move(ran).failure();
  result.after = copy.Read(0, file.size()).value();
  result.bytesPastEnd = io.bytesPastEnd();
  return result;
}

// `tintor2`'s own pass with these settings, as a fresh run starts it.
inline PreviewPass RunPassInMemory(const core::RunSettings& settings, int32_t baseOffset,
                                   std::span<const uint8_t> tableBytes,
                                   std::span<const uint8_t> file) {
  return RunInMemory(tableBytes, file, [&](core::PassIo& io) {
    int16_t camoPhase = 0;  // a fresh run
    return core::RunPixelPass(settings, core::UntoldGame().keptBand, baseOffset, camoPhase, io);
  });
}

// A recolor's pass, as apply, export and preview run it.
inline PreviewPass RunRecolorInMemory(const core::RecolorChoice& choice, int32_t baseOffset,
                                      const core::Palette& palette,
                                      std::span<const uint8_t> tableBytes,
                                      std::span<const uint8_t> file) {
  return RunInMemory(tableBytes, file, [&](core::PassIo& io) {
    return core::RunRecolorPass(choice, baseOffset, palette, io);
  });
}

}  // namespace test_helpers
