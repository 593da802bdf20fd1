/*
 * Turns recolor text into a table with one colour per palette index, in two stages.
 * ParseRecolorMap cuts the text into parts and gives each to a PartReader of its own, stopping at
 * the first part that fails. ResolveRecolorMap starts from a table that changes nothing and writes
 * the parts over it in order. Index targets are spaced out by Spread and gradient targets by
 * GradientPoint, and only gradients look at the palette.
 */
#include "core/recolor_map.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "core/game_profile.h"

namespace table {
namespace {

// Splits at the commas that lie outside brackets.
std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    // A stray closing bracket does not take the depth below zero, so "4]=5,6=7" still splits at
    // its comma.
    if (text[i] == ']' && depth > 0) --depth;
    if (text[i] == ',' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last piece is added even when empty: "" gives one part and "red," two, so that the reader
  // can complain about the empty one.
  parts.push_back(text.substr(start));
  return parts;
}

// Reads one part left to right; every complaint names the part. The first
// complaint is the one kept: it ends the reading, and what follows only runs
// out the part without looking at it.
class PartReader {
 public:
  PartReader(std::string_view text, size_t number) : text_(text), number_(number) {}

  core::Result<MapPart> Read() {
    MapPart part = ReadPart();
    // After a failure the part holds leftovers of the reading, so the failure is tested first.
    if (failure_) return std::move(*failure_);
    return part;
  }

 private:
  MapPart ReadPart() {
    SkipSpace();
    if (AtEnd()) Fail("is empty");
    // Only a letter at the start of a part leads to a preset; in "4=red" the letter comes where
    // ReadIndex wants a digit, and is refused.
    if (std::isalpha(static_cast<unsigned char>(Peek()))) return ReadPreset();
    MapPart part;
    part.first = ReadIndex("a palette index 0 to 255");
    part.last = Accept(':') ? ReadIndex("the last index of the range after \":\"") : part.first;
    if (!Accept('=')) {
      if (AtEnd()) Fail("has no \"=\" and no target");
      // When the line above has just failed, next_ equals the text's size, for which substr gives
      // an empty view instead of throwing, and this second complaint is dropped.
      Fail("needs \"=\" where \"" + std::string(text_.substr(next_)) + "\" is");
    }
    SkipSpace();
    // The first target decides the kind for both ends: "[1,2,3]:6" and "6:[1,2,3]" each fail at
    // the second end.
    if (Peek() == '[') {
      part.gradient = true;
      part.colorFirst = ReadColor();
      part.colorLast = Accept(':') ? ReadColor() : part.colorFirst;
    } else {
      part.targetFirst = ReadIndex("a palette index 0 to 255 or a colour [R,G,B] after \"=\"");
      part.targetLast =
          Accept(':') ? ReadIndex("the last index of the range after \":\"") : part.targetFirst;
    }
    SkipSpace();
    if (!AtEnd()) Fail("has \"" + std::string(text_.substr(next_)) + "\" left over");
    return part;
  }

  void Fail(const std::string& why) {
    if (failure_) return;
    failure_ = support::Failure::Message("--map part " + std::to_string(number_) + " \"" +
                                         std::string(text_) + "\" " + why);
    // At the end Peek gives '\0', which no Accept or digit loop matches, so callers can go on
    // without returning early.
    next_ = text_.size();
  }

  bool AtEnd() const { return next_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[next_]; }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++next_;
  }
  bool Accept(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++next_;
    return true;
  }

  MapPart ReadPreset() {
    std::string name;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek()))) {
      name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text_[next_++]))));
    }
    SkipSpace();
    const core::SpriteConventions& sprites = core::DoomSprites();
    const core::ColorRange suit = sprites.suit;
    for (const core::SuitPreset& preset : sprites.suitPresets) {
      if (preset.name != name) continue;
      if (!AtEnd()) Fail("has \"" + std::string(text_.substr(next_)) + "\" after the preset");
      // The target run is made as long as the suit, so each index moves by the same amount. For
      // red it ends at 32 + 127 - 112 = 47.
      return MapPart{suit.first,
                     suit.last,
                     false,
                     preset.targetFirst,
                     preset.targetFirst + suit.last - suit.first,
                     {},
                     {}};
    }
    Fail("is no preset (gray, brown, red, green) and no range such as 112:127=32:47");
    return MapPart{};
  }

  // A number 0 to 255 in decimal digits.
  int ReadIndex(const std::string& expected) {
    SkipSpace();
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("needs " + expected);
    size_t start = next_;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) {
      // The cap keeps a long run of digits from overflowing. 1000 is still above 255, so the
      // number is refused, and the loop goes on to consume all its digits for the message.
      value = std::min(value * 10 + (text_[next_++] - '0'), 1000L);
    }
    if (value > 255) {
      Fail("names " + std::string(text_.substr(start, next_ - start)) + ", which is not 0 to 255");
    }
    return static_cast<int>(value);
  }

  Rgb ReadColor() {
    // For the first colour the caller has already seen the bracket, so this can fail only for the
    // second, which is why the message speaks of ":".
    if (!Accept('[')) Fail("needs a colour [R,G,B] after \":\", as before it");
    Rgb color;
    color.red = ReadIndex("a colour channel 0 to 255 after \"[\"");
    if (!Accept(',')) Fail("needs three channels in a colour, such as [255,0,0]");
    color.green = ReadIndex("a colour channel 0 to 255 after \",\"");
    if (!Accept(',')) Fail("needs three channels in a colour, such as [255,0,0]");
    color.blue = ReadIndex("a colour channel 0 to 255 after \",\"");
    if (!Accept(']')) Fail("needs \"]\" after the third channel of a colour");
    return color;
  }

  std::string_view text_;
  size_t number_;
  size_t next_ = 0;
  std::optional<support::Failure> failure_;
};

