#include "companion/export_command.h"

#include "companion/file_io.h"
#include "core/recolor_inputs.h"
#include "core/sprite_pwad.h"

namespace table {

int RunExport(const Arguments& request, std::ostream& out) {
  RecolorChoice choice = ChooseRecolor(request.argument, request.map);
  PreparedRecolor prepared =
      PrepareRecolor(FileWadSource(request.wadPath), request.wadPath, request.tablePath,
                     request.base, choice, Misfits::kRefused);
  RefuseToOverwrite(request.wadPath, request.outputPath);
  RefuseToOverwrite(prepared.tablePath, request.outputPath);
  if (!ReportPrepared(prepared, out)) return kStatusBadResult;
  WriteFileAtomically(request.outputPath, PlayerSpritePwad(prepared.directory, prepared.after));
  out << "Wrote " << request.outputPath << ": " << PlayerSpriteLumps(prepared.directory).size()
      << " player sprite lumps recolored by " << choice.label << " (" << prepared.changedBytes
      << " bytes changed); " << request.wadPath << " is untouched.\n";
  return kStatusFits;
}

}  // namespace table
