#include "companion/preview_command.h"

#include <utility>

#include "companion/command_error.h"
#include "companion/file_io.h"
#include "companion/map_option.h"
#include "companion/recolor_report.h"
#include "companion/sheet.h"
#include "companion/sheet_font.h"
#include "companion/sprite_file.h"
#include "core/game_profile.h"
#include "core/palette.h"
#include "core/translation.h"

namespace companion {
namespace {

// The game's own player translations, which the suit presets are: player 1
// sees the sprites as they are, the others through theirs.
std::vector<PlayerView> GamePlayers(const core::SpriteConventions& game,
                                    const core::Palette& palette) {
  std::vector<PlayerView> players;
  for (const core::SuitPreset& preset : game.suitPresets) {
    players.push_back(
        {"player " + std::to_string(players.size() + 1) + " (" + std::string(preset.name) + ")",
         core::ResolveTranslation(core::ParseTranslation(preset.name, game).value(), palette)});
  }
  return players;
}

// Each index a map changes and what into, as the pixels take it.
SheetSwatch SwatchOf(const core::RecolorChoice& choice, const core::Palette& palette) {
  SheetSwatch swatch;
  if (!choice.map) return swatch;
  const core::ColorMap colors = core::ResolveTranslation(*choice.map, palette);
  for (size_t i = 0; i < colors.size(); ++i) {
    if (colors[i] != i) swatch.emplace_back(static_cast<uint8_t>(i), colors[i]);
  }
  return swatch;
}

}  // namespace

int RunPreview(const Arguments& arguments, std::ostream& out) {
  core::RecolorChoice choice = ChooseRecolorFor(arguments);
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(arguments.wadPath));
  const std::string label = RecolorLabel(arguments);
  // tintor2 recolors nothing from an empty table (it leaves one where it
  // finds none), so a preview of its run must not show the sprites' colours.
  auto emptyTableBeside = [&](const core::RecolorInputs& gathered, std::ostream& said) {
    if (!choice.settings || !gathered.origin.emptyTableBeside) return false;
    said << "Nothing written: " << gathered.origin.tablePath << " is empty: " << label
         << " recolors nothing with it (tintor2-table build " << arguments.wadPath
         << " writes the table).\n";
    return true;
  };
  const std::optional<Recolored> recolor =
      PrepareRecolor(arguments, choice, file, core::Misfits::kCounted, out, emptyTableBeside);
  if (!recolor) return kStatusBadResult;
  const auto& [inputs, prepared] = *recolor;
  OrThrow(core::RequirePlayerSprites(inputs.sprites, arguments.wadPath));
  SheetLabels labels;
  labels.font = SheetFont::FromFile(file, inputs.directory);
  labels.after = "after " + RecolorTitle(arguments);
  if (const std::string note = NotTintor2sFile(inputs, choice); !note.empty()) {
    labels.after += " (tintor2 itself does not take this file)";
    out << note;
  }
  const core::Palette palette = OrThrow(
      core::ChoosePalette(inputs.directory, file, arguments.wadPath, arguments.palettePath));
  labels.swatch = SwatchOf(choice, palette);
  if (arguments.players) {
    const std::vector<PlayerView> players = GamePlayers(core::GameOf(inputs.directory), palette);
    WriteFileAtomically(
        arguments.outputPath,
        EncodeInkPng(RenderPlayers(inputs.sprites, prepared.after, palette, labels.font, players,
                                   arguments.scale,
                                   core::GameOf(inputs.directory).playerSpritePrefixes.front())));
    out << "Wrote " << arguments.outputPath << ": frame A after " << label << " as players 1 to "
        << players.size() << " see it\n";
  } else {
    // RenderSheet refuses a scale too large for these sprites before it draws.
    Sheet sheet = RenderSheet(inputs.sprites, prepared.after, palette, labels, arguments.scale);
    WriteFileAtomically(arguments.outputPath, EncodeInkPng(sheet));
    out << "Wrote " << arguments.outputPath << ": " << inputs.sprites.frames.size()
        << " frames, before (left) and after " << label << " (right)\n";
  }
  ReportSuitTranslation(inputs, prepared, out);
  if (prepared.bytesPastEnd > 0) {
    out << prepared.bytesPastEnd << " bytes would be written past the end of the file\n";
  }
  // A table of another file still shows what would happen inside the
  // sprites, but must not pass for one that fits.
  const bool fits = inputs.counts.Fits();
  if (!fits) {
    ReportCounts(inputs.counts, out);
    out << "The table does not fit " << arguments.wadPath
        << ": the after images show only its writes inside the sprites; do not patch the file "
           "with it.\n";
  }
  if (prepared.failure) {
    out << label << " would stop with " << core::DescribeFailure(*prepared.failure)
        << "; the after images show the bytes written until then\n";
  }
  return fits && !prepared.failure ? kStatusSuccess : kStatusBadResult;
}

}  // namespace companion
