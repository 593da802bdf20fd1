/*
 * Edits a translation map by turning a part into field texts, changing one, composing the notation
 * again and handing it to the core's parser, whose refusal becomes the part's error. SetPartField
 * follows that path through FieldsOf, then ChangeKind or a single slot, then Replace, while
 * EditPart rearranges the parsed parts directly. PartsJson writes the same field texts beside each
 * part's effect. PastedTranslations holds a pasted line or a pasted lump, never both, and
 * remembers the chosen entry's base so that BaseParts and Entry can tell inherited parts from the
 * entry's own.
 */
#include "page/map_parts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

#include "core/engine_translation.h"

namespace page {
namespace {

// Texts joined by appending, never by `"literal" + string`, which GCC 12
// warns of wrongly under -Wrestrict.
std::string Join(std::initializer_list<std::string_view> texts) {
  std::string joined;
  for (std::string_view text : texts) joined.append(text);
  return joined;
}

// The order is that of PartKind: KindName indexes by the enumerator's value and KindNamed casts
// the index back, so a new kind must take the same place in both.
constexpr std::array<std::string_view, 6> kKindNames = {"range",      "gradient",  "colour",
                                                        "desaturate", "colourise", "tint"};

// A part as the row's fields hold it, each field in the notation's own
// text, so that any edit is checked by parsing the part it makes.
struct PartFields {
  PartKind kind = PartKind::kRange;
  std::string first, last, targetFirst, targetLast, amount;
  // The opening bracket matters: SetPartField looks at a slot's first character to tell a list
  // from a plain number.
  std::string colorFirst, colorLast, grayFirst, grayLast;  // "[r,g,b]"
};

std::string Color(const core::Rgb& rgb) {
  return Join({"[", std::to_string(rgb.red), ",", std::to_string(rgb.green), ",",
               std::to_string(rgb.blue), "]"});
}

// The index is clamped before it is tripled into a byte offset, so 300 reads the colour of 255, at
// bytes 765 to 767.
std::string PaletteColor(const core::Palette& palette, int index) {
  const size_t at = static_cast<size_t>(std::clamp(index, 0, 255)) * 3;
  return Color({palette[at], palette[at + 1], palette[at + 2]});
}

// The point is put in as text, `scale` digits from the right, so that no digit is rounded: 125 at
// scale 2 is 1.25.
std::string DecimalText(const core::Decimal& value) {
  std::string digits = std::to_string(value.units);
  if (value.scale <= 0) return digits;
  const auto scale = static_cast<size_t>(value.scale);
  // Zeros are added until one digit stands before the point: 5 at scale 2 becomes 005, then 0.05.
  if (digits.size() <= scale) digits = std::string(scale - digits.size() + 1, '0').append(digits);
  const size_t point = digits.size() - scale;
  return Join(
      {std::string_view{digits}.substr(0, point), ".", std::string_view{digits}.substr(point)});
}

std::string Gray(const core::DecimalRgb& gray) {
  return Join(
      {"[", DecimalText(gray[0]), ",", DecimalText(gray[1]), ",", DecimalText(gray[2]), "]"});
}

// All slots are filled, even those the part's form has no use for, so SetPartField can read the
// first character of whichever slot is named.
PartFields FieldsOf(const core::TranslationPart& part) {
  PartFields fields;
  fields.kind = KindOf(part);
  fields.first = std::to_string(part.first);
  fields.last = std::to_string(part.last);
  fields.targetFirst = std::to_string(part.targetFirst);
  fields.targetLast = std::to_string(part.targetLast);
  fields.amount = std::to_string(part.amount);
  fields.colorFirst = Color(part.colorFirst);
  fields.colorLast = Color(part.colorLast);
  fields.grayFirst = Gray(part.grayFirst);
  fields.grayLast = Gray(part.grayLast);
  return fields;
}

// Slots that the kind does not use never reach the parser. A tint of 50 with colour [9,9,9] over 1
// to 2 becomes 1:2=@50[9,9,9].
std::string TextOf(const PartFields& fields) {
  std::string range = Join({fields.first, ":", fields.last, "="});
  switch (fields.kind) {
    case PartKind::kRange:
      return Join({range, fields.targetFirst, ":", fields.targetLast});
    case PartKind::kGradient:
    case PartKind::kColour:
      return Join({range, fields.colorFirst, ":", fields.colorLast});
    case PartKind::kDesaturate:
      return Join({range, "%", fields.grayFirst, ":", fields.grayLast});
    case PartKind::kColourise:
      return Join({range, "#", fields.colorFirst});
    case PartKind::kTint:
      return Join({range, "@", fields.amount, fields.colorFirst});
  }
  return range;
}

// A part of a new kind keeps its source range and what it can of its
// target; a colour it lacks comes from the palette at its source range.
void ChangeKind(PartFields& fields, const core::TranslationPart& part, PartKind kind,
                const core::Palette& palette) {
  const bool hadColors = part.form == core::PartForm::kColorRange ||
                         part.form == core::PartForm::kColourise ||
                         part.form == core::PartForm::kTint;
  // On a palette whose index i is the gray i, 1:2=3:4 turned into a tint starts from [1,1,1].
  if (!hadColors) {
    fields.colorFirst = PaletteColor(palette, part.first);
    fields.colorLast = PaletteColor(palette, part.last);
  }
  if (kind == PartKind::kColour) fields.colorLast = fields.colorFirst;
  // Equal ends would read back as a colour, since KindOf compares them, so the last one is fetched
  // from the palette again.
  if (kind == PartKind::kGradient && fields.colorLast == fields.colorFirst)
    fields.colorLast = PaletteColor(palette, part.last);
  // Without target indices to keep, the part starts as its source mapped onto itself:
  // 5:6=[1,2,3]:[4,5,6] made a range is 5:6=5:6.
  if (part.form != core::PartForm::kIndexRange) {
    fields.targetFirst = fields.first;
    fields.targetLast = fields.last;
  }
  // FieldsOf filled these slots from a part that did not use them, so they get starting values
  // here, as the amount does below.
  if (part.form != core::PartForm::kDesaturation) {
    fields.grayFirst = "[0,0,0]";
    fields.grayLast = "[2,2,2]";
  }
  if (part.form != core::PartForm::kTint) fields.amount = "50";
  fields.kind = kind;
}

// "#rrggbb" and "r,g,b" as the notation's "[r,g,b]".
std::string Bracketed(std::string_view value) {
  // Three hex pairs become decimals: #ff8001 gives [255,128,1]. If fewer than three convert, the
  // text goes on in brackets for the parser to judge.
  if (value.size() == 7 && value[0] == '#') {
    unsigned red = 0, green = 0, blue = 0;
    const std::string hex(value.substr(1));
    if (std::sscanf(hex.c_str(), "%2x%2x%2x", &red, &green, &blue) == 3) {  // NOLINT
      return Color({static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue)});
    }
  }
  // front() is undefined on an empty view, hence the first test; an empty value becomes [].
  if (!value.empty() && value.front() == '[') return std::string(value);
  return Join({"[", value, "]"});
}

// The bracketed list with its `channel`th item replaced.
std::string WithChannel(const std::string& list, size_t channel, std::string_view value) {
  // Starting from one empty item, each comma opens another, so [0,0,0] gives three. The list must
  // have both its brackets, which are cut off by position.
  std::vector<std::string> items(1);
  for (char c : list.substr(1, list.size() - 2)) {
    if (c == ',') {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  // A channel past the last item leaves the list as it was.
  if (channel < items.size()) items[channel] = std::string(value);
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i) text.append(i > 0 ? "," : "").append(items[i]);
  return text + "]";
}

// The pointer leads into `fields`, so writing through it edits the slot, and SetPartField can
// compare addresses to learn which slot was edited.
std::string* FieldNamed(PartFields& fields, std::string_view name) {
  if (name == "first") return &fields.first;
  if (name == "last") return &fields.last;
  if (name == "targetFirst") return &fields.targetFirst;
  if (name == "targetLast") return &fields.targetLast;
  if (name == "amount") return &fields.amount;
  if (name == "colorFirst") return &fields.colorFirst;
  if (name == "colorLast") return &fields.colorLast;
  if (name == "grayFirst") return &fields.grayFirst;
  if (name == "grayLast") return &fields.grayLast;
  return nullptr;
}

// Errors count parts from 1, so index 0 is reported as part 1.
core::TranslationError PartError(size_t index, std::string text, std::string problem) {
  return {"", static_cast<int>(index) + 1, std::move(text), std::move(problem)};
}

// The map with part `index` replaced by what `fields` write, or why not.
core::Result<core::Translation, core::TranslationError> Replace(const core::Translation& map,
                                                                size_t index,
                                                                const PartFields& fields) {
  const std::string text = TextOf(fields);
  core::Result<core::TranslationPart, core::TranslationError> part =
      core::ParseTranslationPart(text);
  // The parser saw one part on its own, so only its wording is kept; the part's place in the map
  // is supplied here.
  if (!part.ok()) return PartError(index, text, part.failure().problem);
  core::Translation edited = map;
  edited.parts[index] = part.value();
  return edited;
}

core::TranslationPart Reversed(core::TranslationPart part, PartEdit edit) {
  // The targets stay put, so 1:2=3:4 becomes 2:1=3:4 and the mapping runs the other way.
  if (edit == PartEdit::kReverseSource) {
    std::swap(part.first, part.last);
    return part;
  }
  std::swap(part.targetFirst, part.targetLast);
  std::swap(part.colorFirst, part.colorLast);
  std::swap(part.grayFirst, part.grayLast);
  return part;
}

// A new part: the game's suit onto itself, for the row's controls to change.
core::TranslationPart NewPart(const core::SpriteConventions& game) {
  // The result is taken with no check, so a game's suit must be a range that the parser accepts.
  const std::string suit = std::to_string(game.suit.first) + ":" + std::to_string(game.suit.last);
  return core::ParseTranslationPart(suit + "=" + suit).value();
}

// The value goes in raw, so callers quote texts themselves. The comma depends on the last
// character, so `json` must already hold the object's opening brace.
void Append(std::string& json, std::string_view key, std::string_view value) {
  if (json.back() != '{') json += ",";
  json.append(JsonString(key)).append(":").append(value);
}

}  // namespace

std::string_view KindName(PartKind kind) {
  return kKindNames[static_cast<size_t>(kind)];
}

std::optional<PartKind> KindNamed(std::string_view name) {
  for (size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<PartKind>(i);
  return std::nullopt;
}

// The kind is worked out anew from the form and its ends, so an edit can change it: a gradient
// given two equal colours becomes a colour.
PartKind KindOf(const core::TranslationPart& part) {
  switch (part.form) {
    case core::PartForm::kIndexRange:
      return part.targetFirst == part.targetLast ? PartKind::kColour : PartKind::kRange;
    case core::PartForm::kColorRange:
      return part.colorFirst == part.colorLast ? PartKind::kColour : PartKind::kGradient;
    case core::PartForm::kDesaturation:
      return PartKind::kDesaturate;
    case core::PartForm::kColourise:
      return PartKind::kColourise;
    case core::PartForm::kTint:
      return PartKind::kTint;
  }
  return PartKind::kRange;
}

std::string TranslationLine(const core::Translation& translation) {
  return Join({"Translation ", core::CanonicalTranslation(translation)});
}

core::Result<core::Translation, core::TranslationError> EditPart(
    const core::Translation& map, size_t index, PartEdit edit,
    const core::SpriteConventions& game) {
  core::Translation edited = map;
  std::vector<core::TranslationPart>& parts = edited.parts;
  // This comes before the index check because an empty map has no part 0 and yet can take one; the
  // minimum then puts the new part at position 0.
  if (edit == PartEdit::kAdd) {
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(std::min(index + 1, parts.size())),
                 NewPart(game));
    return edited;
  }
  if (index >= parts.size()) return PartError(index, "", "is no part of the map");
  const auto at = parts.begin() + static_cast<std::ptrdiff_t>(index);
  switch (edit) {
    case PartEdit::kDelete:
      parts.erase(at);
      break;
    case PartEdit::kDuplicate:
      // The standard has insert cope with a value that lives in the same vector, so no copy is
      // made first.
      parts.insert(at + 1, *at);
      break;
    case PartEdit::kMoveUp:
      // The first part cannot go higher; the map comes back unchanged and still as a success, as
      // it does for the last part moving down.
      if (index > 0) std::iter_swap(at, at - 1);
      break;
    case PartEdit::kMoveDown:
      if (index + 1 < parts.size()) std::iter_swap(at, at + 1);
      break;
    case PartEdit::kReverseSource:
    case PartEdit::kReverseTarget:
      *at = Reversed(*at, edit);
      break;
    // Already returned above; named here so that the switch covers each enumerator.
    case PartEdit::kAdd:
      break;
  }
  return edited;
}

core::Result<core::Translation, core::TranslationError> SetPartField(const core::Translation& map,
                                                                     size_t index,
                                                                     std::string_view field,
                                                                     std::string_view value,
                                                                     const core::Palette& palette) {
  if (index >= map.parts.size()) return PartError(index, "", "is no part of the map");
  const core::TranslationPart& part = map.parts[index];
  PartFields fields = FieldsOf(part);
  // A new kind can rewrite several slots at once, so it does not go through the single slot below.
  if (field == "kind") {
    std::optional<PartKind> kind = KindNamed(value);
    if (!kind) return PartError(index, core::CanonicalPart(part), Join({"has no kind ", value}));
    ChangeKind(fields, part, *kind, palette);
    return Replace(map, index, fields);
  }
  // In "colorFirst.1" the dot parts the slot's name from the channel digit. With no dot, find
  // gives npos and substr keeps the whole name.
  const size_t dot = field.find('.');
  std::string* slot = FieldNamed(fields, field.substr(0, dot));
  if (slot == nullptr)
    return PartError(index, core::CanonicalPart(part), Join({"has no field ", field}));
  const bool list = slot->front() == '[';
  // Values are stored unchecked; the parse in Replace is what refuses a last index of 256, "x" or
  // nothing.
  if (dot == std::string_view::npos) {
    *slot = list ? Bracketed(value) : std::string(value);
  } else if (list) {
    *slot = WithChannel(*slot, static_cast<size_t>(field[dot + 1] - '0'), value);
  }
  // A colour part's two targets stay one colour.
  if (fields.kind == PartKind::kColour) {
    // The edited end is copied over the other: colorLast set to 1,2,3 on [5,5,5] gives
    // [1,2,3]:[1,2,3].
    if (slot == &fields.colorFirst) fields.colorLast = fields.colorFirst;
    if (slot == &fields.colorLast) fields.colorFirst = fields.colorLast;
    if (slot == &fields.targetFirst) fields.targetLast = fields.targetFirst;
    if (slot == &fields.targetLast) fields.targetFirst = fields.targetLast;
  }
  return Replace(map, index, fields);
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    // A plain char may be signed, and the bytes of UTF-8 letters would then be negative, fall
    // below 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", byte);  // NOLINT
      json += escaped.data();
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string PartsJson(const core::Translation& map, const core::Palette& palette,
                      const core::PixelCounts& counts, size_t baseParts) {
  // The table and effects are built once for the whole map, and effects[i] is then read beside
  // parts[i], so there must be one effect for each part, in map order.
  const core::EnginePalette engine = core::PrepareEnginePalette(palette, std::nullopt);
  const core::EngineTable table = core::BuildEngineTable(map, engine);
  const std::vector<core::PartEffect> effects = core::PartEffects(map, table, engine, counts);
  std::string json = "[";
  for (size_t i = 0; i < map.parts.size(); ++i) {
    const core::TranslationPart& part = map.parts[i];
    const PartFields fields = FieldsOf(part);
    if (i > 0) json += ",";
    json += "{";
    Append(json, "kind", JsonString(KindName(fields.kind)));
    // The kind "colour" covers both 112:127=4 and 1:2=[1,2,3]; this tells which sort of target the
    // part has.
    Append(json, "indices", part.form == core::PartForm::kIndexRange ? "true" : "false");
    Append(json, "first", fields.first);
    Append(json, "last", fields.last);
    Append(json, "targetFirst", fields.targetFirst);
    Append(json, "targetLast", fields.targetLast);
    Append(json, "amount", fields.amount);
    Append(json, "colorFirst", fields.colorFirst);
    Append(json, "colorLast", fields.colorLast);
    // Grays are quoted so that their decimals reach the page as written, not as floating-point
    // numbers; the integer colours above are plain arrays.
    Append(json, "grayFirst", JsonString(fields.grayFirst));
    Append(json, "grayLast", JsonString(fields.grayLast));
    Append(json, "canonical", JsonString(core::CanonicalPart(part)));
    Append(json, "pixels", std::to_string(effects[i].pixels));
    Append(json, "nothing", JsonString(effects[i].nothing));
    Append(json, "base", i < baseParts ? "true" : "false");
    json += "}";
  }
  return json + "]";
}

std::optional<std::string> PastedTranslations::Paste(std::string_view text) {
  // Even a paste that fails ends the earlier choice and leaves neither a line nor a lump behind.
  base_.reset();
  detached_ = false;
  core::Result<core::Translation, core::TranslationError> line = core::ParseTranslation(text);
  if (line.ok()) {
    lump_.reset();
    line_ = std::move(line.value());
    return std::nullopt;
  }
  line_.reset();
  core::Result<core::TranslationLump, core::TranslationError> lump =
      core::ParseTranslationLump(text);
  // A lump without entries parses but offers nothing to choose, so it is refused as well.
  if (lump.ok() && !lump.value().entries.empty()) {
    lump_ = std::move(lump.value());
    return std::nullopt;
  }
  lump_.reset();
  // A text that opens as a list of ranges is worded as one, else as a lump.
  const size_t start = text.find_first_not_of(" \t\r\n");
  const bool looksLikeList = start != std::string_view::npos &&
                             (text[start] == '"' || (text[start] >= '0' && text[start] <= '9') ||
                              text.substr(start).starts_with("Translation"));
  // A lump that parsed but was empty has no failure to word, so the line's is used.
  return core::DescribeTranslationError(looksLikeList || lump.ok() ? line.failure()
                                                                   : lump.failure());
}

std::vector<std::string> PastedTranslations::Names() const {
  std::vector<std::string> names;
  if (!lump_) return names;
  for (size_t i = 0; i < lump_->entries.size(); ++i) {
    // Where two entries share a name, Lookup leads to one of them and the other is skipped.
    if (lump_->Lookup(lump_->entries[i].name) == i) names.push_back(lump_->entries[i].name);
  }
  return names;
}

core::Result<core::Translation, core::TranslationError> PastedTranslations::Choose(
    std::string_view name) {
  // Cleared before the search, so a name that is not found leaves no base from an earlier choice.
  base_.reset();
  detached_ = false;
  if (line_) return *line_;
  if (!lump_) return core::TranslationError{"", 0, "", "no TRNSLATE text is pasted"};
  core::Result<core::Translation, core::TranslationError> chosen =
      core::FindTranslation(*lump_, name);
  // FindTranslation has just found the name, so Lookup has an entry to give.
  if (chosen.ok()) base_ = lump_->entries[*lump_->Lookup(name)].base;
  return chosen;
}

// Contents are compared on each call, with no record of edits, so undoing a change to a base part
// restores the tie. A map of one base part and two of its own gives 1.
size_t PastedTranslations::BaseParts(const core::Translation& map) const {
  if (!lump_ || !base_ || detached_) return 0;
  const core::Translation base = lump_->Resolve(*base_);
  // Needed before std::equal, which reads as many parts from the map as the base has.
  if (base.parts.size() > map.parts.size()) return 0;
  const bool begins = std::equal(base.parts.begin(), base.parts.end(), map.parts.begin());
  return begins ? base.parts.size() : 0;
}

core::Result<std::string, core::TranslationError> PastedTranslations::Entry(
    const core::Translation& map, std::string_view name) const {
  // A count above 0 means that `lump_` and `base_` are both set, so they are used below without
  // another test.
  const size_t baseParts = BaseParts(map);
  std::string entry(name);
  core::Translation own = map;
  if (baseParts > 0) {
    entry.append(" : ").append(lump_->entries[*base_].name);
    // Naming the base brings its parts in again, so they are cut from the front and only the
    // entry's own are written.
    own.parts.erase(own.parts.begin(), own.parts.begin() + static_cast<std::ptrdiff_t>(baseParts));
  }
  entry.append(" = ").append(core::CanonicalTranslation(own));
  // Read back alone, as a lump of its own, so that a name the lump would
  // refuse is refused here; a base is named but not there to be found.
  core::Result<core::TranslationLump, core::TranslationError> check = core::ParseTranslationLump(
      baseParts > 0 ? Join({lump_->entries[*base_].name, " = \"0:0=0:0\"\n", entry}) : entry);
  if (!check.ok()) return check.failure();
  return entry + "\n";
}

}  // namespace page
