/*
 * Reads a file whole into memory and writes one by replacement, turning failures into InputError
 * with the path in the message. The path helpers work on names alone, except RefuseToOverwrite,
 * which asks the file system and so also catches links and differing spellings of one file.
 */
#include "table/file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/file_replace.h"
#include "table/input_error.h"

namespace table {
namespace {

// Reads errno, so call it straight after the failing operation.
InputError FileError(const std::string& action, const std::string& path) {
  return InputError("cannot " + action + " " + path + ": " + std::strerror(errno));
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  // Checked before opening: opening a FIFO would wait for a writer, and a
  // device such as /dev/zero has no length to measure.
  std::error_code error;
  // A missing path passes both checks below and is reported by the open.
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (std::filesystem::is_directory(status)) {
    throw InputError("cannot read " + path + ": it is a directory");
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw InputError("cannot read " + path + ": not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("open", path);
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  in.seekg(0, std::ios::beg);
  if (length < 0 || !in) throw FileError("read", path);
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  in.read(reinterpret_cast<char*>(bytes.data()), length);
  if (in.gcount() != length) throw FileError("read", path);
  return bytes;
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  std::string reason = platform::ReplaceFileContents(path, bytes);
  if (!reason.empty()) throw InputError("cannot write " + path + ": " + reason);
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// A bare name has an empty parent, so "game.wad" gives "play.dat" in the current directory.
std::string TableBeside(const std::string& wadPath) {
  return (std::filesystem::path(wadPath).parent_path() / "play.dat").string();
}

void RefuseToOverwrite(const std::string& input, const std::string& output) {
  std::error_code error;
  // An output that does not exist yet compares as false through the error overload, so a new file
  // is accepted.
  if (std::filesystem::equivalent(input, output, error)) {
    throw InputError("refusing to write over " + input + ", the file being read");
  }
}

}  // namespace table
