/*
 * Runs short TRNSLATE texts through the lump parser and the lookup by name, and compares the
 * outcome as one string. Found does both steps for nearly every test: it yields the canonical
 * ranges on success, or "refused: " and the described error from whichever step failed first.
 * Accepted lumps thus check names, bases and order of ranges, while refused ones check the line,
 * the translation and the wording a user sees. The chain test calls the two steps itself, because
 * it looks at the resolved parts rather than their text.
 */
#include "core/translation_lump.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace core {
namespace {

// A lump that fails to parse returns before the name is used, so a test of a parse error may pass
// any name. Quotes and commas in the result come from CanonicalTranslation, which is why expected
// values carry their own quotes.
std::string Found(const std::string& lump, const std::string& name) {
  Parsed<TranslationLump> parsed = ParseTranslationLump(lump);
  if (!parsed.ok()) return "refused: " + DescribeTranslationError(parsed.error());
  Parsed<Translation> found = FindTranslation(parsed.value(), name);
  if (!found.ok()) return "refused: " + DescribeTranslationError(found.error());
  return CanonicalTranslation(found.value());
}

// Takes views so that literals and std::string values can stand in one braced list; the views need
// to last only for the call, as the result owns its characters.
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined.append(part);
  return joined;
}

// Puts the layouts the scanner must cope with in one lump: a line comment, a block comment over
// two lines, a range list continued after a comma, a base with and without spaces round its colon,
// and commas inside quoted ranges that must not end a part.
constexpr char kLump[] = R"(// Player colours for the mod
Ice = "112:127=%[0,0,0]:[0.5,1,2]"
  /* the red team,
     darker */
RedTeam : 2 = "120:127=[64,0,0]:[16,0,0]",
              "0:0=0:0"
Dark:RedTeam="112:112=0:0"
gold = "112:127=#[255,200,0]", "128:129=@25[255,255,0]"
)";

// Dark is based on RedTeam, which is based on standard translation 2, so its ranges come out as
// red's 32:47 first, then RedTeam's two, then its own. The spellings ICE, dark and Gold differ
// from the lump's to show that lookup ignores letter case.
TEST(TranslationLump, FindsEachTranslationByNameWithItsBaseFirst) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ice", R"("112:127=%[0,0,0]:[0.5,1,2]")"},
      {"ICE", R"("112:127=%[0,0,0]:[0.5,1,2]")"},
      {"RedTeam", R"("112:127=32:47", "120:127=[64,0,0]:[16,0,0]", "0:0=0:0")"},
      {"dark", R"("112:127=32:47", "120:127=[64,0,0]:[16,0,0]", "0:0=0:0", "112:112=0:0")"},
      {"Gold", R"("112:127=#[255,200,0]", "128:129=@25[255,255,0]")"},
  };
  for (const auto& [name, canonical] : cases) EXPECT_EQ(Found(kLump, name), canonical) << name;
}

// An empty name counts distinct names, not entries: A and a share one key, so two entries still
// make an only translation, and the last entry is the one returned.
TEST(TranslationLump, NeedsNoNameForItsOnlyTranslation) {
  EXPECT_EQ(Found("Only = \"1:2=3:4\"", ""), R"("1:2=3:4")");
  EXPECT_EQ(Found("A = \"1:2=3:4\" a = \"5:6=7:8\"", ""), R"("5:6=7:8")");  // replaced
  EXPECT_EQ(Found("Plain : 5 = \"1:2=3:4\"", ""), R"("1:2=3:4")");          // 3 to 6 change nothing
}

TEST(TranslationLump, RefusesSayingWhereAndWhat) {
  const std::pair<std::string, std::string> cases[] = {
      {kLump, "refused: holds several translations (Ice, RedTeam, Dark, gold): name the one"},
      {"", "refused: holds no translation"},
      {"// nothing\n", "refused: holds no translation"},
      {"A = \"1:2=3:4\"", "refused: has no translation named \"B\"; it has A"},
      {"= \"1:2=3:4\"", "refused: line 1: needs the name of a translation where \"=\" is"},
      {"A \"1:2=3:4\"", "refused: line 1: translation \"A\" needs \"=\" after its name"},
      {"A = 1:2=3:4", "translation \"A\" needs a quoted range as its part 1 where \"1\" is"},
      {"A = \"1:2=3:4\",", "needs a quoted range as its part 2 where the end of the text is"},
      {"A = \"1:2=3:4", "where a string with no closing quote is"},
      {"\n\nA = \"1:2=3:4\", \"5:6=%[3,0,0]:[0,0,0]\"",
       "refused: line 3: translation \"A\" part 2 \"5:6=%[3,0,0]:[0,0,0]\" desaturation "
       "channels run from 0.0 to 2.0, and 3 is more"},
      {"A : 7 = \"1:2=3:4\"", "names the standard translation 7 as its base, and those run from 0"},
      {"A : B = \"1:2=3:4\"", "names \"B\" as its base, which no translation before it is"},
      {"A : = \"1:2=3:4\"", "needs a base after \":\""},
      {"A = \"1:2=3:4\" ;", "line 1: needs the name of a translation where \";\" is"},
      {"A = \"1:2=3:4\"\n/* open\n\n", "refused: line 2: opens a comment with \"/*\" that has no"},
      {"A = /* open",
       "translation \"A\" needs a quoted range as its part 1 where a comment with no"},
  };
  for (const auto& [lump, message] : cases) {
    // The empty name is needed to reach the "several translations" and "no translation" answers.
    // Other rows ask for B, which none of them defines; for most the parse has failed already, and
    // the one that parses must report B as missing.
    const std::string got = Found(lump, lump == kLump || lump.empty() || lump[0] == '/' ? "" : "B");
    EXPECT_NE(got.find(message), std::string::npos) << lump << ": " << got;
  }
}

