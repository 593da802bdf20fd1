#include "core/memory_pass.h"

#include "core/table_pass_io.h"

namespace table {
namespace {

// The table and the file copy in memory, behind the pass's I/O interface.
class MemoryPassIo : public TableInMemoryIo {
 public:
  MemoryPassIo(std::span<const uint8_t> table, std::vector<uint8_t>& file)
      : TableInMemoryIo(table), file_(file) {}

  // Bytes past the end would only lengthen the file; no sprite pixel lies
  // there, so they are counted instead of growing the copy without bound.
  int WriteWad(uint64_t offset, const uint8_t* bytes, size_t size, size_t* written) override {
    for (size_t i = 0; i < size; ++i) {
      if (offset + i < file_.size()) {
        file_[offset + i] = bytes[i];
      } else {
        ++bytesPastEnd_;
      }
    }
    *written = size;
    return 0;
  }

  uint64_t bytesPastEnd() const { return bytesPastEnd_; }

 private:
  std::vector<uint8_t>& file_;
  uint64_t bytesPastEnd_ = 0;
};

}  // namespace

PreviewPass RunInMemory(std::span<const uint8_t> tableBytes, std::span<const uint8_t> file,
                        const PassOverIo& pass) {
  PreviewPass result;
  result.after.assign(file.begin(), file.end());
  MemoryPassIo io(tableBytes, result.after);
  result.failure = pass(io);
  result.bytesPastEnd = io.bytesPastEnd();
  return result;
}

PreviewPass RunPassInMemory(const tool::RunSettings& settings, int32_t baseOffset,
                            std::span<const uint8_t> tableBytes, std::span<const uint8_t> file) {
  return RunInMemory(tableBytes, file, [&](tool::PassIo& io) {
    int16_t camoPhase = 0;  // a fresh run
    return tool::RunPixelPass(settings, baseOffset, camoPhase, io);
  });
}

}  // namespace table
