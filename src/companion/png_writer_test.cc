#include "companion/png_writer.h"

#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace table {
namespace {

// Flat runs, repeated rows and noise, so that the compressed stream holds
// both literals and matches reaching back across rows.
RgbaImage Patterned(int width, int height) {
  RgbaImage image{width, height, {}};
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245 + 12345;
      const bool flat = (x / 8 + y / 8) % 2 == 0;
      for (int channel = 0; channel < 4; ++channel) {
        image.rgba.push_back(flat ? static_cast<uint8_t>(40 * channel + y % 3)
                                  : static_cast<uint8_t>(noise >> (8 * channel)));
      }
    }
  }
  return image;
}

// Decoded by an independent reader, every pixel and its alpha come back.
TEST(EncodePng, RoundTripsThroughAPngReader) {
  const RgbaImage cases[] = {
      {3, 2, {1, 2, 3, 255, 0, 0, 0, 0,   255, 254, 253, 128,
              9, 8, 7, 255, 6, 5, 4, 255, 3,   2,   1,   0}},
      {1, 1, {7, 7, 7, 7}},
      Patterned(331, 97),
  };
  for (const RgbaImage& image : cases) {
    SCOPED_TRACE(std::to_string(image.width) + "x" + std::to_string(image.height));
    std::vector<uint8_t> encoded = EncodePng(image);
    ASSERT_TRUE(encoded.size() > 8 && encoded[1] == 'P' && encoded[2] == 'N' && encoded[3] == 'G');
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()),
                                            &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    std::vector<uint8_t> decoded(pixels, pixels + width * height * 4);
    stbi_image_free(pixels);
    EXPECT_EQ(width, image.width);
    EXPECT_EQ(height, image.height);
    EXPECT_EQ(decoded, image.rgba);
  }
}

}  // namespace
}  // namespace table
