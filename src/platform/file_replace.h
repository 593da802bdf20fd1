// Replacing a file's whole contents so that a failure at any point (a full
// disk, a kill, a power cut) leaves either the old file or the complete new
// one, never a truncated mix.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/byte_sink.h"

namespace platform {

// Writes `bytes` to a new file beside `path`, flushes it to the disk and only
// then renames it over `path`. On POSIX an existing file keeps its permission
// bits; on Windows the new file has ordinary attributes and the security that
// its directory gives new files. A directory, device or FIFO at `path` is
// refused, never replaced. Returns an empty text when done, else the system's
// reason; the temporary file is removed on every failure.
std::string ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes);

// Writes the new contents into the sink as they come, streamed to the
// temporary file; a failed write ends it as above once `WriteContents`
// returns. An exception it throws removes the temporary file and goes on.
using WriteContents = std::function<void(ByteSink&)>;
std::string ReplaceFileContents(const std::string& path, const WriteContents& writeContents);

}  // namespace platform
