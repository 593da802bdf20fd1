// A small WAD for the core's, the page's and the companion's tests and the
// fuzzers' seeds: a palette, one player sprite placed past a gap so that its
// pixels have large positions, and a monster sprite.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/palette.h"
#include "core/wad_source.h"
#include "core/wad_writer.h"

namespace core::testing_fixture {

inline constexpr size_t kGap = 5000;

// The palette of the tests' files: index k is the grey (k, k, k).
inline Palette Greys() {
  Palette palette;
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
  return palette;
}

// PLAYA1 is 2 x 3: column 0 holds `top` at the top and 130 at the bottom,
// column 1 holds 109 at the bottom. `top` lets a test put 255 in.
inline std::vector<uint8_t> SmallWad(int top = 4) {
  const int t = kTransparentPixel;
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
  WadWriter writer;
  writer.AddLump("PLAYPAL", palette);
  writer.AddGap(kGap);
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", EncodePicture(2, 3, 0, 0, {top, t, t, t, 130, 109}));
  writer.AddLump("TROOA1", EncodePicture(1, 1, 0, 0, {50}));
  writer.AddLump("S_END", {});
  return writer.Finish().value();
}

// A Heretic-format file, told by its TINTTAB: PLAYA1 is 2 x 2 of the suit's
// ends, 225 and 240, and 224 and 241 just outside it; FDTHA0 (the burning
// player) and CHKNA1 (every chicken, not translated) one pixel of 230 each.
inline std::vector<uint8_t> SmallHereticWad() {
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
  WadWriter writer;
  writer.AddLump("PLAYPAL", palette);
  writer.AddLump("TINTTAB", std::vector<uint8_t>(256, 0));
  writer.AddLump("S_START", {});
  writer.AddLump("PLAYA1", EncodePicture(2, 2, 0, 0, {225, 240, 224, 241}));
  writer.AddLump("FDTHA0", EncodePicture(1, 1, 0, 0, {230}));
  writer.AddLump("CHKNA1", EncodePicture(1, 1, 0, 0, {230}));
  writer.AddLump("S_END", {});
  return writer.Finish().value();
}

// A file in memory that records every read made of it, to show that a
// reader takes only the parts it needs.
class RecordingWadSource final : public WadSource {
 public:
  explicit RecordingWadSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t size() const override { return bytes_.size(); }
  Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override {
    reads.emplace_back(offset, size);
    return MemoryWadSource(bytes_).Read(offset, size);
  }

  mutable std::vector<std::pair<uint64_t, uint64_t>> reads;  // offset, size

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace core::testing_fixture
