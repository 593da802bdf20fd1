#include "companion/png_writer.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// stb_image_write's own deflate spends seconds on a preview sheet; zlib's
// takes a fraction of that. stb frees the result with free().
unsigned char* ZlibCompress(unsigned char* data, int data_len, int* out_len, int quality) {
  const auto size = static_cast<uLong>(data_len);
  uLongf compressed_size = compressBound(size);
  auto* compressed = static_cast<unsigned char*>(std::malloc(compressed_size));
  if (compressed == nullptr) {
    return nullptr;
  }
  if (compress2(compressed, &compressed_size, data, size, quality) != Z_OK) {
    std::free(compressed);
    return nullptr;
  }
  *out_len = static_cast<int>(compressed_size);
  return compressed;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "companion/input_error.h"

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
  // Every row filtered by the one above: on the preview sheet this
  // compresses better than stb's choice per row, at zlib's default level,
  // in half the time.
  constexpr int kFilterUp = 2;
  stbi_write_force_png_filter = kFilterUp;
  stbi_write_png_compression_level = Z_DEFAULT_COMPRESSION;
  std::vector<uint8_t> encoded;
  if (!stbi_write_png_to_func(Append, &encoded, image.width, image.height, kChannels,
                              image.rgba.data(), image.width * kChannels)) {
    throw InputError("cannot encode the PNG");
  }
  return encoded;
}

}  // namespace table
