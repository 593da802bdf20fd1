/*
 * Loads a WAD and its table, settles the base offset, and tries the recolor in memory. A WAD
 * without player sprites throws, while a table that does not fit or a pass that stops comes back
 * as text in `refusal`, so callers must look there before using the result. The table is checked
 * before the pass runs.
 */
#include "table/recolor_inputs.h"

#include "support/error_report.h"
#include "table/file_io.h"
#include "table/input_error.h"
#include "table/palette.h"
#include "table/picture.h"
#include "table/table_check.h"

namespace table {
namespace {

// Names whichever of the two problems occur, joined by ", and " when both do. One record can count
// in both, as CheckTable counts a stored 0 before it looks at the target.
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

// Walks the length of `before`, so `after` must be at least as long. Each comparison adds 0 or 1:
// {4, 130, 109} against {200, 130, 200} gives 2.
uint64_t CountChanged(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  uint64_t changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  return changed;
}

}  // namespace

PreparedRecolor PrepareRecolor(const std::string& wadPath, const std::string& tablePath,
                               std::optional<int32_t> base, const RecolorChoice& choice) {
  PreparedRecolor prepared;
  prepared.before = ReadFileBytes(wadPath);
  prepared.directory = ReadWadDirectory(prepared.before);
  PlayerSprites sprites = DecodePlayerSprites(prepared.before);
  // Without sprite pixels, each record that writes would count as outside, and the refusal would
  // blame the table instead of the WAD.
  if (sprites.empty()) throw InputError(wadPath + " has no player sprites between sprite markers");
  prepared.base = ChooseBaseOffset(FileNameOf(wadPath), prepared.before.size(), base);
  prepared.tablePath = tablePath.empty() ? TableBeside(wadPath) : tablePath;
  prepared.table = ReadFileBytes(prepared.tablePath);

  CheckCounts counts = CheckTable(sprites, prepared.table, prepared.base.baseOffset);
  prepared.refusal = Misfit(counts, wadPath);
  // Leaves before the pass, so `after` and `changedBytes` have not been filled in.
  if (prepared.refusal) return prepared;

  // Read only for gradients, so other recolors do not depend on the WAD's palette.
  if (choice.NeedsPalette()) prepared.palette = ReadPalette(prepared.before);
  PreviewPass pass = RunRecolorInMemory(choice, prepared.base.baseOffset, prepared.palette,
                                        prepared.table, prepared.before);
  // Kept on failure as well; only the count of changed bytes is then left out.
  prepared.after = std::move(pass.after);
  if (pass.failure) {
    prepared.refusal = Stop(choice, *pass.failure);
    return prepared;
  }
  prepared.changedBytes = CountChanged(prepared.before, prepared.after);
  return prepared;
}

}  // namespace table
