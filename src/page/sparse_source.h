// A game data file that the page reads from the player's disk a slice at a
// time: the browser hands over only the slices the core asks for, so a file
// of any size opens in the memory of its directory and its sprites.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/wad.h"
#include "core/wad_source.h"

namespace page {

struct Slice {
  uint64_t offset = 0;
  uint64_t size = 0;
};

class SparseSource final : public core::WadSource {
 public:
  explicit SparseSource(uint64_t fileSize) : size_(fileSize) {}

  uint64_t size() const override { return size_; }
  // A read of bytes not yet handed over fails, and the slice is noted as
  // missing; a read past the file's end fails as any file's does.
  core::Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;

  void Add(uint64_t offset, std::vector<uint8_t> bytes);
  bool Holds(uint64_t offset, uint64_t size) const;
  // The lumps inside the file whose bytes are not all held yet.
  std::vector<Slice> Lacking(const std::vector<core::Lump>& lumps) const;
  // The slices reads found missing since the last call, and forgets them.
  std::vector<Slice> TakeMissing() const;

 private:
  // Copies what it holds of [offset, offset + out.size()); false at a gap.
  bool Copy(uint64_t offset, std::span<uint8_t> out) const;

  uint64_t size_;
  std::map<uint64_t, std::vector<uint8_t>> slices_;  // by offset
  mutable std::vector<Slice> missing_;
};

// The lumps the page reads of a file beyond its directory: the player
// sprite lumps and the palette, those not yet held.
std::vector<Slice> LumpsToRead(const core::Wad& directory, const SparseSource& file);

// What the page reads of a palette lump: its first palette, all the readers
// take, however large the lump claims to be.
core::Lump FirstPaletteOf(core::Lump palette);

}  // namespace page
