#include "core/recolor_choice.h"

#include "core/engine_translation.h"
#include "core/failure.h"
#include "core/preview_settings.h"
#include "core/translation_lump.h"

namespace table {
namespace {

using support::Failure;

core::Result<core::Translation> ParseMap(const MapSource& map) {
  if (!map.lumpPath) {
    core::Parsed<core::Translation> parsed = core::ParseTranslation(map.text);
    if (!parsed.ok()) {
      return Failure::Message("--map " + core::DescribeTranslationError(parsed.error()));
    }
    return parsed.value();
  }
  const std::string where = "--map-file " + *map.lumpPath + " ";
  core::Parsed<core::TranslationLump> lump = core::ParseTranslationLump(map.text);
  if (!lump.ok()) return Failure::Message(where + core::DescribeTranslationError(lump.error()));
  core::Parsed<core::Translation> found = core::FindTranslation(lump.value(), map.name);
  if (!found.ok()) {
    return Failure::Message(where + core::DescribeTranslationError(found.error()) +
                            (map.name.empty() ? " with --name NAME" : ""));
  }
  return found.value();
}

}  // namespace

core::Result<RecolorChoice> ChooseRecolor(const std::optional<std::string>& argument,
                                          const std::optional<MapSource>& map) {
  if (argument.has_value() == map.has_value()) {
    return Failure::Message(
        "give either --as \"ARGUMENT\" (as tintor2 takes it), --map MAP or --map-file FILE");
  }
  RecolorChoice choice;
  if (argument) {
    core::Result<tool::RunSettings> settings = SettingsForArgument(*argument);
    if (!settings) return std::move(settings).failure();
    choice.settings = *settings;
    choice.label = "tintor2 " + *argument;
    choice.title = *argument;
    return choice;
  }
  core::Result<core::Translation> translation = ParseMap(*map);
  if (!translation) return std::move(translation).failure();
  choice.map = std::move(translation).value();
  if (map->lumpPath) {
    choice.label = "--map-file " + *map->lumpPath;
    if (!map->name.empty()) choice.label += " --name " + map->name;
  } else {
    choice.label = "--map " + map->text;
  }
  choice.title = choice.label;
  return choice;
}

tool::ColorMap ResolveTranslation(const core::Translation& map, const Palette& palette) {
  // COLORMAP is not read: it sways index 0's stand-in only where the palette
  // has a second black shaded otherwise, which DOOM's and Freedoom's do not.
  const core::EnginePalette engine = core::PrepareEnginePalette(palette, std::nullopt);
  return core::SpritePixelMap(core::BuildEngineTable(map, engine), engine);
}

std::optional<support::Failure> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset,
                                               const Palette& palette, tool::PassIo& io) {
  if (choice.settings) {
    int16_t camoPhase = 0;
    return tool::RunPixelPass(*choice.settings, baseOffset, camoPhase, io);
  }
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

std::string DescribeStoppedPass(const RecolorChoice& choice, const support::Failure& failure) {
  return choice.label + " would stop with " + support::DescribeFailure(failure);
}

}  // namespace table
