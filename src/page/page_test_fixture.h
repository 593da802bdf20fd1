// The page's data for the core's small WAD, as the page command makes it:
// its player sprite lumps, its palette and a table built from it.
#pragma once

#include "core/byte_order.h"
#include "core/palette.h"
#include "core/table_build.h"
#include "core/test_fixture.h"
#include "core/wad_source.h"
#include "page/page_data.h"

namespace page::testing_fixture {

inline constexpr int32_t kBase = 0;

inline PageData SmallPageData() {
  std::vector<uint8_t> bytes = core::testing_fixture::SmallWad();
  core::MemoryWadSource file(bytes);
  core::Wad wad = core::ReadWadDirectory(file).value();
  PageData data;
  data.inputs.sources.wadPath = "doom2.wad";
  data.inputs.outputPath = "doom2-recolored.wad";
  data.fileSize = bytes.size();
  data.baseOffset = kBase;
  data.palette = core::ReadPalette(file).value();
  data.table = core::BuildTable(core::DecodePlayerSprites(file).value(), kBase).value().bytes;
  data.originals = core::Originals::kTableBeside;
  data.directoryOffset = DirectoryOffsetOf(file).value();
  data.lumps = core::PlayerSpriteLumps(wad);
  for (const core::Lump& lump : data.lumps)
    data.lumpBytes.push_back(file.Read(lump.offset, lump.size).value());
  return data;
}

inline void AppendRecord(std::vector<uint8_t>& table, int32_t position, uint8_t stored) {
  core::AppendInt32(table, position);
  table.push_back(stored);
}

}  // namespace page::testing_fixture
