#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/ascii.h"
#include "platform/error_numbers.h"
#include "platform/files.h"

namespace platform {
namespace {

using namespace errors;

// The registry of open files; ids are the descriptors themselves.
std::vector<int>& OpenDescriptors() {
  static std::vector<int> descriptors;
  return descriptors;
}

void Register(int fd) {
  OpenDescriptors().push_back(fd);
}

void Unregister(int fd) {
  auto& open = OpenDescriptors();
  open.erase(std::remove(open.begin(), open.end(), fd), open.end());
}

bool EntryExists(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

// A relative name that cannot be found because the current directory itself
// has been removed is a missing path, not a missing file.
bool CurrentDirectoryGone() {
  struct stat info;
  return stat(".", &info) != 0 || info.st_nlink == 0;
}

OpenResult Refused(int systemError, FileOperation operation) {
  OpenResult result;
  result.errorNumber = ErrorNumberFor(systemError, operation);
  result.missing = systemError == ENOENT && !CurrentDirectoryGone();
  result.accessDenied = systemError == EACCES || systemError == EPERM || systemError == EROFS ||
                        systemError == ETXTBSY;
  result.taken = systemError == EEXIST;
  return result;
}

int OpenFlags(Access access) {
  switch (access) {
    case Access::kRead:
      return O_RDONLY;
    case Access::kWrite:
      return O_WRONLY;
    case Access::kReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

int ReopenBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string ResolveName(std::string_view name) {
  std::string exact(name);
  if (EntryExists(exact)) return exact;
  DIR* directory = opendir(".");
  if (directory == nullptr) return exact;
  std::vector<std::string> matches;
  while (dirent* entry = readdir(directory)) {
    if (EqualIgnoringAsciiCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
  }
  closedir(directory);
  if (matches.empty()) return exact;
  return *std::min_element(matches.begin(), matches.end());
}

bool CanOpenForReading(const std::string& name) {
  // Non-blocking, so that a FIFO of that name cannot hang the probe.
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool isDirectory = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  close(fd);
  return !isDirectory;
}

OpenResult OpenExisting(const std::string& name, Access access) {
  int fd = open(name.c_str(), OpenFlags(access) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Refused(errno, FileOperation::kOpen);
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return Refused(EISDIR, FileOperation::kOpen);
  }
  Register(ReopenBlocking(fd));
  return OpenResult{.file = fd};
}

OpenResult CreateEmpty(const std::string& name) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Refused(errno, FileOperation::kCreate);
  Register(fd);
  return OpenResult{.file = fd};
}

void Close(FileId file) {
  if (file == kNoFile) return;
  Unregister(file);
  close(file);
}

void CloseAllFiles() {
  auto open = OpenDescriptors();
  for (int fd : open) Close(fd);
}

TransferResult MeasureLength(FileId file, uint64_t* length) {
  off_t end = lseek(file, 0, SEEK_END);
  if (end < 0) return TransferResult{0, ErrorNumberFor(errno, FileOperation::kSeek)};
  *length = static_cast<uint64_t>(end);
  return TransferResult{};
}

TransferResult ReadNext(FileId file, uint8_t* buffer, size_t size) {
  size_t total = 0;
  while (total < size) {
    ssize_t got = read(file, buffer + total, size - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return TransferResult{total, ErrorNumberFor(errno, FileOperation::kRead)};
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return TransferResult{total, 0};
}

TransferResult ReadAt(FileId file, uint64_t offset, uint8_t* buffer, size_t size) {
  size_t total = 0;
  while (total < size) {
    ssize_t got = pread(file, buffer + total, size - total, static_cast<off_t>(offset + total));
    if (got < 0) {
      if (errno == EINTR) continue;
      return TransferResult{total, ErrorNumberFor(errno, FileOperation::kRead)};
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return TransferResult{total, 0};
}

TransferResult WriteAt(FileId file, uint64_t offset, const uint8_t* bytes, size_t size) {
  size_t total = 0;
  while (total < size) {
    ssize_t put = pwrite(file, bytes + total, size - total, static_cast<off_t>(offset + total));
    if (put < 0) {
      if (errno == EINTR) continue;
      return TransferResult{total, ErrorNumberFor(errno, FileOperation::kWrite)};
    }
    if (put == 0) return TransferResult{total, kDiskFull};
    total += static_cast<size_t>(put);
  }
  return TransferResult{total, 0};
}

// Deviation: this host's refusals, mapped onto the nearest error numbers.
int ErrorNumberFor(int systemError, FileOperation operation) {
  switch (systemError) {
    case ENOENT:
      // Relative names only: the file is missing, or the directory is gone.
      return CurrentDirectoryGone() || operation == FileOperation::kCreate ? kPathNotFound
                                                                           : kPathFileAccess;
    case ENOTDIR:
      return kPathNotFound;
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return operation == FileOperation::kCreate ? kTooManyFiles : kDiskFull;
    case EFBIG:
      return kDiskFull;
    case EIO:
      return kDeviceIoError;
    default:
      return kPathFileAccess;
  }
}

}  // namespace platform
