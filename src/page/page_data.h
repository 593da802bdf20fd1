// What a recolor page carries of the file it was made from: the player
// sprite lumps as the file holds them (not the whole file), its palette, its
// table and the inputs the command lines name. The companion writes it and
// the page's core reads it, both through this one definition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/palette.h"
#include "core/prepared_recolor.h"
#include "core/wad.h"
#include "core/wad_source.h"
#include "page/command_lines.h"

namespace page {

struct PageData {
  CommandInputs inputs;
  std::string game;  // the name of the game profile the file was taken for
  uint64_t fileSize = 0;
  int32_t baseOffset = 0;
  core::Palette palette{};
  std::vector<uint8_t> table;
  // Where the table's original colours come from, and the page's words for
  // it (as export reports it).
  core::Originals originals = core::Originals::kSprites;
  std::string originWords;
  // Where the file's directory starts: the page's view of the file
  // (HeldSource) lists the player sprite lumps alone there, so that a table
  // opened in the page is gathered over it as over the file.
  uint64_t directoryOffset = 0;
  // The player sprite lumps in directory order, where the file holds them,
  // and each one's bytes.
  std::vector<core::Lump> lumps;
  std::vector<std::vector<uint8_t>> lumpBytes;

  bool operator==(const PageData&) const = default;
};

std::vector<uint8_t> EncodePageData(const PageData& data);

// Throws PageError for bytes that EncodePageData did not write.
PageData DecodePageData(std::span<const uint8_t> bytes);

// Where the directory of `file`, a well-formed WAD, starts.
core::Result<uint64_t> DirectoryOffsetOf(const core::WadSource& file);

// The game the data was taken for; a page made before games were named is
// DOOM's.
const core::SpriteConventions& GameOf(const PageData& data);

// The directory as far as the page needs it: the sprite markers around the
// player sprite lumps, which stand at their offsets in the file.
core::Wad SpriteDirectory(const PageData& data);

// Which lump each byte the page holds comes from, found by a search rather
// than a walk over the lumps: the lumps' extents cut into spans that do not
// overlap, each byte given to the first lump in `priority` (a permutation of
// the lumps' numbers) that holds it.
class HeldSpans {
 public:
  HeldSpans(const PageData& data, std::span<const size_t> priority);

  // The byte the page holds at `offset`, or -1.
  int ByteAt(uint64_t offset) const;
  // Fills `out` from `offset` on; false where a byte is not held.
  bool Copy(uint64_t offset, std::span<uint8_t> out) const;

 private:
  struct Span {
    uint64_t first = 0;
    uint64_t end = 0;
    size_t lump = 0;
  };
  // The first span that ends after `offset`.
  std::vector<Span>::const_iterator After(uint64_t offset) const;

  const PageData& data_;
  std::vector<Span> spans_;  // by offset
};

// The file as far as the page holds it: the lumps' bytes at their offsets, a
// later lump's where two overlap, and a header and directory that list them
// alone (SpriteDirectory), read whole where the file's own stand. A read that
// these do not cover is a failure.
class HeldSource final : public core::WadSource {
 public:
  explicit HeldSource(const PageData& data);
  uint64_t size() const override { return data_.fileSize; }
  core::Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;

 private:
  const PageData& data_;
  HeldSpans spans_;
  std::vector<uint8_t> header_;
  std::vector<uint8_t> directory_;
};

}  // namespace page
