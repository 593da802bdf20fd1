#include "companion/file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/input_error.h"
#include "platform/file_replace.h"

namespace table {
namespace {

InputError FileError(const std::string& action, const std::string& path) {
  return InputError("cannot " + action + " " + path + ": " + std::strerror(errno));
}

}  // namespace

FileReader::FileReader(const std::string& path) : path_(path) {
  // Checked before opening: opening a FIFO would wait for a writer, and a
  // device such as /dev/zero has no length to measure.
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) {
    throw InputError("cannot read " + path + ": it is a directory");
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw InputError("cannot read " + path + ": not a regular file");
  }
  in_.open(path, std::ios::binary);
  if (!in_) throw FileError("open", path);
  in_.seekg(0, std::ios::end);
  std::streamoff length = in_.tellg();
  if (length < 0 || !in_) throw FileError("read", path);
  size_ = static_cast<uint64_t>(length);
}

std::vector<uint8_t> FileReader::Read(uint64_t offset, uint64_t size) {
  if (offset > size_ || size > size_ - offset) {
    throw InputError("cannot read " + path_ + ": " + std::to_string(size) + " bytes at " +
                     std::to_string(offset) + " lie past its end");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in_ || static_cast<uint64_t>(in_.gcount()) != size) throw FileError("read", path_);
  return bytes;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  FileReader reader(path);
  return reader.Read(0, reader.size());
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  std::string reason = platform::ReplaceFileContents(path, bytes);
  if (!reason.empty()) throw InputError("cannot write " + path + ": " + reason);
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string TablePathFor(const std::string& tablePath, const std::string& wadPath) {
  if (!tablePath.empty()) return tablePath;
  return (std::filesystem::path(wadPath).parent_path() / "play.dat").string();
}

void RefuseToOverwrite(const std::string& input, const std::string& output) {
  std::error_code error;
  if (std::filesystem::equivalent(input, output, error)) {
    throw InputError("refusing to write over " + input + ", the file being read");
  }
}

}  // namespace table
