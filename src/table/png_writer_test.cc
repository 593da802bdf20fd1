/*
 * Encodes a small image and decodes it again with a separate library, comparing size and bytes.
 */
#include "table/png_writer.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace table {
namespace {

// Decoded by an independent reader, every pixel and its alpha come back.
TEST(EncodePng, RoundTripsThroughAPngReader) {
  // The last pixel keeps colour 3, 2, 1 under alpha 0, so an encoder that cleared or premultiplied
  // transparent pixels would fail.
  RgbaImage image{
      3, 2, {1, 2, 3, 255, 0, 0, 0, 0, 255, 254, 253, 128, 9, 8, 7, 255, 6, 5, 4, 255, 3, 2, 1, 0}};
  std::vector<uint8_t> encoded = EncodePng(image);
  ASSERT_TRUE(encoded.size() > 8 && encoded[1] == 'P' && encoded[2] == 'N' && encoded[3] == 'G');
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width,
                                          &height, &channels, 4);
  // Must stop the test here, since the copy below reads from this pointer.
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  std::vector<uint8_t> decoded(pixels, pixels + width * height * 4);
  stbi_image_free(pixels);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(decoded, image.rgba);
}

}  // namespace
}  // namespace table
