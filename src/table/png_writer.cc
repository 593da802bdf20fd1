/*
 * Encodes an image as PNG in memory; the library, whose functions are compiled into this unit by
 * the macro below, hands its output to Append.
 */
#include "table/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "table/input_error.h"

namespace table {
namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  constexpr int kChannels = 4;
  std::vector<uint8_t> encoded;
  // Rows lie without padding, so the stride is four times the width.
  if (!stbi_write_png_to_func(Append, &encoded, image.width, image.height, kChannels,
                              image.rgba.data(), image.width * kChannels)) {
    throw InputError("cannot encode the PNG");
  }
  return encoded;
}

}  // namespace table
