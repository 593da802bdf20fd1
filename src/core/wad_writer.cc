#include "core/wad_writer.h"

#include "core/byte_order.h"

namespace table {
namespace {

constexpr uint32_t kHeaderSize = 12;
constexpr uint8_t kColumnEnd = 255;

void AppendColumn(std::vector<uint8_t>& out, int x, int width, int height,
                  const std::vector<int>& pixels) {
  auto pixel = [&](int y) { return pixels[static_cast<size_t>(y * width + x)]; };
  int y = 0;
  while (y < height) {
    if (pixel(y) == kTransparentPixel) {
      ++y;
      continue;
    }
    int top = y;
    while (y < height && pixel(y) != kTransparentPixel) ++y;
    out.push_back(static_cast<uint8_t>(top));
    out.push_back(static_cast<uint8_t>(y - top));
    out.push_back(0);  // pad
    for (int i = top; i < y; ++i) out.push_back(static_cast<uint8_t>(pixel(i)));
    out.push_back(0);  // pad
  }
  out.push_back(kColumnEnd);
}

}  // namespace

std::vector<uint8_t> EncodePicture(int width, int height, int leftOffset, int topOffset,
                                   const std::vector<int>& pixels) {
  std::vector<uint8_t> out;
  AppendInt16(out, static_cast<int16_t>(width));
  AppendInt16(out, static_cast<int16_t>(height));
  AppendInt16(out, static_cast<int16_t>(leftOffset));
  AppendInt16(out, static_cast<int16_t>(topOffset));
  size_t tableAt = out.size();
  out.resize(out.size() + 4 * static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    std::vector<uint8_t> offset;
    AppendInt32(offset, static_cast<int32_t>(out.size()));
    std::copy(offset.begin(), offset.end(), out.data() + tableAt + 4 * static_cast<size_t>(x));
    AppendColumn(out, x, width, height, pixels);
  }
  return out;
}

void WadWriter::AddLump(const std::string& name, const std::vector<uint8_t>& data) {
  entries_.push_back({name, static_cast<uint32_t>(kHeaderSize + data_.size()),
                      static_cast<uint32_t>(data.size())});
  data_.insert(data_.end(), data.begin(), data.end());
}

void WadWriter::AddAlias(const std::string& name) {
  entries_.push_back({name, entries_.back().offset, entries_.back().size});
}

void WadWriter::AddGap(size_t size) {
  data_.resize(data_.size() + size, 0);
}

std::vector<uint8_t> WadWriter::Finish(const std::string& identification) const {
  std::vector<uint8_t> out(identification.begin(), identification.end());
  AppendInt32(out, static_cast<int32_t>(entries_.size()));
  AppendInt32(out, static_cast<int32_t>(kHeaderSize + data_.size()));
  out.insert(out.end(), data_.begin(), data_.end());
  for (const Entry& entry : entries_) {
    AppendInt32(out, static_cast<int32_t>(entry.offset));
    AppendInt32(out, static_cast<int32_t>(entry.size));
    std::string name = entry.name;
    name.resize(8, '\0');
    out.insert(out.end(), name.begin(), name.end());
  }
  return out;
}

}  // namespace table
