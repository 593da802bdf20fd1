#include "page/frame_view.h"

#include <gtest/gtest.h>

#include "page/page_session.h"
#include "page/page_test_fixture.h"

namespace page {
namespace {

// The plane's indices are the pixels the page draws, in the palette's
// colours, and its holes are the drawing's transparent pixels.
TEST(IndexPlane, ReadsWhatThePageDraws) {
  PageSession session(testing_fixture::SmallPageData());
  const core::Palette& palette = session.data().palette;
  for (size_t lump = 0; lump < session.lumps().size(); ++lump) {
    const std::vector<uint8_t> plane = IndexPlane(session.picture(lump));
    const std::vector<uint8_t> rgba = session.Draw(lump, false, 1);
    ASSERT_EQ(plane.size() * 2, rgba.size());
    size_t covered = 0;
    for (size_t pixel = 0; pixel * 4 < rgba.size(); ++pixel) {
      EXPECT_EQ(plane[pixel * 2] == 1, rgba[pixel * 4 + 3] == 255) << pixel;
      if (plane[pixel * 2] == 0) continue;
      ++covered;
      const size_t color = static_cast<size_t>(plane[pixel * 2 + 1]) * 3;
      EXPECT_EQ(rgba[pixel * 4], palette[color]) << pixel;
      EXPECT_EQ(rgba[pixel * 4 + 2], palette[color + 2]) << pixel;
    }
    EXPECT_GT(covered, 0U);
  }
}

}  // namespace
}  // namespace page
