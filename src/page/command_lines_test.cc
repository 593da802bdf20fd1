/*
 * Pins the exact text of quoted arguments and whole command lines, since one lost or added
 * character would make a pasted line run something else. The first test calls QuoteArgument
 * directly; the others go through MakeCommandLines, so option order, omitted options and the map's
 * forced quotes are checked too.
 */
#include "page/command_lines.h"

#include <gtest/gtest.h>

namespace page {
namespace {

struct QuoteCase {
  std::string argument;
  Shell shell;
  std::string quoted;
};

TEST(QuoteArgument, KeepsEveryCharacterForEachShell) {
  // Backslashes double only before a quote: in a\"b the single one becomes 2 * 1 + 1 = 3 ahead of
  // the quote, and the one ending the DOOM 2 path is doubled so that it cannot escape the closing
  // quote.
  const QuoteCase cases[] = {
      {"doom2.wad", Shell::kPosix, "doom2.wad"},
      {"doom2.wad", Shell::kCmd, "doom2.wad"},
      {"", Shell::kPosix, "''"},
      {"", Shell::kCmd, "\"\""},
      {"My Games/doom2.wad", Shell::kPosix, "'My Games/doom2.wad'"},
      {"it's", Shell::kPosix, "'it'\\''s'"},
      {"$HOME `x` \"q\" \\", Shell::kPosix, "'$HOME `x` \"q\" \\'"},
      {"C:\\Games\\DOOM 2\\", Shell::kCmd, "\"C:\\Games\\DOOM 2\\\\\""},
      {"a\\\"b", Shell::kCmd, "\"a\\\\\\\"b\""},
      // The runtime's escaped quote turns cmd's quote state off, where its
      // metacharacters need a caret.
      {"a\"&b", Shell::kCmd, "\"a\\\"^&b\""},
      {"\"112:127=176:191\", \"0=4\"", Shell::kCmd, "\"\\\"112:127=176:191\\\", \\\"0=4\\\"\""},
      {"a&b", Shell::kCmd, "\"a&b\""},
  };
  for (const QuoteCase& c : cases)
    EXPECT_EQ(QuoteArgument(c.argument, c.shell), c.quoted) << c.argument;
}

TEST(MakeCommandLines, NamesEveryInputGivenAndQuotesTheMap) {
  // The word red needs no quotes but gets them, as the map is passed with alwaysQuote; the empty
  // table and palette and the absent base add nothing to the line.
  CommandInputs inputs{{"doom2.wad", "", std::nullopt, ""}, "recolored.wad"};
  CommandLines posix = MakeCommandLines(inputs, "red", Shell::kPosix);
  EXPECT_EQ(posix.exportLine, "tintor2-table export doom2.wad --map 'red' -o recolored.wad");
  EXPECT_EQ(posix.applyLine, "tintor2-table apply doom2.wad --map 'red'");

  inputs = {{"my wad.wad", "t.dat", -3526, "doom2.wad"}, "out.wad"};
  CommandLines cmd = MakeCommandLines(inputs, "112:127=[255,0,0]", Shell::kCmd);
  EXPECT_EQ(cmd.exportLine,
            "tintor2-table export \"my wad.wad\" t.dat --map \"112:127=[255,0,0]\" --base -3526 "
            "--palette doom2.wad -o out.wad");
}

// A batch file reads %% as %, inside quotes too, so that form doubles
// each; the prompt keeps an undefined %NAME% as typed.
TEST(MakeCommandLines, DoublesPercentsForABatchFileOnly) {
  // A percent sign is not a plain character, so this name is quoted for every shell, even where
  // the sign is not doubled.
  const CommandInputs inputs{{"100%.wad", "", std::nullopt, ""}, "out.wad"};
  const std::string map = "112:127=%[0,0,0]:[1,1,1], 128:130=%[0,0,0]:[2,2,2]";
  EXPECT_EQ(MakeCommandLines(inputs, map, Shell::kCmd).applyLine,
            "tintor2-table apply \"100%.wad\" --map \"" + map + "\"");
  EXPECT_EQ(MakeCommandLines(inputs, map, Shell::kCmdBatch).applyLine,
            "tintor2-table apply \"100%%.wad\" --map "
            "\"112:127=%%[0,0,0]:[1,1,1], 128:130=%%[0,0,0]:[2,2,2]\"");
  EXPECT_EQ(MakeCommandLines(inputs, map, Shell::kPosix).applyLine,
            "tintor2-table apply '100%.wad' --map '" + map + "'");
}

}  // namespace
}  // namespace page