// C++ division cuts towards zero, so a negative inexact quotient needs one less: -7 / 2 gives -3,
// and the floor is -4.
int64_t FloorDivide(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1
                                                                                : quotient;
}

// first + step * span / (count - 1), to the nearest whole number; a half
// goes to the higher number.
int Spread(int first, int last, int step, int count) {
  // One source index takes the first target; the formula would divide by zero.
  if (count == 1) return first;
  int64_t numerator = int64_t{step} * (last - first);
  int64_t denominator = count - 1;
  // Adding a half before the floor sends halves up on falling runs too. For "0:4=20:10" at step 1
  // the numerator is -10 and the denominator 4, so (-20 + 4) / 8 = -2 gives 18 for 17.5.
  return first + static_cast<int>(FloorDivide(2 * numerator + denominator, 2 * denominator));
}

int GradientPoint(const MapPart& part, const Palette& palette, int step, int count) {
  if (count == 1) return NearestPaletteIndex(palette, part.colorFirst, 1);
  int span = count - 1;
  // Channels stay multiplied by span. Halfway from 10 to 11 over three indices is 10 * 1 + 11 * 1
  // = 21 over 2, so 10.5 is kept exactly.
  auto channel = [&](int first, int last) { return first * (span - step) + last * step; };
  Rgb numerators{channel(part.colorFirst.red, part.colorLast.red),
                 channel(part.colorFirst.green, part.colorLast.green),
                 channel(part.colorFirst.blue, part.colorLast.blue)};
  return NearestPaletteIndex(palette, numerators, span);
}

}  // namespace

core::Result<RecolorMap> ParseRecolorMap(std::string_view text) {
  RecolorMap map{std::string(text), {}};
  std::vector<std::string_view> parts = SplitParts(text);
  for (size_t i = 0; i < parts.size(); ++i) {
    core::Result<MapPart> part = PartReader(parts[i], i + 1).Read();
    if (!part) return std::move(part).failure();
    map.parts.push_back(*part);
  }
  return map;
}

ColorMap ResolveRecolorMap(const RecolorMap& map, const Palette& palette) {
  ColorMap colors;
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = static_cast<uint8_t>(i);
  for (const MapPart& part : map.parts) {
    int count = std::abs(part.last - part.first) + 1;
    // A range such as 3:0 has count 4 and direction -1, so steps 0 to 3 write indices 3, 2, 1 and
    // 0.
    int direction = part.last >= part.first ? 1 : -1;
    for (int step = 0; step < count; ++step) {
      int target = part.gradient ? GradientPoint(part, palette, step, count)
                                 : Spread(part.targetFirst, part.targetLast, step, count);
      colors[static_cast<size_t>(part.first + direction * step)] = static_cast<uint8_t>(target);
    }
  }
  return colors;
}

int NearestPaletteIndex(const Palette& palette, const Rgb& numerators, int64_t denominator) {
  int best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int index = 0; index < 256; ++index) {
    auto difference = [&](int channel, int wanted) {
      // The palette is scaled up instead of the colour being divided. Every distance grows by the
      // same factor, so their order holds. A difference can reach 255 * 255 = 65025, whose square
      // needs more than 32 bits.
      int64_t d = wanted - int64_t{palette[static_cast<size_t>(index * 3 + channel)]} * denominator;
      return d * d;
    };
    int64_t distance = difference(0, numerators.red) + difference(1, numerators.green) +
                       difference(2, numerators.blue);
    // The strict comparison keeps the earlier index when distances are equal.
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace table
