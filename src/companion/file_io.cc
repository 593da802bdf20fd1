#include "companion/file_io.h"

#include <filesystem>

#include "companion/input_error.h"
#include "platform/file_replace.h"
#include "platform/path_names.h"

namespace table {

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  StreamFileAtomically(path, [bytes](platform::ByteSink& sink) { sink.Write(bytes); });
}

void StreamFileAtomically(const std::string& path, const platform::WriteContents& writeContents) {
  std::string reason = platform::ReplaceFileContents(path, writeContents);
  if (!reason.empty()) throw InputError("cannot write " + path + ": " + reason);
}

void RefuseToOverwrite(const std::string& input, const std::string& output) {
  std::error_code error;
  if (std::filesystem::equivalent(platform::PathOfName(input), platform::PathOfName(output),
                                  error)) {
    throw InputError("refusing to write over " + input + ", the file being read");
  }
}

}  // namespace table
