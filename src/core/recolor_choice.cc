#include "core/recolor_choice.h"

#include <algorithm>

#include "core/map_rule.h"
#include "core/preview_settings.h"

namespace table {

bool RecolorChoice::NeedsPalette() const {
  return map && std::any_of(map->parts.begin(), map->parts.end(),
                            [](const MapPart& part) { return part.gradient; });
}

core::Result<RecolorChoice> ChooseRecolor(const std::optional<std::string>& argument,
                                          const std::optional<std::string>& mapText) {
  if (argument.has_value() == mapText.has_value()) {
    return support::Failure::Message(
        "give either --as \"ARGUMENT\" (as tintor2 takes it) or --map MAP");
  }
  RecolorChoice choice;
  if (argument) {
    core::Result<tool::RunSettings> settings = SettingsForArgument(*argument);
    if (!settings) return std::move(settings).failure();
    choice.settings = *settings;
    choice.label = "tintor2 " + *argument;
    choice.title = *argument;
  } else {
    core::Result<RecolorMap> map = ParseRecolorMap(*mapText);
    if (!map) return std::move(map).failure();
    choice.map = std::move(map).value();
    choice.label = "--map " + *mapText;
    choice.title = choice.label;
  }
  return choice;
}

std::optional<support::Failure> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset,
                                               const Palette& palette, tool::PassIo& io) {
  if (choice.settings) {
    int16_t camoPhase = 0;
    return tool::RunPixelPass(*choice.settings, baseOffset, camoPhase, io);
  }
  const tool::ColorMap colors = ResolveRecolorMap(*choice.map, palette);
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
