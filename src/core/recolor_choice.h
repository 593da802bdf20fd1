// What a recolor does: tintor2's own argument, or a translation (written
// out, or picked from a TRNSLATE lump by name). Every output runs it through
// RunRecolorPass, so what one shows is what the others write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game_profile.h"
#include "core/map_rule.h"
#include "core/palette.h"
#include "core/pixel_pass.h"
#include "core/result.h"
#include "core/run_settings.h"
#include "core/translation.h"

namespace core {

// A translation as the user gives it: its text, or the text of a TRNSLATE
// lump's file, with the name of the translation to pick (empty: the only
// one).
struct MapSource {
  std::string text;
  std::optional<std::string> lumpPath;  // set: `text` is this file's
  std::string name;
};

struct RecolorChoice {
  const SpriteConventions* game = nullptr;  // whose presets and kept band
  std::optional<RunSettings> settings;      // tintor2's argument
  std::optional<Translation> map;           // a translation, written or from a lump

  // Whether the file's palette is needed: a translation is resolved the
  // engine's way, against it.
  bool NeedsPalette() const { return map.has_value(); }
};

// Exactly one of the two must be given; a failure for neither, both, an
// argument tintor2 would not patch with, a malformed translation, or a lump
// that does not hold the translation named, each about what it concerns
// (FailureSubject).
Result<RecolorChoice> ChooseRecolor(const std::optional<std::string>& argument,
                                    const std::optional<MapSource>& map,
                                    const SpriteConventions& game = UntoldGame());

// The translation as the pixels take it: the engine's table for the
// palette, as the sprites' pixels must hold it to look translated.
ColorMap ResolveTranslation(const Translation& map, const Palette& palette);

// One pass over the table as a fresh tintor2 run would make it (the
// camouflage pattern starts anew), through the tool's own pass loop.
Result<void> RunRecolorPass(const RecolorChoice& choice, int32_t baseOffset, const Palette& palette,
                            PassIo& io);

}  // namespace core
