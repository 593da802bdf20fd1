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
  std::vector<uint8_t> bytes = table::testing_fixture::SmallWad();
  table::MemoryWadSource file(bytes);
  table::Wad wad = table::ReadWadDirectory(file).value();
  PageData data;
  data.inputs = {"doom2.wad", "", std::nullopt, "", "doom2-recolored.wad"};
  data.fileSize = bytes.size();
  data.baseOffset = kBase;
  data.baseReason = "given with --base";
  data.palette = table::ReadPalette(file).value();
  data.table = table::BuildTable(table::DecodePlayerSprites(file).value(), kBase).value().bytes;
  data.lumps = table::PlayerSpriteLumps(wad);
  for (const table::Lump& lump : data.lumps)
    data.lumpBytes.push_back(file.Read(lump.offset, lump.size).value());
  return data;
}

inline void AppendRecord(std::vector<uint8_t>& table, int32_t position, uint8_t stored) {
  table::AppendInt32(table, position);
  table.push_back(stored);
}

}  // namespace page::testing_fixture
