#include "page/page_session.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/file_spans.h"
#include "core/recolor_choice.h"
#include "core/sprite_pwad.h"
#include "core/test_fixture.h"
#include "core/wad_source.h"
#include "page/page_test_fixture.h"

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
