/*
 * Reads the parts of a WAD that a recolor needs, runs the pass on an in-memory copy of the sprite
 * lumps and records the outcome. Input that cannot be read or decoded comes back as a failure.
 * Under kRefused, a table that does not fit or a pass that stops comes back as a successful result
 * with refusal set, so callers must look at refusal as well. ReportPrepared does that and returns
 * false for it.
 */
#include "core/recolor_inputs.h"

#include "core/file_names.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/table_check.h"

namespace table {
namespace {

std::optional<std::string> Misfit(const CheckCounts& counts, const std::string& wadPath) {
  if (counts.Fits()) return std::nullopt;
  std::string why = "the table does not fit " + wadPath + ": ";
  if (counts.outside > 0) {
    why += std::to_string(counts.outside) + " of its " + std::to_string(counts.records) +
           " records would write outside player sprite pixels";
  }
  if (counts.storedZero > 0) {
    // The joint is needed only when the first clause was written: 3 records outside and 2 storing
    // zero read "3 of its ... pixels, and 2 store color 0".
    if (counts.outside > 0) why += ", and ";
    why +=
        std::to_string(counts.storedZero) + " store color 0, on which tintor2 stops with error 5";
  }
  return why + " (tintor2-table check tells more)";
}

std::string Stop(const RecolorChoice& choice, const support::Failure& failure) {
  return choice.label + " would stop with " + support::DescribeFailure(failure);
}

}  // namespace

core::Result<PreparedRecolor> PrepareRecolor(const WadSource& file, const std::string& wadPath,
                                             const std::string& tablePath,
                                             std::optional<int32_t> base,
                                             const RecolorChoice& choice, Misfits misfits) {
  const bool refuseMisfits = misfits == Misfits::kRefused;
  PreparedRecolor prepared;
  auto directory = ReadWadDirectory(file);
  if (!directory) return std::move(directory).failure();
  prepared.directory = std::move(directory).value();
  auto held = FileSpans::Hold(PlayerSpriteLumps(prepared.directory), file);
  if (!held) return std::move(held).failure();
  prepared.before = std::move(held).value();
  auto sprites = DecodePlayerSprites(prepared.directory, prepared.before);
  if (!sprites) return std::move(sprites).failure();
  prepared.sprites = std::move(sprites).value();
  if (refuseMisfits) {
    // Only a run that may lead to writing insists on player sprites; a counting run carries on
    // without them.
    if (auto present = RequirePlayerSprites(prepared.sprites, wadPath); !present) {
      return std::move(present).failure();
    }
  }
  auto baseChoice = ChooseBaseOffset(FileNameOf(wadPath), file.size(), base);
  if (!baseChoice) return std::move(baseChoice).failure();
  prepared.base = std::move(baseChoice).value();
  prepared.tablePath = TablePathFor(tablePath, wadPath);
  auto table = ReadFileBytes(prepared.tablePath);
  if (!table) return std::move(table).failure();
  prepared.table = std::move(table).value();

  if (refuseMisfits) {
    CheckCounts counts = CheckTable(prepared.sprites, prepared.table, prepared.base.baseOffset);
    prepared.refusal = Misfit(counts, wadPath);
    // Leaves before the pass, so after is not filled and changedBytes stays 0.
    if (prepared.refusal) return prepared;
  }

  // Without this read the palette stays all zero, which is harmless because the settings branch of
  // RunRecolorPass does not look at it.
  if (choice.NeedsPalette()) {
    auto palette = ReadPalette(prepared.directory, file);
    if (!palette) return std::move(palette).failure();
    prepared.palette = *palette;
  }
  // The pass writes into this copy; before stays untouched as the reference for CountDifferences.
  prepared.after = prepared.before;
  SpansPassIo io(prepared.table, prepared.after);
  prepared.failure = RunRecolorPass(choice, prepared.base.baseOffset, prepared.palette, io);
  prepared.bytesOutside = io.bytesOutside();
  prepared.bytesPastEnd = io.bytesPastEnd();
  // A stop under kCounted is no reason to leave: it stays in failure, and the changes are still
  // counted below.
  if (refuseMisfits && prepared.failure) {
    prepared.refusal = Stop(choice, *prepared.failure);
    return prepared;
  }
  // A table that fits lands every record on a sprite pixel, so the lumps
  // hold every byte its pass writes.
  if (refuseMisfits && io.bytesOutside() > 0) {
    return support::Failure::Message(
        "the pass would write " + std::to_string(io.bytesOutside()) +
        " bytes outside the player sprite lumps, which check found none of");
  }
  prepared.changedBytes = prepared.after.CountDifferences(prepared.before);
  return prepared;
}

bool ReportPrepared(const PreparedRecolor& prepared, std::ostream& out) {
  // Printed for refused runs too, since the offset helps explain why a table does not fit.
  out << "Base offset " << prepared.base.baseOffset << " (" << prepared.base.reason << ")\n";
  if (!prepared.refusal) return true;
  out << "Nothing written: " << *prepared.refusal << ".\n";
  return false;
}

}  // namespace table
