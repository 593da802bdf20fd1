/*
 * Turns the command line's recolor options into what the core takes, and back into words for
 * messages. MapSourceOf checks how the options combine and reads a map file; ChooseRecolorFor
 * resolves its result, or a preset, against a game. The labels look at the options in the same
 * order of precedence and check nothing themselves.
 */
#include "companion/map_option.h"

#include <string>
#include <vector>

#include "companion/command_error.h"
#include "core/wad_source.h"

namespace companion {

std::optional<core::MapSource> MapSourceOf(const Arguments& arguments) {
  if (arguments.map && arguments.mapFile) throw CommandError("give --map or --map-file, not both");
  // Tested before --map returns below, so --name beside --map is refused rather than ignored.
  if (!arguments.mapName.empty() && !arguments.mapFile) {
    throw CommandError("--name picks a translation of a --map-file; give the file too");
  }
  if (arguments.map) return core::MapSource{*arguments.map, std::nullopt, ""};
  // No map at all is not a failure here; the caller may have a preset instead.
  if (!arguments.mapFile) return std::nullopt;
  const std::vector<uint8_t> bytes = OrThrow(core::ReadFileBytes(*arguments.mapFile));
  return core::MapSource{std::string(bytes.begin(), bytes.end()), *arguments.mapFile,
                         arguments.mapName};
}

core::RecolorChoice ChooseRecolorFor(const Arguments& arguments) {
  // Read once, then tried against as many games as it takes.
  const std::optional<core::MapSource> map = MapSourceOf(arguments);
  const core::SpriteConventions* named = core::GameNamed(arguments.game);
  core::Result<core::RecolorChoice> chosen =
      core::ChooseRecolor(arguments.argument, map, named ? *named : core::UntoldGame());
  // The file is not read yet: a preset of another game may be the file's
  // own, which RecolorRequestFor decides once its game is chosen.
  for (const core::SpriteConventions* game : core::Games()) {
    // A game named by the user is final: its failure stands, and no other game is tried.
    if (chosen || named) break;
    if (core::Result<core::RecolorChoice> other =
            core::ChooseRecolor(arguments.argument, map, *game)) {
      return std::move(other).value();
    }
  }
  // If every game refuses, the first failure is the one reported, not that of the last game tried.
  return OrThrow(std::move(chosen));
}

std::string RecolorLabel(const Arguments& arguments) {
  if (arguments.argument) return "tintor2 " + *arguments.argument;
  if (arguments.map) return "--map " + *arguments.map;
  std::string label = "--map-file " + arguments.mapFile.value_or("");
  if (!arguments.mapName.empty()) label += " --name " + arguments.mapName;
  return label;
}

std::string RecolorTitle(const Arguments& arguments) {
  // Differs from the label only for a preset: "120 A" instead of "tintor2 120 A".
  return arguments.argument ? *arguments.argument : RecolorLabel(arguments);
}

}  // namespace companion
