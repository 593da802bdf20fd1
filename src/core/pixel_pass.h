// The loop of the recoloring pass over abstract table and game-data I/O, so
// that the tool (real files) and previews (memory copies) share one code path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/failure.h"
#include "core/pixel_rule.h"
#include "core/run_settings.h"

namespace tool {

// The I/O of one pass. Each call returns 0 or the error number of a failure.
class PassIo {
 public:
  virtual ~PassIo() = default;
  // Reads up to `size` bytes of the pixel table at its current position;
  // *got < size only at the end of the table.
  virtual int ReadTable(uint8_t* buffer, size_t size, size_t* got) = 0;
  // Writes `size` bytes at a zero-based offset of the game data file;
  // *written tells how many reached the file when it fails.
  virtual int WriteWad(uint64_t offset, const uint8_t* bytes, size_t size, size_t* written) = 0;
  // One progress dot.
  virtual void ShowDot() = 0;
};

// The byte rule of a pass: what one record read from the table comes to.
using PixelRule = std::function<PixelOutcome(PixelRecord)>;

// Runs the loop: every applicable record's byte is written in record order,
// one dot per 1025 iterations. On failure, every byte of every earlier
// applicable record has been handed to WriteWad successfully, and none after.
std::optional<support::Failure> RunPixelPass(const PixelRule& rule, PassIo& io);

// The loop with the tool's own rule.
std::optional<support::Failure> RunPixelPass(const RunSettings& settings, int32_t baseOffset,
                                             int16_t& camoPhase, PassIo& io);

}  // namespace tool
