#include "companion/companion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "companion/companion_test_fixture.h"
#include "companion/file_io.h"
#include "core/byte_order.h"
#include "core/test_fixture.h"
#include "core/version.h"
#include "core/wad_writer.h"
#include "testing/test_helpers.h"

namespace companion {
namespace {

TEST_F(CompanionTest, BuildsChecksAndPreviewsAFile) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();
  EXPECT_NE(out.str().find("PLAYA1"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(Path("play.dat")), 15u);  // beside the WAD file by default
  EXPECT_EQ(Run({"check", wad, "--base", "0"}), kStatusSuccess) << err.str();
  EXPECT_NE(out.str().find("equal to original: 3\n"), std::string::npos) << out.str();
  EXPECT_EQ(Run({"preview", wad, "--base", "0", "--as", "120 A", "-o", Path("p.png")}),
            kStatusSuccess)
      << err.str();
  EXPECT_GT(std::filesystem::file_size(Path("p.png")), 0u);
}

// A table built again after a recolor would store the new colours as the
// originals, so an existing table is only replaced on request.
TEST_F(CompanionTest, BuildKeepsAnExistingTableUnlessForced) {
  const std::vector<uint8_t> old = {1, 2, 3};
  WriteFileAtomically(Path("play.dat"), old);
  EXPECT_EQ(Run({"build", wad, "--base", "0"}), kStatusBadInput);
  EXPECT_NE(err.str().find("tintor2-table: " + Path("play.dat") + " exists"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("tintor2 R"), std::string::npos) << err.str();
  EXPECT_EQ(core::ReadFileBytes(Path("play.dat")).value(), old);
  EXPECT_EQ(Run({"build", wad, "--base", "0", "--force"}), kStatusSuccess) << err.str();
  EXPECT_EQ(std::filesystem::file_size(Path("play.dat")), 15u);
}

// A build that fails leaves no table behind, nor a temporary file.
TEST_F(CompanionTest, AFailedBuildWritesNothing) {
  EXPECT_EQ(Run({"build", wad, "--base", "99999"}), kStatusBadInput);
  EXPECT_EQ(Run({"build", wad, "--base", "0", "-o", Path("missing/play.dat")}), kStatusBadInput);
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    entries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(entries, std::vector<std::string>{"game.wad"});
}

TEST_F(CompanionTest, CheckFailsForARecordOutsideSpritePixels) {
  ASSERT_EQ(Run({"build", wad, "--base", "0", "-o", Path("t.dat")}), kStatusSuccess);
  std::vector<uint8_t> table = core::ReadFileBytes(Path("t.dat")).value();
  core::AppendInt32(table, 1);  // the WAD header
  table.push_back(1);
  WriteFileAtomically(Path("t.dat"), table);
  EXPECT_EQ(Run({"check", wad, Path("t.dat"), "--base", "0"}), kStatusBadResult);
  EXPECT_NE(out.str().find("outside: 1\n"), std::string::npos) << out.str();
}

TEST_F(CompanionTest, PreviewOfARunThatStopsIsABadResult) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess);
  EXPECT_EQ(Run({"preview", wad, "--base", "0", "--as", "300", "-o", Path("p.png")}),
            kStatusBadResult);
  EXPECT_NE(out.str().find("error 5"), std::string::npos) << out.str();
}

// Every refusal is status 2 with one or more lines that name the program,
// the command-line parser's own messages included.
TEST_F(CompanionTest, RefusesBadInputWithStatus2) {
  WriteFileAtomically(Path("broken.wad"),
                      std::vector<uint8_t>{'I', 'W', 'A', 'D', 9, 0, 0, 0, 12, 0, 0, 0});
  WriteFileAtomically(Path("doom2.wad"), core::testing_fixture::SmallWad());
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {},
           {"biuld", wad},
           {"build"},
           {"build", wad, "--base", "abc"},
           {"build", Path("missing.wad"), "--base", "0"},
           {"build", Path("broken.wad"), "--base", "0"},
           {"build", Path("doom2.wad")},  // too small for DOOM II's base offset
           {"build", wad, "--base", "0", "-o", wad},
           {"build", wad, "--base", "99999999999"},
           {"preview", wad, "--base", "0", "--as", "?", "-o", Path("p.png")},
           {"preview", wad, "--base", "0", "--as", "C", "-o", Path("p.png"), "--scale", "9"},
       }) {
    EXPECT_EQ(Run(arguments), kStatusBadInput) << testing::PrintToString(arguments);
    std::istringstream lines(err.str());
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << testing::PrintToString(arguments);
    do {
      EXPECT_TRUE(line.starts_with("tintor2-table: ")) << line;
    } while (std::getline(lines, line));
  }
  EXPECT_EQ(core::ReadFileBytes(wad).value(), core::testing_fixture::SmallWad());
}

