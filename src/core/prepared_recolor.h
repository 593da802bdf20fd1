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
#include "core/table_check.h"
#include "core/wad.h"

namespace core {

// What becomes of a table that does not fit the file.
enum class Misfits {
  kRefused,  // nothing may be written, and no file without player sprites
  kCounted,  // the pass runs: writes inside the sprite lumps are made, the
             // rest counted, a stop kept (what a preview shows)
};

// Where each pixel's original colour comes from.
enum class Originals {
  kNamedTable,   // the table given on the command line
  kTableBeside,  // play.dat beside the file
  kSprites,      // no table (none beside the file, or an empty one): the
                 // sprites' own pixels, as a table built now would hold them
};

struct PreparedRecolor {
  std::string tablePath;  // the table read, or where one beside the file would be
  Originals originals = Originals::kNamedTable;
  bool emptyTableBeside = false;  // kSprites: an empty play.dat was there
  std::vector<uint8_t> table;
  CheckCounts counts;  // the check of the table against the file
  BaseChoice base;
  Wad directory;
  PlayerSprites sprites;
  Palette palette{};  // read only when the map needs it
  FileSpans before;   // the player sprite lumps as they are
  FileSpans after;    // and as the recolor leaves them
  uint64_t changedBytes = 0;
  // Pixels of the suit (by their original colour) that the recolor moves out
  // of the range the game translates for players 2 to 4, so every player
  // shows them alike.
  uint64_t suitPixelsUntranslated = 0;
  std::optional<Failure> failure;  // where the pass stops (kCounted)
  uint64_t bytesOutside = 0;       // writes outside the sprite lumps, not made
  uint64_t bytesPastEnd = 0;       // of those, past the file's end
  // Set when nothing may be written (kRefused): the table does not fit the
  // file, or the pass would stop part way.
  std::optional<std::string> refusal;
};

// `file` is the game data file at `wadPath`; `tablePath` empty: play.dat
// beside it, or the sprites' own colours where there is none (or an empty
// one). A named table that is empty recolors nothing: a refusal. The base
// offset is `base`, else the file name's, else the one known base at which
// the table fits. A failure for files that cannot be read, a malformed WAD,
// or (kRefused) one without player sprites. `palettePath` empty: the
// file's own palette, read only when the map needs it.

Result<PreparedRecolor> PrepareRecolor(const WadSource& file, const std::string& wadPath,
                                       const std::string& tablePath, std::optional<int32_t> base,
                                       const RecolorChoice& choice, Misfits misfits,
                                       const std::string& palettePath = {});

// The one line that says the recolor takes suit pixels out of the range the
// game translates for the other players; nothing when it takes none.
void ReportSuitTranslation(const PreparedRecolor& prepared, std::ostream& out);

// Prints where the original colours come from and, with a table, the base
// offset.
void ReportOriginals(const PreparedRecolor& prepared, std::ostream& out);

// Prints where the original colours come from and the base offset and, when
// nothing may be written, why not; returns whether the command may write.
bool ReportPrepared(const PreparedRecolor& prepared, std::ostream& out);

}  // namespace core
