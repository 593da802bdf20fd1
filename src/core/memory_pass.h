// The tool's own pass loop run on a copy of a whole file in memory, for the
// tests and fuzzers that compare every byte of a file before and after.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/pixel_pass.h"
#include "core/run_settings.h"

namespace core {

struct PreviewPass {
  std::vector<uint8_t> after;      // the file as the pass leaves it
  std::optional<Failure> failure;  // where the pass stopped, if it did
  uint64_t bytesPastEnd = 0;       // writes that would lengthen the file; not kept here
};

// Any pass over the pass's I/O: the tool's byte rule, or another rule run
// through the same loop.
using PassOverIo = std::function<Result<void>(PassIo&)>;

// Runs `pass` with the table as its input and a copy of `file` as the game
// data file it writes.
PreviewPass RunInMemory(std::span<const uint8_t> tableBytes, std::span<const uint8_t> file,
                        const PassOverIo& pass);

// `tintor2`'s own pass with these settings, as a fresh run starts it.
PreviewPass RunPassInMemory(const RunSettings& settings, int32_t baseOffset,
                            std::span<const uint8_t> tableBytes, std::span<const uint8_t> file);

}  // namespace core