// Number options are decimal integers: a leading zero or a base prefix once
// silently moved every position of a table (010 was read as 8).
TEST_F(CompanionTest, NumberOptionsAreDecimalIntegers) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();
  for (const char* text : {"010", "0x10", "", "1e3", " 5", "5 ", "+-1", "2147483648"}) {
    EXPECT_EQ(Run({"build", wad, "--base", text, "-o", Path("t.dat")}), kStatusBadInput) << text;
    EXPECT_TRUE(err.str().starts_with("tintor2-table: --base: ")) << err.str();
    EXPECT_EQ(
        Run({"preview", wad, "--base", "0", "--as", "C", "-o", Path("p.png"), "--scale", text}),
        kStatusBadInput)
        << text;
    EXPECT_TRUE(err.str().starts_with("tintor2-table: --scale: ")) << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("t.dat")));
  EXPECT_FALSE(std::filesystem::exists(Path("p.png")));
  for (const char* text : {"0", "+0", "-0"}) {
    EXPECT_EQ(Run({"build", wad, "--base", text, "-o", Path("t.dat"), "--force"}), kStatusSuccess)
        << err.str();
    EXPECT_TRUE(out.str().starts_with("Base offset 0 ")) << out.str();
  }
  EXPECT_EQ(
      Run({"preview", wad, "--base", "+0", "--as", "C", "-o", Path("p.png"), "--scale", "+2"}),
      kStatusSuccess)
      << err.str();
}

// A 131 KB file whose picture claims DOOM's largest size: every command
// stays small and quick, and a sheet too large to draw is refused before any
// drawing, with the largest scale that would fit where one does.
TEST_F(CompanionTest, APictureOfTheLargestSizeIsBoundedWork) {
  struct Case {
    int16_t width;
    const char* refusal;
  };
  for (Case c : {Case{32767,
                      "would make the preview 196740 x 98349 pixels, more than the 32768 "
                      "a side and 67108864 in all that it may have\n"},
                 Case{6000,
                      "would make the preview 36138 x 51 pixels, more than the 32768 a "
                      "side and 67108864 in all that it may have: --scale 2 is the "
                      "largest that fits\n"}}) {
    SCOPED_TRACE(c.width);
    std::vector<uint8_t> lump;
    core::AppendInt16(lump, c.width);
    core::AppendInt16(lump, c.width == 32767 ? 32767 : 1);
    core::AppendInt32(lump, 0);
    for (int x = 0; x < c.width; ++x) core::AppendInt32(lump, 8 + 4 * c.width);
    lump.push_back(255);  // one empty column for all of them
    core::WadWriter writer;
    writer.AddLump("PLAYPAL", std::vector<uint8_t>(768));
    writer.AddLump("S_START", {});
    writer.AddLump("PLAYA1", lump);
    writer.AddLump("S_END", {});
    WriteFileAtomically(wad, writer.Finish().value());
    EXPECT_EQ(Run({"build", wad, "--base", "0", "--force"}), kStatusSuccess) << err.str();
    EXPECT_EQ(Run({"check", wad, "--base", "0"}), kStatusBadResult);  // no pixels: empty
    // A map that moves no index (no swatch): the table is empty, from which
    // tintor2 recolors nothing.
    EXPECT_EQ(Run({"preview", wad, "--base", "0", "--map", "1=1", "-o", Path("p.png")}),
              kStatusBadInput);
    EXPECT_EQ(err.str(), std::string("tintor2-table: --scale 3 ") + c.refusal);
    EXPECT_FALSE(std::filesystem::exists(Path("p.png")));
  }
}

TEST_F(CompanionTest, HelpAndVersionAreNotFailures) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"build", "--help"}, {"check", "-h"}, {"preview", "--help"}}) {
    EXPECT_EQ(Run(arguments), kStatusSuccess) << testing::PrintToString(arguments);
    EXPECT_NE(out.str().find("Usage: tintor2-table"), std::string::npos) << out.str();
  }
  EXPECT_EQ(Run({"--version"}), kStatusSuccess);
  EXPECT_EQ(out.str(), "tintor2-table " + std::string(core::Version()) + "\n");
}

}  // namespace
}  // namespace companion
