// The loop of the recoloring pass over abstract table and game-data I/O, so
// that the tool (real files) and previews (memory copies) share one code path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/failure.h"
#include "core/pixel_rule.h"
#include "core/result.h"
#include "core/run_settings.h"

namespace core {

// The I/O of one pass. A failure carries the error number; the loop names
// its site, which only it knows.
class PassIo {
 public:
  virtual ~PassIo() = default;
  // Reads up to `size` bytes of the pixel table at its current position and
  // gives how many it read: fewer than `size` only at the end of the table.
  virtual Result<size_t> ReadTable(uint8_t* buffer, size_t size) = 0;
  // Writes `size` bytes at a zero-based offset of the game data file.
  virtual Result<void> WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) = 0;
  // One progress dot.
  virtual void ShowDot() = 0;
};

// The byte rule of a pass: what one record read from the table comes to.
using PixelRule = std::function<PixelOutcome(PixelRecord)>;

// Runs the loop: every applicable record's byte is written in record order,
// one dot per 1025 iterations. On failure, every byte of every earlier
// applicable record has been handed to WriteWad successfully, and none after.
std::optional<Failure> RunPixelPass(const PixelRule& rule, PassIo& io);

// The loop with the tool's own rule; keptBand is the game's, what partial
// coverage leaves as it is.
std::optional<Failure> RunPixelPass(const RunSettings& settings, ColorRange keptBand,
                                    int32_t baseOffset, int16_t& camoPhase, PassIo& io);

}  // namespace core
