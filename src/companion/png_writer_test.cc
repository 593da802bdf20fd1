#include "companion/png_writer.h"

#include <gtest/gtest.h>

#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace companion {
namespace {

// Flat runs, repeated rows and noise, so that the compressed stream holds
// both literals and matches reaching back across rows, and the up filter
// wraps around below zero.
std::vector<uint8_t> Patterned(uint32_t width, uint32_t height, size_t bytesPerPixel,
                               unsigned modulus) {
  std::vector<uint8_t> pixels;
  uint32_t noise = 12345;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width * bytesPerPixel; ++x) {
      noise = noise * 1103515245 + 12345;
      const bool flat = (x / 8 + y / 8) % 2 == 0;
      pixels.push_back(static_cast<uint8_t>((flat ? y % 3 : noise >> 16) % modulus));
    }
  }
  return pixels;
}

std::vector<uint8_t> Decoded(const std::vector<uint8_t>& png, int* width, int* height) {
  int channels = 0;
  stbi_uc* pixels =
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), width, height, &channels, 3);
  if (pixels == nullptr) {
    ADD_FAILURE() << stbi_failure_reason();
    return {};
  }
  std::vector<uint8_t> decoded(pixels, pixels + *width * *height * 3);
  stbi_image_free(pixels);
  return decoded;
}

// Decoded by an independent reader, every pixel comes back, through the
// palette for an indexed image.
TEST(EncodePng, RoundTripsIndexedAndTruecolorThroughAPngReader) {
  struct Case {
    uint32_t width, height;
    size_t paletteSize;  // 0: truecolour
  };
  for (Case c :
       {Case{1, 1, 1}, Case{3, 2, 256}, Case{331, 97, 200}, Case{1, 1, 0}, Case{331, 97, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                 std::to_string(c.paletteSize) + " colours");
    const size_t bytesPerPixel = c.paletteSize == 0 ? 3 : 1;
    const std::vector<uint8_t> pixels =
        Patterned(c.width, c.height, bytesPerPixel,
                  c.paletteSize == 0 ? 256 : static_cast<unsigned>(c.paletteSize));
    PngImage image{c.width, c.height, {}, {}, {}};
    for (size_t i = 0; i < c.paletteSize; ++i) {
      image.palette.push_back(
          {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
    }
    image.fillRow = [&](uint32_t y, std::span<uint8_t> row) {
      std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y * row.size()), row.size(), row.begin());
    };
    std::vector<uint8_t> expected;
    for (uint8_t value : pixels) {
      if (c.paletteSize == 0) {
        expected.push_back(value);
      } else {
        expected.insert(expected.end(), image.palette[value].begin(), image.palette[value].end());
      }
    }
    std::vector<uint8_t> png = EncodePng(image);
    EXPECT_EQ(png[25], c.paletteSize == 0 ? 2 : 3);  // the header's colour type
    int width = 0;
    int height = 0;
    EXPECT_EQ(Decoded(png, &width, &height), expected);
    EXPECT_EQ(width, static_cast<int>(c.width));
    EXPECT_EQ(height, static_cast<int>(c.height));
  }
}

// A description is an uncompressed iTXt chunk that holds the UTF-8 text
// whole, before the pixels; the picture is read as before.
TEST(EncodePng, WritesADescriptionAsAnItxtChunk) {
  PngImage image{
      2, 1, {{1, 2, 3}}, [](uint32_t, std::span<uint8_t> row) { std::ranges::fill(row, 0); }, {}};
  const std::vector<uint8_t> plain = EncodePng(image);
  EXPECT_EQ(std::string(plain.begin(), plain.end()).find("iTXt"), std::string::npos);
  image.description =
      "after --map Stra\xc3\x9f"
      "e";
  const std::vector<uint8_t> png = EncodePng(image);
  const std::string bytes(png.begin(), png.end());
  const std::string chunk = std::string("iTXtDescription") + std::string(5, '\0') +
                            "after --map Stra\xc3\x9f"
                            "e";
  const size_t at = bytes.find(chunk);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(static_cast<uint8_t>(bytes[at - 1]), chunk.size() - 4);  // the length before it
  EXPECT_LT(at, bytes.find("IDAT"));
  int width = 0;
  int height = 0;
  EXPECT_EQ(Decoded(png, &width, &height), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3}));
}

}  // namespace
}  // namespace companion
