/*
 * Checks what recolor was asked for and later runs it over the pixel table. ChooseRecolor fills
 * exactly one of the choice's settings and map, and RunRecolorPass branches on which one is there.
 * Settings go to the pixel pass with a kept band; a translation is first resolved against the
 * palette into a colour table. A choice must hold one of the two before it reaches the pass.
 */
#include "core/recolor_choice.h"

#include "core/engine_translation.h"
#include "core/failure.h"
#include "core/tool_argument.h"
#include "core/translation_lump.h"

namespace core {
namespace {

Result<Translation> ParseMap(const MapSource& map, const SpriteConventions& game) {
  if (!map.lumpPath) {
    Result<Translation, TranslationError> parsed = ParseTranslation(map.text, game);
    if (!parsed.ok()) {
      return Failure::About(FailureSubject::Kind::kMap, DescribeTranslationError(parsed.failure()));
    }
    return parsed.value();
  }
  Result<TranslationLump, TranslationError> lump = ParseTranslationLump(map.text);
  if (!lump.ok()) {
    return Failure::About(FailureSubject::Kind::kMapFile, DescribeTranslationError(lump.failure()),
                          *map.lumpPath);
  }
  Result<Translation, TranslationError> found = FindTranslation(lump.value(), map.name);
  if (!found.ok()) {
    // Without a name the failure concerns the missing choice of translation, with one the file
    // searched; both carry the path.
    const FailureSubject::Kind lumpFile =
        map.name.empty() ? FailureSubject::Kind::kUnnamedMap : FailureSubject::Kind::kMapFile;
    return Failure::About(lumpFile, DescribeTranslationError(found.failure()), *map.lumpPath);
  }
  return found.value();
}

}  // namespace

Result<RecolorChoice> ChooseRecolor(const std::optional<std::string>& argument,
                                    const std::optional<MapSource>& map,
                                    const SpriteConventions& game) {
  // Equal means both or neither. Past this test a missing argument proves that the map is there,
  // which the dereference below relies on.
  if (argument.has_value() == map.has_value()) {
    return Failure::About(FailureSubject::Kind::kRecolorChoice, "");
  }
  RecolorChoice choice;
  // Only the address is kept, so the conventions must outlive the choice.
  choice.game = &game;
  if (argument) {
    Result<RunSettings> settings = SettingsForArgument(*argument);
    if (!settings) return std::move(settings).failure();
    choice.settings = *settings;
    return choice;
  }
  Result<Translation> translation = ParseMap(*map, game);
  if (!translation) return std::move(translation).failure();
  choice.map = std::move(translation).value();
  return choice;
}

ColorMap ResolveTranslation(const Translation& map, const Palette& palette) {
  // COLORMAP is not read: it sways index 0's stand-in only where the palette
  // has a second black shaded otherwise, which DOOM's and Freedoom's do not.
  const EnginePalette engine = PrepareEnginePalette(palette, std::nullopt);
  return SpritePixelMap(BuildEngineTable(map, engine), engine);
}

Result<void> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset, const Palette& palette,
                            PassIo& io) {
  if (choice.settings) {
    int16_t camoPhase = 0;
    const ColorRange keptBand = (choice.game ? *choice.game : UntoldGame()).keptBand;
    return RunPixelPass(*choice.settings, keptBand, baseOffset, camoPhase, io);
  }
  // Resolved once for the whole pass. The lambda refers to this local, which lives until the pass
  // returns.
  const ColorMap colors = ResolveTranslation(*choice.map, palette);
  return RunPixelPass([&colors, baseOffset](
                          PixelRecord record) { return ApplyMapRule(colors, baseOffset, record); },
                      io);
}

}  // namespace core
