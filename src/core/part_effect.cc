/*
 * Credits the sprite pixels that change colour to the translation part that decided their index,
 * then explains each part left with none. PartEffects adds up the counts through the table's
 * decidedBy, and WhyNoEffect reads the same table to find the reason.
 */
#include "core/part_effect.h"

namespace core {
namespace {

std::string WhyNoEffect(const TranslationPart& part, int number, const EngineTable& table) {
  // With first and last both 112, leaving out the last index leaves nothing. This is tested first
  // because such a part decides no index, and the next reason would then wrongly blame later
  // parts.
  const bool leftOut = (part.form == PartForm::kColourise || part.form == PartForm::kTint) &&
                       part.first >= part.last;
  if (leftOut) {
    return "a colourised or tinted range leaves out its last index, so one of a single index or "
           "written downwards changes nothing";
  }
  bool decides = false, moves = false;
  for (size_t i = 0; i < 256; ++i) {
    if (table.decidedBy[i] != number) continue;
    decides = true;
    moves = moves || table.remap[i] != i;
  }
  if (!decides) return "the parts after it replace every index it sets";
  if (!moves) return "it maps every index it decides onto itself";
  return "no player sprite pixel of this file holds an index it changes";
}

}  // namespace

std::vector<PartEffect> PartEffects(const Translation& translation, const EngineTable& table,
                                    const EnginePalette& palette, const PixelCounts& counts) {
  const ColorMap pixels = SpritePixelMap(table, palette);
  std::vector<PartEffect> effects(translation.parts.size());
  for (size_t p = 0; p < 256; ++p) {
    if (pixels[p] == p) continue;
    const int part = table.decidedBy[palette.standIn[p]];
    if (part >= 0) effects[static_cast<size_t>(part)].pixels += counts[p];
  }
  for (size_t i = 0; i < effects.size(); ++i) {
    if (effects[i].pixels == 0)
      effects[i].nothing = WhyNoEffect(translation.parts[i], static_cast<int>(i), table);
  }
  return effects;
}

}  // namespace core
