/*
 * Reads translation text into parts and writes parts back in one full notation. ParseTranslation
 * strips the property word, cuts the text at its outer commas and hands each piece, without its
 * quotes, to a PartReader, which walks it once from left to right and stops at the first
 * complaint. The complaint travels up as plain text and gains the part's number and wording on the
 * way. CanonicalPart goes the other way and also decides when two parts are equal.
 */
#include "core/translation.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/game_profile.h"
#include "platform/ascii.h"

namespace core {
namespace {

constexpr std::string_view kTargetForms =
    "a palette range such as 32:47, a colour [R,G,B], a desaturated range %[R,G,B]:[R,G,B], "
    "a colourised range #[R,G,B] or a tint @amount[R,G,B]";

// A channel converts exactly when its units and its power of ten are both
// exact doubles: the one division then rounds as reading the text would.
constexpr int kMostChannelDigits = 15;  // below 2^53
constexpr int kMostChannelScale = 22;   // 10^22 is the last exact power of ten
constexpr double kPowersOfTen[kMostChannelScale + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
constexpr bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
// Gives -1 for a character that is no hex digit, so callers test for >= 0; 'b' and 'B' both give
// 11.
constexpr int HexValue(char c) {
  if (platform::IsAsciiDigit(c)) return c - '0';
  char upper = platform::ToAsciiUpper(c);
  return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Reads one part left to right; the first complaint is kept and ends it.
class PartReader {
 public:
  PartReader(std::string_view text, const SpriteConventions& game) : text_(text), game_(&game) {}

  // The part, or the first complaint about it.
  Result<TranslationPart, std::string> Read() {
    TranslationPart part;
    part.text = std::string(text_);
    SkipSpace();
    if (AtEnd()) return Fail("is empty");
    if (IsLetter(Peek())) return ReadPreset(part);
    if (!ReadIndex(part.first, "a palette index 0 to 255")) return problem_;
    // A single index is a range of one: "4=5" covers 4 to 4.
    part.last = part.first;
    if (Accept(':') && !ReadIndex(part.last, "the last index of the range after \":\"")) {
      return problem_;
    }
    // A failed Accept has already skipped the spaces, so AtEnd and Rest see the first character
    // that matters.
    if (!Accept('=')) {
      if (AtEnd()) return Fail("has no \"=\" and no target");
      return Fail("needs \"=\" where " + Quoted(Rest()) + " is");
    }
    if (!ReadTarget(part)) return problem_;
    SkipSpace();
    if (!AtEnd()) return FailLeftOver();
    return part;
  }

 private:
  // Keeps the first complaint, which ends the part.
  std::string Fail(const std::string& why) {
    if (problem_.empty()) problem_ = why;
    return problem_;
  }
  bool Refuse(const std::string& why) {
    Fail(why);
    return false;
  }
  std::string FailLeftOver() {
    if (Peek() == ',') {
      return Fail(
          "has a second range after \",\" inside its quotes: the engine reads only the "
          "first range of a string, so put each range in quotes of its own");
    }
    return Fail("has " + Quoted(Rest()) + " left over");
  }

  bool AtEnd() const { return next_ >= text_.size(); }
  // The '\0' at the end matches no digit, letter or mark, so loops that test Peek for a digit stop
  // there without asking AtEnd. A NUL in the text looks the same, which is why the end itself is
  // tested with AtEnd.
  char Peek() const { return AtEnd() ? '\0' : text_[next_]; }
  std::string_view Rest() const { return text_.substr(next_); }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) ++next_;
  }
  bool Accept(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++next_;
    return true;
  }
  bool Expect(char c, const std::string& why) { return Accept(c) || Refuse(why); }

  // Reached when the part starts with a letter or underscore. The word ends at the first other
  // character, and whatever follows it after spaces is refused, so a preset cannot carry a target.
  Result<TranslationPart, std::string> ReadPreset(TranslationPart& part) {
    size_t start = next_;
    while (!AtEnd() && IsLetter(Peek())) ++next_;
    std::string_view word = text_.substr(start, next_ - start);
    SkipSpace();
    // The game's own player translations, from its profile.
    const SpriteConventions& sprites = *game_;
    for (const SuitPreset& preset : sprites.suitPresets) {
      if (!platform::EqualIgnoringAsciiCase(preset.name, word)) continue;
      if (!AtEnd()) return Fail("has " + Quoted(Rest()) + " after the preset");
      part.first = sprites.suit.first;
      part.last = sprites.suit.last;
      part.targetFirst = preset.targetFirst;
      // The target gets the suit's length: for a suit of 112 to 127 and a targetFirst of 176, it
      // ends at 176 + 127 - 112 = 191.
      part.targetLast = preset.targetFirst + sprites.suit.last - sprites.suit.first;
      // part is a reference here, so without the move its text would be copied.
      return std::move(part);
    }
    for (const ColorPreset& preset : sprites.colorPresets) {
      if (!platform::EqualIgnoringAsciiCase(preset.name, word)) continue;
      if (!AtEnd()) return Fail("has " + Quoted(Rest()) + " after the preset");
      // The profile's own map: read as any part is, named as it was given.
      Result<TranslationPart, std::string> mapped = PartReader(preset.map, sprites).Read();
      if (!mapped) return Fail("is a preset whose map does not read");
      mapped->text = part.text;
      return mapped;
    }
    return Fail("is no preset (" + PresetNames() + ") and no range such as " + RangeExample());
  }

  // Chooses the form by the first character. '%', '#' and '@' are stepped over here, while '[' is
  // left for ReadColor, which expects to take it itself.
  bool ReadTarget(TranslationPart& part) {
    SkipSpace();
    switch (Peek()) {
      case '[':
        part.form = PartForm::kColorRange;
        if (!ReadColor(part.colorFirst, "a colour [R,G,B] after \"=\"")) return false;
        // With no second colour both ends are the same, so [255,0,0] reads as [255,0,0]:[255,0,0].
        // A missing ":" counts as success; a ":" with no colour after it does not.
        part.colorLast = part.colorFirst;
        return !Accept(':') || ReadColor(part.colorLast, "a second colour [R,G,B] after \":\"");
      case '%':
        ++next_;
        part.form = PartForm::kDesaturation;
        return ReadGray(part.grayFirst) &&
               Expect(':',
                      "needs \":\" and a second colour: a desaturated range runs between "
                      "two, as in %[0,0,0]:[2,2,2]") &&
               ReadGray(part.grayLast);
      case '#':
        ++next_;
        part.form = PartForm::kColourise;
        return ReadColor(part.colorFirst, "a colour after \"#\": a colourised range is #[R,G,B]");
      case '@':
        ++next_;
        part.form = PartForm::kTint;
        return ReadAmount(part.amount) &&
               ReadColor(part.colorFirst, "a colour after the amount: a tint is @amount[R,G,B]");
      default:
        break;
    }
    if (AtEnd()) return Refuse("needs a target after \"=\": " + std::string(kTargetForms));
    if (!platform::IsAsciiDigit(Peek())) {
      return Refuse("has " + Quoted(Rest().substr(0, 1)) +
                    " after \"=\", which starts no target: " + "a target is " +
                    std::string(kTargetForms));
    }
    part.form = PartForm::kIndexRange;
    if (!ReadIndex(part.targetFirst, "a palette index 0 to 255 after \"=\"")) return false;
    part.targetLast = part.targetFirst;
    return !Accept(':') || ReadIndex(part.targetLast, "the last index of the range after \":\"");
  }

  // Needs a hex digit after the x. In "0x=5" the 0 is thus read as a plain number, and the
  // complaint is about the "x=5" that follows.
  bool AtHexPrefix() const {
    return Peek() == '0' && next_ + 2 < text_.size() &&
           platform::ToAsciiUpper(text_[next_ + 1]) == 'X' && HexValue(text_[next_ + 2]) >= 0;
  }

  // A whole number as the engine reads one: decimal, 0x hexadecimal, or
  // octal after a leading 0. Values stop growing past any limit a caller
  // checks, so any length reads safely; `written` is the number as written.
  std::optional<int> ReadWholeNumber(std::string_view& written) {
    SkipSpace();
    const size_t start = next_;
    int value = 0;
    // The cap keeps the next step within an int: 100000 * 16 + 15 is 1600015. It is also far above
    // 255 and 100, so a capped value is still refused by the callers.
    auto grow = [&value](int base, int digit) { value = std::min(value * base + digit, 100000); };
    if (AtHexPrefix()) {
      next_ += 2;
      while (!AtEnd() && HexValue(Peek()) >= 0) grow(16, HexValue(text_[next_++]));
      written = text_.substr(start, next_ - start);
      return value;
    }
    while (!AtEnd() && platform::IsAsciiDigit(Peek())) ++next_;
    written = text_.substr(start, next_ - start);
    if (written.empty()) return std::nullopt;
    const int base = written.size() > 1 && written[0] == '0' ? 8 : 10;
    for (char c : written) {
      if (c - '0' >= base) {
        Fail("writes " + std::string(written) +
             " with a leading 0, which the engine reads as an octal number, where 8 and 9 are "
             "no digits");
        return std::nullopt;
      }
      grow(base, c - '0');
    }
    return value;
  }

  // `value` changes only on success. `what` goes between the number and the complaint: 300 in a
  // colour reads "names 300 as a colour channel, which is not 0 to 255".
  bool ReadByte(int& value, const std::string& expected, const std::string& what) {
    std::string_view digits;
    std::optional<int> number = ReadWholeNumber(digits);
    if (!number) return problem_.empty() ? Refuse("needs " + expected) : false;
    if (*number > 255) {
      return Refuse("names " + std::string(digits) + what + ", which is not 0 to 255");
    }
    value = *number;
    return true;
  }

  bool ReadIndex(int& value, const std::string& expected) { return ReadByte(value, expected, ""); }

  bool ReadColor(Rgb& color, const std::string& expected) {
    if (!Accept('[')) return Refuse("needs " + expected);
    const std::string three = "needs three channels in a colour, such as [255,0,0]";
    // The && chain is the reading order: each step starts where the one before it stopped, and the
    // first failure skips the rest.
    return ReadByte(color.red, "a colour channel 0 to 255 after \"[\"", " as a colour channel") &&
           Expect(',', three) &&
           ReadByte(color.green, "a colour channel 0 to 255 after \",\"", " as a colour channel") &&
           Expect(',', three) &&
           ReadByte(color.blue, "a colour channel 0 to 255 after \",\"", " as a colour channel") &&
           Expect(']', "needs \"]\" after the third channel of a colour");
  }

  bool ReadAmount(int& amount) {
    std::string_view digits;
    std::optional<int> number = ReadWholeNumber(digits);
    if (!number) {
      return problem_.empty() ? Refuse(
                                    "needs an amount after \"@\": a tint is @amount[R,G,B], "
                                    "as in @50[255,0,0]")
                              : false;
    }
    if (*number > 100) {
      return Refuse("tints by " + std::string(digits) + " percent; a tint runs from 0 to 100");
    }
    amount = *number;
    return true;
  }

  bool ReadGray(DecimalRgb& color) {
    if (!Accept('[')) {
      return Refuse(
          "needs a colour [R,G,B] of channels 0.0 to 2.0: a desaturated range is "
          "%[R,G,B]:[R,G,B]");
    }
    const std::string three = "needs three channels in a colour, such as [1.0,0.5,0]";
    return ReadChannel(color[0], "[") && Expect(',', three) && ReadChannel(color[1], ",") &&
           Expect(',', three) && ReadChannel(color[2], ",") &&
           Expect(']', "needs \"]\" after the third channel of a colour");
  }

  // A desaturation channel: a whole number as ReadWholeNumber reads it, or a
  // decimal fraction with an optional exponent and "f", read exactly.
  bool ReadChannel(Decimal& channel, std::string_view after) {
    SkipSpace();
    size_t start = next_;
    const bool hex = AtHexPrefix();
    std::string digits;
    int exponent = 0;
    bool fraction = false;
    while (!hex && platform::IsAsciiDigit(Peek())) digits.push_back(text_[next_++]);
    // The point needs a digit on at least one side: "1." and ".5" are fractions, and a lone "." is
    // refused below for want of digits.
    if (!hex && Peek() == '.' &&
        (!digits.empty() ||
         (next_ + 1 < text_.size() && platform::IsAsciiDigit(text_[next_ + 1])))) {
      fraction = true;
      ++next_;
      while (platform::IsAsciiDigit(Peek())) {
        digits.push_back(text_[next_++]);
        --exponent;
      }
    }
    if (!hex && !digits.empty() && !ReadExponent(exponent, fraction)) return false;
    // ReadExponent sets fraction, so "2e0" does not come here; read as a whole number it would
    // stop at the "e" and leave "e0" over.
    if (hex || (!fraction && !digits.empty())) {
      next_ = start;
      std::string_view written;
      std::optional<int> number = ReadWholeNumber(written);
      if (!number) return false;
      return SetChannel(channel, std::string(written), std::to_string(*number), 0);
    }
    if (digits.empty()) {
      return Refuse("needs a desaturation channel 0.0 to 2.0 after " + Quoted(after));
    }
    // The suffix is taken only on this path: "1.0f" reads whole, while "1f" stops after the 1 and
    // fails at the comma or bracket expected next.
    if (Peek() == 'f' || Peek() == 'F') ++next_;
    return SetChannel(channel, std::string(text_.substr(start, next_ - start)), digits, exponent);
  }

  // An exponent e5, E-2 after the digits, as the engine's numbers take one.
  bool ReadExponent(int& exponent, bool& fraction) {
    if (platform::ToAsciiUpper(Peek()) != 'E') return true;
    size_t mark = next_ + 1;
    bool negative = false;
    if (mark < text_.size() && (text_[mark] == '+' || text_[mark] == '-')) {
      negative = text_[mark] == '-';
      ++mark;
    }
    // next_ has not moved yet, so in "1e" the "e" stays in the text and is complained about as
    // whatever should have followed the number.
    if (mark >= text_.size() || !platform::IsAsciiDigit(text_[mark]))
      return true;  // no exponent: left over
    int value = 0;
    while (mark < text_.size() && platform::IsAsciiDigit(text_[mark])) {
      // The cap keeps a long exponent from overflowing; 10000 is already far outside what
      // SetChannel accepts for digits other than zeros.
      value = std::min(value * 10 + (text_[mark++] - '0'), 10000);
    }
    next_ = mark;
    // Adds to the places counted after the point: "15e-1" ends at -1 and is 1.5, and "1.5e1" ends
    // at 0 and is 15, which is refused.
    exponent += negative ? -value : value;
    fraction = true;
    return true;
  }

  // Brings the digits to one shortest form before judging them: "1.50" arrives as "150" and -2,
  // loses its last 0 and is stored as 15 units at scale 1, the same as "1.5". The trimming has to
  // come first, or "2.00" would fail the comparison with "2" and trailing zeros would count
  // towards the digit limit.
  bool SetChannel(Decimal& channel, const std::string& written, std::string digits, int exponent) {
    size_t leading = digits.find_first_not_of('0');
    digits = leading == std::string::npos ? "" : digits.substr(leading);
    while (!digits.empty() && digits.back() == '0') {
      digits.pop_back();
      ++exponent;
    }
    const std::string range = "desaturation channels run from 0.0 to 2.0, and " + written;
    // Zero is settled here whatever its exponent, and digits[0] below can rely on there being a
    // digit.
    if (digits.empty()) {
      channel = Decimal{};
      return true;
    }
    // Whole digits: none below 1; one from 1 up to 10, of which only 1.x and
    // 2 itself are in range; more is 10 or above.
    const int wholeDigits = static_cast<int>(digits.size()) + exponent;
    // "2.01" has one whole digit, but it is a 2 with more behind it, so it is refused. "0.05" has
    // 1 - 2 = -1 whole digits and passes.
    if (wholeDigits > 1 || (wholeDigits == 1 && digits[0] != '1' && digits != "2")) {
      return Refuse(range + " is more");
    }
    // These limits also guard later steps: 15 digits fit units, and a scale of at most 22 is a
    // valid index into kPowersOfTen.
    if (static_cast<int>(digits.size()) > kMostChannelDigits || -exponent > kMostChannelScale) {
      return Refuse("writes " + written + " with more digits than a desaturation channel keeps (" +
                    std::to_string(kMostChannelDigits) + " significant digits, " +
                    std::to_string(kMostChannelScale) + " decimal places)");
    }
    uint64_t units = 0;
    for (char c : digits) units = units * 10 + static_cast<uint64_t>(c - '0');
    const int scale = std::max(-exponent, 0);
    channel = Decimal{units, scale};
    return true;
  }

  // The other players' presets, then the suit as it is.
  std::string PresetNames() const {
    std::string names;
    // Starting at 1 and wrapping round puts the first preset last: four presets are listed as 1,
    // 2, 3, 0. With no presets the loop does not run, so nothing is divided by zero.
    for (size_t i = 1; i <= game_->suitPresets.size(); ++i) {
      names += std::string(i > 1 ? ", " : "") +
               std::string(game_->suitPresets[i % game_->suitPresets.size()].name);
    }
    for (const ColorPreset& preset : game_->colorPresets) names += ", " + std::string(preset.name);
    return names;
  }
  // Calls back() on the suit presets, so a profile needs at least one for the unknown-preset
  // message.
  std::string RangeExample() const {
    const ColorRange suit = game_->suit;
    const int target = game_->suitPresets.back().targetFirst;
    return std::to_string(suit.first) + ":" + std::to_string(suit.last) + "=" +
           std::to_string(target) + ":" + std::to_string(target + suit.last - suit.first);
  }

  std::string_view text_;
  const SpriteConventions* game_;
  size_t next_ = 0;
  std::string problem_;
};

// Cuts the text at the commas that lie outside brackets and quotes.
std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') quoted = !quoted;
    // Brackets inside quotes are not counted, so an unclosed "[" in one quoted part cannot swallow
    // the parts after it.
    if (quoted) continue;
    if (c == '[') ++depth;
    // A stray "]" leaves the depth at 0; below that, later commas would no longer cut.
    if (c == ']' && depth > 0) --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// What a pasted DECORATE or ZScript line brings around its arguments: the
// property's name before them and a ";" after.
std::string_view WithoutPropertyWords(std::string_view text) {
  text = Trimmed(text);
  constexpr std::string_view kProperty = "translation";
  // The strict size comparison makes the character after the word readable. It must be a space or
  // a quote, so a longer word that merely begins this way is left whole.
  if (text.size() > kProperty.size() &&
      platform::EqualIgnoringAsciiCase(text.substr(0, kProperty.size()), kProperty) &&
      (IsSpace(text[kProperty.size()]) || text[kProperty.size()] == '"')) {
    text = Trimmed(text.substr(kProperty.size()));
  }
  if (!text.empty() && text.back() == ';') text = Trimmed(text.substr(0, text.size() - 1));
  return text;
}

std::string WriteDecimal(const Decimal& channel) {
  std::string digits = std::to_string(channel.units);
  if (channel.scale == 0) return digits;
  size_t scale = static_cast<size_t>(channel.scale);
  // Pads so that a digit stands before the point: 5 units at scale 2 become "005", then "0.05".
  if (digits.size() <= scale) digits.insert(0, scale - digits.size() + 1, '0');
  digits.insert(digits.size() - scale, 1, '.');
  return digits;
}

std::string Bracketed(const std::array<std::string, 3>& channels) {
  std::string text(1, '[');
  for (const std::string& channel : channels) {
    if (text.size() > 1) text.push_back(',');
    text.append(channel);
  }
  text.push_back(']');
  return text;
}

std::string WriteColor(const Rgb& color) {
  return Bracketed(
      {std::to_string(color.red), std::to_string(color.green), std::to_string(color.blue)});
}

std::string WriteGray(const DecimalRgb& color) {
  return Bracketed({WriteDecimal(color[0]), WriteDecimal(color[1]), WriteDecimal(color[2])});
}

}  // namespace

// Fields the form does not use take no part, as CanonicalPart does not write them. "4=5" and
// "4:4=5:5" are equal.
bool TranslationPart::operator==(const TranslationPart& other) const {
  // The text is how it was written, not what it does.
  return CanonicalPart(*this) == CanonicalPart(other);
}

namespace {

constexpr size_t kLongestNumberShown = 20;

constexpr bool IsNameLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

// Each turn of the loop takes a whole run of digits, a whole name or one other character. Names
// are taken with their digits, so a lump name ending in a long number is not cut. A run of 21
// digits is shown as its first 20 and "... (21 digits)".
std::string CutLongNumbers(std::string_view text) {
  std::string cut;
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && platform::IsAsciiDigit(text[end])) ++end;
    if (end - i > kLongestNumberShown) {
      cut.append(text.substr(i, kLongestNumberShown));
      cut += "... (" + std::to_string(end - i) + " digits)";
      i = end;
    } else if (end > i) {
      cut.append(text.substr(i, end - i));
      i = end;
    } else {
      // A name's digits stay with it.
      const bool name = IsNameLetter(text[i]);
      cut.push_back(text[i++]);
      while (name && i < text.size() &&
             (IsNameLetter(text[i]) || platform::IsAsciiDigit(text[i]))) {
        cut.push_back(text[i++]);
      }
    }
  }
  return cut;
}

