/*
 * Packs a page's data into one run of bytes, unpacks it, and then serves reads from it as though
 * it were the WAD. Fields carry no tags, so EncodePageData and DecodePageData must handle them in
 * the same order, with the table last because its coding leans on the base offset and the lumps'
 * bytes. HeldSpans settles which lump answers for each offset where lumps overlap. The table's
 * coding and HeldSource both read through it, each with its own priority.
 */
#include "page/page_data.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>

#include "core/byte_order.h"
#include "core/game_profile.h"
#include "core/pixel_rule.h"
#include "page/page_error.h"

namespace page {
namespace {

// Four bytes of identification, then the lump count and the directory's offset at four bytes each,
// as HeaderOf writes them.
constexpr uint64_t kWadHeaderSize = 12;

// Decoding accepts exactly this text, so data in another layout is refused at the start and not
// read into the wrong fields.
constexpr std::string_view kMagic = "TINTOR2 page 3\n";

class Writer {
 public:
  // Eight bytes whatever the value, low byte first.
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
  // Seven bits a byte, low first: most of a table's numbers are small.
  void Short(uint64_t value) {
    // The top bit says that more bytes follow: 300 is written as 0xAC, then 0x02.
    for (; value >= 0x80; value >>= 7) bytes_.push_back(static_cast<uint8_t>(value | 0x80));
    bytes_.push_back(static_cast<uint8_t>(value));
  }
  void Byte(uint8_t value) { bytes_.push_back(value); }
  // Moves the bytes out, so it comes after the last write.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

[[noreturn]] void Fail() {
  throw page::PageError("the page's data is damaged");
}

// Fields are read through Take, the one place that checks the length and moves `next_`.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t Number() {
    std::span<const uint8_t> field = Take(8);
    uint64_t value = 0;
    // Widened before the shift: a byte promotes to int, which cannot be shifted by 56.
    for (size_t i = 0; i < 8; ++i) value |= static_cast<uint64_t>(field[i]) << (8 * i);
    return value;
  }
  int32_t Int32() {
    uint64_t value = Number();
    // Negative numbers were written as their unsigned 32-bit pattern, -1 as 4294967295, so nothing
    // larger can be one of them.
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
  uint64_t Short() {
    uint64_t value = 0;
    // Shifts 0 to 63 allow ten bytes, enough for 64 bits; if the tenth still says that more
    // follow, the data is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t byte = Take(1)[0];
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return value;
    }
    Fail();
  }
  uint8_t Byte() { return Take(1)[0]; }
  void Expect(std::string_view text) {
    std::span<const uint8_t> field = Take(text.size());
    if (!std::equal(field.begin(), field.end(), text.begin())) Fail();
  }
  void End() const {
    if (next_ != bytes_.size()) Fail();
  }

 private:
  std::span<const uint8_t> Take(uint64_t size) {
    // Compared by subtraction because `next_ + size` could wrap for a huge size; `next_` never
    // passes the end, so the difference cannot.
    if (size > bytes_.size() - next_) Fail();
    std::span<const uint8_t> field = bytes_.subspan(next_, static_cast<size_t>(size));
    next_ += static_cast<size_t>(size);
    return field;
  }
  std::span<const uint8_t> bytes_;
  size_t next_ = 0;
};

// The table as runs of records at consecutive positions: a run whose stored
// colours are the held bytes there (as a table built from the file holds
// them) carries no colours, so a page of a built table stays small. Every
// record comes back exactly, in its order.
class HeldBytes {
 public:
  explicit HeldBytes(const PageData& data)
      : baseOffset_(data.baseOffset), spans_(data, ByOffset(data)), total_(Total(data)) {}

  uint64_t total() const { return total_; }

  // The colour a table built from the file stores for `position`, or -1.
  int StoredColorAt(int32_t position) const {
    // Widened to 64 bits so that the sum cannot overflow. With a base offset of 100, position 1
    // reads the byte at 100.
    int64_t offset = int64_t{position} + baseOffset_ - 1;
    if (offset < 0) return -1;
    int held = spans_.ByteAt(static_cast<uint64_t>(offset));
    // A stored colour is the byte plus one, so 254 becomes 255, while 255 would need 256 and has
    // no stored form.
    return held < 0 || held == 255 ? -1 : held + 1;
  }

 private:
  // The lumps by offset: where two overlap, the one that starts first.
  static std::vector<size_t> ByOffset(const PageData& data) {
    std::vector<size_t> order(data.lumps.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&data](size_t a, size_t b) { return data.lumps[a].offset < data.lumps[b].offset; });
    return order;
  }
  static uint64_t Total(const PageData& data) {
    uint64_t sum = 0;
    for (const std::vector<uint8_t>& bytes : data.lumpBytes) sum += bytes.size();
    return sum;
  }

