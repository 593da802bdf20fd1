// apply and export through the companion's command line, on the small
// fixture: what they write, and every way they refuse to write anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "companion/companion.h"
#include "companion/companion_test_fixture.h"
#include "companion/file_io.h"
#include "core/byte_order.h"
#include "core/test_fixture.h"
#include "core/wad.h"
#include "core/wad_writer.h"

namespace companion {
namespace {

using core::testing_fixture::SmallWad;
using Arguments = std::vector<std::string>;

// Copies a lump's bytes out of a whole file image by its directory offset and size. Nothing checks
// the range, so the lump must come from a directory that fits this file.
std::vector<uint8_t> LumpBytes(const std::vector<uint8_t>& file, const core::Lump& lump) {
  auto first = file.begin() + static_cast<ptrdiff_t>(lump.offset);
  return std::vector<uint8_t>(first, first + static_cast<ptrdiff_t>(lump.size));
}

// Each test here starts with a table already built from the fixture's file, so apply and export
// read that one. Tests that need a directory without a table use CompanionTest directly.
class ApplyExportTest : public CompanionTest {
 protected:
  // The base class goes first, because the build below needs the file and the paths it sets up.
  // With no -o given, build writes play.dat, the path noted in table. A copy of the bytes stays in
  // freshTable so that a test can spoil the file and put it back.
  void SetUp() override {
    CompanionTest::SetUp();
    table = Path("play.dat");
    ASSERT_EQ(Run({"build", wad, "--base", "0"}), kStatusSuccess) << err.str();
    freshTable = core::ReadFileBytes(table).value();
  }

  // Each record's file offset and original colour, from the table itself.
  std::map<uint64_t, int> Originals() const {
    // A record is five bytes: a 32-bit position counted from 1, then the color plus one. Color 4
    // at offset 100 is stored as position 101 and byte 5, so both get 1 taken off here. The loop
    // condition skips a partial record at the end.
    std::vector<uint8_t> bytes = core::ReadFileBytes(table).value();
    std::map<uint64_t, int> originals;
    for (size_t at = 0; at + 5 <= bytes.size(); at += 5) {
      originals[static_cast<uint64_t>(core::ReadInt32(bytes, at)) - 1] = bytes[at + 4] - 1;
    }
    return originals;
  }

  // Takes the values as the table stores them, not as Originals gives them: position 1 is file
  // offset 0, and storedColor 1 is color 0. That lets a test store a 0, which stands for no color.
  void AppendRecord(int32_t position, uint8_t storedColor) {
    std::vector<uint8_t> bytes = core::ReadFileBytes(table).value();
    core::AppendInt32(bytes, position);
    bytes.push_back(storedColor);
    WriteFileAtomically(table, bytes);
  }

