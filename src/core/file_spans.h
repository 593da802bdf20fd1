// Some parts of a file held in memory (the player sprite lumps), so that a
// pass over them needs memory for those parts only, not for the whole file.
// They read as the file does, within the parts held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/table_pass_io.h"
#include "core/wad.h"

namespace core {

class FileSpans : public WadSource {
 public:
  FileSpans() = default;
  // The bytes of `lumps`, each part read once from `file`; lumps that
  // overlap or touch share one span.
  static Result<FileSpans> Hold(const std::vector<Lump>& lumps, const WadSource& file);

  uint64_t size() const override { return fileSize_; }
  // Bytes that lie inside one span, as the lumps given do; a failure for any
  // other range.
  Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;
  // Bytes that differ from `other`, which holds the same spans.
  uint64_t CountDifferences(const FileSpans& other) const;
  // The byte at a file offset, or null when no span holds it.
  uint8_t* Find(uint64_t offset);
  const uint8_t* Find(uint64_t offset) const;
  // Puts bytes at a file offset into the spans that hold them; returns how
  // many fell outside every span and were dropped.
  uint64_t Write(uint64_t offset, std::span<const uint8_t> bytes);

 private:
  struct Span {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
  };
  static constexpr size_t kNone = SIZE_MAX;
  // The span that holds the offset, or kNone.
  size_t SpanAt(uint64_t offset) const;
  std::vector<Span> spans_;  // by offset, disjoint
  uint64_t fileSize_ = 0;
};

// The pass's I/O over spans: the table from memory, writes into the spans.
// A write outside every span is counted and not made; so is, apart, one past
// the file's end.
class SpansPassIo : public TableInMemoryIo {
 public:
  SpansPassIo(std::span<const uint8_t> table, FileSpans& spans)
      : TableInMemoryIo(table), spans_(spans) {}

  Result<void> WriteWad(uint64_t offset, const uint8_t* bytes, size_t size) override;

  uint64_t bytesOutside() const { return bytesOutside_; }
  uint64_t bytesPastEnd() const { return bytesPastEnd_; }

 private:
  FileSpans& spans_;
  uint64_t bytesOutside_ = 0;
  uint64_t bytesPastEnd_ = 0;
};

}  // namespace core
