/*
 * Serves reads from slices held in memory, keyed by their offset in the file. A read that meets a
 * gap fails and notes what it wanted, so that a caller can take the missing slices, add their
 * bytes and read again. LumpsToRead asks ahead instead, naming the sprite and palette lumps not
 * yet held. Both ways rest on Copy, which can join several slices into one range.
 */
#include "page/sparse_source.h"

#include <algorithm>

#include "core/failure.h"
#include "core/game_profile.h"
#include "core/palette.h"

namespace page {

core::Result<std::vector<uint8_t>> SparseSource::Read(uint64_t offset, uint64_t size) const {
  // The bounds come first, so that a range past the end is not noted as missing: no added slice
  // could make it readable.
  if (!Inside(offset, size, size_)) {
    return core::Failure::Message("cannot read the file: " + std::to_string(size) + " bytes at " +
                                  std::to_string(offset) + " lie past its end");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!Copy(offset, bytes)) {
    missing_.push_back({offset, size});
    return core::Failure::Message("the page has not read " + std::to_string(size) + " bytes at " +
                                  std::to_string(offset) + " yet");
  }
  return bytes;
}

void SparseSource::Add(uint64_t offset, std::vector<uint8_t> bytes) {
  if (bytes.empty()) return;
  std::vector<uint8_t>& held = slices_[offset];
  // Of two slices at one offset the longer stays; an equal or shorter newcomer is dropped.
  if (bytes.size() > held.size()) held = std::move(bytes);
}

bool SparseSource::Holds(uint64_t offset, uint64_t size) const {
  std::vector<uint8_t> scratch(static_cast<size_t>(size));
  return Copy(offset, scratch);
}

std::vector<Slice> SparseSource::TakeMissing() const {
  std::vector<Slice> missing = std::move(missing_);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  missing_.clear();
  return missing;
}

bool SparseSource::Copy(uint64_t offset, std::span<uint8_t> out) const {
  // Each step takes the slice that reaches furthest from `at` among those
  // that start at or before it; the slices are few (a directory and lumps).
  uint64_t at = offset;
  const uint64_t end = offset + out.size();
  // With slices covering 0 to 10 and 5 to 20, a read of 2 to 15 copies 2 to 10 from the first,
  // then 10 to 15 from the second.
  while (at < end) {
    const std::vector<uint8_t>* best = nullptr;
    uint64_t bestFirst = 0;
    for (auto slice = slices_.begin(); slice != slices_.end() && slice->first <= at; ++slice) {
      const uint64_t reach = slice->first + slice->second.size();
      if (reach > at && (!best || reach > bestFirst + best->size())) {
        best = &slice->second;
        bestFirst = slice->first;
      }
    }
    if (!best) return false;
    const uint64_t until = std::min(end, bestFirst + best->size());
    std::copy(best->begin() + static_cast<std::ptrdiff_t>(at - bestFirst),
              best->begin() + static_cast<std::ptrdiff_t>(until - bestFirst),
              out.begin() + static_cast<std::ptrdiff_t>(at - offset));
    at = until;
  }
  return true;
}

std::vector<Slice> LumpsToRead(const core::Wad& directory, const SparseSource& file) {
  std::vector<core::Lump> wanted = core::PlayerSpriteLumps(directory);
  if (auto palette = core::FindLump(directory, core::GameOf(directory).paletteLump))
    wanted.push_back(FirstPaletteOf(*palette));
  return file.Lacking(wanted);
}

core::Lump FirstPaletteOf(core::Lump palette) {
  palette.size = std::min<uint64_t>(palette.size, core::Palette{}.size());
  return palette;
}

std::vector<Slice> SparseSource::Lacking(const std::vector<core::Lump>& lumps) const {
  std::vector<Slice> slices;
  for (const core::Lump& lump : lumps) {
    // Checking the bounds before Holds also keeps it from allocating a scratch buffer for a size
    // larger than the file.
    if (lump.size == 0 || !Inside(lump.offset, lump.size, size_))
      continue;  // the readers refuse it in their own words
    if (!Holds(lump.offset, lump.size)) slices.push_back({lump.offset, lump.size});
  }
  return slices;
}

}  // namespace page