  int32_t baseOffset_;
  HeldSpans spans_;
  uint64_t total_;
};

int32_t PositionAt(std::span<const uint8_t> table, size_t record) {
  return core::DecodeWholePixelRecord(table.data() + record * core::kPixelRecordSize)
      .relativePosition;
}

void WriteTable(Writer& out, const PageData& data) {
  HeldBytes held(data);
  std::span<const uint8_t> table = data.table;
  size_t records = table.size() / core::kPixelRecordSize;
  std::vector<std::pair<size_t, size_t>> runs;  // first record, count
  // A record is a four-byte position and then its colour, at byte 4.
  auto fromFile = [&](size_t record) {
    return held.StoredColorAt(PositionAt(table, record)) ==
           table[record * core::kPixelRecordSize + 4];
  };
  for (size_t first = 0; first < records;) {
    size_t end = first + 1;
    // A run lasts while positions rise by one and the records agree on whether the file holds
    // their colours. The sum is 64-bit so that the largest position has a successor.
    while (end < records && fromFile(end) == fromFile(first) &&
           int64_t{PositionAt(table, end)} == int64_t{PositionAt(table, end - 1)} + 1)
      ++end;
    runs.emplace_back(first, end - first);
    first = end;
  }
  out.Short(runs.size());
  int64_t next = 0;
  for (auto [first, count] : runs) {
    int64_t step = PositionAt(table, first) - next;
    // The low bit carries the sign, so short steps either way stay small: 3 becomes 6, -1 becomes
    // 1 and -3 becomes 5.
    out.Short(step < 0 ? (static_cast<uint64_t>(-(step + 1)) << 1) | 1
                       : static_cast<uint64_t>(step) << 1);
    out.Short(count);
    bool fromTheFile = fromFile(first);
    out.Byte(fromTheFile ? 1 : 0);
    if (!fromTheFile)
      for (size_t record = first; record < first + count; ++record)
        out.Byte(table[record * core::kPixelRecordSize + 4]);
    // Steps count from the end of the last run: after positions 10 to 12, a run at 20 has step 7.
    next = int64_t{PositionAt(table, first)} + static_cast<int64_t>(count);
  }
  // Bytes after the last whole record are kept, so a table of uneven length comes back complete.
  out.Bytes(table.subspan(records * core::kPixelRecordSize));
}

std::vector<uint8_t> ReadTable(Reader& in, const PageData& data) {
  HeldBytes held(data);
  std::vector<uint8_t> table;
  uint64_t runs = in.Short();
  int64_t next = 0;
  for (uint64_t run = 0; run < runs; ++run) {
    uint64_t step = in.Short();
    // Undoes WriteTable's sign bit: 5 is odd, and its half is 2, so the step is -3.
    int64_t first = next + ((step & 1) != 0 ? -static_cast<int64_t>(step >> 1) - 1
                                            : static_cast<int64_t>(step >> 1));
    uint64_t count = in.Short();
    bool fromTheFile = in.Byte() != 0;
    // Consecutive positions read different bytes, so a run from the file cannot outnumber the
    // bytes held. Without this limit a few bytes of input could ask for a huge table.
    if (fromTheFile && count > held.total()) Fail();
    // Records hold 32-bit positions, so the run's ends must fit; the writer makes no empty runs.
    if (count == 0 || first < INT32_MIN || first + static_cast<int64_t>(count) - 1 > INT32_MAX)
      Fail();
    for (uint64_t k = 0; k < count; ++k) {
      int32_t position = static_cast<int32_t>(first + static_cast<int64_t>(k));
      int color = fromTheFile ? held.StoredColorAt(position) : in.Byte();
      if (color < 0) Fail();
      core::AppendInt32(table, position);
      table.push_back(static_cast<uint8_t>(color));
    }
    next = first + static_cast<int64_t>(count);
  }
  std::vector<uint8_t> trailing = in.Bytes();
  // A longer remainder would have been written as a record.
  if (trailing.size() >= core::kPixelRecordSize) Fail();
  table.insert(table.end(), trailing.begin(), trailing.end());
  return table;
}

}  // namespace

std::vector<uint8_t> EncodePageData(const PageData& data) {
  Writer out;
  out.Text(kMagic);
  out.Text(data.inputs.sources.wadPath);
  out.Text(data.game);
  out.Text(data.inputs.sources.tablePath);
  // The flag keeps a base of 0 apart from no base at all; the number is written in both cases, so
  // the layout does not vary.
  out.Number(data.inputs.sources.base.has_value());
  // Through uint32_t, since a negative number widened directly would fill all 64 bits and Int32
  // would refuse it.
  out.Number(static_cast<uint32_t>(data.inputs.sources.base.value_or(0)));
  out.Text(data.inputs.sources.palettePath);
  out.Text(data.inputs.outputPath);
  out.Number(data.fileSize);
  out.Number(static_cast<uint32_t>(data.baseOffset));
  out.Bytes(data.palette);
  out.Number(static_cast<uint64_t>(data.originals));
  out.Text(data.originWords);
  out.Number(data.directoryOffset);
  out.Number(data.lumps.size());
  for (size_t i = 0; i < data.lumps.size(); ++i) {
    out.Text(data.lumps[i].name);
    out.Number(data.lumps[i].offset);
    out.Bytes(data.lumpBytes[i]);
  }
  WriteTable(out, data);
  return out.Take();
}

