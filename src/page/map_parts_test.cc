/*
 * Checks part edits and pasted translations mostly by their canonical text, so a failure shows the
 * notation itself. Map and Ramp build the inputs, and each case in a table starts again from the
 * same map, so the cases do not depend on one another. The PastedTranslations tests do depend on
 * order, because each paste, choice or detach changes what the following lines read.
 */
#include "page/map_parts.h"

#include <gtest/gtest.h>

namespace page {
namespace {

// ASSERT needs a function that returns void, so a text that does not parse is reported and an
// empty map handed back.
core::Translation Map(std::string_view text) {
  core::Result<core::Translation, core::TranslationError> map = core::ParseTranslation(text);
  EXPECT_TRUE(map.ok()) << text;
  return map.ok() ? map.value() : core::Translation{};
}

core::Palette Ramp() {
  core::Palette palette{};
  // Dividing by 3 gives an index's three bytes one value: bytes 6, 7 and 8 are all 2. A colour
  // taken from this palette thus shows which index it came from.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i / 3);
  return palette;
}

TEST(MapParts, KindsComeFromTheCanonicalForm) {
  const struct {
    const char* part;
    PartKind kind;
  } cases[] = {
      {"112:127=176:191", PartKind::kRange},
      {"112:127=4", PartKind::kColour},
      {"1:2=[1,2,3]", PartKind::kColour},
      {"1:2=[1,2,3]:[3,2,1]", PartKind::kGradient},
      {"1:2=%[0,0,0]:[2,2,2]", PartKind::kDesaturate},
      {"1:2=#[9,9,9]", PartKind::kColourise},
      {"1:2=@50[9,9,9]", PartKind::kTint},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOf(Map(c.part).parts[0]), c.kind) << c.part;
  // A named colour comes out as a range, so the line holds the canonical text and not the typed
  // one.
  EXPECT_EQ(TranslationLine(Map("red")), "Translation \"112:127=32:47\"");
}

TEST(MapParts, EditsReturnTheEditedMap) {
  // One part has index targets and the other colours, so a reversal is tried on both sorts.
  const core::Translation map = Map("1:2=3:4, 5:6=[1,2,3]:[4,5,6]");
  const struct {
    size_t index;
    PartEdit edit;
    const char* after;
  } cases[] = {
      {1, PartEdit::kAdd, "\"1:2=3:4\", \"5:6=[1,2,3]:[4,5,6]\", \"112:127=112:127\""},
      {0, PartEdit::kDelete, "\"5:6=[1,2,3]:[4,5,6]\""},
      {0, PartEdit::kDuplicate, "\"1:2=3:4\", \"1:2=3:4\", \"5:6=[1,2,3]:[4,5,6]\""},
      {1, PartEdit::kMoveUp, "\"5:6=[1,2,3]:[4,5,6]\", \"1:2=3:4\""},
      {1, PartEdit::kMoveDown, "\"1:2=3:4\", \"5:6=[1,2,3]:[4,5,6]\""},
      {0, PartEdit::kReverseSource, "\"2:1=3:4\", \"5:6=[1,2,3]:[4,5,6]\""},
      {1, PartEdit::kReverseTarget, "\"1:2=3:4\", \"5:6=[4,5,6]:[1,2,3]\""},
  };
  for (const auto& c : cases) {
    core::Result<core::Translation, core::TranslationError> edited =
        EditPart(map, c.index, c.edit, core::UntoldGame());
    ASSERT_TRUE(edited.ok()) << c.after;
    EXPECT_EQ(core::CanonicalTranslation(edited.value()), c.after);
  }
  // Two parts make index 2 the first that is out of range.
  EXPECT_FALSE(EditPart(map, 2, PartEdit::kDelete, core::UntoldGame()).ok());
  EXPECT_EQ(core::CanonicalTranslation(EditPart({}, 0, PartEdit::kAdd, core::UntoldGame()).value()),
            "\"112:127=112:127\"");
  // Heretic's suit, not DOOM's.
  EXPECT_EQ(core::CanonicalTranslation(
                EditPart({}, 0, PartEdit::kAdd, *core::GameNamed("Heretic")).value()),
            "\"225:240=225:240\"");
}

TEST(MapParts, SetsAFieldOrSaysWhatIsWrongWithIt) {
  // With the ramp, colours taken from the source 1:2 must be [1,1,1] and [2,2,2].
  const core::Palette palette = Ramp();
  const core::Translation map = Map("1:2=3:4");
  const struct {
    const char* field;
    const char* value;
    const char* after;
  } cases[] = {
      {"first", "7", "7:2=3:4"},
      {"targetLast", "9", "1:2=3:9"},
      {"kind", "tint", "1:2=@50[1,1,1]"},
      {"kind", "desaturate", "1:2=%[0,0,0]:[2,2,2]"},
      {"kind", "colour", "1:2=[1,1,1]:[1,1,1]"},
      {"kind", "gradient", "1:2=[1,1,1]:[2,2,2]"},
  };
  for (const auto& c : cases) {
    core::Result<core::Translation, core::TranslationError> edited =
        SetPartField(map, 0, c.field, c.value, palette);
    ASSERT_TRUE(edited.ok()) << c.after;
    EXPECT_EQ(core::CanonicalPart(edited.value().parts[0]), c.after);
  }
  const core::Translation tint = Map("1:2=@50[0,0,0]");
  // Three different channels, so a swapped order would show.
  EXPECT_EQ(
      core::CanonicalPart(SetPartField(tint, 0, "colorFirst", "#ff8001", palette).value().parts[0]),
      "1:2=@50[255,128,1]");
  // Channels count from 0, which makes this the green one.
  EXPECT_EQ(
      core::CanonicalPart(SetPartField(tint, 0, "colorFirst.1", "7", palette).value().parts[0]),
      "1:2=@50[0,7,0]");
  const core::Translation gray = Map("1:2=%[0,0,0]:[2,2,2]");
  EXPECT_EQ(
      core::CanonicalPart(SetPartField(gray, 0, "grayLast.2", "1.25", palette).value().parts[0]),
      "1:2=%[0,0,0]:[2,2,1.25]");
  // A colour's two targets move as one.
  const core::Translation colour = Map("1:2=[5,5,5]");
  // The last target is edited, so the copy has to run back to the first.
  EXPECT_EQ(
      core::CanonicalPart(SetPartField(colour, 0, "colorLast", "1,2,3", palette).value().parts[0]),
      "1:2=[1,2,3]:[1,2,3]");
  // Too large for an index, not a number, and empty.
  for (const char* bad : {"256", "x", ""}) {
    core::Result<core::Translation, core::TranslationError> refused =
        SetPartField(map, 0, "last", bad, palette);
    ASSERT_FALSE(refused.ok()) << bad;
    // The map's part 0 is part 1 in an error.
    EXPECT_EQ(refused.failure().part, 1);
  }
}

TEST(MapParts, RowsCountPixelsOrSayWhyNone) {
  core::PixelCounts counts{};
  // The first row must count the ten pixels of index 1 and not fifteen: index 2 is also the source
  // of the third part.
  counts[1] = 10;
  counts[2] = 5;
  const std::string json =
      PartsJson(Map("1:2=3:4, 6:5=#[1,1,1], 2:2=2:2, 7:8=1:2"), Ramp(), counts, 1);
  EXPECT_NE(json.find("\"kind\":\"range\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"pixels\":10,\"nothing\":\"\",\"base\":true"), std::string::npos) << json;
  EXPECT_NE(json.find("leaves out its last index"), std::string::npos) << json;
  EXPECT_NE(json.find("onto itself"), std::string::npos) << json;
  EXPECT_NE(json.find("holds an index it changes"), std::string::npos) << json;
  // A quote, a backslash and a control character each take their own path through the escaping.
  EXPECT_EQ(JsonString("a\"\\\n"), "\"a\\\"\\\\\\u000a\"");
}

// Holds a comment to skip, an entry on a base and two entries without one.
constexpr const char* kLump =
    "// my team mod\n"
    "Base = \"112:127=176:191\"\n"
    "Blue : Base = \"0:0=0:0\", \"1:2=3:4\"\n"
    "Green = \"112:127=112:127\"\n";

TEST(PastedTranslations, ChoosesANameWithItsBaseFirst) {
  PastedTranslations pasted;
  ASSERT_EQ(pasted.Paste(kLump), std::nullopt);
  EXPECT_EQ(pasted.Names(), (std::vector<std::string>{"Base", "Blue", "Green"}));
  // Lower case where the entry has a capital: names are found in either case.
  core::Result<core::Translation, core::TranslationError> blue = pasted.Choose("blue");
  ASSERT_TRUE(blue.ok());
  EXPECT_EQ(core::CanonicalTranslation(blue.value()),
            "\"112:127=176:191\", \"0:0=0:0\", \"1:2=3:4\"");
  EXPECT_EQ(pasted.BaseParts(blue.value()), 1U);
  // The base's part is left out, because naming Base supplies it.
  EXPECT_EQ(pasted.Entry(blue.value(), "Red").value(), "Red : Base = \"0:0=0:0\", \"1:2=3:4\"\n");
  // An edit of the base's part, or a detach, flattens it.
  core::Translation edited = blue.value();
  // The map no longer begins with the base's own part, so all three parts must be written out.
  edited.parts[0].last = 120;
  EXPECT_EQ(pasted.BaseParts(edited), 0U);
  EXPECT_EQ(pasted.Entry(edited, "Red").value(),
            "Red = \"112:120=176:191\", \"0:0=0:0\", \"1:2=3:4\"\n");
  pasted.Detach();
  // The unedited map still begins with the base; only the detach makes this 0.
  EXPECT_EQ(pasted.BaseParts(blue.value()), 0U);
  // The entry is read back before it is returned, which is where a missing name is refused.
  EXPECT_FALSE(pasted.Entry(blue.value(), "").ok());
  EXPECT_FALSE(pasted.Choose("Purple").ok());
}

TEST(PastedTranslations, TakesALineAndWordsWhatIsNeither) {
  PastedTranslations pasted;
  EXPECT_EQ(pasted.Paste("Translation \"112:127=176:191\";"), std::nullopt);
  EXPECT_TRUE(pasted.Names().empty());
  // A pasted line has no names, so an empty one still chooses it.
  EXPECT_EQ(core::CanonicalTranslation(pasted.Choose("").value()), "\"112:127=176:191\"");
  EXPECT_EQ(pasted.Entry(pasted.Choose("").value(), "Red").value(), "Red = \"112:127=176:191\"\n");
  EXPECT_NE(pasted.Paste("\"112:300=1:2\""), std::nullopt);
  EXPECT_NE(pasted.Paste("Red = \"112:127\""), std::nullopt);
  // The failed pastes have cleared the line that was accepted first.
  EXPECT_FALSE(pasted.Choose("").ok());
}

}  // namespace
}  // namespace page
