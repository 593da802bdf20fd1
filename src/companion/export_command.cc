#include "companion/export_command.h"

#include "companion/file_io.h"
#include "companion/input_error.h"
#include "companion/map_option.h"
#include "companion/sprite_file.h"
#include "core/sprite_pwad.h"

namespace table {
namespace {

// Vanilla-style engines take sprite markers in a PWAD as the whole sprite
// list, so with -file every other sprite is gone and the first monster ends
// the game ("invalid sprite frame"); -merge adds the lumps to the IWAD's.
struct EngineFamily {
  const char* engines;
  const char* loadOption;
};
constexpr EngineFamily kEngineFamilies[] = {
    {"chocolate-doom, crispy-doom (vanilla-style engines)", "-merge"},
    {"dsda-doom, woof, GZDoom and other Boom-family ports", "-file"},
};

void DescribeLoading(const std::string& wadPath, const std::string& pwadPath, std::ostream& out) {
  out << "Load it on top of " << wadPath << ":\n";
  for (const EngineFamily& family : kEngineFamilies) {
    out << "  " << family.engines << ": -iwad " << wadPath << " " << family.loadOption << " "
        << pwadPath << "\n";
  }
}

}  // namespace

int RunExport(const Arguments& request, std::ostream& out) {
  RecolorChoice choice = ChooseRecolorFor(request);
  PreparedRecolor prepared = PrepareRecolor(
      request, choice, OrThrow(FileWadSource::Open(request.wadPath)), Misfits::kRefused);
  RefuseToOverwrite(request.wadPath, request.outputPath);
  RefuseToOverwrite(prepared.tablePath, request.outputPath);
  if (!ReportPrepared(prepared, out)) return kStatusBadResult;
  // Planned in full first: a PWAD too large for the format is refused before
  // a byte is written.
  const WadWriter pwad = OrThrow(PlanPlayerSpritePwad(prepared.directory, prepared.after));
  StreamFileAtomically(request.outputPath,
                       [&pwad](platform::ByteSink& sink) { OrThrow(pwad.WriteTo(sink, "PWAD")); });
  out << "Wrote " << request.outputPath << ": " << PlayerSpriteLumps(prepared.directory).size()
      << " player sprite lumps recolored by " << choice.label << " (" << prepared.changedBytes
      << " bytes changed); " << request.wadPath << " is untouched.\n";
  ReportSuitTranslation(prepared, out);
  DescribeLoading(request.wadPath, request.outputPath, out);
  return kStatusFits;
}

}  // namespace table
