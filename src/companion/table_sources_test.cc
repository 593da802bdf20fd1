// Where the original colours come from, through the companion's command
// line on the small fixture (game.wad: a name tintor2 does not read, whose
// table fits at base 0): a table given, one beside the file, none, an empty
// one, and the base offset chosen for a table.
#include <gtest/gtest.h>

#include <filesystem>

#include "companion/companion_test_fixture.h"
#include "core/byte_order.h"

namespace companion {
namespace {

using core::testing_fixture::SmallWad;

class TableSourcesTest : public CompanionTest {
 protected:
  bool Says(const std::string& text) const { return out.str().find(text) != std::string::npos; }

  const std::string table = Path("play.dat");
};

// tintor2 makes an empty play.dat where it finds none: it holds no
// originals, so build replaces it, check says it recolors nothing, and found
// beside the file it counts as no table.
TEST_F(TableSourcesTest, AnEmptyTableHoldsNothingToKeepAndRecolorsNothing) {
  WriteFileAtomically(table, {});
  EXPECT_EQ(Run({"check", wad, "--base", "0"}), kStatusBadResult);
  EXPECT_EQ(out.str(), table + " is empty: it recolors nothing (tintor2-table build " + wad +
                           " writes the table).\n");
  // Named on the command line, it is refused, and nothing is written.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"apply", wad, table, "--base", "0", "--map", "red"},
           {"export", wad, table, "--base", "0", "--map", "red", "-o", Path("red.wad")},
           {"preview", wad, table, "--base", "0", "--map", "red", "-o", Path("p.png")}}) {
    SCOPED_TRACE(arguments[0]);
    EXPECT_EQ(Run(arguments), kStatusBadResult);
    EXPECT_TRUE(Says("Nothing written: " + table + " is empty: it holds no pixels")) << out.str();
    EXPECT_EQ(core::ReadFileBytes(wad).value(), SmallWad());
    EXPECT_FALSE(std::filesystem::exists(Path("red.wad")) ||
                 std::filesystem::exists(Path("p.png")));
  }
  // With no base given, none was tried: the report tells of none.
  EXPECT_EQ(Run({"export", wad, table, "--map", "red", "-o", Path("red.wad")}), kStatusBadResult);
  EXPECT_EQ(out.str(), "Original colours: " + table + "\nNothing written: " + table +
                           " is empty: it holds no pixels, so it recolors nothing (tintor2-table "
                           "build writes a table).\n");
  // Beside the file, it is what tintor2 reads: its run recolors nothing.
  EXPECT_EQ(Run({"preview", wad, "--as", "120 A", "-o", Path("p.png")}), kStatusBadResult);
  EXPECT_EQ(out.str(), "Nothing written: " + table + " is empty: tintor2 120 A recolors nothing " +
                           "with it (tintor2-table build " + wad + " writes the table).\n");
  EXPECT_FALSE(std::filesystem::exists(Path("p.png")));
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();  // no --force
  EXPECT_EQ(std::filesystem::file_size(table), 15u);
}

// Without a table, export and preview take the colours from the sprites
// themselves, whatever the file's name; apply first writes the table, as
// build would, so that the colours can come back.
TEST_F(TableSourcesTest, WithoutATableExportAndPreviewUseTheSpritesAndApplyWritesTheTable) {
  ASSERT_EQ(Run({"export", wad, "--map", "4=7", "-o", Path("sprites.wad")}), kStatusSuccess)
      << err.str();
  EXPECT_TRUE(Says("Original colours: the file's own sprites (" + table + " is not there)\n"))
      << out.str();
  EXPECT_TRUE(Says("(1 bytes changed)")) << out.str();
  EXPECT_EQ(Run({"preview", wad, "--map", "4=7", "-o", Path("p.png")}), kStatusSuccess)
      << err.str();
  EXPECT_FALSE(std::filesystem::exists(table));

  WriteFileAtomically(table, {});  // as tintor2 leaves it
  // A name tintor2 does not read needs no --base: the table is built at the
  // companion's own base, and found there again.
  ASSERT_EQ(Run({"apply", wad, "--map", "4=7"}), kStatusSuccess) << err.str();
  EXPECT_TRUE(Says("No table beside " + wad + ": writing " + table + " first")) << out.str();
  EXPECT_TRUE(Says("Base offset 0 (tintor2-table's own, for a file tintor2 does not read)\n"))
      << out.str();
  EXPECT_TRUE(Says("Wrote " + table + ": 3 records\n")) << out.str();
  EXPECT_TRUE(
      Says("Base offset 0 (the one known base offset at which the table fits: "
           "tintor2-table's own, for a file tintor2 does not read)\n"))
      << out.str();
  EXPECT_TRUE(Says("1 bytes changed")) << out.str();
  ASSERT_EQ(Run({"apply", wad, "--as", "R"}), kStatusSuccess) << err.str();
  EXPECT_EQ(core::ReadFileBytes(wad).value(), SmallWad());

  // The exported PWAD is the one a table gives.
  ASSERT_EQ(Run({"export", wad, "--map", "4=7", "-o", Path("table.wad")}), kStatusSuccess);
  EXPECT_EQ(core::ReadFileBytes(Path("table.wad")).value(),
            core::ReadFileBytes(Path("sprites.wad")).value());
}

