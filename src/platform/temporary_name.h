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

// The directory part of `path`, its last separator included: "" for a bare
// name, so that the part joined with an entry's name is that entry's path.
std::string DirectoryPartOf(const std::string& path, std::string_view separators);

// Whether the directory entry `entry` is a temporary name of `path`, of any
// process and attempt, as TemporaryNameBeside makes them.
bool IsTemporaryNameOf(std::string_view entry, const std::string& path,
                       std::string_view separators);

}  // namespace platform
