#include "companion/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

#include "companion/command_error.h"

namespace companion {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kColorTypeTruecolor = 2;
constexpr uint8_t kColorTypeIndexed = 3;
// Every row filtered by the one above: a scaled picture repeats each row, and
// a repeated row becomes zeros.
constexpr uint8_t kFilterUp = 2;

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  AppendBigEndian(out, static_cast<uint32_t>(crc));
}

// The filtered rows through one deflate stream, a row at a time.
class RowCompressor {
 public:
  // zlib's quickest level: on a preview sheet it takes half the time of the
  // default for a file a quarter larger.
  RowCompressor() {
    if (deflateInit(&stream_, Z_BEST_SPEED) != Z_OK) throw CommandError("cannot encode the PNG");
  }
  ~RowCompressor() { deflateEnd(&stream_); }
  RowCompressor(const RowCompressor&) = delete;
  RowCompressor& operator=(const RowCompressor&) = delete;

  void Add(std::span<const uint8_t> bytes) { Deflate(bytes, Z_NO_FLUSH); }
  std::vector<uint8_t> Finish() {
    Deflate({}, Z_FINISH);
    return std::move(compressed_);
  }

 private:
  void Deflate(std::span<const uint8_t> bytes, int flush) {
    stream_.next_in = const_cast<Bytef*>(bytes.data());
    stream_.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    do {
      uint8_t buffer[1 << 16];
      stream_.next_out = buffer;
      stream_.avail_out = sizeof buffer;
      status = deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR) throw CommandError("cannot encode the PNG");
      compressed_.insert(compressed_.end(), buffer, stream_.next_out);
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }

  z_stream stream_{};
  std::vector<uint8_t> compressed_;
};

std::vector<uint8_t> Header(const PngImage& image) {
  std::vector<uint8_t> header;
  AppendBigEndian(header, image.width);
  AppendBigEndian(header, image.height);
  header.push_back(8);  // bits a sample
  header.push_back(image.palette.empty() ? kColorTypeTruecolor : kColorTypeIndexed);
  header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filters, no interlacing
  return header;
}

// Uncompressed, with no language tag: any UTF-8 text, whole.
std::vector<uint8_t> DescriptionText(std::string_view text) {
  constexpr std::string_view kKeyword = "Description";
  std::vector<uint8_t> data(kKeyword.begin(), kKeyword.end());
  data.insert(data.end(), {0, 0, 0, 0, 0});  // end of keyword, not compressed, method, 2 empty tags
  data.insert(data.end(), text.begin(), text.end());
  return data;
}

std::vector<uint8_t> CompressedRows(const PngImage& image) {
  const size_t stride = size_t{image.width} * (image.palette.empty() ? 3 : 1);
  std::vector<uint8_t> previous(stride, 0);
  std::vector<uint8_t> row(stride);
  std::vector<uint8_t> filtered(stride + 1);
  filtered[0] = kFilterUp;
  RowCompressor compressor;
  for (uint32_t y = 0; y < image.height; ++y) {
    image.fillRow(y, row);
    for (size_t i = 0; i < stride; ++i)
      filtered[i + 1] = static_cast<uint8_t>(row[i] - previous[i]);
    compressor.Add(filtered);
    std::swap(row, previous);
  }
  return compressor.Finish();
}

}  // namespace

// stb_image_write writes only truecolour; an indexed sheet is a third of the
// bytes to filter and compress, so the few chunks are written here over zlib.
std::vector<uint8_t> EncodePng(const PngImage& image) {
  if (image.width == 0 || image.height == 0 || image.palette.size() > 256)
    throw CommandError("cannot encode the PNG");
  std::vector<uint8_t> png(std::begin(kSignature), std::end(kSignature));
  AppendChunk(png, "IHDR", Header(image));
  if (!image.palette.empty()) {
    std::vector<uint8_t> colors;
    for (const Rgb8& color : image.palette) colors.insert(colors.end(), color.begin(), color.end());
    AppendChunk(png, "PLTE", colors);
  }
  if (!image.description.empty()) AppendChunk(png, "iTXt", DescriptionText(image.description));
  AppendChunk(png, "IDAT", CompressedRows(image));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace companion
