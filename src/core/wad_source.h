// A game data file as every reader sees it: its size, and its bytes at an
// offset. A file on the disk and a file in memory read the same way, so the
// programs, the tests and the fuzzers share one reader of each format, and a
// reader takes only the parts it needs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/result.h"
#include "platform/files.h"
#include "platform/readable_file.h"

namespace core {

class WadSource {
 public:
  virtual ~WadSource() = default;
  virtual uint64_t size() const = 0;
  // Exactly `size` bytes from `offset`; a failure when they do not lie
  // inside the file or cannot be read.
  virtual Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const = 0;

 protected:
  // Whether [offset, offset + size) lies inside a file of `fileSize` bytes.
  static bool Inside(uint64_t offset, uint64_t size, uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
  }
};

// Bytes the caller keeps alive for as long as the source is read.
class MemoryWadSource final : public WadSource {
 public:
  explicit MemoryWadSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint64_t size() const override { return bytes_.size(); }
  Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;

 private:
  std::span<const uint8_t> bytes_;
};

// A regular file, read in parts. Its failures name the path and the
// system's reason.
class FileWadSource final : public WadSource {
 public:
  static Result<FileWadSource> Open(const std::string& path);

  uint64_t size() const override { return file_.size(); }
  Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;

 private:
  explicit FileWadSource(std::string path) : path_(std::move(path)) {}

  std::string path_;
  mutable platform::ReadableFile file_;  // reading moves its position only
};

// A file open through the platform's files, its size measured once when the
// source is made: what is read through it and what is then written through
// the same open file are one file, whatever becomes of its name meanwhile.
class OpenFileWadSource final : public WadSource {
 public:
  // A failure naming `path` when the file cannot be measured.
  static Result<OpenFileWadSource> Over(platform::FileId file, std::string path);

  uint64_t size() const override { return size_; }
  // A failure also when the file has become shorter since.
  Result<std::vector<uint8_t>> Read(uint64_t offset, uint64_t size) const override;
  // A failure when the file's length is no longer the size it had (another
  // program truncated or extended it); `written` says what of the writes
  // through it were made, for the message.
  Result<void> RequireUnchangedSize(const std::string& written) const;

 private:
  OpenFileWadSource(platform::FileId file, std::string path, uint64_t size)
      : file_(file), path_(std::move(path)), size_(size) {}

  platform::FileId file_;
  std::string path_;
  uint64_t size_ = 0;
};

// The whole file, or a failure as FileWadSource gives.
Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
// The same, or nullopt when nothing is at the path.
Result<std::optional<std::vector<uint8_t>>> ReadFileBytesIfPresent(const std::string& path);

}  // namespace core
