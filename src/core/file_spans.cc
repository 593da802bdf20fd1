/*
 * Holds chosen byte ranges of a file and serves reads, lookups and writes by file offset. Hold
 * sorts and merges the lumps into disjoint spans, and the binary searches in SpanAt and Write
 * depend on that order. SpansPassIo passes a pass's writes on to the spans it refers to, so they
 * change in place while it counts what missed.
 */
#include "core/file_spans.h"

#include <algorithm>

namespace core {

Result<FileSpans> FileSpans::Hold(const std::vector<Lump>& lumps, const WadSource& file) {
  FileSpans held;
  held.fileSize_ = file.size();
  std::vector<Lump> sorted;
  for (const Lump& lump : lumps) {
    // An empty lump holds no bytes and would otherwise become an empty span.
    if (lump.size > 0) sorted.push_back(lump);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const Lump& a, const Lump& b) { return a.offset < b.offset; });
  std::vector<std::pair<uint64_t, uint64_t>> ranges;  // start, end
  for (const Lump& lump : sorted) {
    // Strictly greater, so touching lumps merge: 100 to 150 and 150 to 160 become 100 to 160, and
    // a Read across the joint succeeds.
    if (ranges.empty() || lump.offset > ranges.back().second) {
      ranges.emplace_back(lump.offset, lump.offset + lump.size);
    } else {
      // The larger end is kept because a lump may lie wholly inside the range before it.
      ranges.back().second = std::max(ranges.back().second, lump.offset + lump.size);
    }
  }
  for (auto [start, end] : ranges) {
    Result<std::vector<uint8_t>> bytes = file.Read(start, end - start);
    if (!bytes) return std::move(bytes).failure();
    held.spans_.push_back({start, std::move(bytes).value()});
  }
  return held;
}

size_t FileSpans::SpanAt(uint64_t offset) const {
  auto after = std::upper_bound(spans_.begin(), spans_.end(), offset,
                                [](uint64_t at, const Span& span) { return at < span.offset; });
  if (after == spans_.begin()) return kNone;
  size_t index = static_cast<size_t>(after - spans_.begin()) - 1;
  // The subtraction cannot wrap, since this span starts at or before the offset.
  return offset - spans_[index].offset < spans_[index].bytes.size() ? index : kNone;
}

Result<std::vector<uint8_t>> FileSpans::Read(uint64_t offset, uint64_t size) const {
  if (size == 0) return std::vector<uint8_t>{};
  const size_t index = SpanAt(offset);
  // Compares with the bytes left in the span rather than adding offset and size, which could
  // overflow.
  if (index == kNone || size > spans_[index].bytes.size() - (offset - spans_[index].offset)) {
    return Failure::Message(std::to_string(size) + " bytes at " + std::to_string(offset) +
                            " lie outside the parts of the file that were read");
  }
  const Span& span = spans_[index];
  auto first = span.bytes.begin() + static_cast<ptrdiff_t>(offset - span.offset);
  return std::vector<uint8_t>(first, first + static_cast<ptrdiff_t>(size));
}

// Pairs spans and bytes by index, so both objects must have the same layout.
uint64_t FileSpans::CountDifferences(const FileSpans& other) const {
  uint64_t differences = 0;
  for (size_t i = 0; i < spans_.size(); ++i) {
    for (size_t j = 0; j < spans_[i].bytes.size(); ++j) {
      differences += spans_[i].bytes[j] != other.spans_[i].bytes[j];
    }
  }
  return differences;
}

uint8_t* FileSpans::Find(uint64_t offset) {
  size_t index = SpanAt(offset);
  if (index == kNone) return nullptr;
  return &spans_[index].bytes[offset - spans_[index].offset];
}

const uint8_t* FileSpans::Find(uint64_t offset) const {
  return const_cast<FileSpans*>(this)->Find(offset);
}

uint64_t FileSpans::Write(uint64_t offset, std::span<const uint8_t> bytes) {
  uint64_t outside = 0;
  // Each round copies up to a span's end or skips up to the next span's start. With spans 100 to
  // 150 and 200 to 210, 70 bytes at 140 store 10, drop 50 and store 10, returning 50.
  while (!bytes.empty()) {
    // The first span that starts after offset; the one before may hold it.
    auto after = std::upper_bound(spans_.begin(), spans_.end(), offset,
                                  [](uint64_t at, const Span& span) { return at < span.offset; });
    size_t take = bytes.size();
    if (after != spans_.begin() && offset - (after - 1)->offset < (after - 1)->bytes.size()) {
      Span& span = *(after - 1);
      const size_t into = static_cast<size_t>(offset - span.offset);
      take = std::min(take, span.bytes.size() - into);
      std::copy_n(bytes.begin(), take, span.bytes.begin() + static_cast<ptrdiff_t>(into));
    } else {
      if (after != spans_.end())
        take = static_cast<size_t>(std::min<uint64_t>(take, after->offset - offset));
      outside += take;
    }
    bytes = bytes.subspan(take);
    offset += take;
  }
  return outside;
}

Result<void> SpansPassIo::WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) {
  // One search per run of bytes, not per byte.
  bytesOutside_ += spans_.Write(offset, {bytes, size});
  const uint64_t end = spans_.size();
  // Counts just the part beyond the end: with a size of 100, 8 bytes at 96 add 4, and 8 bytes at
  // 120 add 8.
  if (offset + size > end) bytesPastEnd_ += offset + size - std::max(offset, end);
  return {};
}

}  // namespace core
