// Where a writer's bytes go, in order: a file being written or memory, so
// that one writer makes the same bytes for either.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // A sink that cannot take the bytes remembers why and drops the rest; its
  // owner tells the failure once the writer is done.
  virtual void Write(std::span<const uint8_t> bytes) = 0;
};

class MemorySink final : public ByteSink {
 public:
  void Write(std::span<const uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace platform
