#include "companion/export_pwad.h"

#include "companion/companion.h"
#include "companion/file_io.h"
#include "companion/recolor_inputs.h"
#include "core/game_profile.h"
#include "core/wad_writer.h"

namespace table {

std::vector<uint8_t> PlayerSpritePwad(const Wad& directory, const WadSource& lumps) {
  const core::SpriteConventions& sprites = core::DoomSprites();
  WadWriter writer;
  writer.AddLump(std::string(sprites.spriteStartMarkers.front()), {});
  for (const Lump& lump : PlayerSpriteLumps(directory))
    writer.AddLump(lump.name, lumps.Read(lump.offset, lump.size));
  writer.AddLump(std::string(sprites.spriteEndMarkers.front()), {});
  return writer.Finish("PWAD");
}

int RunExport(const ExportRequest& request, std::ostream& out) {
  RecolorChoice choice = ChooseRecolor(request.argument, request.map);
  PreparedRecolor prepared =
      PrepareRecolor(request.wadPath, request.tablePath, request.base, choice);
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
