// The name of a file being written before it is renamed over its target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A hidden name in the target's own directory, so that the rename never
// crosses file systems: ".NAME.PROCESS-ATTEMPT.tmp" beside `path`, whose
// directory part ends at the last of `separators`.
std::string TemporaryNameBeside(const std::string& path, std::string_view separators,
                                uint64_t processId, int attempt);

}  // namespace platform
