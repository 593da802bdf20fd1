/*
 * Writes the recolored player sprites out as a small PWAD. The request becomes a recolor choice,
 * the choice a prepared recolor, and the spans after that recolor the bytes of the output file.
 * The overwrite checks and the report all come before the write, so a refusal at any of them
 * leaves the output path alone.
 */
#include "companion/export_pwad.h"

#include "companion/companion.h"
#include "companion/file_io.h"
#include "companion/recolor_inputs.h"
#include "core/wad_writer.h"

namespace table {

std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, std::span<const uint8_t> file) {
  // subspan checks no bounds, so the lumps listed in `directory` must lie inside `file`.
  FileSpans lumps(PlayerSpriteLumps(directory), [file](uint64_t offset, uint64_t size) {
    auto part = file.subspan(offset, size);
    return std::vector<uint8_t>(part.begin(), part.end());
  });
  return PlayerSpritePwad(directory, lumps);
}

int RunExport(const ExportRequest& request, std::ostream& out) {
  RecolorChoice choice = ChooseRecolor(request.argument, request.map);
  PreparedRecolor prepared =
      PrepareRecolor(request.wadPath, request.tablePath, request.base, choice);
  RefuseToOverwrite(request.wadPath, request.outputPath);
  // This check has to follow PrepareRecolor, which supplies the table path.
  RefuseToOverwrite(prepared.tablePath, request.outputPath);
  if (!ReportPrepared(prepared, out)) return kStatusBadResult;
  WriteFileAtomically(request.outputPath, PlayerSpritePwad(prepared.directory, prepared.after));
  out << "Wrote " << request.outputPath << ": " << PlayerSpriteLumps(prepared.directory).size()
      << " player sprite lumps recolored by " << choice.label << " (" << prepared.changedBytes
      << " bytes changed); " << request.wadPath << " is untouched.\n";
  return kStatusFits;
}

}  // namespace table
