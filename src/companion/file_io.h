// The companion's file reads and writes. What is read is held in memory, so
// every later read is a bounds-checked index into a vector.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace table {

// A file read in parts, so that a reader of a few lumps needs memory for
// those lumps only. Only regular files are read. Throws InputError naming the
// path and the system's reason.
class FileReader {
 public:
  explicit FileReader(const std::string& path);

  uint64_t size() const { return size_; }
  // Exactly `size` bytes from `offset`, which must lie inside the file.
  std::vector<uint8_t> Read(uint64_t offset, uint64_t size);

 private:
  std::string path_;
  std::ifstream in_;
  uint64_t size_ = 0;
};

// The whole file. Throws InputError as FileReader does.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Puts `bytes` at `path` through a temporary file beside it, renamed into
// place only once complete and on the disk: a failure leaves the old file
// as it was and no partial file anywhere. Throws InputError.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The last component of a path, as detection would see the file's name.
std::string FileNameOf(const std::string& path);

// `tablePath`, or when it is empty the default: play.dat beside the game
// data file.
std::string TablePathFor(const std::string& tablePath, const std::string& wadPath);

// Throws InputError when `output` names the same file as `input`, so a
// mistyped -o never overwrites the game data.
void RefuseToOverwrite(const std::string& input, const std::string& output);

}  // namespace table
