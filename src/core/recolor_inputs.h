// What apply and export share: the file's directory and player sprite lumps,
// its table and the check that the table fits, and the lumps as the recolor
// would leave them, worked out in memory before anything is written. Only
// those parts of the file are read, so memory does not grow with its size.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/base_offset.h"
#include "core/file_spans.h"
#include "core/recolor_choice.h"
#include "core/wad.h"

namespace table {

struct PreparedRecolor {
  std::string tablePath;
  std::vector<uint8_t> table;
  BaseChoice base;
  Wad directory;
  Palette palette{};  // read only when the map needs it
  FileSpans before;   // the player sprite lumps as they are
  FileSpans after;    // and as the recolor leaves them
  uint64_t changedBytes = 0;
  // Set when nothing may be written: the table does not fit the file, or the
  // pass would stop part way.
  std::optional<std::string> refusal;
};

// `tablePath` empty: play.dat beside the file. Throws InputError for files
// that cannot be read, a malformed WAD, or one without player sprites.
// `palettePath` empty: the file's own palette, read only when the map needs it.
PreparedRecolor PrepareRecolor(const std::string& wadPath, const std::string& tablePath,
                               std::optional<int32_t> base, const RecolorChoice& choice,
                               const std::string& palettePath = {});

// Prints the base offset and, when nothing may be written, why not; returns
// whether the command may write.
bool ReportPrepared(const PreparedRecolor& prepared, std::ostream& out);

}  // namespace table