PageData DecodePageData(std::span<const uint8_t> bytes) {
  Reader in(bytes);
  PageData data;
  in.Number();  // the magic's length, checked with its text
  in.Expect(kMagic);
  data.inputs.sources.wadPath = in.Text();
  data.game = in.Text();
  data.inputs.sources.tablePath = in.Text();
  bool hasBase = in.Number() != 0;
  // Read even when there is no base, to stay in step with the writer.
  int32_t base = in.Int32();
  if (hasBase) data.inputs.sources.base = base;
  data.inputs.sources.palettePath = in.Text();
  data.inputs.outputPath = in.Text();
  data.fileSize = in.Number();
  data.baseOffset = in.Int32();
  std::vector<uint8_t> palette = in.Bytes();
  // The palette has a fixed size, so another length would overrun it or leave part of it unset.
  if (palette.size() != data.palette.size()) throw page::PageError("the page's data is damaged");
  std::copy(palette.begin(), palette.end(), data.palette.begin());
  const uint64_t originals = in.Number();
  if (originals > static_cast<uint64_t>(core::Originals::kSprites)) Fail();
  data.originals = static_cast<core::Originals>(originals);
  data.originWords = in.Text();
  data.directoryOffset = in.Number();
  // HeaderOf later writes this offset as a signed 32-bit number.
  if (data.directoryOffset > data.fileSize || data.directoryOffset > INT32_MAX) Fail();
  uint64_t count = in.Number();
  // Nothing is reserved from the count; one that is too large runs out of bytes and fails in Take.
  for (uint64_t i = 0; i < count; ++i) {
    core::Lump lump;
    lump.name = in.Text();
    lump.offset = in.Number();
    data.lumpBytes.push_back(in.Bytes());
    lump.size = data.lumpBytes.back().size();
    // The offset is checked first, so the subtraction cannot wrap, as adding offset and size
    // could.
    if (lump.offset > data.fileSize || lump.size > data.fileSize - lump.offset) Fail();
    data.lumps.push_back(lump);
  }
  // Runs from the file are rebuilt from the lumps' bytes and the base offset, so all of these must
  // be in place.
  data.table = ReadTable(in, data);
  in.End();
  return data;
}

HeldSpans::HeldSpans(const PageData& data, std::span<const size_t> priority) : data_(data) {
  // A sweep over the lumps' starts and ends, the lumps that hold the bytes
  // between two of them ranked by priority.
  std::vector<size_t> rank(data.lumps.size());
  // `priority` lists lumps with the preferred one first; this turns it round to give each lump its
  // rank, so it must name every lump once.
  for (size_t i = 0; i < priority.size(); ++i) rank[priority[i]] = i;
  struct Edge {
    uint64_t at;
    bool opens;
    size_t lump;
  };
  std::vector<Edge> edges;
  for (size_t i = 0; i < data.lumps.size(); ++i) {
    const core::Lump& lump = data.lumps[i];
    // An empty lump holds no byte, and its two edges would share an offset in no fixed order:
    // closed before it opened, it would stay open to the end.
    if (lump.size == 0) continue;
    edges.push_back({lump.offset, true, i});
    edges.push_back({lump.offset + lump.size, false, i});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.at < b.at; });
  std::set<std::pair<size_t, size_t>> open;  // rank, lump
  for (size_t e = 0; e < edges.size();) {
    const uint64_t at = edges[e].at;
    // All edges at one offset are taken before a lump is picked, so their order among themselves
    // does not matter.
    for (; e < edges.size() && edges[e].at == at; ++e) {
      const std::pair<size_t, size_t> key{rank[edges[e].lump], edges[e].lump};
      if (edges[e].opens) {
        open.insert(key);
      } else {
        open.erase(key);
      }
    }
    if (open.empty() || e == edges.size()) continue;
    const size_t lump = open.begin()->second;
    const uint64_t end = edges[e].at;
    // An edge need not change the winner. With lumps at 0 to 10 and 5 to 15 and the second
    // preferred, its span 5 to 10 grows to 15 when the first one closes.
    if (!spans_.empty() && spans_.back().lump == lump && spans_.back().end == at) {
      spans_.back().end = end;
    } else {
      spans_.push_back({at, end, lump});
    }
  }
}