// Each of these stops GZDoom's start-up where it names a translation or a
// base, in any letter case.
TEST(TranslationLump, RefusesTheEngineScannersKeywordsAsNamesAndBases) {
  // The scanner's own table is local to its source file, so the words are repeated here; a word
  // taken out of that table makes this test fail.
  const char* const keywords[] = {
      "break",   "case",    "const",  "continue", "default",  "do",         "else",    "for",
      "goto",    "if",      "return", "switch",   "until",    "volatile",   "while",   "bool",
      "float",   "double",  "char",   "byte",     "sbyte",    "short",      "ushort",  "int8",
      "uint8",   "int16",   "uint16", "int",      "uint",     "long",       "ulong",   "void",
      "struct",  "class",   "mixin",  "enum",     "string",   "sound",      "state",   "color",
      "vector2", "vector3", "map",    "array",    "in",       "sizeof",     "alignof", "abstract",
      "true",    "false",   "none",   "auto",     "property", "native",     "var",     "static",
      "dot",     "cross",   "stop",   "null",     "states",   "mapiterator"};
  const std::string_view reason = "a keyword to GZDoom's scanner, whose start-up stops there";
  for (const std::string keyword : keywords) {
    std::string mixed = keyword;
    // Shifts the first letter to upper case by its distance from 'a', so each word in the list
    // must begin with a lower-case letter.
    mixed[0] = static_cast<char>(mixed[0] - 'a' + 'A');
    for (const std::string& word : {keyword, mixed}) {
      EXPECT_EQ(Found(Joined({word, " = \"1:2=3:4\""}), ""),
                Joined({"refused: line 1: needs the name of a translation where \"", word,
                        "\" is, ", reason}))
          << word;
      // The translation's name is the keyword with an x added, such as forx, and must be accepted:
      // the error has to fall on the base, which proves that keywords match whole words only.
      const std::string asBase =
          Found(Joined({"A = \"1:2=3:4\"\n", word, "x : ", word, " = \"1=2\""}), "");
      EXPECT_NE(asBase.find(Joined({"line 2: translation \"", word, "x\" needs a base after"})),
                std::string::npos)
          << asBase;
      EXPECT_NE(asBase.find(Joined({"where \"", word, "\" is, ", reason})), std::string::npos)
          << asBase;
    }
  }
  // Words the scanner takes as keywords only in newer scripts or in actor
  // states are names here.
  for (const char* name : {"Name", "Play", "Bright", "Offset", "Function", "Intx", "Map01"}) {
    // Intx and Map01 begin with the keywords int and map, so a match on the beginning of a word
    // would refuse them.
    EXPECT_EQ(Found(std::string(name) + " = \"1:2=3:4\"", ""), R"("1:2=3:4")") << name;
  }
}

// 0x2, 0X02 and 02 all mean 2, the red preset. The long hexadecimal number ends in eight digits
// worth 2, so arithmetic cut to 32 bits would take it for red; the reader instead holds the value
// at 7 once it passes 6, and refuses it. In 08 the digit 8 does not exist in octal.
TEST(TranslationLump, ReadsABaseNumberAsTheNotationReadsNumbers) {
  const std::pair<std::string, std::string> cases[] = {
      {"A : 0x2 = \"1=2\"", R"("112:127=32:47", "1:1=2:2")"},
      {"A : 0X02 = \"1=2\"", R"("112:127=32:47", "1:1=2:2")"},
      {"A : 02 = \"1=2\"", R"("112:127=32:47", "1:1=2:2")"},
      {"A : 0x7 = \"1=2\"",
       "refused: line 1: translation \"A\" names the standard translation 0x7 "
       "as its base, and those run from 0 to 6"},
      {"A : 0x100000000000002 = \"1=2\"",
       "refused: line 1: translation \"A\" names the standard "
       "translation 0x100000000000002 as its base"},
      {"A : 08 = \"1=2\"",
       "refused: line 1: translation \"A\" writes its base 08 with a leading 0, "
       "which the engine reads as an octal number"},
  };
  for (const auto& [lump, expected] : cases) {
    // Only the beginning is compared, since the last two messages run on past what their rows
    // quote.
    EXPECT_EQ(Found(lump, "").substr(0, expected.size()), expected) << lump;
  }
}