// Joins context, part and problem with single spaces, leaving out what is absent: part 2 "4=300"
// names 300, which is not 0 to 255. Long numbers are cut last, so the quoted text is shortened
// too.
std::string DescribeTranslationError(const TranslationError& error) {
  std::string message = error.context;
  if (error.part > 0) {
    if (!message.empty()) message += " ";
    message += "part " + std::to_string(error.part) + " " + Quoted(error.partText);
  }
  if (!message.empty()) message += " ";
  return CutLongNumbers(message + error.problem);
}

Result<TranslationPart, TranslationError> ParseTranslationPart(std::string_view text,
                                                               const SpriteConventions& game) {
  PartReader reader(text, game);
  Result<TranslationPart, std::string> part = reader.Read();
  // The position is 1 because a part read alone is the first; ParseTranslation puts in the real
  // one.
  if (!part) return TranslationError{"", 1, std::string(text), std::move(part).failure()};
  return std::move(part).value();
}

// The first bad part refuses the whole text, so a caller gets all the parts or none.
Result<Translation, TranslationError> ParseTranslation(std::string_view text,
                                                       const SpriteConventions& game) {
  Translation translation;
  std::vector<std::string_view> pieces = SplitParts(WithoutPropertyWords(text));
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    std::string_view piece = Trimmed(pieces[i]);
    std::string_view inner = piece;
    if (!piece.empty() && piece.front() == '"') {
      // A lone quote is both the front and the back of its piece, so the size is tested as well;
      // without that, size() - 2 would wrap round.
      if (piece.size() < 2 || piece.back() != '"') {
        return TranslationError{"", number, std::string(piece), "has no closing quote"};
      }
      inner = piece.substr(1, piece.size() - 2);
    }
    Result<TranslationPart, TranslationError> part = ParseTranslationPart(inner, game);
    if (!part.ok()) return TranslationError{"", number, std::string(piece), part.failure().problem};
    // Replaces the inner text with the piece as written, quotes included, so later messages show
    // what the user typed.
    part.value().text = std::string(piece);
    translation.parts.push_back(std::move(part.value()));
  }
  return translation;
}

