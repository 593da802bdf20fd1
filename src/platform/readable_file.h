// A regular file opened for reading at any offset, for the readers of game
// data and tables. A refusal names what failed and the system's reason, so
// that the caller can word it around the path.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ReadRefusal {
  std::string action;  // "open" or "read"
  std::string reason;  // the system's, or why the file cannot be read at all
};

// Whether anything (a file, a directory, a dangling link) is at the path.
bool Exists(const std::string& path);

class ReadableFile {
 public:
  // Only regular files: a FIFO would wait for a writer, a device such as
  // /dev/zero has no length.
  std::optional<ReadRefusal> Open(const std::string& path);

  uint64_t size() const { return size_; }
  // Fills `bytes` from `offset`; the caller keeps the range inside the file.
  std::optional<ReadRefusal> ReadAt(uint64_t offset, std::vector<uint8_t>& bytes);

 private:
  std::ifstream in_;
  uint64_t size_ = 0;
};

}  // namespace platform