// A table's base offset, where the name does not tell it, is the one known
// base at which it fits; --base is needed only when none fits.
TEST_F(TableSourcesTest, ATablesBaseIsTheOneKnownBaseAtWhichItFits) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess);
  EXPECT_EQ(Run({"check", wad}), kStatusSuccess) << err.str();
  // No release is named: the file is none of them.
  EXPECT_TRUE(
      Says("Base offset 0 (the one known base offset at which the table fits: tintor2-table's "
           "own, for a file tintor2 does not read)\n"))
      << out.str();
  EXPECT_EQ(Run({"export", wad, "--map", "red", "-o", Path("red.wad")}), kStatusSuccess)
      << err.str();
  EXPECT_TRUE(Says("Original colours: " + table + "\nBase offset 0 (the one known")) << out.str();

  ASSERT_EQ(Run({"build", wad, "--base", "-5", "--force"}), kStatusSuccess);
  EXPECT_EQ(Run({"check", wad}), kStatusBadInput);
  EXPECT_NE(err.str().find("the table fits " + std::string("game.wad") +
                           " at none of the known base offsets: give --base N"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(Run({"check", wad, "--base", "-5"}), kStatusSuccess) << err.str();
}

// check with no table says which command writes it.
TEST_F(TableSourcesTest, CheckWithoutATableSaysToBuildIt) {
  EXPECT_EQ(Run({"check", wad}), kStatusBadInput);
  EXPECT_EQ(err.str(), "tintor2-table: there is no table " + table +
                           " to check: tintor2-table build " + wad + " writes it\n");
}

// build warns where its base offset is one tintor2 would use under no name
// the file could take: renamed for tintor2, the table would write outside
// the sprites.
TEST_F(TableSourcesTest, BuildWarnsOfABaseOffsetNoNameGives) {
  ASSERT_EQ(Run({"build", wad, "--base", "-5"}), kStatusSuccess) << err.str();
  EXPECT_TRUE(
      Says("Warning: tintor2 would read this table at another base offset under every "
           "name the file could take (none for doom.wad"))
      << out.str();
  ASSERT_EQ(Run({"build", wad, "--base", "0", "--force"}), kStatusSuccess) << err.str();
  EXPECT_TRUE(Says("Warning: ")) << out.str();  // the fixture's length is no DOOM release's
  // Without --base, the table is the companion's own: the warning says what
  // tintor2 needs instead.
  ASSERT_EQ(Run({"build", wad, "--force"}), kStatusSuccess) << err.str();
  EXPECT_TRUE(Says("Base offset 0 (tintor2-table's own, for a file tintor2 does not read)\n"))
      << out.str();
  EXPECT_TRUE(
      Says("use it with tintor2-table only; tintor2 reads a file only as doom.wad or "
           "doom2.wad, and needs a table built with --base N for the name it will "
           "have.\n"))
      << out.str();
}

// A preview with another file's table draws what would happen inside the
// sprites, prints the check's counts, and exits 1.
TEST_F(TableSourcesTest, APreviewWithATableThatDoesNotFitSaysSoAndFails) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess);
  std::vector<uint8_t> bytes = core::ReadFileBytes(table).value();
  core::AppendInt32(bytes, 1);  // the WAD header
  bytes.push_back(1);
  WriteFileAtomically(table, bytes);
  EXPECT_EQ(Run({"preview", wad, "--base", "0", "--map", "red", "-o", Path("p.png")}),
            kStatusBadResult);
  EXPECT_TRUE(Says("records: 4\nskipped: 0\ninside sprite pixels: 3\noutside: 1\n")) << out.str();
  EXPECT_TRUE(Says("The table does not fit " + wad)) << out.str();
  EXPECT_TRUE(std::filesystem::exists(Path("p.png")));
}

}  // namespace
}  // namespace companion
