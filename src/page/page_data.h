// What a recolor page carries of the file it was made from: the player
// sprite lumps as the file holds them (not the whole file), its palette, its
// table and the inputs the command lines name. The companion writes it and
// the page's core reads it, both through this one definition.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/palette.h"
#include "core/wad.h"
#include "core/wad_source.h"
#include "page/command_lines.h"

namespace page {

struct PageData {
  CommandInputs inputs;
  uint64_t fileSize = 0;
  int32_t baseOffset = 0;
  std::string baseReason;
  table::Palette palette{};
  std::vector<uint8_t> table;
  // The player sprite lumps in directory order, where the file holds them,
  // and each one's bytes.
  std::vector<table::Lump> lumps;
  std::vector<std::vector<uint8_t>> lumpBytes;
};

std::vector<uint8_t> EncodePageData(const PageData& data);

// Throws PageError for bytes that EncodePageData did not write.
PageData DecodePageData(std::span<const uint8_t> bytes);

// The file as far as the page holds it: the lumps' bytes at their offsets.
// A read that the lumps do not cover is a failure.
class HeldSource final : public table::WadSource {
 public:
  explicit HeldSource(const PageData& data) : data_(data) {}
  uint64_t size() const override { return data_.fileSize; }
  core::Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;

 private:
  const PageData& data_;
};

}  // namespace page
