/*
 * Checks that the PNG encoder loses no pixel and picks the right colour type, and that the size
 * limit is enforced with a useful message. Each image is encoded, decoded again by stb_image and
 * compared pixel by pixel with ImageColorAt.
 */
#include "companion/ink_image.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <set>

#include "companion/command_error.h"
#include "core/test_fixture.h"

namespace companion {
namespace {

using core::testing_fixture::Greys;

// Decoded by an independent reader, the PNG holds every pixel of the image
// as ImageColorAt gives it: indexed while the image has at most 256
// colours, truecolour beyond, and equal colours of several inks counted once.
TEST(EncodeInkPng, IsIndexedUpTo256ColoursAndLosslessEitherWay) {
  struct Case {
    const char* what;
    std::vector<Ink> inks;
    core::Palette palette;
    uint8_t colorType;
  };
  // Ink is counted up through kCheckerInk, the last of the companion's own.
  std::vector<Ink> everyInk;
  for (Ink ink = 0; ink <= kCheckerInk; ++ink) everyInk.push_back(ink);
  core::Palette oneColor{};
  const Case cases[] = {
      {"a few colours and the checkerboard", {4, 130, kCheckerInk, kHighlightInk}, Greys(), 3},
      {"every palette colour and the companion's", everyInk, Greys(), 2},
      {"every ink, the palette all one colour", everyInk, oneColor, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The inks go in the middle row of three, with background above and below.
    InkImage image{
        Canvas(static_cast<int64_t>(c.inks.size()), 3, kBackgroundInk), c.palette, 5, {}};
    for (size_t x = 0; x < c.inks.size(); ++x)
      image.canvas.Put(static_cast<int64_t>(x), 1, c.inks[x]);
    std::vector<uint8_t> png = EncodeInkPng(image);
    // Byte 25 is the colour type in the PNG header: 3 is indexed, 2 truecolour.
    EXPECT_EQ(png[25], c.colorType);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    std::vector<uint8_t> decoded(pixels, pixels + width * height * 3);
    stbi_image_free(pixels);
    ASSERT_EQ(width, image.canvas.width() * 5);
    ASSERT_EQ(height, 15);
    std::set<Rgb8> checkerTones;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t* got = &decoded[static_cast<size_t>((y * width + x) * 3)];
        ASSERT_EQ((Rgb8{got[0], got[1], got[2]}), ImageColorAt(image, x, y)) << x << "," << y;
        // Canvas row 1 at scale 5 is image rows 5 to 9. In the first case the checker ink covers
        // columns 10 to 14, all in the second 8-pixel square, while the rows cross from the first
        // square to the second at 8, so both tones appear.
        if (y >= 5 && y < 10 && c.inks[static_cast<size_t>(x / 5)] == kCheckerInk) {
          checkerTones.insert(ImageColorAt(image, x, y));
        }
      }
    }
    if (c.colorType == 3 && c.palette == Greys()) {
      EXPECT_EQ(checkerTones.size(), 2u);
    }
  }
}

TEST(RequireImageFits, NamesTheLargestScaleThatFits) {
  // 8192 x 8192 is exactly 67108864 pixels, so the limit itself is still allowed.
  EXPECT_NO_THROW(RequireImageFits(4096, 4096, 2, "chart"));
  try {
    // At 12288 a side is within its limit; the total number of pixels is what refuses this scale.
    RequireImageFits(4096, 4096, 3, "chart");
    FAIL();
  } catch (const CommandError& error) {
    EXPECT_EQ(std::string(error.what()),
              "--scale 3 would make the chart 12288 x 12288 pixels, more than the 32768 a side "
              "and 67108864 in all that it may have: --scale 2 is the largest that fits");
  }
}

}  // namespace
}  // namespace companion
