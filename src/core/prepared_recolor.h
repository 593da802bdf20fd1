// A recolor in two steps, which preview, apply, export and the page share:
// gather (the file's directory and player sprite lumps, its table and the
// check that the table fits), then run a choice over them (the lumps as the
// recolor would leave them, worked out in memory before anything is
// written). Only those parts of the file are read, so memory does not grow
// with its size; each command then only chooses where the bytes go.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base_offset.h"
#include "core/file_spans.h"
#include "core/game_profile.h"
#include "core/palette.h"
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
  kNamedTable,   // the table the user named
  kTableBeside,  // play.dat beside the file
  kSprites,      // no table (none beside the file, or an empty one): the
                 // sprites' own pixels, as a table built now would hold them
};

// The files and the base a recolor is asked for, as the user named them.
struct RecolorSources {
  std::string wadPath;          // the game data file
  std::string tablePath;        // empty: play.dat beside the file, else the sprites' own colours
  std::optional<int32_t> base;  // empty: the file name's, else the one at which the table fits
  std::string palettePath;      // empty: the file's own palette

  bool operator==(const RecolorSources&) const = default;
};

struct RecolorRequest {
  RecolorSources sources;
  const SpriteConventions* game = nullptr;  // the file's game; none: as its directory tells
  bool runsMap = false;  // a map is resolved against the palette; tintor2's argument needs none
  Misfits misfits = Misfits::kRefused;
  // The named table's bytes, read already (the page: a file from the disk);
  // sources.tablePath then only names it. Empty: read from the disk.
  std::optional<std::vector<uint8_t>> tableBytes;
  // What the output asks of the sprites besides (the page: pictures it can
  // redraw at every key); asked once the table and palette are read.
  std::function<Result<void>(const PlayerSprites&)> requireSprites;
};

// Where the original colours come from, and the base offset of the table.
struct TableOrigin {
  std::string tablePath;  // the table read, or where one beside the file would be
  Originals originals = Originals::kNamedTable;
  bool emptyTableBeside = false;  // kSprites: an empty play.dat was there
  BaseChoice base;
};

// What the pass runs over.
struct PassInputs {
  std::vector<uint8_t> table;
  Palette palette{};  // read only when the map needs it
  FileSpans before;   // the player sprite lumps as they are
  Misfits misfits = Misfits::kRefused;
};

// What a recolor gathers, before any pass: the file's directory and player
// sprites, its table and the check that the table fits.
struct RecolorInputs {
  TableOrigin origin;
  CheckCounts counts;  // the check of the table against the file
  Wad directory;
  PlayerSprites sprites;
  PassInputs pass;
};

// Why nothing may be written (kRefused), unlike a failure: the inputs were
// read, but the output would be wrong. Each front end words it, with what
// its user can do about it.
struct Refusal {
  enum class Kind {
    kMisfit,      // the table does not fit the file: `why` says how
    kEmptyTable,  // the named table is empty: `why` says so
    kStoppedPass  // the pass would stop part way, at `stop`
  };
  Kind kind = Kind::kMisfit;
  TableOrigin origin;
  std::string why;              // kMisfit, kEmptyTable
  std::optional<Failure> stop;  // kStoppedPass
};

// Why a step gives nothing: a failure (an input that cannot be read or
// used), or a refusal. Front ends turn it into their own report once, where
// the step returns.
using Stop = std::variant<Failure, Refusal>;

// The lumps as the recolor leaves them, worked out in memory.
struct PreparedRecolor {
  FileSpans after;
  std::optional<Failure> failure;  // where the pass stops (kCounted)
  uint64_t bytesOutside = 0;       // writes outside the sprite lumps, not made
  uint64_t bytesPastEnd = 0;       // of those, past the file's end
};

// `file` is the game data file the request names. A named table that is
// empty recolors nothing: a refusal. A failure for files that cannot be read,
// a malformed WAD, or (kRefused) one without player sprites.
Result<RecolorInputs, Stop> GatherRecolor(const WadSource& file, const RecolorRequest& request);

// The choice's pass over the gathered lumps, as a fresh tintor2 run would
// make it; kRefused refuses a pass that would stop, and fails one that would
// write outside the lumps.
Result<PreparedRecolor, Stop> RunRecolor(const PassInputs& inputs, int32_t baseOffset,
                                         const RecolorChoice& choice,
                                         const TableOrigin& origin = {});
Result<PreparedRecolor, Stop> RunRecolor(const RecolorInputs& inputs, const RecolorChoice& choice);

// The bytes the recolor changes; counted when asked, as the page's session
// runs a pass at every key.
uint64_t CountChangedBytes(const PassInputs& inputs, const PreparedRecolor& prepared);

// The suit pixels (by their original colour) the recolor takes out of the
// range the game translates for the other players, so every player shows
// them alike.
uint64_t CountSuitPixelsUntranslated(const RecolorInputs& inputs, const PreparedRecolor& prepared);

}  // namespace core
