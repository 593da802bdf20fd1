// What preview, apply and export share: the file's directory and player
// sprite lumps, its table and the check that the table fits, and the lumps as
// the recolor would leave them, worked out in memory before anything is
// written. Only those parts of the file are read, so memory does not grow
// with its size; each command then only chooses where the bytes go.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/base_offset.h"
#include "core/file_spans.h"
#include "core/picture.h"
#include "core/recolor_choice.h"
#include "core/wad.h"

namespace table {

// What becomes of a table that does not fit the file.
enum class Misfits {
  kRefused,  // nothing may be written, and no file without player sprites
  kCounted,  // the pass runs: writes inside the sprite lumps are made, the
             // rest counted, a stop kept (what a preview shows)
};

struct PreparedRecolor {
  std::string tablePath;
  std::vector<uint8_t> table;
  BaseChoice base;
  Wad directory;
  PlayerSprites sprites;
  Palette palette{};  // read only when the map needs it
  FileSpans before;   // the player sprite lumps as they are
  FileSpans after;    // and as the recolor leaves them
  uint64_t changedBytes = 0;
  std::optional<support::Failure> failure;  // where the pass stops (kCounted)
  uint64_t bytesOutside = 0;                // writes outside the sprite lumps, not made
  uint64_t bytesPastEnd = 0;                // of those, past the file's end
  // Set when nothing may be written (kRefused): the table does not fit the
  // file, or the pass would stop part way.
  std::optional<std::string> refusal;
};

// `file` is the game data file at `wadPath`; `tablePath` empty: play.dat
// beside it. A failure for files that cannot be read, a malformed WAD, or
// (kRefused) one without player sprites.
core::Result<PreparedRecolor> PrepareRecolor(const WadSource& file, const std::string& wadPath,
                                             const std::string& tablePath,
                                             std::optional<int32_t> base,
                                             const RecolorChoice& choice, Misfits misfits);

// Prints the base offset and, when nothing may be written, why not; returns
// whether the command may write.
bool ReportPrepared(const PreparedRecolor& prepared, std::ostream& out);

}  // namespace table
