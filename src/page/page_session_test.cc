#include "page/page_session.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/file_spans.h"
#include "core/recolor_choice.h"
#include "core/sprite_pwad.h"
#include "core/table_build.h"
#include "core/test_fixture.h"
#include "core/wad_source.h"
#include "page/file_opening.h"
#include "page/page_test_fixture.h"
#include "platform/file_replace.h"
#include "testing/test_helpers.h"

namespace page {
namespace {

using testing_fixture::SmallPageData;

TEST(PageSession, AMalformedMapKeepsTheLastGoodOneAndSaysWhatIsWrongInThePagesWords) {
  PageSession session(SmallPageData());
  ASSERT_EQ(session.SetMap("4=200"), std::nullopt);
  std::vector<uint8_t> good = session.LumpAfter(0);
  EXPECT_EQ(session.SetMap("4=[1,2"),
            "Map, part 1 \"4=[1,2\" needs three channels in a colour, such as [255,0,0]");
  EXPECT_EQ(session.LumpAfter(0), good);
  EXPECT_EQ(session.map(), "4=200");
  EXPECT_EQ(session.Commands(Shell::kPosix).applyLine,
            "tintor2-table apply doom2.wad --map '4=200'");
}

// A table on which the pass would stop (a stored colour of 0: error 5) is
// refused at every map, as export refuses it, in the page's words, and
// nothing changes.
TEST(PageSession, APassThatWouldStopIsRefusedInThePagesWordsAndChangesNothing) {
  PageData data = SmallPageData();
  data.table[4] = 0;  // the first record's stored colour
  PageSession session(data);
  const std::vector<uint8_t> before = session.LumpAfter(0);
  EXPECT_EQ(session.SetMap("4=200"),
            "Map, the pass would stop with error 5 (Illegal function call)");
  EXPECT_EQ(session.LumpAfter(0), before);
  EXPECT_EQ(session.changedBytes(), 0u);
  EXPECT_EQ(session.map(), "");
}

// What export writes for the core's small WAD, named game.wad, with the
// table in `tablePath` and `map`.
std::vector<uint8_t> ExportedPwad(const std::string& tablePath, const std::string& map) {
  const std::vector<uint8_t> wad = core::testing_fixture::SmallWad();
  const core::MemoryWadSource file(wad);
  core::RecolorRequest request;
  request.sources = {"game.wad", tablePath, std::nullopt, ""};
  request.runsMap = true;
  const core::RecolorInputs inputs = core::GatherRecolor(file, request).value();
  auto choice = core::ChooseRecolor(std::nullopt, core::MapSource{map, std::nullopt, ""},
                                    core::GameOf(inputs.directory))
                    .value();
  const core::PreparedRecolor run = core::RunRecolor(inputs, choice).value();
  return core::PlayerSpritePwad(inputs.directory, run.after).value();
}

// A table opened beside the file takes the original colours from it: built
// from a file whose top pixel was 20, the map 20=200 recolors the pixel
// that holds 4 now, and the page saves what export writes with that table,
// naming it in its lines.
TEST(PageSession, ATableOpenedBesideTheFileGivesExportsPwadWithThatTable) {
  test_helpers::ScratchDirectory directory;
  const std::string tablePath = directory.Path("play.dat");
  const std::vector<uint8_t> table =
      core::BuildTable(
          core::DecodePlayerSprites(core::MemoryWadSource(core::testing_fixture::SmallWad(20)))
              .value(),
          0)
          .value()
          .bytes;
  ASSERT_EQ(platform::ReplaceFileContents(tablePath, table), "");
  PageData opened = SmallPageData();
  opened.inputs.sources.wadPath = "game.wad";
  opened.originals = core::Originals::kSprites;
  auto taken = WithTable(opened, tablePath, table);
  ASSERT_TRUE(std::holds_alternative<PageData>(taken)) << std::get<std::string>(taken);
  PageSession session(std::get<PageData>(taken));
  ASSERT_EQ(session.SetMap("20=200"), std::nullopt);
  EXPECT_EQ(session.changedBytes(), 1u);
  EXPECT_EQ(session.Pwad(), ExportedPwad(tablePath, "20=200"));
  EXPECT_EQ(session.data().originWords,
            "Original colours: " + tablePath +
                ", at base offset 0 (the one known base offset at which the table fits: "
                "tintor2-table's own, for a file tintor2 does not read)");
  EXPECT_EQ(session.Commands(Shell::kPosix).applyLine, "tintor2-table apply game.wad " +
                                                           QuoteArgument(tablePath, Shell::kPosix) +
                                                           " --map '20=200'");
}

// A table that fits at no base, does not fit at the base given, or is
// empty is refused in the core's words.
TEST(PageSession, ATableThatDoesNotFitOrIsEmptyIsRefused) {
  PageData opened = SmallPageData();
  opened.inputs.sources.wadPath = "game.wad";
  std::vector<uint8_t> misfit = opened.table;
  testing_fixture::AppendRecord(misfit, 500, 7);  // into the palette
  auto unplaced = WithTable(opened, "play.dat", misfit);
  ASSERT_TRUE(std::holds_alternative<std::string>(unplaced));
  EXPECT_EQ(std::get<std::string>(unplaced).find("the table fits game.wad at none of the known"),
            0u);
  opened.inputs.sources.base = 0;  // as `page game.wad --base 0` carries it
  auto refused = WithTable(opened, "play.dat", misfit);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused).find("the table does not fit game.wad: 1 of its 4"), 0u)
      << std::get<std::string>(refused);
  auto empty = WithTable(opened, "play.dat", {});
  ASSERT_TRUE(std::holds_alternative<std::string>(empty));
  EXPECT_EQ(std::get<std::string>(empty).find("play.dat is empty"), 0u);
}

