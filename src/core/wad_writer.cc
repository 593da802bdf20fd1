/*
 * Collects lumps and writes them out as a WAD: header, data, then directory. The Add calls only
 * record: entries_ becomes the directory, pieces_ is the data in file order, and dataSize_ is the
 * running total that gives the next lump its offset. Keeping the two lists apart lets several
 * entries share one piece and lets a gap exist without an entry. WriteTo does the output, and
 * Finish runs it into memory. EncodePicture stands apart and builds the bytes of one picture lump.
 */
#include "core/wad_writer.h"

#include <algorithm>
#include <cstdint>

#include "core/byte_order.h"
#include "core/failure.h"

namespace core {
namespace {

constexpr uint64_t kHeaderSize = 12;
constexpr uint64_t kEntrySize = 16;
constexpr size_t kLumpNameSize = 8;
constexpr uint8_t kColumnEnd = 255;

// Reuses one buffer of at most 64 KiB, so a large gap costs little memory: 100000 bytes go out as
// 65536 and then 34464.
void WriteZeros(platform::ByteSink& sink, uint64_t size) {
  static constexpr size_t kChunk = 64 * 1024;
  const std::vector<uint8_t> zeros(static_cast<size_t>(std::min<uint64_t>(size, kChunk)));
  for (uint64_t left = size; left > 0; left -= std::min<uint64_t>(left, kChunk)) {
    sink.Write(std::span(zeros).first(static_cast<size_t>(std::min<uint64_t>(left, kChunk))));
  }
}

// Writes one post for each run of opaque pixels, then the end mark; a fully transparent column is
// the end mark alone. Pixels 10, transparent, 11 give 0 1 0 10 0, then 2 1 0 11 0, then 255. Top
// and length take one byte each, so a height of at most 255 keeps both in range and a top distinct
// from the end mark.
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
  // Leaves room for the column offsets, which are known only as each column is appended. With
  // width 2 the table fills bytes 8 to 15 and the first column starts at 16.
  out.resize(out.size() + 4 * static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    std::vector<uint8_t> offset;
    AppendInt32(offset, static_cast<int32_t>(out.size()));
    // The address is worked out anew each time because AppendColumn can make `out` reallocate.
    std::copy(offset.begin(), offset.end(), out.data() + tableAt + 4 * static_cast<size_t>(x));
    AppendColumn(out, x, width, height, pixels);
  }
  return out;
}

size_t WadWriter::AddLump(const std::string& name, std::vector<uint8_t> data) {
  // Taken before the move below empties `data`. The lambda returns a copy on each call, so the
  // writer can be written more than once.
  const uint64_t size = data.size();
  return AddLump(name, size, [held = std::move(data)] { return held; });
}

size_t WadWriter::AddLump(const std::string& name, uint64_t size, LumpBytes bytes) {
  // The offset is the total before this lump is added: after a first lump of 3 bytes, the next
  // starts at 15. An empty lump gets an entry but no piece.
  entries_.push_back({name, kHeaderSize + dataSize_, size});
  if (size > 0) pieces_.push_back({size, std::move(bytes)});
  dataSize_ += size;
  return entries_.size() - 1;
}

// Needs an earlier entry; with none, the index wraps and at() throws.
void WadWriter::AddAlias(const std::string& name) {
  AddAlias(name, entries_.size() - 1);
}

void WadWriter::AddAlias(const std::string& name, size_t entry) {
  // Copied rather than referenced, as push_back may move the entries.
  const Entry shared = entries_.at(entry);
  entries_.push_back({name, shared.offset, shared.size});
}

void WadWriter::AddGap(uint64_t size) {
  // The empty function marks the piece as a gap for WriteTo.
  pieces_.push_back({size, {}});
  dataSize_ += size;
}

uint64_t WadWriter::size() const {
  return kHeaderSize + dataSize_ + kEntrySize * entries_.size();
}

// Once this passes, the offsets, sizes and entry count that WriteTo casts to int32_t all fit.
Result<void> WadWriter::RequireFits() const {
  // The directory's end too: a reader may add its size to its offset.
  if (size() > static_cast<uint64_t>(INT32_MAX)) {
    return Failure::Message("the WAD would be " + std::to_string(size()) +
                            " bytes, more than the " + std::to_string(INT32_MAX) +
                            " that its signed 32-bit offsets can reach");
  }
  return {};
}

Result<void> WadWriter::WriteTo(platform::ByteSink& sink, const std::string& identification) const {
  if (Result<void> fits = RequireFits(); !fits) return fits;
  // The identification must be four characters: with the two 32-bit numbers it makes the 12 bytes
  // that the offsets assume.
  std::vector<uint8_t> header(identification.begin(), identification.end());
  AppendInt32(header, static_cast<int32_t>(entries_.size()));
  AppendInt32(header, static_cast<int32_t>(kHeaderSize + dataSize_));
  sink.Write(header);
  for (const Piece& piece : pieces_) {
    if (!piece.bytes) {
      WriteZeros(sink, piece.size);
      continue;
    }
    const Result<std::vector<uint8_t>> bytes = piece.bytes();
    if (!bytes) return bytes.failure();
    // Offsets were fixed from the declared size, so a different length would shift everything
    // after this lump. By now the sink already holds the header and the earlier pieces.
    if (bytes->size() != piece.size) {
      return Failure::Message("a lump of " + std::to_string(piece.size) + " bytes came as " +
                              std::to_string(bytes->size()));
    }
    sink.Write(*bytes);
  }
  std::vector<uint8_t> directory;
  directory.reserve(kEntrySize * entries_.size());
  for (const Entry& entry : entries_) {
    AppendInt32(directory, static_cast<int32_t>(entry.offset));
    AppendInt32(directory, static_cast<int32_t>(entry.size));
    std::string name = entry.name;
    // Pads short names with NULs and cuts longer ones to eight bytes, keeping entries at 16.
    name.resize(kLumpNameSize, '\0');
    directory.insert(directory.end(), name.begin(), name.end());
  }
  sink.Write(directory);
  return {};
}

Result<std::vector<uint8_t>> WadWriter::Finish(const std::string& identification) const {
  platform::MemorySink memory;
  if (Result<void> written = WriteTo(memory, identification); !written) {
    return std::move(written).failure();
  }
  return std::move(memory.bytes());
}

}  // namespace core
