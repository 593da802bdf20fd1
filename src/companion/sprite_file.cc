/*
 * Holds the steps the commands share: reading a file's directory, sprites, base offset and
 * palette, choosing its game, preparing a recolor, and wording what is printed about bases and
 * counts. ChooseGameFor sits under the reading and recolor steps, since the game must be known
 * before sprites are decoded or a recolor is chosen. Failures leave as exceptions, while a refused
 * recolor is printed and returned as nullopt.
 */
#include "companion/sprite_file.h"

#include "companion/command_error.h"
#include "companion/map_option.h"
#include "core/file_names.h"
#include "core/game_profile.h"
#include "core/wad_source.h"

namespace companion {

SpriteFile ReadSpriteFile(const core::WadSource& file, const std::string& path,
                          std::optional<int32_t> base, const Arguments& arguments) {
  SpriteFile read;
  read.directory = OrThrow(core::ReadWadDirectory(file));
  // The decoder is handed only the directory and the file, so the game has to be stored in the
  // directory before the next line.
  read.directory.game = ChooseGameFor(path, read.directory, arguments).game;
  read.sprites = OrThrow(core::DecodePlayerSprites(read.directory, file));
  read.base = OrThrow(core::ChooseBaseOffset(core::FileNameOf(path), file.size(), base));
  return read;
}

// The text carries its own newline and is empty when there is nothing to say, so it can be printed
// without a test.
std::string NotTintor2sFile(const core::RecolorInputs& inputs, const core::RecolorChoice& choice) {
  const core::SpriteConventions& game = core::GameOf(inputs.directory);
  if (!choice.settings || game.tintor2Takes) return {};
  return "tintor2 itself does not take this " + std::string(game.gameName) + " file (it recolors " +
         core::Tintor2Titles() + " only): this is its rule, with the kept band " +
         std::to_string(game.keptBand.first) + "-" + std::to_string(game.keptBand.last) + "\n";
}

core::RecolorSources SourcesOf(const Arguments& arguments) {
  return {arguments.wadPath, arguments.tablePath, arguments.base, arguments.palettePath};
}

core::RecolorRequest RecolorRequestFor(const Arguments& arguments, core::RecolorChoice* choice,
                                       const core::WadSource& file, core::Misfits misfits) {
  const core::Wad directory = OrThrow(core::ReadWadDirectory(file));
  const core::SpriteConventions& game =
      *ChooseGameFor(arguments.wadPath, directory, arguments).game;
  // Games are compared by address, so this relies on one shared object per game. A choice already
  // made for this game is kept; any other is replaced in the caller's object, because its presets
  // and kept band belong to the wrong game.
  if (choice && choice->game != &game) {
    *choice = OrThrow(core::ChooseRecolor(arguments.argument, MapSourceOf(arguments), game));
  }
  core::RecolorRequest request;
  request.sources = SourcesOf(arguments);
  request.game = &game;
  // Without a choice the request counts as a map's, so this is true for a null pointer too.
  request.runsMap = !choice || choice->NeedsPalette();
  request.misfits = misfits;
  return request;
}

// RecolorRequestFor may replace the choice, so it has to run before RunRecolor uses it. The
// caller's own refusal is asked last, after the recolor has been worked out, and the origin of the
// colours is printed only when nothing was refused. ReportOriginals must stay ahead of the return,
// which moves the inputs away.
std::optional<Recolored> PrepareRecolor(const Arguments& arguments, core::RecolorChoice& choice,
                                        const core::WadSource& file, core::Misfits misfits,
                                        std::ostream& out, const InputsRefused& refused) {
  const core::RecolorRequest request = RecolorRequestFor(arguments, &choice, file, misfits);
  const std::string label = RecolorLabel(arguments);
  std::optional<core::RecolorInputs> inputs =
      Unrefused(core::GatherRecolor(file, request), label, out);
  if (!inputs) return std::nullopt;
  std::optional<core::PreparedRecolor> prepared =
      Unrefused(core::RunRecolor(*inputs, choice), label, out);
  if (!prepared) return std::nullopt;
  if (refused && refused(*inputs, out)) return std::nullopt;
  ReportOriginals(inputs->origin, out);
  return Recolored{std::move(*inputs), std::move(*prepared)};
}

void ReportCounts(const core::CheckCounts& counts, std::ostream& out) {
  out << "records: " << counts.records << "\n"
      << "skipped: " << counts.skipped << "\n"
      << "inside sprite pixels: " << counts.inside << "\n"
      << "outside: " << counts.outside << "\n"
      << "equal to original: " << counts.equal << "\n"
      << "recolored: " << counts.recolored << "\n";
  // The six lines above are printed even when zero; this one and the next appear only when there
  // is something to report.
  if (counts.storedZero > 0) {
    out << "stored color 0 (tintor2 stops there with error 5): " << counts.storedZero << "\n";
  }
  if (counts.trailingBytes > 0) {
    out << "the table ends in a partial record of " << counts.trailingBytes << " bytes\n";
  }
}

void DescribeBase(const core::BaseChoice& base, std::ostream& out) {
  // A table refused before any base was tried (an empty one) has none to tell.
  if (base.source == core::BaseSource::kNotChosen) return;
  out << "Base offset " << base.baseOffset << " (" << BaseReason(base) << ")\n";
}

// The core explains its own choices; the two phrases here are for a base the user gave and for one
// that is this tool's own. For example, 751376 given for doom2.wad reads "given with --base".
std::string BaseReason(const core::BaseChoice& base) {
  return core::DescribeBaseChoice(
      base, {"given with --base", "tintor2-table's own, for a file tintor2 does not read"});
}

std::optional<std::string> BaseWarning(uint64_t length, const core::BaseChoice& base) {
  if (!core::ReadElsewhereUnderEveryName(length, base.baseOffset)) return std::nullopt;
  const core::BasesByName bases = core::BasesForLength(length);
  std::string warning =
      "tintor2 would read this table at another base offset under every name the file "
      "could take (" +
      DescribeBases(bases) + "), and write outside the sprites: ";
  // A base of the tool's own needs no option to repeat, so the advice is which names tintor2 reads
  // and that a table for it must be built with --base. A base the user gave falls through to the
  // last return, which repeats its number because the table has to be used with the same one.
  if (base.OwnUse()) {
    std::vector<std::string_view> names;
    for (const core::BasesByName::Name& name : bases.names) names.push_back(name.fileName);
    return warning + "use it with tintor2-table only; tintor2 reads a file only as " +
           core::JoinedByOr(names) +
           ", and needs a table built with --base N for the name it will have";
  }
  return warning + "use it with tintor2-table and --base " + std::to_string(base.baseOffset) +
         " only";
}

// Finds at most one hint and leaves the ranking against the file's lumps and name to ChooseGame.
// --game shuts out --palette, and an unknown --game throws even when the file alone would tell its
// game.
core::GameChoice ChooseGameFor(const std::string& path, const core::Wad& directory,
                               const Arguments& arguments) {
  const core::SpriteConventions* hint = nullptr;
  std::string hintSource;
  if (!arguments.game.empty()) {
    hint = core::GameNamed(arguments.game);
    if (!hint) {
      std::string games;
      for (const core::SpriteConventions* game : core::Games()) {
        games += std::string(games.empty() ? "" : ", ") + std::string(game->gameName);
      }
      throw CommandError("--game " + arguments.game + " is no game this tool knows (" + games +
                         ")");
    }
    hintSource = "--game";
  } else if (!arguments.palettePath.empty()) {
    core::Result<core::FileWadSource> palette = core::FileWadSource::Open(arguments.palettePath);
    // A failed open is turned into a failed directory, so the one test below covers both. Either
    // failure just means no hint here.
    core::Result<core::Wad> paletteDirectory =
        palette ? core::ReadWadDirectory(*palette) : core::Result<core::Wad>(palette.failure());
    if (paletteDirectory) {
      const core::GameChoice paletteGame =
          OrThrow(core::ChooseGame(*paletteDirectory, core::FileNameOf(arguments.palettePath)));
      // An empty toldBy means the palette file's game is only the default, which must not pass for
      // evidence about this file. A palette file on which ChooseGame fails still throws above.
      if (!paletteGame.toldBy.empty()) {
        hint = paletteGame.game;
        hintSource = "--palette " + arguments.palettePath;
      }
    }
  }
  return OrThrow(core::ChooseGame(directory, core::FileNameOf(path), hint, hintSource));
}

// Only a failure to open the file or read its directory falls back to the untold game;
// ChooseGameFor can still throw, as for an unknown --game.
const core::SpriteConventions& GameFor(const Arguments& arguments) {
  core::Result<core::FileWadSource> file = core::FileWadSource::Open(arguments.wadPath);
  if (!file) return core::UntoldGame();
  core::Result<core::Wad> directory = core::ReadWadDirectory(*file);
  if (!directory) return core::UntoldGame();
  return *ChooseGameFor(arguments.wadPath, *directory, arguments).game;
}

// The path is separate from the arguments, so a file other than wadPath can be read with the same
// --game and --palette hints.
SpritesAndPalette ReadSpritesAndPalette(const std::string& path, const Arguments& arguments) {
  const core::FileWadSource file = OrThrow(core::FileWadSource::Open(path));
  SpritesAndPalette read;
  read.size = file.size();
  read.directory = OrThrow(core::ReadWadDirectory(file));
  read.game = ChooseGameFor(path, read.directory, arguments);
  read.directory.game = read.game.game;
  read.sprites = OrThrow(core::DecodePlayerSprites(read.directory, file));
  // A missing palette lump leaves the palette empty, but one that is there and cannot be read
  // throws.
  if (core::FindLump(read.directory, read.game.game->paletteLump)) {
    read.palette = OrThrow(core::ReadPalette(read.directory, file));
  }
  return read;
}

}  // namespace companion
