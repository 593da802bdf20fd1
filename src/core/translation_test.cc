/*
 * Checks the notation of a single translation by parsing text and comparing either its canonical
 * form or its described error. Canonical serves the accepted forms, and its output is parsed again
 * to show that the canonical form is stable. The refusal tests call the parser directly, since
 * they need to tell acceptance from failure before they read the error. Two smaller tests look
 * inside single parts, at exact channel values and at equality.
 */
#include "core/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace core {
namespace {

// A refusal comes back as text too, so a form wrongly refused shows its reason in the failed
// comparison.
std::string Canonical(const std::string& text) {
  Parsed<Translation> parsed = ParseTranslation(text);
  if (!parsed.ok()) return "refused: " + DescribeTranslationError(parsed.error());
  return CanonicalTranslation(parsed.value());
}

// Each accepted form, as written and in the engine's full notation.
TEST(Translation, ReadsEveryFormIntoTheEnginesFullNotation) {
  // Shorthand is written out in full: a single index becomes a range of one, a lone colour becomes
  // both ends, and a preset becomes its range. A reversed source such as 127:112 keeps its
  // direction. Channels lose spare zeros and exponents, so 1.50 becomes 1.5 and 20e-1 becomes 2,
  // while 0.0000001 stays in plain decimals.
  const std::pair<std::string, std::string> cases[] = {
      {"112:127=176:191", R"("112:127=176:191")"},
      {"127:112=176:191", R"("127:112=176:191")"},
      {"4=5", R"("4:4=5:5")"},
      {" 4 : 6 = 9 ", R"("4:6=9:9")"},
      {"0x70:0x7f=0100:0117", R"("112:127=64:79")"},  // hexadecimal and octal, as the engine
      {"112:127=[255,0,0]:[64,0,0]", R"("112:127=[255,0,0]:[64,0,0]")"},
      {"112:127=[255,0,0]", R"("112:127=[255,0,0]:[255,0,0]")"},
      {"112:127=%[0,0,0]:[2,2,2]", R"("112:127=%[0,0,0]:[2,2,2]")"},
      {"112:127=%[0.5,.25,1.]:[1.50,2e0,0.125f]", R"("112:127=%[0.5,0.25,1]:[1.5,2,0.125]")"},
      {"112:127=%[5e-1,0.0000001,0x1]:[20e-1,002,1.999]",
       R"("112:127=%[0.5,0.0000001,1]:[2,2,1.999]")"},
      {"112:127=#[255,0,0]", R"("112:127=#[255,0,0]")"},
      {"112:127=@50[255,0,0]", R"("112:127=@50[255,0,0]")"},
      {"112:127 = @ 0 [ 1 , 2 , 3 ]", R"("112:127=@0[1,2,3]")"},
      {"red", R"("112:127=32:47")"},
      {"Gray", R"("112:127=96:111")"},
      {"brown,green", R"("112:127=64:79", "112:127=112:127")"},
      {R"("112:127=176:191", "128:143=80:95")", R"("112:127=176:191", "128:143=80:95")"},
      {R"(Translation "112:127=#[1,2,3]", "0:1=[1,2,3]:[4,5,6]";)",
       R"("112:127=#[1,2,3]", "0:1=[1,2,3]:[4,5,6]")"},
      {"1:2=3:4,5:6=%[0,0,0]:[1,1,1]", R"("1:2=3:4", "5:6=%[0,0,0]:[1,1,1]")"},
  };
  for (const auto& [text, canonical] : cases) {
    EXPECT_EQ(Canonical(text), canonical) << text;
    // Fails if the canonical writer produces anything the parser refuses or reads differently.
    EXPECT_EQ(Canonical(canonical), canonical) << canonical;  // and it reads back as itself
  }
}

TEST(Translation, KeepsDesaturationChannelsExact) {
  // The channels are chosen to expose rounding: 0.1 has no exact binary form, the second lies just
  // below the limit of 2.0, and the third has its only non-zero digit in the twenty-second decimal
  // place.
  const TranslationPart part =
      ParseTranslationPart("0:1=%[0.1,1.99999999999999,0.0000000000000000000001]:[2,0,1]").value();
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(part.grayFirst[0], (Decimal{1, 1}));
  // EXPECT_EQ on doubles allows no tolerance, so ChannelValue must return the very double that the
  // literal stands for.
  EXPECT_EQ(ChannelValue(part.grayFirst[0]), 0.1);
  EXPECT_EQ(ChannelValue(part.grayFirst[1]), 1.99999999999999);
  EXPECT_EQ(ChannelValue(part.grayFirst[2]), 1e-22);
  EXPECT_EQ(ChannelValue(part.grayLast[0]), 2.0);
}

// A form that exists but is written wrong is told from one that does not.
TEST(Translation, RefusesNamingThePartAndWhatIsWrong) {
  // Expected texts are fragments, and an empty one marks a row that must be accepted. Parts are
  // numbered from 1 and a trailing comma opens one more, so "red," fails in part 2. Commas inside
  // brackets do not separate parts: the last row has three, and its third is the whole of
  // 6=[1,2,3.
  const std::pair<std::string, std::string> cases[] = {
      {"", "part 1 \"\" is empty"},
      {"red,", "part 2 \"\" is empty"},
      {"pink",
       "part 1 \"pink\" is no preset (gray, brown, red, green, blue, black, white, yellow)"},
      {"red2", "has \"2\" after the preset"},
      {"112:127", "has no \"=\" and no target"},
      {"112;127=1", "needs \"=\" where \";127=1\" is"},
      {"-4=5", "needs a palette index 0 to 255"},
      {"256=5", "names 256, which is not 0 to 255"},
      {"4=99999999999999999999", "names 99999999999999999999, which is not 0 to 255"},
      {"08=5", "writes 08 with a leading 0, which the engine reads as an octal number"},
      {"4=",
       "needs a target after \"=\": a palette range such as 32:47, a colour [R,G,B], a "
       "desaturated range %[R,G,B]:[R,G,B], a colourised range #[R,G,B] or a tint "
       "@amount[R,G,B]"},
      {"4=$[1,2,3]", "has \"$\" after \"=\", which starts no target: a target is a palette range"},
      {"4=red", "has \"r\" after \"=\", which starts no target"},
      {"4=5x", "has \"x\" left over"},
      {"4=[1,2]", "needs three channels in a colour, such as [255,0,0]"},
      {"4=[1,2,3", "needs \"]\" after the third channel"},
      {"4=[1,256,3]", "names 256 as a colour channel, which is not 0 to 255"},
      {"4:5=[1,2,3]:6", "needs a second colour [R,G,B] after \":\""},
      {"0:1=%[0,0,0]", "needs \":\" and a second colour: a desaturated range runs between two"},
      {"0:1=%0,0,0", "needs a colour [R,G,B] of channels 0.0 to 2.0"},
      {"0:1=%[3,0,0]:[1,1,1]", "desaturation channels run from 0.0 to 2.0, and 3 is more"},
      {"0:1=%[0,0,0]:[1,2.01,1]", "desaturation channels run from 0.0 to 2.0, and 2.01 is more"},
      {"0:1=%[0,0,0]:[1,0.2e1,10e-1]", ""},  // 2 and 1: in range
      {"0:1=%[0,0,0]:[1,1,0x3]", "desaturation channels run from 0.0 to 2.0, and 0x3 is more"},
      {"0:1=%[0,-1,0]:[1,1,1]", "needs a desaturation channel 0.0 to 2.0 after \",\""},
      {"0:1=%[0.1234567890123456,0,0]:[1,1,1]", "with more digits than a desaturation channel"},
      {"0:1=#255,0,0", "needs a colour after \"#\": a colourised range is #[R,G,B]"},
      {"0:1=#[255,0]", "needs three channels in a colour"},
      {"0:1=@[255,0,0]", "needs an amount after \"@\": a tint is @amount[R,G,B]"},
      {"0:1=@101[255,0,0]", "tints by 101 percent; a tint runs from 0 to 100"},
      {"0:1=@50", "needs a colour after the amount: a tint is @amount[R,G,B]"},
      {R"("0:1=2:3)", "part 1 \"\"0:1=2:3\" has no closing quote"},
      {R"("0:1=2:3, 4:5=6:7")",
       "has a second range after \",\" inside its quotes: the engine "
       "reads only the first range of a string"},
      {R"(red, "4=5", 6=[1,2,3)", "part 3 \"6=[1,2,3\" needs \"]\""},
  };
  for (const auto& [text, message] : cases) {
    Parsed<Translation> parsed = ParseTranslation(text);
    if (message.empty()) {
      // The streamed text is evaluated only when the check fails, so error() is not called on an
      // accepted result.
      EXPECT_TRUE(parsed.ok()) << text << ": " << DescribeTranslationError(parsed.error());
      continue;
    }
    // Ends the whole test rather than this row, because the next line reads an error that an
    // accepted result does not have.
    ASSERT_FALSE(parsed.ok()) << "accepted " << text;
    const std::string described = DescribeTranslationError(parsed.error());
    EXPECT_NE(described.find(message), std::string::npos) << text << ": " << described;
    // Text parsed on its own has no line or translation name to report, so its errors begin with
    // the part number.
    EXPECT_TRUE(described.starts_with("part ")) << described;
  }
}

TEST(Translation, ShowsWhatNoMessageCanHoldAsItIs) {
  // A long run of digits is cut to its beginning and its length, both in the quoted part and in
  // the complaint. The second text is given its length of 8, since a string built from the pointer
  // alone would end at the zero byte and leave the valid 1=2; the message must show that byte as a
  // backslash and a 0.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("4=").append(10000, '9'),
       "part 1 \"4=99999999999999999999... (10000 digits)\" names 99999999999999999999... "
       "(10000 digits), which is not 0 to 255"},
      {std::string("1=2\0 3=4", 8), "part 1 \"1=2\\0 3=4\" has \"\\0 3=4\" left over"},
  };
  for (const auto& [text, message] : cases) {
    Parsed<Translation> parsed = ParseTranslation(text);
    // Prints only the first 20 characters, so that a failure does not write out all 10000 digits.
    ASSERT_FALSE(parsed.ok()) << "accepted " << text.substr(0, 20);
    EXPECT_EQ(DescribeTranslationError(parsed.error()), message);
  }
}

TEST(Translation, PartsCompareByWhatTheyDoNotHowTheyAreWritten) {
  // Spacing and shorthand do not count in equality: both sides map index 4 to index 5.
  EXPECT_EQ(ParseTranslationPart("4=5").value(), ParseTranslationPart("4:4 = 5:5").value());
  // 0.50 and .5 must reduce to the same stored channel, or equal colours would compare as
  // different.
  EXPECT_EQ(ParseTranslationPart("0:1=%[0.50,0,0]:[1,1,1]").value(),
            ParseTranslationPart("0:1=%[.5,0,0]:[1,1,1]").value());
  // Source and target are swapped here, so the two parts use the same numbers but change different
  // indices.
  EXPECT_FALSE(ParseTranslationPart("4=5").value() == ParseTranslationPart("5=4").value());
}

}  // namespace
}  // namespace core