TEST(TranslationLump, NamesAMissingCommaAndQuotesForeignNamesWhole) {
  EXPECT_EQ(Found("A = \"1:2=3:4\" \"128:143=200:207\"", ""),
            "refused: line 1: translation \"A\" needs \",\" between its part 1 and its part 2 "
            "\"128:143=200:207\"");
  EXPECT_EQ(Found("A = \"1=2\", \"3=4\"\n  \"5=6\"", ""),
            "refused: line 2: translation \"A\" needs \",\" between its part 2 and its part 3 "
            "\"5=6\"");
  const std::string foreign =
      "; a name holds only ASCII letters, digits and \"_\", and GZDoom stops at any other letter";
  // The three foreign names have their non-ASCII letter in the middle, at both ends and alone as a
  // base; each must be quoted with all its bytes.
  EXPECT_EQ(
      Found("R\xC3\xB6tlich = \"1=2\"", ""),
      "refused: line 1: needs the name of a translation where \"R\xC3\xB6tlich\" is" + foreign);
  EXPECT_EQ(
      Found("\xC3\xA9t\xC3\xA9 = \"1=2\"", ""),
      "refused: line 1: needs the name of a translation where \"\xC3\xA9t\xC3\xA9\" is" + foreign);
  EXPECT_NE(Found("A = \"1=2\" B : \xC3\x84 = \"1=2\"", "").find("where \"\xC3\x84\" is" + foreign),
            std::string::npos);
}

TEST(TranslationLump, SkipsAByteOrderMarkAtTheStartOnly) {
  // The literal is split because a hexadecimal escape takes in every hex digit after it, and the A
  // of the name would become part of \xBF.
  EXPECT_EQ(Found("\xEF\xBB\xBF"
                  "A = \"1:2=3:4\"",
                  ""),
            R"("1:2=3:4")");
  // Anywhere but at the start, the mark's bytes count as letters past ASCII, so they are read as a
  // foreign name and refused.
  EXPECT_NE(Found("A = \"1:2=3:4\" \xEF\xBB\xBF", "").find("refused: line 1:"), std::string::npos);
}

TEST(TranslationLump, BasesChainAsWrittenWhereverTheyAreReplaced) {
  // A base is the translation of that name when it is read.
  const std::string lump = "T = \"1=2\"\nU : T = \"3=4\"\nt = \"5=6\"\nV : U = \"7=8\"";
  // U keeps the index of the first T, so V still begins with 1=2 after t has replaced that name;
  // only a new lookup of T gives 5=6.
  EXPECT_EQ(Found(lump, "V"), R"("1:1=2:2", "3:3=4:4", "7:7=8:8")");
  EXPECT_EQ(Found(lump, "T"), R"("5:5=6:6")");
  std::string chain = "T0 = \"1=2\"\n";
  // Each entry stores one range and the index of its base. Were every entry to copy its whole
  // chain, 3000 links would hold about 4.5 million ranges instead of 3000.
  for (int n = 1; n < 3000; ++n) {
    chain.append("T").append(std::to_string(n)).append(" : T").append(std::to_string(n - 1));
    chain.append(" = \"3=4\"\n");
  }
  Parsed<TranslationLump> parsed = ParseTranslationLump(chain);
  ASSERT_TRUE(parsed.ok());
  Parsed<Translation> last = FindTranslation(parsed.value(), "t2999");
  ASSERT_TRUE(last.ok());
  // One range from each of T0 to T2999, with T0's first because the chain is walked from its
  // deepest base.
  EXPECT_EQ(last.value().parts.size(), 3000U);
  EXPECT_EQ(last.value().parts.front().text, "1=2");
}

TEST(TranslationLump, NamesAFewOfManyAndCountsTheRest) {
  std::string lump;
  // The 41 entries have 40 distinct names. N3 is skipped at its old place and counted at its last
  // entry, so N8 is the eighth name listed and 40 - 8 = 32 remain.
  for (int n = 0; n < 40; ++n) lump.append("N").append(std::to_string(n)).append(" = \"1=2\"\n");
  lump += "n3 = \"1=2\"\n";  // replaces N3, which now comes last
  EXPECT_EQ(Found(lump, ""),
            "refused: holds several translations (N0, N1, N2, N4, N5, N6, N7, N8 and 32 more): "
            "name the one to use");
  EXPECT_EQ(Found(lump, "B"),
            "refused: has no translation named \"B\"; it has N0, N1, N2, N4, N5, N6, N7, N8 and "
            "32 more");
}

}  // namespace
}  // namespace core
