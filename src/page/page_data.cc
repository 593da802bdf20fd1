#include "page/page_data.h"

#include <algorithm>
#include <string_view>

#include "core/input_error.h"

namespace page {
namespace {

constexpr std::string_view kMagic = "TINTOR2 page 1\n";

class Writer {
 public:
  void Number(uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
      bytes_.push_back(static_cast<uint8_t>(value >> shift));
  }
  void Bytes(std::span<const uint8_t> bytes) {
    Number(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  void Text(std::string_view text) {
    Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t Number() {
    std::span<const uint8_t> field = Take(8);
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i) value |= static_cast<uint64_t>(field[i]) << (8 * i);
    return value;
  }
  int32_t Int32() {
    uint64_t value = Number();
    if (value > UINT32_MAX) Fail();
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  std::vector<uint8_t> Bytes() {
    std::span<const uint8_t> field = Take(Number());
    return {field.begin(), field.end()};
  }
  std::string Text() {
    std::span<const uint8_t> field = Take(Number());
    return {field.begin(), field.end()};
  }
  void Expect(std::string_view text) {
    std::span<const uint8_t> field = Take(text.size());
    if (!std::equal(field.begin(), field.end(), text.begin())) Fail();
  }
  void End() const {
    if (next_ != bytes_.size()) Fail();
  }

 private:
  std::span<const uint8_t> Take(uint64_t size) {
    if (size > bytes_.size() - next_) Fail();
    std::span<const uint8_t> field = bytes_.subspan(next_, static_cast<size_t>(size));
    next_ += static_cast<size_t>(size);
    return field;
  }
  [[noreturn]] static void Fail() { throw table::InputError("the page's data is damaged"); }

  std::span<const uint8_t> bytes_;
  size_t next_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodePageData(const PageData& data) {
  Writer out;
  out.Text(kMagic);
  out.Text(data.inputs.wadPath);
  out.Text(data.inputs.tablePath);
  out.Number(data.inputs.base.has_value());
  out.Number(static_cast<uint32_t>(data.inputs.base.value_or(0)));
  out.Text(data.inputs.palettePath);
  out.Text(data.inputs.outputPath);
  out.Number(data.fileSize);
  out.Number(static_cast<uint32_t>(data.baseOffset));
  out.Text(data.baseReason);
  out.Bytes(data.palette);
  out.Bytes(data.table);
  out.Number(data.lumps.size());
  for (size_t i = 0; i < data.lumps.size(); ++i) {
    out.Text(data.lumps[i].name);
    out.Number(data.lumps[i].offset);
    out.Bytes(data.lumpBytes[i]);
  }
  return out.Take();
}

PageData DecodePageData(std::span<const uint8_t> bytes) {
  Reader in(bytes);
  PageData data;
  in.Number();  // the magic's length, checked with its text
  in.Expect(kMagic);
  data.inputs.wadPath = in.Text();
  data.inputs.tablePath = in.Text();
  bool hasBase = in.Number() != 0;
  int32_t base = in.Int32();
  if (hasBase) data.inputs.base = base;
  data.inputs.palettePath = in.Text();
  data.inputs.outputPath = in.Text();
  data.fileSize = in.Number();
  data.baseOffset = in.Int32();
  data.baseReason = in.Text();
  std::vector<uint8_t> palette = in.Bytes();
  if (palette.size() != data.palette.size()) throw table::InputError("the page's data is damaged");
  std::copy(palette.begin(), palette.end(), data.palette.begin());
  data.table = in.Bytes();
  uint64_t count = in.Number();
  for (uint64_t i = 0; i < count; ++i) {
    table::Lump lump;
    lump.name = in.Text();
    lump.offset = in.Number();
    data.lumpBytes.push_back(in.Bytes());
    lump.size = data.lumpBytes.back().size();
    if (lump.offset > data.fileSize || lump.size > data.fileSize - lump.offset)
      throw table::InputError("the page's data is damaged");
    data.lumps.push_back(lump);
  }
  in.End();
  return data;
}

std::vector<uint8_t> ReadHeldBytes(const PageData& data, uint64_t offset, uint64_t size) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::vector<bool> held(bytes.size());
  for (size_t i = 0; i < data.lumps.size(); ++i) {
    const table::Lump& lump = data.lumps[i];
    uint64_t first = std::max(offset, lump.offset);
    uint64_t end = std::min(offset + size, lump.offset + lump.size);
    for (uint64_t at = first; at < end; ++at) {
      bytes[static_cast<size_t>(at - offset)] =
          data.lumpBytes[i][static_cast<size_t>(at - lump.offset)];
      held[static_cast<size_t>(at - offset)] = true;
    }
  }
  if (std::find(held.begin(), held.end(), false) != held.end())
    throw table::InputError("the page holds no bytes at " + std::to_string(offset));
  return bytes;
}

}  // namespace page
