#include "companion/export_command.h"

#include <algorithm>
#include <optional>
#include <string>

#include "companion/command_error.h"
#include "companion/file_io.h"
#include "companion/map_option.h"
#include "companion/recolor_report.h"
#include "companion/sprite_file.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/sprite_pwad.h"
#include "platform/ascii.h"

namespace companion {
namespace {

// The game data file a PWAD of player sprites is played on: the file itself
// when it is an IWAD, else the --palette file when that is one; none known
// otherwise.
std::optional<std::string> GameDataFileFor(const Arguments& request, const core::Wad& directory) {
  if (directory.identification == "IWAD") return request.wadPath;
  if (request.palettePath.empty()) return std::nullopt;
  core::Result<core::FileWadSource> palette = core::FileWadSource::Open(request.palettePath);
  if (!palette) return std::nullopt;
  core::Result<core::Wad> paletteDirectory = core::ReadWadDirectory(*palette);
  if (!paletteDirectory || paletteDirectory->identification != "IWAD") return std::nullopt;
  return request.palettePath;
}

bool IsGameDataFileName(const core::SpriteConventions& game, const std::string& path) {
  const std::string name = core::FileNameOf(path);
  return std::any_of(
      game.dataFileNames.begin(), game.dataFileNames.end(),
      [&name](std::string_view known) { return platform::EqualIgnoringAsciiCase(name, known); });
}

// An engine takes only an IWAD as -iwad: a PWAD's recolor is loaded after
// the PWAD, on top of the IWAD it is played with.
void DescribeLoading(const Arguments& request, const core::Wad& directory, std::ostream& out) {
  const std::optional<std::string> iwad = GameDataFileFor(request, directory);
  std::string files = request.outputPath;
  if (directory.identification == "IWAD") {
    out << "Load it on top of " << request.wadPath << ":\n";
  } else {
    files = request.wadPath + " " + files;
    if (iwad) {
      out << "Load it after " << request.wadPath << ", on top of " << *iwad << ":\n";
    } else {
      out << "Load it after " << request.wadPath << ", on top of the IWAD that " << request.wadPath
          << " is played with, given as -iwad (export --palette IWAD puts it in these lines):\n";
    }
  }
  const core::SpriteConventions& game = core::GameOf(directory);
  for (const core::EngineLine& family : game.engineLines) {
    out << "  " << family.engines << ":";
    if (iwad) out << " -iwad " << *iwad;
    if (!family.gameOption.empty() && !(iwad && IsGameDataFileName(game, *iwad))) {
      out << " " << family.gameOption;
    }
    out << " " << family.loadOption << " " << files << "\n";
  }
}

}  // namespace

int RunExport(const Arguments& request, std::ostream& out) {
  core::RecolorChoice choice = ChooseRecolorFor(request);
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(request.wadPath));
  const std::optional<Recolored> recolor =
      PrepareRecolor(request, choice, file, core::Misfits::kRefused, out);
  if (!recolor) return kStatusBadResult;
  const auto& [inputs, prepared] = *recolor;
  out << NotTintor2sFile(inputs, choice);
  // Planned in full first: a PWAD too large for the format is refused before
  // a byte is written.
  const core::WadWriter pwad =
      OrThrow(core::PlanPlayerSpritePwad(inputs.directory, prepared.after));
  StreamFileAtomically(request.outputPath,
                       [&pwad](platform::ByteSink& sink) { OrThrow(pwad.WriteTo(sink, "PWAD")); });
  out << "Wrote " << request.outputPath << ": " << core::PlayerSpriteLumps(inputs.directory).size()
      << " player sprite lumps recolored by " << RecolorLabel(request) << " ("
      << core::CountChangedBytes(inputs.pass, prepared) << " bytes changed); " << request.wadPath
      << " is untouched.\n";
  ReportSuitTranslation(inputs, prepared, out);
  DescribeLoading(request, inputs.directory, out);
  return kStatusSuccess;
}

}  // namespace companion
