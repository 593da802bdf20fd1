// The companion's whole-file reads and writes. Game data files are small
// enough to hold in memory, which keeps every later read a bounds-checked
// index into a vector.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace table {

// Throws InputError naming the path and the system's reason.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Puts `bytes` at `path` through a temporary file beside it, renamed into
// place only once complete and on the disk: a failure leaves the old file
// as it was and no partial file anywhere. Throws InputError.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The last component of a path, as detection would see the file's name.
std::string FileNameOf(const std::string& path);

// The default table path: play.dat beside the game data file.
std::string TableBeside(const std::string& wadPath);

// Throws InputError when `output` names the same file as `input`, so a
// mistyped -o never overwrites the game data.
void RefuseToOverwrite(const std::string& input, const std::string& output);

}  // namespace table
