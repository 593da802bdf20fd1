// Writing WAD files and pictures: the PWADs that export writes, the demo's own
// game data file, and the fixtures of the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/byte_sink.h"

namespace core {

inline constexpr int kTransparentPixel = -1;

// A picture in DOOM's format from row-major palette indices, where
// kTransparentPixel leaves a pixel out. Each column gets one post per run of
// opaque pixels.
std::vector<uint8_t> EncodePicture(int width, int height, int leftOffset, int topOffset,
                                   const std::vector<int>& pixels);

// A lump's bytes, fetched only when the writer reaches it, so that a file is
// streamed lump by lump instead of held whole; or why they cannot be had.
using LumpBytes = std::function<Result<std::vector<uint8_t>>()>;

// Lays a WAD out as lumps are added, then writes it in one pass: header,
// lump data, directory.
class WadWriter {
 public:
  // Each returns the lump's directory entry, for AddAlias.
  size_t AddLump(const std::string& name, std::vector<uint8_t> data);
  // A lump of `size` bytes that `bytes` gives when it is written.
  size_t AddLump(const std::string& name, uint64_t size, LumpBytes bytes);
  // A further directory entry for the data of an earlier one (by default the
  // last).
  void AddAlias(const std::string& name);
  void AddAlias(const std::string& name, size_t entry);
  // Unused bytes before the next lump, so its data lands at a later offset.
  void AddGap(uint64_t size);

  // The whole file's size, directory included.
  uint64_t size() const;
  // A failure, before anything is written, when a position in the file
  // would not fit the format's signed 32-bit offsets.
  Result<void> RequireFits() const;
  // RequireFits, then every byte in order. A failure as RequireFits gives,
  // or when a lump's bytes cannot be had or differ from its size; the bytes
  // before it are written by then.
  Result<void> WriteTo(platform::ByteSink& sink, const std::string& identification) const;
  Result<std::vector<uint8_t>> Finish(const std::string& identification = "IWAD") const;

 private:
  struct Entry {
    std::string name;
    uint64_t offset;
    uint64_t size;
  };
  struct Piece {
    uint64_t size;
    LumpBytes bytes;  // empty: a gap of zeros
  };
  std::vector<Piece> pieces_;  // the data, in file order
  std::vector<Entry> entries_;
  uint64_t dataSize_ = 0;  // of every piece
};

}  // namespace core