// Writes both ends of index and colour ranges even when they are equal, and numbers in decimal:
// "0x10=5" becomes 16:16=5:5. Equality of parts rests on this text, so a new form or field must be
// written here to count as a difference.
std::string CanonicalPart(const TranslationPart& part) {
  std::string range = std::to_string(part.first) + ":" + std::to_string(part.last) + "=";
  switch (part.form) {
    case PartForm::kIndexRange:
      return range + std::to_string(part.targetFirst) + ":" + std::to_string(part.targetLast);
    case PartForm::kColorRange:
      return range + WriteColor(part.colorFirst) + ":" + WriteColor(part.colorLast);
    case PartForm::kDesaturation:
      return range + "%" + WriteGray(part.grayFirst) + ":" + WriteGray(part.grayLast);
    case PartForm::kColourise:
      return range + "#" + WriteColor(part.colorFirst);
    case PartForm::kTint:
      return range + "@" + std::to_string(part.amount) + WriteColor(part.colorFirst);
  }
  return range;
}

std::string CanonicalTranslation(const Translation& translation) {
  std::string text;
  for (const TranslationPart& part : translation.parts) {
    if (!text.empty()) text += ", ";
    text += Quoted(CanonicalPart(part));
  }
  return text;
}

// Built by appending: adding a literal to a string trips a false overlap
// warning of the Windows cross compiler's library.
// A NUL is shown as \0: written as it is, it would end the message wherever
// the message is read as a C string.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  for (char c : text) {
    if (c == '\0') {
      quoted.append("\\0");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('"');
  return quoted;
}

// scale must be 0 to 22, as it indexes the table directly; SetChannel stores nothing outside that.
// 15 units at scale 1 give 15 / 10 = 1.5.
double ChannelValue(const Decimal& channel) {
  return static_cast<double>(channel.units) / kPowersOfTen[channel.scale];
}

}  // namespace core
