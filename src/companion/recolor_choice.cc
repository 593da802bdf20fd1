/*
 * Turns a request into one RecolorChoice and runs that choice as a pixel pass. ChooseRecolor fills
 * either the settings or the map, never both, and RunRecolorPass relies on that when it picks its
 * rule. A map is resolved against the palette when the pass starts; settings need no palette here.
 * RunRecolorInMemory wraps the same pass, so a run over bytes in memory follows the same rules.
 */
#include "companion/recolor_choice.h"

#include "companion/file_io.h"
#include "companion/preview_settings.h"
#include "core/input_error.h"
#include "core/translation_lump.h"

namespace table {
namespace {

// An empty name means the user gave none. It is still passed to the lookup, and if that fails the
// message adds the --name hint.
core::Translation ParseMapFile(const std::string& path, const std::string& name) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  const std::string text(bytes.begin(), bytes.end());
  core::Parsed<std::vector<core::NamedTranslation>> lump = core::ParseTranslationLump(text);
  if (!lump.ok()) {
    throw InputError("--map-file " + path + " " + core::DescribeTranslationError(lump.error()));
  }
  core::Parsed<core::Translation> found = core::FindTranslation(lump.value(), name);
  if (!found.ok()) {
    throw InputError("--map-file " + path + " " + core::DescribeTranslationError(found.error()) +
                     (name.empty() ? " (--name NAME)" : ""));
  }
  return found.value();
}

}  // namespace

core::Translation ParseMapOption(const std::string& text) {
  core::Parsed<core::Translation> parsed = core::ParseTranslation(text);
  if (!parsed.ok()) throw InputError("--map " + core::DescribeTranslationError(parsed.error()));
  return parsed.value();
}

RecolorChoice ChooseRecolor(const RecolorRequest& request) {
  const bool mapGiven = request.map.has_value() || request.mapFile.has_value();
  // Equal flags mean that both kinds of recolor were given or neither, and both cases are refused:
  // --as with --map makes each side true, no option at all makes each side false.
  if (request.argument.has_value() == mapGiven) {
    throw InputError(
        "give either --as \"ARGUMENT\" (as tintor2 takes it), --map MAP or --map-file FILE");
  }
  if (request.map && request.mapFile) throw InputError("give --map or --map-file, not both");
  if (!request.mapName.empty() && !request.mapFile) {
    throw InputError("--name picks a translation of a --map-file; give the file too");
  }
  RecolorChoice choice;
  if (request.argument) {
    // For the argument 999 Z the label is "tintor2 999 Z", which names the run in messages, and
    // the title is "999 Z" alone.
    choice.settings = SettingsForArgument(*request.argument);
    choice.label = "tintor2 " + *request.argument;
    choice.title = *request.argument;
  } else if (request.map) {
    choice.map = ParseMapOption(*request.map);
    choice.label = "--map " + *request.map;
    choice.title = choice.label;
  } else {
    choice.map = ParseMapFile(*request.mapFile, request.mapName);
    choice.label = "--map-file " + *request.mapFile;
    if (!request.mapName.empty()) choice.label += " --name " + request.mapName;
    choice.title = choice.label;
  }
  return choice;
}

tool::ColorMap ResolveTranslation(const core::Translation& map, const Palette& palette) {
  // COLORMAP is not read: it sways index 0's stand-in only where the palette
  // has a second black shaded otherwise, which DOOM's does not.
  const core::EnginePalette engine = core::PrepareEnginePalette(palette, std::nullopt);
  return core::SpritePixelMap(core::BuildEngineTable(map, engine), engine);
}

std::optional<support::Failure> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset,
                                               const Palette& palette, tool::PassIo& io) {
  if (choice.settings) {
    // The phase starts at 0 in each run, so no pass carries it over into the next.
    int16_t camoPhase = 0;
    return tool::RunPixelPass(*choice.settings, baseOffset, camoPhase, io);
  }
  // Without settings the map must be set, or this dereference is invalid. Resolving it once,
  // before the pass, lets the rule use one finished table for each record.
  const tool::ColorMap colors = ResolveTranslation(*choice.map, palette);
  return tool::RunPixelPass(
      [&colors, baseOffset](tool::PixelRecord record) {
        return tool::ApplyMapRule(colors, baseOffset, record);
      },
      io);
}

PreviewPass RunRecolorInMemory(const RecolorChoice& choice, int32_t baseOffset,
                               const Palette& palette, std::span<const uint8_t> tableBytes,
                               std::span<const uint8_t> file) {
  return RunInMemory(tableBytes, file, [&](tool::PassIo& io) {
    return RunRecolorPass(choice, baseOffset, palette, io);
  });
}

}  // namespace table
