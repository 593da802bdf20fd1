// No command writes over a file it reads: every input of every command that
// writes, named as its output, is refused before anything is read, said or
// written.
#include "companion/command_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "companion/companion_test_fixture.h"
#include "core/test_fixture.h"

namespace companion {
namespace {

using core::testing_fixture::SmallWad;

// A command line that must be refused. `refused` is written without the "@", since the test itself
// passes it to Path.
struct OverwriteCase {
  const char* what;
  std::vector<std::string> arguments;  // "@name" is the scratch file `name`
  const char* refused;                 // the input the refusal names
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverwriteCase.
void PrintTo(const OverwriteCase& c, std::ostream* out) {
  *out << c.what;
}

class OutputOverInputTest : public CompanionTest,
                            public testing::WithParamInterface<OverwriteCase> {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // Also needed by the row that spells iwad.wad as "sub/../iwad.wad": on POSIX that path
    // resolves only if sub exists.
    std::filesystem::create_directory(Path("sub"));
    WriteFileAtomically(Path("iwad.wad"), SmallWad());
    WriteFileAtomically(Path("sub/game.wad"), SmallWad());
    // OutputOf treats an empty table beside the WAD as none, so for apply on sub/game.wad this
    // file is the output.
    WriteFileAtomically(Path("sub/play.dat"), {});
    const std::string trnslate = "A = \"4=5\"";
    WriteFileAtomically(Path("t.txt"), std::vector<uint8_t>(trnslate.begin(), trnslate.end()));
    // Makes the play.dat that the table rows name and that is read back below. A fatal failure
    // here ends SetUp, and GoogleTest then skips the test body.
    ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();
    // A second name for the same file, which comparing the paths as text would not match with
    // game.wad.
    std::filesystem::create_hard_link(Path("game.wad"), Path("linked.wad"));
    for (const char* name :
         {"game.wad", "iwad.wad", "sub/game.wad", "sub/play.dat", "t.txt", "play.dat"}) {
      before[name] = core::ReadFileBytes(Path(name)).value();
    }
  }

  // Turns "@t.txt" into the full path of t.txt and passes "red" or "--base" unchanged. The rows
  // are built before any fixture exists, so the paths are filled in here, at run time.
  std::vector<std::string> Expand(const std::vector<std::string>& arguments) const {
    std::vector<std::string> expanded;
    for (const std::string& argument : arguments) {
      expanded.push_back(argument.starts_with("@") ? Path(argument.substr(1)) : argument);
    }
    return expanded;
  }

  // The bytes of the files as SetUp left them, by scratch name; read after the build so that
  // play.dat is among them.
  std::map<std::string, std::vector<uint8_t>> before;
};

TEST_P(OutputOverInputTest, IsRefusedWithNothingWritten) {
  const OverwriteCase& c = GetParam();
  EXPECT_EQ(Run(Expand(c.arguments)), kStatusBadInput) << err.str();
  // The message names the input, not the output: with -o linked.wad it still says game.wad.
  EXPECT_EQ(err.str(),
            "tintor2-table: refusing to write over " + Path(c.refused) + ", the file being read\n");
  EXPECT_EQ(out.str(), "") << "refused before the command says anything";
  // A command that wrote first and refused afterwards could pass the checks above, so the contents
  // are compared too.
  for (const auto& [name, bytes] : before) {
    EXPECT_EQ(core::ReadFileBytes(Path(name)).value(), bytes) << name;
  }
}

// The "export table beside" row names no table, yet play.dat is refused because InputsOf derives
// it from the WAD's path. In the last row sub/play.dat is listed twice: the kTable entry is
// skipped for apply, and the kPalette entry is the one that matches the output.
INSTANTIATE_TEST_SUITE_P(
    EveryCommandThatWrites, OutputOverInputTest,
    testing::Values(
        OverwriteCase{"export wad",
                      {"export", "@game.wad", "--base", "0", "--map", "red", "-o", "@game.wad"},
                      "game.wad"},
        OverwriteCase{"export wad by a hard link",
                      {"export", "@game.wad", "--base", "0", "--map", "red", "-o", "@linked.wad"},
                      "game.wad"},
        OverwriteCase{"export table beside",
                      {"export", "@game.wad", "--base", "0", "--map", "red", "-o", "@play.dat"},
                      "play.dat"},
        OverwriteCase{"export palette",
                      {"export", "@game.wad", "--base", "0", "--map", "red", "--palette",
                       "@iwad.wad", "-o", "@iwad.wad"},
                      "iwad.wad"},
        OverwriteCase{"export palette spelled otherwise",
                      {"export", "@game.wad", "--base", "0", "--map", "red", "--palette",
                       "@iwad.wad", "-o", "@sub/../iwad.wad"},
                      "iwad.wad"},
        OverwriteCase{
            "export map file",
            {"export", "@game.wad", "--base", "0", "--map-file", "@t.txt", "-o", "@t.txt"},
            "t.txt"},
        OverwriteCase{"preview palette",
                      {"preview", "@game.wad", "--base", "0", "--map", "red", "--palette",
                       "@iwad.wad", "-o", "@iwad.wad"},
                      "iwad.wad"},
        OverwriteCase{
            "preview map file",
            {"preview", "@game.wad", "--base", "0", "--map-file", "@t.txt", "-o", "@t.txt"},
            "t.txt"},
        OverwriteCase{"preview wad",
                      {"preview", "@game.wad", "--base", "0", "--as", "C", "-o", "@game.wad"},
                      "game.wad"},
        OverwriteCase{
            "page palette",
            {"page", "@game.wad", "--base", "0", "--palette", "@iwad.wad", "-o", "@iwad.wad"},
            "iwad.wad"},
        OverwriteCase{"page table",
                      {"page", "@game.wad", "@play.dat", "--base", "0", "-o", "@play.dat"},
                      "play.dat"},
        OverwriteCase{"palette palette",
                      {"palette", "@game.wad", "--palette", "@iwad.wad", "-o", "@iwad.wad"},
                      "iwad.wad"},
        OverwriteCase{
            "build wad", {"build", "@game.wad", "--base", "0", "-o", "@game.wad"}, "game.wad"},
        // With an empty table beside the WAD, apply would build one there.
        OverwriteCase{
            "apply building its table over its palette",
            {"apply", "@sub/game.wad", "--base", "0", "--map", "red", "--palette", "@sub/play.dat"},
            "sub/play.dat"}),
    test_helpers::CaseName());

// What decides is the file, not its bytes or its name: a copy of an input is
// another file, and a name yet to be written is no input.
TEST_F(CompanionTest, AnOutputBesideItsInputsIsWritten) {
  WriteFileAtomically(Path("iwad.wad"), SmallWad());
  WriteFileAtomically(Path("copy.wad"), SmallWad());
  for (const char* output : {"copy.wad", "new.wad"}) {
    EXPECT_EQ(Run({"export", wad, "--base", "0", "--map", "red", "--palette", Path("iwad.wad"),
                   "-o", Path(output)}),
              kStatusSuccess)
        << output << ": " << err.str();
    // copy.wad began as SmallWad, so different bytes show that export replaced it; for new.wad, a
    // successful read shows that it was created.
    EXPECT_NE(core::ReadFileBytes(Path(output)).value(), SmallWad()) << output;
  }
}

}  // namespace
}  // namespace companion
