/*
 * Gathers what a recolor needs into one RecolorInputs, then runs a choice over it in memory.
 * Gathering goes in a fixed order, because later steps use what earlier ones left there: the
 * sprites, the table of original colours, its base offset, the check of the fit and, for a map,
 * the palette. RunRecolor takes the gathered inputs as const and applies the pass to its own
 * spans, so one gathering can serve several choices. The two counts compare those spans with the
 * inputs, so they must be given the inputs the run was made from.
 */
#include "core/prepared_recolor.h"

#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/pixel_rule.h"
#include "core/table_build.h"
#include "core/table_check.h"

namespace core {
namespace {

// Nothing when the table fits, else the sentence a refusal shows. Records outside the sprites and
// stored zeros are joined by ", and " only when both occur.
std::optional<std::string> Misfit(const CheckCounts& counts, const std::string& wadPath) {
  if (counts.Fits()) return std::nullopt;
  std::string why = "the table does not fit " + wadPath + ": ";
  if (counts.outside > 0) {
    why += std::to_string(counts.outside) + " of its " + std::to_string(counts.records) +
           " records would write outside player sprite pixels";
  }
  if (counts.storedZero > 0) {
    if (counts.outside > 0) why += ", and ";
    why +=
        std::to_string(counts.storedZero) + " store color 0, on which tintor2 stops with error 5";
  }
  return why;
}

// Where the originals come from and the table; with none, a table built
// from the sprites at base 0 (it lands where it was read, whatever the name).
Result<void> ReadOriginals(const std::string& tablePath, const std::string& wadPath,
                           const std::optional<std::vector<uint8_t>>& tableBytes,
                           RecolorInputs& inputs) {
  TableOrigin& origin = inputs.origin;
  origin.tablePath = TablePathFor(tablePath, wadPath);
  // Given bytes count only along with a name; without one they are ignored and the file beside is
  // looked for.
  if (!tablePath.empty() && tableBytes) {
    origin.originals = Originals::kNamedTable;
    inputs.pass.table = *tableBytes;
    return {};
  }
  // A named table that cannot be read is a failure; falling back to the sprites would recolor from
  // a source the user did not ask for.
  if (!tablePath.empty()) {
    origin.originals = Originals::kNamedTable;
    Result<std::vector<uint8_t>> named = ReadFileBytes(origin.tablePath);
    if (!named) return std::move(named).failure();
    inputs.pass.table = std::move(named).value();
    return {};
  }
  // Two layers: a failed Result is a read error and ends here, an empty optional means that no
  // such file is present.
  Result<std::optional<std::vector<uint8_t>>> read = ReadFileBytesIfPresent(origin.tablePath);
  if (!read) return std::move(read).failure();
  std::optional<std::vector<uint8_t>>& beside = *read;
  // An empty table beside the file falls through to the sprites, whereas an empty named one is
  // kept and refused later through EmptyNamedTable.
  if (beside && !beside->empty()) {
    origin.originals = Originals::kTableBeside;
    inputs.pass.table = std::move(*beside);
    return {};
  }
  origin.originals = Originals::kSprites;
  origin.emptyTableBeside = beside.has_value();
  // Needs inputs.sprites, so ReadSprites must have run. The base is set here, as GatherInto
  // chooses none for a built table.
  Result<BuiltTable> built = BuildTable(inputs.sprites, kOwnBase);
  if (!built) return std::move(built).failure();
  inputs.pass.table = std::move(built->bytes);
  origin.base.baseOffset = kOwnBase;
  origin.base.source = BaseSource::kSprites;
  return {};
}

std::optional<std::string> EmptyNamedTable(const std::string& tablePath,
                                           const RecolorInputs& inputs) {
  if (inputs.origin.originals != Originals::kNamedTable || !inputs.pass.table.empty())
    return std::nullopt;
  return tablePath + " is empty: it holds no pixels, so it recolors nothing";
}

// Each applied record's original colour against the byte the recolor leaves
// at its pixel.
uint64_t CountSuitPixelsUntranslated(const ColorRange& suit, std::span<const uint8_t> table,
                                     int32_t baseOffset, const FileSpans& after) {
  uint64_t count = 0;
  // Trailing bytes short of a whole record are left out, which keeps DecodeWholePixelRecord inside
  // the table: 12 bytes give two records. Two records aimed at one pixel count separately.
  for (size_t at = 0; at + kPixelRecordSize <= table.size(); at += kPixelRecordSize) {
    PixelRecord record = DecodeWholePixelRecord(&table[at]);
    if (record.relativePosition <= 0 || !suit.Holds(record.storedColor - 1)) continue;
    WadTarget target = TargetOfRecord(record.relativePosition, baseOffset);
    if (target.errorNumber != 0) continue;
    const uint8_t* byte = after.Find(target.offset);
    if (byte && !suit.Holds(*byte)) ++count;
  }
  return count;
}

// The directory, the player sprite lumps as they are and their pictures.
Result<void> ReadSprites(const WadSource& file, const SpriteConventions* game,
                         RecolorInputs& inputs) {
  auto directory = ReadWadDirectory(file);
  if (!directory) return std::move(directory).failure();
  inputs.directory = std::move(directory).value();
  // The requested game must be in place before the directory is used to find and decode the lumps.
  if (game) inputs.directory.game = game;
  auto held = FileSpans::Hold(PlayerSpriteLumps(inputs.directory), file);
  if (!held) return std::move(held).failure();
  inputs.pass.before = std::move(held).value();
  auto sprites = DecodePlayerSprites(inputs.directory, inputs.pass.before);
  if (!sprites) return std::move(sprites).failure();
  inputs.sprites = std::move(sprites).value();
  return {};
}

}  // namespace

namespace {

Refusal RefusalOf(Refusal::Kind kind, std::string why) {
  Refusal refusal;
  refusal.kind = kind;
  refusal.why = std::move(why);
  return refusal;
}

// Gathers into `inputs`; the refusal, if the inputs refuse the output.
Result<std::optional<Refusal>> GatherInto(const WadSource& file, const RecolorRequest& request,
                                          RecolorInputs& inputs) {
  const bool refuseMisfits = request.misfits == Misfits::kRefused;
  inputs.pass.misfits = request.misfits;
  if (auto read = ReadSprites(file, request.game, inputs); !read) return std::move(read).failure();
  // Only a run that refuses misfits demands player sprites at this point; a counted one goes on
  // without the check.
  if (refuseMisfits) {
    if (auto present = RequirePlayerSprites(inputs.sprites, request.sources.wadPath); !present) {
      return std::move(present).failure();
    }
  }
  if (auto originals = ReadOriginals(request.sources.tablePath, request.sources.wadPath,
                                     request.tableBytes, inputs);
      !originals) {
    return std::move(originals).failure();
  }
  // Refused whatever the misfit setting, and before a base is chosen, as an empty table has no
  // record to fit one by.
  if (auto empty = EmptyNamedTable(request.sources.tablePath, inputs)) {
    return std::optional(RefusalOf(Refusal::Kind::kEmptyTable, *empty));
  }
  // A table built from the sprites already has its base; choosing again would overwrite it.
  if (inputs.origin.originals != Originals::kSprites) {
    auto baseChoice = ChooseBaseForTable(FileNameOf(request.sources.wadPath), file.size(),
                                         request.sources.base, inputs.sprites, inputs.pass.table);
    if (!baseChoice) return std::move(baseChoice).failure();
    inputs.origin.base = std::move(baseChoice).value();
  }
  inputs.counts = CheckTable(inputs.sprites, inputs.pass.table, inputs.origin.base.baseOffset);
  if (refuseMisfits) {
    if (auto misfit = Misfit(inputs.counts, request.sources.wadPath)) {
      return std::optional(RefusalOf(Refusal::Kind::kMisfit, *misfit));
    }
  }
  if (request.runsMap) {
    auto palette =
        ChoosePalette(inputs.directory, file, request.sources.wadPath, request.sources.palettePath);
    if (!palette) return std::move(palette).failure();
    inputs.pass.palette = *palette;
  }
  // Success with an empty optional: nothing failed and nothing is refused.
  return std::optional<Refusal>();
}

}  // namespace

Result<RecolorInputs, Stop> GatherRecolor(const WadSource& file, const RecolorRequest& request) {
  RecolorInputs inputs;
  // inputs lives here, not in GatherInto, so a refusal can still take the origin gathered up to
  // that point.
  Result<std::optional<Refusal>> refused = GatherInto(file, request, inputs);
  if (!refused) return Stop(std::move(refused).failure());
  // What the output asks of the sprites is asked last, as the input's
  // failures come first.
  if (request.requireSprites) {
    // Runs even when a refusal is waiting, and its failure then takes precedence.
    if (auto fit = request.requireSprites(inputs.sprites); !fit) {
      return Stop(std::move(fit).failure());
    }
  }
  if (std::optional<Refusal>& refusal = *refused) {
    refusal->origin = inputs.origin;
    return Stop(std::move(*refusal));
  }
  return inputs;
}

Result<PreparedRecolor, Stop> RunRecolor(const PassInputs& inputs, int32_t baseOffset,
                                         const RecolorChoice& choice, const TableOrigin& origin) {
  const bool refuseMisfits = inputs.misfits == Misfits::kRefused;
  PreparedRecolor prepared;
  prepared.after = inputs.before;
  SpansPassIo io(inputs.table, prepared.after);
  // A stop is kept, not returned at once: a counted run still hands back the spans with the
  // failure beside them, while a refusing one turns it into kStoppedPass below.
  if (Result<void> ran = RunRecolorPass(choice, baseOffset, inputs.palette, io); !ran) {
    prepared.failure = std::move(ran).failure();
  }
  prepared.bytesOutside = io.bytesOutside();
  prepared.bytesPastEnd = io.bytesPastEnd();
  if (refuseMisfits && prepared.failure) {
    Refusal stopped = RefusalOf(Refusal::Kind::kStoppedPass, "");
    stopped.origin = origin;
    stopped.stop = prepared.failure;
    return Stop(std::move(stopped));
  }
  // A table that fits lands every record on a sprite pixel, so the lumps
  // hold every byte its pass writes.
  if (refuseMisfits && io.bytesOutside() > 0) {
    return Stop(Failure::Message("the pass would write " + std::to_string(io.bytesOutside()) +
                                 " bytes outside the player sprite lumps, which check found none "
                                 "of"));
  }
  return prepared;
}

Result<PreparedRecolor, Stop> RunRecolor(const RecolorInputs& inputs, const RecolorChoice& choice) {
  // The origin goes along only for the refusal of a stopped pass to carry.
  return RunRecolor(inputs.pass, inputs.origin.base.baseOffset, choice, inputs.origin);
}

uint64_t CountChangedBytes(const PassInputs& inputs, const PreparedRecolor& prepared) {
  return prepared.after.CountDifferences(inputs.before);
}

uint64_t CountSuitPixelsUntranslated(const RecolorInputs& inputs, const PreparedRecolor& prepared) {
  // The table supplies the original colours and prepared.after the results, so the base must be
  // the one the run used.
  return CountSuitPixelsUntranslated(GameOf(inputs.directory).suit, inputs.pass.table,
                                     inputs.origin.base.baseOffset, prepared.after);
}

}  // namespace core
