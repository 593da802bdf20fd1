/*
 * Prepares a recolor in memory and reports whether it may be written. PrepareRecolor loads the
 * player sprite lumps, decodes them, checks the table against them and only then runs the pass
 * over a copy. Unusable input throws, while a misfit or a stopped pass is returned as a refusal. A
 * caller therefore has to look at the refusal, as ReportPrepared does, before using the result.
 */
#include "companion/recolor_inputs.h"

#include "companion/file_io.h"
#include "core/input_error.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/table_check.h"
#include "support/error_report.h"

namespace table {
namespace {

// Both reasons can apply at once: with 4 records, 1 outside and 2 storing zero, the text joins "1
// of its 4 records ..." and "2 store color 0 ..." with ", and ".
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
  return why + " (tintor2-table check tells more)";
}

std::string Stop(const RecolorChoice& choice, const support::Failure& failure) {
  return choice.label + " would stop with error " + std::to_string(failure.errorNumber) + " (" +
         std::string(support::ErrorMessage(failure.errorNumber)) + ")";
}

}  // namespace

PreparedRecolor PrepareRecolor(const std::string& wadPath, const std::string& tablePath,
                               std::optional<int32_t> base, const RecolorChoice& choice) {
  PreparedRecolor prepared;
  FileReader reader(wadPath);
  ReadPart read = [&reader](uint64_t offset, uint64_t size) { return reader.Read(offset, size); };
  prepared.directory = ReadWadDirectory(reader.size(), read);
  prepared.before = FileSpans(PlayerSpriteLumps(prepared.directory), read);
  // The decoder takes its bytes from the spans in `before`, so these must be filled first.
  PlayerSprites sprites = DecodePlayerSprites(prepared.directory, [&prepared](const Lump& lump) {
    return prepared.before.LumpBytes(lump);
  });
  RequirePlayerSprites(sprites, wadPath);
  prepared.base = ChooseBaseOffset(FileNameOf(wadPath), reader.size(), base);
  prepared.tablePath = TablePathFor(tablePath, wadPath);
  prepared.table = ReadFileBytes(prepared.tablePath);

  CheckCounts counts = CheckTable(sprites, prepared.table, prepared.base.baseOffset);
  prepared.refusal = Misfit(counts, wadPath);
  // On this return `after`, the palette and the count of changed bytes have not been filled in.
  if (prepared.refusal) return prepared;

  if (choice.NeedsPalette()) prepared.palette = ReadPalette(prepared.directory, read);
  // Every record lands on a sprite pixel now, so the lumps hold every byte
  // the pass writes.
  prepared.after = prepared.before;
  // The pass works on the copy, which leaves `before` as the original to count the differences
  // against.
  SpansPassIo io(prepared.table, prepared.after);
  if (auto failure = RunRecolorPass(choice, prepared.base.baseOffset, prepared.palette, io)) {
    prepared.refusal = Stop(choice, *failure);
    return prepared;
  }
  // The check above and the pass must agree on where records land; if they do not, the result is
  // thrown away rather than returned.
  if (io.bytesOutside() > 0) {
    throw InputError("the pass would write " + std::to_string(io.bytesOutside()) +
                     " bytes outside the player sprite lumps, which check found none of");
  }
  prepared.changedBytes = prepared.after.CountDifferences(prepared.before);
  return prepared;
}

// The base offset is printed even for a refusal, and the return value tells the caller whether to
// go on.
bool ReportPrepared(const PreparedRecolor& prepared, std::ostream& out) {
  out << "Base offset " << prepared.base.baseOffset << " (" << prepared.base.reason << ")\n";
  if (!prepared.refusal) return true;
  out << "Nothing written: " << *prepared.refusal << ".\n";
  return false;
}

}  // namespace table
