/*
 * Checks the command grammar from text as typed to the settings, kind or error number it yields,
 * without running the tool. Most cases go through NormaliseCommandTail and then
 * InterpretCommandText, since the second expects upper-case text. The main table starts from
 * default RunSettings, so a field the text leaves alone shows its default, such as colour 4 for
 * "r".
 */
#include "core/command_grammar.h"

#include <gtest/gtest.h>

namespace core {
namespace {

using Kind = CommandChoice::Kind;

struct CommandCase {
  const char* tail;  // as typed after the tool's name
  int16_t color, wholeBody, restore, camouflage;
};

TEST(CommandLine, ExampleTable) {
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, 254.5 gives 254 and 255.5 gives
  // 256. A colour above 255 or below 0 is accepted at this stage.
  const CommandCase cases[] = {
      {"r", 4, 1, 1, 0},       {"reset 7", 4, 1, 1, 0},  {"c", 4, 0, 0, 1},
      {"c a", 4, 1, 0, 1},     {"CA", 4, 1, 0, 1},       {"C ALL", 4, 0, 0, 1},
      {"120", 120, 0, 0, 0},   {"120 a", 120, 1, 0, 0},  {"120   A  ", 120, 1, 0, 0},
      {"120A", 120, 0, 0, 0},  {"120 P", 120, 0, 0, 0},  {"12 3 A", 123, 0, 0, 0},
      {"2 00", 200, 0, 0, 0},  {"3.5 A", 4, 1, 0, 0},    {"2.5", 2, 0, 0, 0},
      {"1e2", 100, 0, 0, 0},   {"&hff a", 255, 1, 0, 0}, {"12abc", 12, 0, 0, 0},
      {"A", 0, 0, 0, 0},       {"255.5", 256, 0, 0, 0},  {"-1 A", -1, 1, 0, 0},
      {"254.5", 254, 0, 0, 0}, {"\t", 0, 0, 0, 0},       {"COLOR 5", 4, 0, 0, 1},
      {"RED", 4, 1, 1, 0},     {"-5", -5, 0, 0, 0},      {"P", 0, 0, 0, 0},
  };
  for (const CommandCase& c : cases) {
    CommandChoice choice = InterpretCommandText(NormaliseCommandTail(c.tail), RunSettings{});
    // Stops at the first row of another kind, whose settings would not be worth comparing.
    ASSERT_EQ(choice.kind, Kind::kSettings) << c.tail;
    EXPECT_EQ(choice.settings.color, c.color) << c.tail;
    EXPECT_EQ(choice.settings.wholeBody, c.wholeBody) << c.tail;
    EXPECT_EQ(choice.settings.restore, c.restore) << c.tail;
    EXPECT_EQ(choice.settings.camouflage, c.camouflage) << c.tail;
  }
}

TEST(CommandLine, FieldsNotNamedKeepTheirValues) {
  // Values unlike the defaults, so that a field put back to its default would show: R must keep 77
  // and the camouflage, while a number must clear the camouflage.
  RunSettings chosen{77, 0, 0, 1};
  CommandChoice reset = InterpretCommandText("R", chosen);
  EXPECT_EQ(reset.settings.color, 77);
  EXPECT_EQ(reset.settings.camouflage, 1);
  CommandChoice number = InterpretCommandText("9", chosen);
  EXPECT_EQ(number.settings.camouflage, 0);
}

TEST(CommandLine, HelpSpellings) {
  for (const char* tail : {"?", "? anything", "/?", "-?", "-h", "/H", "--help", "--HELP  "}) {
    EXPECT_EQ(InterpretCommandText(NormaliseCommandTail(tail), {}).kind, Kind::kHelp) << tail;
  }
  // Near misses keep their old meaning: colour numbers with no digits.
  for (const char* tail : {"/?x", "-help", "--helpme", "h"}) {
    EXPECT_EQ(InterpretCommandText(NormaliseCommandTail(tail), {}).kind, Kind::kSettings) << tail;
  }
}

TEST(CommandLine, VersionRequest) {
  EXPECT_TRUE(IsVersionRequest(NormaliseCommandTail("--version")));
  EXPECT_TRUE(IsVersionRequest(NormaliseCommandTail("  --Version  ")));
  // Only spaces may surround the request; a further word makes it something else.
  EXPECT_FALSE(IsVersionRequest(NormaliseCommandTail("--version 2")));
}

TEST(CommandLine, NumbersThatDoNotFitFail) {
  struct Case {
    const char* tail;
    int errorNumber;
  };
  // 32767.5 rounds to 32768, one above the int16_t range, and -32769 is one below it. "40000%"
  // gives 13, not 6, because the percent sign fails while the number is read, before its range is
  // tested.
  for (Case c : {Case{"40000", 6}, Case{"32767.5", 6}, Case{"-32769", 6}, Case{"1e999", 6},
                 Case{"1.5%", 13}, Case{"40000%", 13}}) {
    CommandChoice choice = InterpretCommandText(NormaliseCommandTail(c.tail), {});
    EXPECT_EQ(choice.kind, Kind::kFailure) << c.tail;
    EXPECT_EQ(choice.failure.errorNumber, c.errorNumber) << c.tail;
  }
}

TEST(CommandTail, Normalisation) {
  // Trailing spaces stay here; InterpretCommandText and IsVersionRequest drop them themselves.
  EXPECT_EQ(NormaliseCommandTail("   120 a  "), "120 A  ");
  EXPECT_EQ(NormaliseCommandTail("    "), "");
  // A tab is not a leading space, so it is kept.
  EXPECT_EQ(NormaliseCommandTail("\tx"), "\tX");
  EXPECT_EQ(NormaliseCommandTail("c\xe4"), "C\xe4");
  EXPECT_EQ(NormaliseCommandTail("r\rjunk"), "R");
  EXPECT_EQ(ReadCommandTail({"120", "a"}), "120 A");
  EXPECT_EQ(ReadCommandTail({}), "");
  // Two empty arguments join into a single space, which is then dropped.
  EXPECT_EQ(ReadCommandTail({"", ""}), "");
}

}  // namespace
}  // namespace core
