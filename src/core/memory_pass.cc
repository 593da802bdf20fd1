#include "core/memory_pass.h"

#include "core/file_spans.h"
#include "core/game_profile.h"

namespace core {

// The whole file is one span: bytes past the end would only lengthen the
// file, and no sprite pixel lies there, so they are counted, not kept.
PreviewPass RunInMemory(std::span<const uint8_t> tableBytes, std::span<const uint8_t> file,
                        const PassOverIo& pass) {
  const MemoryWadSource source(file);
  // Inside the file by its making: holding it cannot fail.
  FileSpans copy = FileSpans::Hold({Lump{"", 0, file.size()}}, source).value();
  SpansPassIo io(tableBytes, copy);
  PreviewPass result;
  if (Result<void> ran = pass(io); !ran) result.failure = std::move(ran).failure();
  result.after = copy.Read(0, file.size()).value();
  result.bytesPastEnd = io.bytesPastEnd();
  return result;
}

PreviewPass RunPassInMemory(const RunSettings& settings, int32_t baseOffset,
                            std::span<const uint8_t> tableBytes, std::span<const uint8_t> file) {
  return RunInMemory(tableBytes, file, [&](PassIo& io) {
    int16_t camoPhase = 0;  // a fresh run
    return RunPixelPass(settings, UntoldGame().keptBand, baseOffset, camoPhase, io);
  });
}

}  // namespace core
