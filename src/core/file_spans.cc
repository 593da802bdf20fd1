#include "core/file_spans.h"

#include <algorithm>

#include "core/input_error.h"

namespace table {

FileSpans::FileSpans(const std::vector<Lump>& lumps, const WadSource& file)
    : fileSize_(file.size()) {
  std::vector<Lump> sorted;
  for (const Lump& lump : lumps) {
    if (lump.size > 0) sorted.push_back(lump);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const Lump& a, const Lump& b) { return a.offset < b.offset; });
  std::vector<std::pair<uint64_t, uint64_t>> ranges;  // start, end
  for (const Lump& lump : sorted) {
    if (ranges.empty() || lump.offset > ranges.back().second) {
      ranges.emplace_back(lump.offset, lump.offset + lump.size);
    } else {
      ranges.back().second = std::max(ranges.back().second, lump.offset + lump.size);
    }
  }
  for (auto [start, end] : ranges) spans_.push_back({start, file.Read(start, end - start)});
}

size_t FileSpans::SpanAt(uint64_t offset) const {
  auto after = std::upper_bound(spans_.begin(), spans_.end(), offset,
                                [](uint64_t at, const Span& span) { return at < span.offset; });
  if (after == spans_.begin()) return kNone;
  size_t index = static_cast<size_t>(after - spans_.begin()) - 1;
  return offset - spans_[index].offset < spans_[index].bytes.size() ? index : kNone;
}

std::vector<uint8_t> FileSpans::Read(uint64_t offset, uint64_t size) const {
  if (size == 0) return {};
  const size_t index = SpanAt(offset);
  if (index == kNone || size > spans_[index].bytes.size() - (offset - spans_[index].offset)) {
    throw InputError(std::to_string(size) + " bytes at " + std::to_string(offset) +
                     " lie outside the parts of the file that were read");
  }
  const Span& span = spans_[index];
  auto first = span.bytes.begin() + static_cast<ptrdiff_t>(offset - span.offset);
  return std::vector<uint8_t>(first, first + static_cast<ptrdiff_t>(size));
}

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

int SpansPassIo::WriteWad(uint64_t offset, const uint8_t* bytes, size_t size, size_t* written) {
  for (size_t i = 0; i < size; ++i) {
    if (uint8_t* byte = spans_.Find(offset + i)) {
      *byte = bytes[i];
    } else {
      ++bytesOutside_;
      if (offset + i >= spans_.size()) ++bytesPastEnd_;
    }
  }
  *written = size;
  return 0;
}

}  // namespace table