// Apply with no table first builds one at the base the file's name gives:
// a doom.wad of a length tintor2 does not know has none, and the page says
// so in place of the line; with a table, or any other name, the line works.
TEST(PageSession, OffersTheApplyLineOnlyWhereApplyWorks) {
  struct Case {
    std::string what;
    std::string wadPath;
    core::Originals originals;
    bool offered;
  };
  const Case cases[] = {
      {"a name tintor2 does not read", "game.wad", core::Originals::kSprites, true},
      {"DOOM II's name", "doom2.wad", core::Originals::kSprites, true},
      {"a DOOM length tintor2 does not know", "doom.wad", core::Originals::kSprites, false},
      {"the same with a table", "doom.wad", core::Originals::kNamedTable, true},
  };
  for (const Case& c : cases) {
    PageData data = SmallPageData();
    data.inputs.sources.wadPath = c.wadPath;
    data.originals = c.originals;
    PageSession session(data);
    ASSERT_EQ(session.SetMap("red"), std::nullopt);
    for (Shell shell : {Shell::kPosix, Shell::kCmd, Shell::kCmdBatch}) {
      CommandLines lines = session.Commands(shell);
      EXPECT_EQ(lines.applyLine.empty(), !c.offered) << c.what;
      EXPECT_EQ(lines.applyNeeds.empty(), c.offered) << c.what;
    }
    if (!c.offered) {
      EXPECT_EQ(session.Commands(Shell::kPosix)
                    .applyNeeds.find("apply needs a table beside doom.wad: open its play.dat here, "
                                     "or build one with tintor2-table build (doom.wad is "),
                0u)
          << session.Commands(Shell::kPosix).applyNeeds;
    }
  }
}

// PLAYA1 is 2 x 3 (see the core's fixture); the palette's index i is (i, i, i).
TEST(PageSession, DrawsTheLumpInThePaletteWithEachPlayersTranslation) {
  PageSession session(SmallPageData());
  ASSERT_EQ(session.SetMap("4=120"), std::nullopt);
  auto pixel = [](const std::vector<uint8_t>& rgba, int x, int y) {
    size_t at = static_cast<size_t>(y * 2 + x) * 4;
    return std::vector<uint8_t>(rgba.begin() + static_cast<ptrdiff_t>(at),
                                rgba.begin() + static_cast<ptrdiff_t>(at + 4));
  };
  std::vector<uint8_t> before = session.Draw(0, false, 1);
  ASSERT_EQ(before.size(), 2u * 3 * 4);
  EXPECT_EQ(pixel(before, 0, 0), (std::vector<uint8_t>{4, 4, 4, 255}));
  EXPECT_EQ(pixel(before, 1, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(pixel(before, 1, 2), (std::vector<uint8_t>{109, 109, 109, 255}));
  std::vector<uint8_t> after = session.Draw(0, true, 1);
  EXPECT_EQ(pixel(after, 0, 0), (std::vector<uint8_t>{120, 120, 120, 255}));
  // Player 4 sees the suit's 120 as the red ramp's 120 - 112 + 32.
  EXPECT_EQ(pixel(session.Draw(0, true, 4), 0, 0), (std::vector<uint8_t>{40, 40, 40, 255}));
  EXPECT_EQ(pixel(session.Draw(0, true, 4), 0, 2), (std::vector<uint8_t>{130, 130, 130, 255}));
  // Its colour presets are no players: DOOM translates for four.
  EXPECT_EQ(session.playerCount(), 4);
  EXPECT_THROW(session.Draw(0, true, 5), PageError);
  EXPECT_THROW(session.Draw(0, true, 0), PageError);
}

}  // namespace
}  // namespace page

namespace page {
namespace {

// A page's data past the page's limits, as a file opened in the page may be,
// is refused with the limit's words before anything is drawn.
TEST(PageSession, RefusesAPictureItCannotRedrawAtAKey) {
  std::vector<uint8_t> picture;
  const int width = 2048;
  core::AppendInt16(picture, width);
  core::AppendInt16(picture, 1024);
  core::AppendInt32(picture, 0);
  for (int x = 0; x < width; ++x) core::AppendInt32(picture, 8 + 4 * width);
  picture.insert(picture.end(), {0, 1, 0, 112, 0, 255});
  PageData data = SmallPageData();
  data.lumps = {{"PLAYA1", data.fileSize, picture.size()}};
  data.lumpBytes = {picture};
  data.fileSize += picture.size();
  try {
    PageSession session(std::move(data));
    ADD_FAILURE() << "a 2048 x 1024 picture taken";
  } catch (const PageError& refusal) {
    EXPECT_NE(std::string(refusal.what()).find("at most 1048576 pixels"), std::string::npos)
        << refusal.what();
  }
}

}  // namespace
}  // namespace page