// Spans are sorted and do not overlap, so their ends can be searched. The span found may begin
// after the offset, which callers must check.
std::vector<HeldSpans::Span>::const_iterator HeldSpans::After(uint64_t offset) const {
  return std::upper_bound(spans_.begin(), spans_.end(), offset,
                          [](uint64_t at, const Span& span) { return at < span.end; });
}

int HeldSpans::ByteAt(uint64_t offset) const {
  auto span = After(offset);
  if (span == spans_.end() || offset < span->first) return -1;
  // A span may begin inside its lump, so the index counts from the lump's own offset.
  return data_.lumpBytes[span->lump][static_cast<size_t>(offset - data_.lumps[span->lump].offset)];
}

bool HeldSpans::Copy(uint64_t offset, std::span<uint8_t> out) const {
  uint64_t at = offset;
  const uint64_t end = offset + out.size();
  for (auto span = After(offset); at < end; ++span) {
    // On a gap, the bytes before it are already in `out`, so a caller must discard them.
    if (span == spans_.end() || at < span->first) return false;
    const uint64_t until = std::min(end, span->end);
    const std::vector<uint8_t>& bytes = data_.lumpBytes[span->lump];
    const uint64_t from = at - data_.lumps[span->lump].offset;
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(from),
              bytes.begin() + static_cast<std::ptrdiff_t>(from + (until - at)),
              out.begin() + static_cast<std::ptrdiff_t>(at - offset));
    at = until;
  }
  return true;
}

namespace {

// Read gives a later lump's bytes where two overlap.
std::vector<size_t> LaterFirst(const PageData& data) {
  std::vector<size_t> order(data.lumps.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
  return order;
}

}  // namespace

core::Result<uint64_t> DirectoryOffsetOf(const core::WadSource& file) {
  auto header = file.Read(0, kWadHeaderSize);
  if (!header) return std::move(header).failure();
  // Through uint32_t, so an offset with the top bit set stays positive when widened.
  return uint64_t{static_cast<uint32_t>(core::ReadInt32(*header, 8))};
}

const core::SpriteConventions& GameOf(const PageData& data) {
  const core::SpriteConventions* game = core::GameNamed(data.game);
  return game ? *game : core::UntoldGame();
}

core::Wad SpriteDirectory(const PageData& data) {
  const core::SpriteConventions& sprites = GameOf(data);
  // Wraps the lumps in the game's sprite markers, which have no size, so three lumps make a
  // directory of five entries.
  core::Wad wad{"PWAD", {{std::string(sprites.spriteStartMarkers.front()), 0, 0}}, &sprites};
  wad.lumps.insert(wad.lumps.end(), data.lumps.begin(), data.lumps.end());
  wad.lumps.push_back({std::string(sprites.spriteEndMarkers.front()), 0, 0});
  return wad;
}

namespace {

std::vector<uint8_t> HeaderOf(const core::Wad& directory, uint64_t directoryOffset) {
  std::vector<uint8_t> header(directory.identification.begin(), directory.identification.end());
  core::AppendInt32(header, static_cast<int32_t>(directory.lumps.size()));
  core::AppendInt32(header, static_cast<int32_t>(directoryOffset));
  return header;
}

std::vector<uint8_t> EntriesOf(const core::Wad& directory) {
  std::vector<uint8_t> entries;
  for (const core::Lump& lump : directory.lumps) {
    core::AppendInt32(entries, static_cast<int32_t>(lump.offset));
    core::AppendInt32(entries, static_cast<int32_t>(lump.size));
    std::string name = lump.name;
    // Names are padded with zeros or cut to eight bytes, which makes each entry sixteen.
    name.resize(8, '\0');
    entries.insert(entries.end(), name.begin(), name.end());
  }
  return entries;
}

}  // namespace

// The header points at the directory offset, where Read answers with the entries built here, so
// the two agree even though the page's lumps are fewer than a whole file's.
HeldSource::HeldSource(const PageData& data)
    : data_(data),
      spans_(data, LaterFirst(data)),
      header_(HeaderOf(SpriteDirectory(data), data.directoryOffset)),
      directory_(EntriesOf(SpriteDirectory(data))) {}

core::Result<std::vector<uint8_t>> HeldSource::Read(uint64_t offset, uint64_t size) const {
  // The directory's reader asks for the header and the entries whole.
  if (offset == 0 && size == header_.size()) return header_;
  if (offset == data_.directoryOffset && size == directory_.size()) return directory_;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // One missing byte fails the whole read, and the message names where the read began, not where
  // the gap is.
  if (!spans_.Copy(offset, bytes))
    return core::Failure::Message("the page holds no bytes at " + std::to_string(offset));
  return bytes;
}

}  // namespace page
