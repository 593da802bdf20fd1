// The map as the page's editor shows it: a list of parts, each with its kind,
// its fields and its canonical text, and the edits a row's controls make to
// it. Every edit goes through the core's parser, so the list and the text box
// are two views of one map and a bad number is refused in the parser's words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_profile.h"
#include "core/palette.h"
#include "core/part_effect.h"
#include "core/sprite_census.h"
#include "core/translation.h"
#include "core/translation_lump.h"

namespace page {

// "colour" is a palette range or a gradient whose two targets are equal, as
// the canonical form shows it.
enum class PartKind { kRange, kGradient, kColour, kDesaturate, kColourise, kTint };
std::string_view KindName(PartKind kind);
std::optional<PartKind> KindNamed(std::string_view name);
PartKind KindOf(const core::TranslationPart& part);

// `Translation "112:127=176:191", …` as DECORATE and ZScript take it.
std::string TranslationLine(const core::Translation& translation);

enum class PartEdit {
  kAdd,  // after `index`, or first when the map is empty
  kDelete,
  kDuplicate,
  kMoveUp,
  kMoveDown,
  kReverseSource,
  kReverseTarget,
};

// The map after one edit of part `index`, or the part's error. A kind, an
// index, an amount, a colour ("#rrggbb", "r,g,b", "[r,g,b]") or a gray
// ("[r,g,b]" of decimals) is set by its field's name: kind, first, last,
// targetFirst, targetLast, amount, colorFirst, colorLast, grayFirst, grayLast;
// "colorFirst.0" and the like set one channel. A part added is the game's
// suit onto itself.
core::Result<core::Translation, core::TranslationError> EditPart(
    const core::Translation& map, size_t index, PartEdit edit, const core::SpriteConventions& game);
core::Result<core::Translation, core::TranslationError> SetPartField(const core::Translation& map,
                                                                     size_t index,
                                                                     std::string_view field,
                                                                     std::string_view value,
                                                                     const core::Palette& palette);

// The rows as JSON for the page's script: each part's kind, fields,
// canonical text, pixel count or why it changes nothing, and whether it is
// its base's, read-only (the first `baseParts` parts).
std::string PartsJson(const core::Translation& map, const core::Palette& palette,
                      const core::PixelCounts& counts, size_t baseParts);

// JSON's quoting of a text.
std::string JsonString(std::string_view text);

// A pasted text: a Translation line, a quoted list or a map as --map takes
// it, or a TRNSLATE text of named translations, and the one chosen of them.
class PastedTranslations {
 public:
  // The core's words for why the text is neither.
  std::optional<std::string> Paste(std::string_view text);
  // Each name once, in the order of the entries that they mean now.
  std::vector<std::string> Names() const;
  // The translation of that name with its bases', as --map-file follows them
  // (a pasted line's, whatever the name); the choice stands until the next
  // paste or choice.
  core::Result<core::Translation, core::TranslationError> Choose(std::string_view name);
  // The chosen translation's base's parts (none, once detached), which the
  // list shows first and read-only while `map` begins with them.
  size_t BaseParts(const core::Translation& map) const;
  void Detach() { detached_ = true; }
  // A TRNSLATE entry of `map` under `name`: on the chosen base by its name
  // while the map begins with that base's parts, else flattened.
  core::Result<std::string, core::TranslationError> Entry(const core::Translation& map,
                                                          std::string_view name) const;

 private:
  std::optional<core::Translation> line_;  // a pasted line, list or map
  std::optional<core::TranslationLump> lump_;
  std::optional<size_t> base_;  // the chosen entry's base
  bool detached_ = false;
};

}  // namespace page
