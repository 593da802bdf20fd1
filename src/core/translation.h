// The translation notation of the ZDoom family of engines, as modders write
// it in DECORATE, ZScript and TRNSLATE lumps: palette ranges
// "112:127=176:191", colour gradients "112:127=[255,0,0]:[64,0,0]",
// desaturated gradients "112:127=%[0,0,0]:[2,2,2]", colourising
// "112:127=#[255,0,0]" and tints "112:127=@50[255,0,0]", several separated by
// commas and each optionally quoted, besides this tool's shorthands ("4=5",
// one colour "[255,0,0]" for both ends) and presets ("red"). Parsing only: the
// engine's arithmetic is in engine_translation.h. Nothing here throws; a
// refusal is a TranslationError.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/game_profile.h"

namespace core {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A desaturation channel exactly as written: units / 10^scale. Kept exact so
// that it prints back as written and converts to the one double the engine's
// reading gives (see ChannelValue).
struct Decimal {
  uint64_t units = 0;
  int scale = 0;
  bool operator==(const Decimal&) const = default;
};
using DecimalRgb = std::array<Decimal, 3>;

enum class PartForm { kIndexRange, kColorRange, kDesaturation, kColourise, kTint };

// One range of a translation: the source indices `first` to `last` as written
// (either way round) and its target, in the fields its form uses.
struct TranslationPart {
  PartForm form = PartForm::kIndexRange;
  int first = 0;
  int last = 0;
  int targetFirst = 0;  // index range
  int targetLast = 0;
  Rgb colorFirst;  // colour range; colourise and tint use colorFirst alone
  Rgb colorLast;
  DecimalRgb grayFirst;  // desaturation
  DecimalRgb grayLast;
  int amount = 0;    // tint, in percent
  std::string text;  // as written, for messages
  bool operator==(const TranslationPart& other) const;
};

struct Translation {
  std::vector<TranslationPart> parts;  // applied in order; a later part wins
};

// What is wrong, in the user's terms, and where: the part's 1-based position
// and its text. `context` names the place above the part (a lump's line and
// translation) where there is one.
struct TranslationError {
  std::string context;
  int part = 0;  // 0: the whole text, no one part
  std::string partText;
  std::string problem;
};

// part 2 "112:127=%[3,0,0]:[1,1,1]" has ...; the caller adds its own prefix.
std::string DescribeTranslationError(const TranslationError& error);

// A parse result: the value or the one error that refused it.
template <typename T>
class Parsed {
 public:
  Parsed(T value) : result_(std::move(value)) {}                 // NOLINT: implicit on purpose
  Parsed(TranslationError error) : result_(std::move(error)) {}  // NOLINT
  bool ok() const { return std::holds_alternative<T>(result_); }
  const T& value() const { return std::get<T>(result_); }
  T& value() { return std::get<T>(result_); }
  const TranslationError& error() const { return std::get<TranslationError>(result_); }

 private:
  std::variant<T, TranslationError> result_;
};

// A whole argument list: `"112:127=176:191", "128:143=80:95"` as it stands
// after DECORATE's `Translation` (the word itself and a closing ";" may come
// along), or the same without quotes.
// A preset is the game's, named in its profile.
Parsed<Translation> ParseTranslation(std::string_view text,
                                     const SpriteConventions& game = UntoldGame());

// One range, unquoted; what ParseTranslation and the lump reader read each
// part with.
Parsed<TranslationPart> ParseTranslationPart(std::string_view text,
                                             const SpriteConventions& game = UntoldGame());

// The translation in the engine's own notation, every part quoted and in its
// full form: it parses back to the same parts but for their texts, and
// pastes into a Translation line as it is.
std::string CanonicalTranslation(const Translation& translation);
std::string CanonicalPart(const TranslationPart& part);

// "text", as messages quote what was written.
std::string Quoted(std::string_view text);

// `text` with every number of more than 20 digits (not a name's) shown by its
// first 20 and its length, "12345678901234567890... (10000 digits)", so that
// a message stays readable whatever was written.
std::string CutLongNumbers(std::string_view text);

// A channel as the engine computes with it: the double nearest to the
// decimal, which is what reading its text as a double gives.
double ChannelValue(const Decimal& channel);

}  // namespace core