  std::string table;
  std::vector<uint8_t> freshTable;
};

// The fixture's player pixels hold 4, 130 and 109; its palette's index k is
// the grey (k, k, k).
TEST_F(ApplyExportTest, ApplyWritesTheMapAndRestoringGivesTheFileBack) {
  // Read before the first apply, and used below to tell which bytes of the file may change.
  std::map<uint64_t, int> originals = Originals();
  ASSERT_EQ(originals.size(), 3u);
  // The three parts of the map cover a plain index, an RGB color that lands on grey index 20, and
  // a range, 0 to 3, that no pixel falls in. Pixel 109 is not named at all, so only 4 and 130
  // change: 2 bytes.
  ASSERT_EQ(Run({"apply", wad, "--base", "0", "--map", "4=7,130=[20,20,20],0:3=9"}), kStatusSuccess)
      << err.str();
  EXPECT_NE(out.str().find("2 bytes changed"), std::string::npos) << out.str();
  std::vector<uint8_t> before = SmallWad();
  std::vector<uint8_t> after = core::ReadFileBytes(wad).value();
  ASSERT_EQ(after.size(), before.size());
  // Walks the whole file and not just the recorded offsets, so a stray write into the header, the
  // directory or another sprite would show up too.
  for (size_t i = 0; i < before.size(); ++i) {
    auto original = originals.find(i);
    // An offset without a record must keep its byte. The last branch is for 109, which the map
    // leaves as it was.
    int expected = original == originals.end() ? before[i]
                   : original->second == 4     ? 7
                   : original->second == 130   ? 20
                                               : original->second;
    ASSERT_EQ(after[i], expected) << "offset " << i;
  }
  // The map goes from the stored originals, so a second map replaces the
  // first rather than mapping its result.
  ASSERT_EQ(Run({"apply", wad, "--base", "0", "--map", "red"}), kStatusSuccess) << err.str();
  EXPECT_NE(out.str().find("2 bytes changed"), std::string::npos) << out.str();
  // Restoring after two maps in a row shows that neither apply changed the originals held in the
  // table.
  ASSERT_EQ(Run({"apply", wad, "--base", "0", "--as", "R"}), kStatusSuccess) << err.str();
  EXPECT_EQ(core::ReadFileBytes(wad).value(), before);
}

TEST_F(ApplyExportTest, ApplyAsRunsTintor2sPass) {
  ASSERT_EQ(Run({"apply", wad, "--base", "0", "--as", "120"}), kStatusSuccess) << err.str();
  std::vector<uint8_t> after = core::ReadFileBytes(wad).value();
  // Of the three pixels, 4 and 109 become 120, while 130 has to come through unchanged.
  for (auto [offset, original] : Originals()) {
    EXPECT_EQ(after[offset], original == 130 ? 130 : 120) << "offset " << offset;  // kept band
  }
}

TEST_F(ApplyExportTest, ExportHoldsThePlayerSpritesAsApplyLeavesThem) {
  // Export runs while the game data file still has its original colors. The same map is applied to
  // the file further down, and the two results are compared.
  ASSERT_EQ(Run({"export", wad, "--base", "0", "--map", "4=7,109=200", "-o", Path("out.wad")}),
            kStatusSuccess)
      << err.str();
  std::vector<uint8_t> pwadBytes = core::ReadFileBytes(Path("out.wad")).value();
  EXPECT_EQ(core::ReadFileBytes(wad).value(), SmallWad());  // the game data file untouched
  // Vanilla-style engines lose every other sprite with -file.
  const std::string loading = " -iwad " + wad + " -merge " + Path("out.wad") + "\n";
  EXPECT_NE(out.str().find("chocolate-doom, crispy-doom (vanilla-style engines):" + loading),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("dsda-doom, woof, GZDoom and other Boom-family ports: -iwad " + wad +
                           " -file " + Path("out.wad") + "\n"),
            std::string::npos)
      << out.str();
  // Only now is the file itself patched. Doing this before the export would leave the
  // untouched-file check above with nothing to prove.
  ASSERT_EQ(Run({"apply", wad, "--base", "0", "--map", "4=7,109=200"}), kStatusSuccess);
  std::vector<uint8_t> applied = core::ReadFileBytes(wad).value();

  core::Wad pwad = core::ReadWadDirectory(core::MemoryWadSource(pwadBytes)).value();
  EXPECT_EQ(pwad.identification, "PWAD");
  // Two markers around one sprite: the PWAD carries the player's sprite and no other lump from the
  // file.
  ASSERT_EQ(pwad.lumps.size(), 3u);  // the monster sprite TROOA1 stays out
  EXPECT_EQ(pwad.lumps[0].name, "S_START");
  EXPECT_EQ(pwad.lumps[1].name, "PLAYA1");
  EXPECT_EQ(pwad.lumps[2].name, "S_END");
  EXPECT_EQ(pwad.lumps[0].size + pwad.lumps[2].size, 0u);
  // The sprite is looked up by name because it lies at different offsets in the two files. Apply
  // patches in place, so the lump found here also fits the unpatched SmallWad bytes below.
  std::optional<core::Lump> source =
      core::FindLump(core::ReadWadDirectory(core::MemoryWadSource(applied)).value(), "PLAYA1");
  ASSERT_TRUE(source);
  EXPECT_EQ(LumpBytes(pwadBytes, pwad.lumps[1]), LumpBytes(applied, *source));
  // Without this, the comparison above would also pass if export and apply had both left the
  // sprite as it was.
  EXPECT_NE(LumpBytes(pwadBytes, pwad.lumps[1]), LumpBytes(SmallWad(), *source));
}

// Status 1: the check or a dry run says no, and nothing at all is written.
TEST_F(ApplyExportTest, RefusesATableThatDoesNotFitOrARunThatWouldStop) {
  // One way to make a run impossible: spoil damages the table, recolor is the option to run with,
  // and message must appear in what apply prints. spoil returns void, as gtest's ASSERT macros
  // require of the function they stand in.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    Arguments recolor;
    const char* message;
  };
  // The fresh table has 3 records, so one appended record gives the "1 of its 4" in the first
  // message. The stored 0 goes to the position of a real player pixel, so only its color is at
  // fault. The last case leaves the table sound and is refused for its color alone.
  const Case cases[] = {
      {"a record on the WAD header",
       [&] { AppendRecord(1, 1); },
       {"--map", "red"},
       "1 of its 4 records would write outside player sprite pixels"},
      {"a record past the end",
       [&] { AppendRecord(1 << 30, 1); },
       {"--as", "R"},
       "outside player sprite pixels"},
      {"a stored 0",
       [&] { AppendRecord(static_cast<int32_t>(Originals().begin()->first) + 1, 0); },
       {"--map", "red"},
       "store color 0"},
      {"a partial record at the end",
       [&] {
         std::vector<uint8_t> bytes = core::ReadFileBytes(table).value();
         // One byte cannot fill a five-byte record. The check is expected to report this tail as a
         // record that stores color 0, not to ignore it.
         bytes.push_back(7);
         WriteFileAtomically(table, bytes);
       },
       {"--map", "green"},
       "store color 0"},
      {"a table built for a file with the sprite elsewhere",
       [&] {
         // The same sprite at another place in the file.
         core::WadWriter other;
         other.AddLump("S_START", {});
         other.AddLump("PLAYA1", core::EncodePicture(1, 2, 0, 0, {4, 130}));
         other.AddLump("S_END", {});
         WriteFileAtomically(Path("other.wad"), other.Finish().value());
         // The table gets its own name through -o, so play.dat stays as it is until the copy below
         // replaces it. Its colors are valid, but its positions belong to other.wad.
         ASSERT_EQ(Run({"build", Path("other.wad"), "--base", "0", "-o", Path("other.dat")}),
                   kStatusSuccess);
         WriteFileAtomically(table, core::ReadFileBytes(Path("other.dat")).value());
       },
       {"--as", "120 A"},
       "outside player sprite pixels"},
      {"a color tintor2 stops on", [] {}, {"--as", "300"}, "error 5 (Illegal function call)"},
  };
  for (const Case& c : cases) {
    // Undoes the damage of the case before, so each case is refused for its own reason.
    WriteFileAtomically(table, freshTable);
    c.spoil();
    // Taken after the spoiling, since the table must come through both commands exactly as the
    // case left it.
    std::vector<uint8_t> tableBytes = core::ReadFileBytes(table).value();
    Arguments apply = {"apply", wad, "--base", "0"};
    apply.insert(apply.end(), c.recolor.begin(), c.recolor.end());
    EXPECT_EQ(Run(apply), kStatusBadResult) << c.what << ": " << err.str();
    EXPECT_NE(out.str().find("Nothing written: "), std::string::npos) << c.what << out.str();
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.what << ": " << out.str();
    // The same arguments go to export, with the command swapped and an output added. A refusal
    // must leave no PWAD behind, not even a partial one.
    Arguments exportPwad = apply;
    exportPwad[0] = "export";
    exportPwad.insert(exportPwad.end(), {"-o", Path("out.wad")});
    EXPECT_EQ(Run(exportPwad), kStatusBadResult) << c.what << ": " << err.str();
    EXPECT_FALSE(std::filesystem::exists(Path("out.wad"))) << c.what;
    EXPECT_EQ(core::ReadFileBytes(wad).value(), SmallWad()) << c.what;
    EXPECT_EQ(core::ReadFileBytes(table).value(), tableBytes) << c.what;
  }
}

// Status 2: the command line or the files are not usable.
TEST_F(ApplyExportTest, RefusesBadInputWithStatus2) {
  // A readable file with one palette, 256 colors of 3 bytes, but no player sprite to recolor.
  core::WadWriter noSprites;
  noSprites.AddLump("PLAYPAL", std::vector<uint8_t>(768));
  WriteFileAtomically(Path("empty.wad"), noSprites.Finish().value());
  // The rows cover no recolor or two at once, maps and colors that cannot be read, a named table
  // that does not exist, a file without player sprites, and an output that is missing or would
  // replace an input.
  const Arguments cases[] = {
      {"apply", wad, "--base", "0"},
      {"apply", wad, "--base", "0", "--as", "R", "--map", "red"},
      {"apply", wad, "--base", "0", "--map", "pink"},
      {"apply", wad, "--base", "0", "--map", "4=[1,2,3"},
      {"apply", wad, "--base", "0", "--as", "?"},
      {"apply", wad, "--base", "0", "--as", ""},
      {"apply", wad, Path("missing.dat"), "--base", "0", "--as", "R"},
      {"apply", Path("empty.wad"), table, "--base", "0", "--map", "red"},
      {"export", wad, "--base", "0", "--map", "red"},  // no -o
      {"export", wad, "--base", "0", "--map", "red", "-o", wad},
      {"export", wad, "--base", "0", "--map", "red", "-o", table},
      {"export", wad, "--base", "0", "-o", Path("out.wad")},
      {"preview", wad, "--base", "0", "-o", Path("out.png")},
      {"preview", wad, "--base", "0", "--as", "R", "--map", "red", "-o", Path("out.png")},
      {"preview", wad, "--base", "0", "--map", "4=5,", "-o", Path("out.png")},
  };
  std::vector<uint8_t> tableBytes = core::ReadFileBytes(table).value();
  for (const Arguments& arguments : cases) {
    EXPECT_EQ(Run(arguments), kStatusBadInput) << testing::PrintToString(arguments);
    EXPECT_TRUE(err.str().starts_with("tintor2-table: ")) << err.str();
    EXPECT_EQ(core::ReadFileBytes(wad).value(), SmallWad()) << testing::PrintToString(arguments);
    EXPECT_EQ(core::ReadFileBytes(table).value(), tableBytes) << testing::PrintToString(arguments);
  }
  // Checking once after the loop is enough: nothing removes these files, so one written by any row
  // would still be here.
  EXPECT_FALSE(std::filesystem::exists(Path("out.wad")));
  EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
}

TEST_F(ApplyExportTest, PreviewShowsAMap) {
  ASSERT_EQ(Run({"preview", wad, "--base", "0", "--map", "4=[255,0,0]", "-o", Path("out.png")}),
            kStatusSuccess)
      << err.str();
  // The report repeats the map as it was typed, brackets included.
  EXPECT_NE(out.str().find("after --map 4=[255,0,0]"), std::string::npos) << out.str();
  EXPECT_GT(std::filesystem::file_size(Path("out.png")), 0u);
  EXPECT_EQ(core::ReadFileBytes(wad).value(), SmallWad());
}

// The line that announces the table comes only once build has taken the
// file: a file build refuses (here, one without player sprites) is refused
// with nothing said of a table.
TEST_F(CompanionTest, ApplyAnnouncesTheTableOnlyWhenItWritesIt) {
  // CompanionTest is the fixture here because ApplyExportTest would already have written play.dat,
  // and apply would then have nothing to announce.
  const std::string empty = Path("empty.wad");
  // A well-formed WAD header: no lumps, and a directory at offset 12, right behind the header. The
  // file is thus refused for its missing sprites and not as unreadable.
  const std::vector<uint8_t> noLumps = {'I', 'W', 'A', 'D', 0, 0, 0, 0, 12, 0, 0, 0};
  WriteFileAtomically(empty, noLumps);
  EXPECT_EQ(Run({"apply", empty, "--map", "red"}), kStatusBadInput);
  EXPECT_TRUE(err.str().find("player sprite") != std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(Path("play.dat")));
  // The refused run left no table, so this apply in the same directory has to build one and say so
  // before any other output.
  ASSERT_EQ(Run({"apply", wad, "--map", "red"}), kStatusSuccess) << err.str();
  EXPECT_TRUE(
      out.str().starts_with("No table beside " + wad + ": writing " + Path("play.dat") + " first"))
      << out.str();
}

// An engine takes only an IWAD as -iwad: a sprite PWAD's recolor goes after
// the PWAD, on the IWAD --palette names, or on one the user gives.
TEST_F(CompanionTest, ExportOfASpritePwadNeverLoadsThePwadAsTheIwad) {
  // The same lumps as the IWAD with only the four identification bytes changed, so any difference
  // in the loading lines comes from the file's kind.
  std::vector<uint8_t> pwad = SmallWad();
  std::copy_n("PWAD", 4, pwad.begin());
  const std::string sprites = Path("sprites.wad");
  const std::string iwad = Path("iwad.wad");
  const std::string outWad = Path("out.wad");
  WriteFileAtomically(sprites, pwad);
  WriteFileAtomically(iwad, SmallWad());
  WriteFileAtomically(Path("other.wad"), pwad);
  const Arguments exportPwad = {"export", sprites, "--base", "0", "--map", "red", "-o", outWad};

  Arguments onIwad = exportPwad;
  onIwad.insert(onIwad.end(), {"--palette", iwad});
  ASSERT_EQ(Run(onIwad), kStatusSuccess) << err.str();
  // The recolored PWAD is named last in both lines, after the sprites it replaces.
  EXPECT_NE(out.str().find("Load it after " + sprites + ", on top of " + iwad +
                           ":\n"
                           "  chocolate-doom, crispy-doom (vanilla-style engines): -iwad " +
                           iwad + " -merge " + sprites + " " + outWad +
                           "\n"
                           "  dsda-doom, woof, GZDoom and other Boom-family ports: -iwad " +
                           iwad + " -file " + sprites + " " + outWad + "\n"),
            std::string::npos)
      << out.str();

  const std::string pwadAsIwad = "-iwad " + sprites;
  const std::string askedFor =
      " is played with, given as -iwad (export --palette IWAD puts it in these lines):\n"
      "  chocolate-doom, crispy-doom (vanilla-style engines): -merge " +
      sprites + " " + outWad + "\n";
  // No palette file and a palette taken from another PWAD must end alike: neither names an IWAD,
  // so the lines leave -iwad for the user to add.
  for (const std::string& palette : {std::string(), Path("other.wad")}) {
    Arguments unknown = exportPwad;
    if (!palette.empty()) unknown.insert(unknown.end(), {"--palette", palette});
    ASSERT_EQ(Run(unknown), kStatusSuccess) << err.str();
    EXPECT_EQ(out.str().find(pwadAsIwad), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(askedFor), std::string::npos) << out.str();
  }
}

}  // namespace
}  // namespace companion
