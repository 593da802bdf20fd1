// A game data file's directory, player sprites and base offset, read in
// parts: what build, check and preview need, in memory that does not grow
// with the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

#include "companion/command.h"
#include "companion/command_error.h"
#include "companion/recolor_report.h"
#include "core/base_offset.h"
#include "core/palette.h"
#include "core/picture.h"
#include "core/prepared_recolor.h"
#include "core/recolor_choice.h"
#include "core/wad.h"

namespace companion {

struct SpriteFile {
  core::Wad directory;
  core::PlayerSprites sprites;
  core::BaseChoice base;
};

SpriteFile ReadSpriteFile(const core::WadSource& file, const std::string& path,
                          std::optional<int32_t> base, const Arguments& arguments);

void DescribeBase(const core::BaseChoice& base, std::ostream& out);

// How the base offset was chosen, in the summary's words: "given with --base"
// for the user's own.
std::string BaseReason(const core::BaseChoice& base);

// A warning for a table built with `base` when tintor2 would use another
// under every name the file could take (so renamed for tintor2, the table
// would write outside the sprites); nullopt when one of them is it.
std::optional<std::string> BaseWarning(uint64_t length, const core::BaseChoice& base);

// The check's counts, a line each, as check prints them.
void ReportCounts(const core::CheckCounts& counts, std::ostream& out);

// The player sprites and the palette, for the commands that look at a file
// without a table and so need no base offset (map, info). A mod's sprite
// PWAD often has no palette of its own.
struct SpritesAndPalette {
  uint64_t size = 0;
  core::Wad directory;
  core::PlayerSprites sprites;
  std::optional<core::Palette> palette;
  core::GameChoice game;
};

// Throws CommandError for a file that cannot be read or is no well-formed WAD.
// The game is the one ChooseGameFor gives.
SpritesAndPalette ReadSpritesAndPalette(const std::string& path, const Arguments& arguments);

// The game of the file at `path`: by its own lumps, then its name, then
// --game, then --palette's file's; else DOOM, untold. Throws CommandError for
// an unknown --game or a file that holds two games' own lumps.
core::GameChoice ChooseGameFor(const std::string& path, const core::Wad& directory,
                               const Arguments& arguments);

// The same for the WAD file the arguments name, read for it; a file that
// cannot be read here is DOOM's, and refused where the command reads it.
const core::SpriteConventions& GameFor(const Arguments& arguments);

// The recolor the command line asks for, over `file`, the game data file it
// names.
// For --as on a game tintor2 does not take: the line that says so; else
// nothing.
std::string NotTintor2sFile(const core::RecolorInputs& inputs, const core::RecolorChoice& choice);

// The files and base the command line names.
core::RecolorSources SourcesOf(const Arguments& arguments);

// The recolor the command line asks for over `file`: its file, table,
// palette and base, and the file's game (ChooseGameFor). The choice, if
// any, is made anew for that game, whose presets and kept band it then
// follows; with none (the page), the request is a map's.
core::RecolorRequest RecolorRequestFor(const Arguments& arguments, core::RecolorChoice* choice,
                                       const core::WadSource& file, core::Misfits misfits);

// A step's value; or, having printed why nothing is written, none. A
// failure is carried up as a CommandError. `label` names what runs
// (RecolorLabel).
template <typename T>
std::optional<T> Unrefused(core::Result<T, core::Stop> step, const std::string& label,
                           std::ostream& out) {
  if (step) return std::move(step).value();
  core::Stop stop = std::move(step).failure();
  if (const core::Failure* failure = std::get_if<core::Failure>(&stop))
    throw CommandError(*failure);
  ReportRefusal(std::get<core::Refusal>(stop), label, out);
  return std::nullopt;
}

// The recolor the command line asks for, worked out in memory over `file`.
struct Recolored {
  core::RecolorInputs inputs;
  core::PreparedRecolor prepared;
};

// What a command refuses of the gathered inputs besides, having printed why.
using InputsRefused = std::function<bool(const core::RecolorInputs& inputs, std::ostream& out)>;

// The two steps of a recolor as preview, apply and export share them:
// gather, run, and print where the original colours come from. None once a
// step, or `refused`, has printed why nothing is written; the choice is made
// anew for the file's game (RecolorRequestFor).
std::optional<Recolored> PrepareRecolor(const Arguments& arguments, core::RecolorChoice& choice,
                                        const core::WadSource& file, core::Misfits misfits,
                                        std::ostream& out, const InputsRefused& refused = {});

}  // namespace companion
