// The pass's I/O with its table already in memory, which every pass the
// companion and the prepared recolor run read from; only where the writes go differs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/pixel_pass.h"

namespace core {

class TableInMemoryIo : public PassIo {
 public:
  explicit TableInMemoryIo(std::span<const uint8_t> table) : table_(table) {}

  Result<size_t> ReadTable(uint8_t* buffer, size_t size) override {
    const size_t got = std::min(size, table_.size() - next_);
    std::copy_n(table_.data() + next_, got, buffer);
    next_ += got;
    return got;
  }
  void ShowDot() override {}

 private:
  std::span<const uint8_t> table_;
  size_t next_ = 0;
};

}  // namespace core
