/*
 * Opens a regular file, learns its length by seeking to the end, and then serves reads at chosen
 * offsets from the same stream. Failures come back as values, and an empty optional means success.
 */
#include "platform/readable_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/path_names.h"

namespace platform {
namespace {

ReadRefusal SystemRefusal(const std::string& action) {
  // Takes the reason from errno, so call it straight after the failure, before another call can
  // overwrite it.
  return {action, std::strerror(errno)};
}

}  // namespace

bool Exists(const std::string& path) {
  std::error_code error;
  // A link is not followed, and a status that fails for a reason other than absence also counts as
  // existing.
  return std::filesystem::symlink_status(PathOfName(path), error).type() !=
         std::filesystem::file_type::not_found;
}

std::optional<ReadRefusal> ReadableFile::Open(const std::string& path) {
  // Checked before opening: opening a FIFO would wait for a writer.
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(PathOfName(path), error);
  if (std::filesystem::is_directory(status)) return ReadRefusal{"read", "it is a directory"};
  // A missing file passes this check, so that the open below fails and supplies the system's
  // reason.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return ReadRefusal{"read", "not a regular file"};
  }
  in_.open(PathOfName(path), std::ios::binary);
  if (!in_) return SystemRefusal("open");
  in_.seekg(0, std::ios::end);
  std::streamoff length = in_.tellg();
  if (length < 0 || !in_) return SystemRefusal("read");
  size_ = static_cast<uint64_t>(length);
  return std::nullopt;
}

std::optional<ReadRefusal> ReadableFile::ReadAt(uint64_t offset, std::vector<uint8_t>& bytes) {
  // A failed earlier read leaves the stream's fail bit set, which would make this seek fail too.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in_ || static_cast<uint64_t>(in_.gcount()) != bytes.size()) return SystemRefusal("read");
  return std::nullopt;
}

}  // namespace platform
