/*
 * Drives the companion's whole command line through RunCompanion and judges it by its exit status,
 * its two output streams and the files it leaves. Each test gets a fresh directory with a small
 * WAD file, and order matters within a test: a build must write the table before check or preview
 * can read it. The statuses separate three outcomes: success, a bad result and refused input.
 */
#include "table/companion.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "table/byte_order.h"
#include "table/file_io.h"
#include "table/test_fixture.h"

namespace table {
namespace {

namespace fs = std::filesystem;

// Runs the companion's command line in a scratch directory holding the small
// fixture as game.wad.
class CompanionTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tintor2-table-test.XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the directory's name is known only
    // after it succeeds.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory = pattern;
    wad = Path("game.wad");
    WriteFileAtomically(wad, testing_fixture::SmallWad());
  }
  void TearDown() override { fs::remove_all(directory); }

  std::string Path(const std::string& name) const { return (directory / name).string(); }

  // Takes the arguments by value so that argv can hold writable pointers into its own strings;
  // nothing resizes the vector after they are taken. Both streams are emptied first, so a test
  // sees the output of the latest call alone.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tintor2-table");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    out.str("");
    err.str("");
    return RunCompanion(static_cast<int>(argv.size()), argv.data(), out, err);
  }

  fs::path directory;
  std::string wad;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(CompanionTest, BuildsChecksAndPreviewsAFile) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusFits) << err.str();
  EXPECT_NE(out.str().find("PLAYA1"), std::string::npos);
  // Three records of five bytes each, a four-byte offset and one value byte: 3 * 5 = 15.
  EXPECT_EQ(fs::file_size(Path("play.dat")), 15u);  // beside the WAD file by default
  EXPECT_EQ(Run({"check", wad, "--base", "0"}), kStatusFits) << err.str();
  EXPECT_NE(out.str().find("equal to original: 3\n"), std::string::npos) << out.str();
  EXPECT_EQ(Run({"preview", wad, "--base", "0", "--as", "120 A", "-o", Path("p.png")}), kStatusFits)
      << err.str();
  EXPECT_GT(fs::file_size(Path("p.png")), 0u);
}

TEST_F(CompanionTest, CheckFailsForARecordOutsideSpritePixels) {
  ASSERT_EQ(Run({"build", wad, "--base", "0", "-o", Path("t.dat")}), kStatusFits);
  std::vector<uint8_t> table = ReadFileBytes(Path("t.dat"));
  AppendInt32(table, 1);  // the WAD header
  table.push_back(1);
  WriteFileAtomically(Path("t.dat"), table);
  // The added record is complete, so the table can still be read; its target alone makes this a
  // bad result instead of bad input.
  EXPECT_EQ(Run({"check", wad, Path("t.dat"), "--base", "0"}), kStatusBadResult);
  EXPECT_NE(out.str().find("outside: 1\n"), std::string::npos) << out.str();
}

TEST_F(CompanionTest, PreviewOfARunThatStopsIsABadResult) {
  ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusFits);
  // The run itself fails here, so the status differs from that of an argument refused up front,
  // such as "?" in the next test.
  EXPECT_EQ(Run({"preview", wad, "--base", "0", "--as", "300", "-o", Path("p.png")}),
            kStatusBadResult);
  EXPECT_NE(out.str().find("error 5"), std::string::npos) << out.str();
}

// Every refusal is status 2 with one or more lines that name the program,
// the command-line parser's own messages included.
TEST_F(CompanionTest, RefusesBadInputWithStatus2) {
  // The header announces 9 lumps with the directory at offset 12, but the file ends after those 12
  // bytes.
  WriteFileAtomically(Path("broken.wad"),
                      std::vector<uint8_t>{'I', 'W', 'A', 'D', 9, 0, 0, 0, 12, 0, 0, 0});
  // The same bytes as game.wad: the name alone selects a base offset.
  WriteFileAtomically(Path("doom2.wad"), testing_fixture::SmallWad());
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {},
           {"biuld", wad},
           {"build"},
           {"build", wad, "--base", "abc"},
           {"build", Path("fifo"), "--base", "0"},  // no writer: must not wait for one
           {"build", "/dev/zero", "--base", "0"},
           {"check", wad, "/dev/zero", "--base", "0"},
           {"build", wad, "--base", "0", "-o", Path("fifo")},
           {"build", Path("missing.wad"), "--base", "0"},
           {"build", Path("broken.wad"), "--base", "0"},
           {"build", wad},                // no base offset for this name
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
    // The first line was read by the assertion above, so the loop tests it before fetching
    // another.
    do {
      EXPECT_TRUE(line.starts_with("tintor2-table: ")) << line;
    } while (std::getline(lines, line));
  }
  // Replacing the output by a rename would have left a regular file here.
  EXPECT_EQ(fs::status(Path("fifo")).type(), fs::file_type::fifo);
  EXPECT_EQ(ReadFileBytes(wad), testing_fixture::SmallWad());
}

TEST_F(CompanionTest, HelpAndVersionAreNotFailures) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"build", "--help"}, {"check", "-h"}, {"preview", "--help"}}) {
    EXPECT_EQ(Run(arguments), kStatusFits) << testing::PrintToString(arguments);
    EXPECT_NE(out.str().find("Usage: tintor2-table"), std::string::npos) << out.str();
  }
  EXPECT_EQ(Run({"--version"}), kStatusFits);
  EXPECT_EQ(out.str(), "tintor2-table " TINTOR2_VERSION "\n");
}

}  // namespace
}  // namespace table
