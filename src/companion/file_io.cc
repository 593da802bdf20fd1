/*
 * Writes files for the companion through the platform's replacement call, with whole buffers
 * taking the streaming path too.
 */
#include "companion/file_io.h"

#include "companion/command_error.h"
#include "platform/file_replace.h"

namespace companion {

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  StreamFileAtomically(path, [bytes](platform::ByteSink& sink) { sink.Write(bytes); });
}

void StreamFileAtomically(const std::string& path, const platform::WriteContents& writeContents) {
  std::string reason = platform::ReplaceFileContents(path, writeContents);
  // The platform reports failure as text, and an empty reason means success.
  if (!reason.empty()) throw CommandError("cannot write " + path + ": " + reason);
}

}  // namespace companion
