#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_replace.h"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr int kNameAttempts = 100;

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A hidden name in the target's own directory, so the rename never crosses
// file systems.
std::string TemporaryName(const std::string& path, int attempt) {
  size_t slash = path.find_last_of('/');
  std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return directory + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) +
         ".tmp";
}

int CreateTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary = TemporaryName(path, attempt);
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Remembers the first failed write and drops the rest, so that the writer
// runs to its end and the failure is told once.
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd) : fd_(fd) {}
  void Write(std::span<const uint8_t> bytes) override {
    if (error_ == 0 && !WriteAll(fd_, bytes)) error_ = errno;
  }
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

bool KeepModeOf(const std::string& path, int fd) {
  struct stat old;
  if (stat(path.c_str(), &old) != 0) return errno == ENOENT;
  return fchmod(fd, old.st_mode & 07777) == 0;
}

// The rename itself is durable only once the directory is; a file system
// that cannot sync a directory has still renamed the file.
void SyncDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  return ReplaceFileContents(path, [bytes](ByteSink& sink) { sink.Write(bytes); });
}

std::string ReplaceFileContents(const std::string& path, const WriteContents& writeContents) {
  // A rename would put a file in the place of a device or FIFO (of
  // /dev/null, when run as root) instead of writing to it.
  struct stat target;
  if (stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    return S_ISDIR(target.st_mode) ? "it is a directory" : "not a regular file";
  }
  std::string temporary;
  int fd = CreateTemporary(path, temporary);
  if (fd < 0) return std::strerror(errno);
  DescriptorSink sink(fd);
  try {
    writeContents(sink);
  } catch (...) {
    close(fd);
    unlink(temporary.c_str());
    throw;
  }
  bool written = sink.error() == 0 && KeepModeOf(path, fd) && fsync(fd) == 0;
  int writeError = sink.error() != 0 ? sink.error() : errno;
  if (close(fd) != 0 && written) {
    written = false;
    writeError = errno;
  }
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    if (written) writeError = errno;
    unlink(temporary.c_str());
    return std::strerror(writeError);
  }
  SyncDirectory(DirectoryOf(path));
  return "";
}

}  // namespace platform
