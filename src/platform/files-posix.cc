/*
 * Opens, creates, measures, reads and writes files through POSIX descriptors, handed out as a
 * FileId from the shared registry of open files. OpenExisting and CreateEmpty register a
 * descriptor, the transfers look it up on each call, and Close takes it out again. ErrorNumberFor
 * turns a failed call's errno into an error number, which an open returns in an OpenResult and a
 * transfer in a TransferResult beside the bytes already moved. ReadNext goes on from the
 * descriptor's position, which MeasureLength moves to the end; ReadAt and WriteAt go by their
 * offset and leave that position alone.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/files.h"
#include "platform/name_choice.h"
#include "platform/open_file_lock-posix.h"
#include "platform/open_files.h"

namespace platform {
namespace {

using namespace errors;

FileId Register(int fd) {
  return TheOpenFiles().Add(fd);
}

// An id the registry does not hold gives -1, on which the system calls fail with EBADF, so it ends
// as an ordinary failure.
int DescriptorOf(FileId file) {
  return static_cast<int>(TheOpenFiles().HandleOf(file).value_or(-1));
}

bool EntryExists(const std::string& name) {
  struct stat info;
  // lstat looks at the entry itself, so a symbolic link to nothing counts as existing.
  return lstat(name.c_str(), &info) == 0;
}

// A relative name that cannot be found because the current directory itself
// has been removed is a missing path, not a missing file.
bool CurrentDirectoryGone() {
  struct stat info;
  // A removed directory can still answer stat while the process stands in it, but its link count
  // is then zero.
  return stat(".", &info) != 0 || info.st_nlink == 0;
}

// The error comes by value because the stat calls made on the way may overwrite errno.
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
    case Access::kPatch:
      return O_WRONLY;
    case Access::kReadWrite:
    case Access::kReadAndPatch:
      return O_RDWR;
  }
  return O_RDONLY;
}

// Clears the flag on the same open file; nothing is opened again. O_NONBLOCK only kept the open
// from waiting on a FIFO, and left set it would make later reads fail with EAGAIN instead of
// waiting.
int ReopenBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Deviation: a patching run holds a write lock on the whole file, so that
// two writers cannot mix their records.
bool LockAgainstOtherWriters(int fd) {
  return posix::LockOpenFile(fd, posix::LockKind::kExclusive);
}

// `busy` tells a lock conflict from the other refusals that share this error number, such as a
// read-only file system.
OpenResult HeldByAnother() {
  OpenResult result;
  result.errorNumber = kPermissionDenied;
  result.busy = true;
  return result;
}

// Reads until `size` bytes came or the file ended; `readSome(total, left)`
// is one read call for the next `left` bytes.
template <typename ReadSome>
TransferResult ReadFully(size_t size, ReadSome readSome) {
  // A short read is not yet the end. With a size of 100 and reads of 60, 30 and 0 bytes, the
  // result is 90 with error 0, so the end of the file shows only as a total below `size`.
  size_t total = 0;
  while (total < size) {
    ssize_t got = readSome(total, size - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      return TransferResult{total, ErrorNumberFor(errno, FileOperation::kRead)};
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return TransferResult{total, 0};
}

}  // namespace

std::string ResolveName(std::string_view name) {
  std::string exact(name);
  // An exact match wins without listing the directory. If the listing cannot be opened,
  // ChooseEntry decides on an empty list.
  if (EntryExists(exact)) return exact;
  std::vector<std::string> entries;
  if (DIR* directory = opendir(".")) {
    while (dirent* entry = readdir(directory)) entries.emplace_back(entry->d_name);
    closedir(directory);
  }
  return ChooseEntry(name, entries);
}

bool CanOpenForReading(const std::string& name) {
  // Non-blocking, so that a FIFO of that name cannot hang the probe.
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  // A read-only open of a directory succeeds on POSIX, so it has to be ruled out here.
  bool isDirectory = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  close(fd);
  return !isDirectory;
}

OpenResult OpenExisting(const std::string& name, Access access) {
  int fd = open(name.c_str(), OpenFlags(access) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    OpenResult refused = Refused(errno, FileOperation::kOpen);
    // A dangling symbolic link: creating the name would make its target.
    if (refused.missing && EntryExists(name)) refused.missing = false;
    return refused;
  }
  struct stat info;
  // Only a read-only open gets this far on a directory; it is refused with the EISDIR that an open
  // for writing would have met.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(fd);
    return Refused(EISDIR, FileOperation::kOpen);
  }
  // A file system without locks (some network mounts) still patches.
  if (HoldsAgainstWriters(access) && !LockAgainstOtherWriters(fd) &&
      !posix::LocksUnsupported(errno)) {
    // Saved first, since close may overwrite errno. A lock held elsewhere can be reported as
    // either EAGAIN or EACCES.
    int error = errno;
    close(fd);
    if (error == EAGAIN || error == EACCES) return HeldByAnother();
    return Refused(error, FileOperation::kOpen);
  }
  return OpenResult{.file = Register(ReopenBlocking(fd))};
}

OpenResult CreateEmpty(const std::string& name) {
  // O_EXCL makes the check and the creation one step, and it refuses a symbolic link even when its
  // target is absent.
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Refused(errno, FileOperation::kCreate);
  return OpenResult{.file = Register(fd)};
}

bool IsRegularDiskFile(FileId file) {
  struct stat info;
  return fstat(DescriptorOf(file), &info) == 0 && S_ISREG(info.st_mode);
}

bool NamesSameFile(FileId file, const std::string& name) {
  struct stat open;
  struct stat named;
  // Inode numbers are unique only within one device, so both must match. stat follows links, so a
  // link to the open file names it too.
  return fstat(DescriptorOf(file), &open) == 0 && stat(name.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void Close(FileId file) {
  // A second Close of the same id finds nothing to remove, so it cannot close a descriptor number
  // the system has since given to another file.
  if (std::optional<SystemHandle> fd = TheOpenFiles().Remove(file)) close(static_cast<int>(*fd));
}

void CloseAllFiles() {
  for (FileId file : TheOpenFiles().Ids()) Close(file);
}

TransferResult MeasureLength(FileId file, uint64_t* length) {
  off_t end = lseek(DescriptorOf(file), 0, SEEK_END);
  // A FIFO cannot seek: `length` then stays unwritten.
  if (end < 0) return TransferResult{0, ErrorNumberFor(errno, FileOperation::kSeek)};
  *length = static_cast<uint64_t>(end);
  return TransferResult{};
}

TransferResult ReadNext(FileId file, uint8_t* buffer, size_t size) {
  const int fd = DescriptorOf(file);
  return ReadFully(
      size, [fd, buffer](size_t total, size_t left) { return read(fd, buffer + total, left); });
}

TransferResult ReadAt(FileId file, uint64_t offset, uint8_t* buffer, size_t size) {
  const int fd = DescriptorOf(file);
  return ReadFully(size, [fd, buffer, offset](size_t total, size_t left) {
    // The offset moves on with the bytes already read: after 60 bytes from offset 1000, the next
    // call reads at 1060.
    return pread(fd, buffer + total, left, static_cast<off_t>(offset + total));
  });
}

TransferResult WriteAt(FileId file, uint64_t offset, const uint8_t* bytes, size_t size) {
  const int fd = DescriptorOf(file);
  size_t total = 0;
  while (total < size) {
    ssize_t put = pwrite(fd, bytes + total, size - total, static_cast<off_t>(offset + total));
    if (put < 0) {
      if (errno == EINTR) continue;
      return TransferResult{total, ErrorNumberFor(errno, FileOperation::kWrite)};
    }
    // A write that takes nothing sets no error; without this return the loop would never end.
    if (put == 0) return TransferResult{total, kDiskFull};
    total += static_cast<size_t>(put);
  }
  return TransferResult{total, 0};
}

// Deviation: this host's refusals, mapped onto the nearest error numbers.
int ErrorNumberFor(int systemError, FileOperation operation) {
  // The operation can change the answer: ENOSPC is kTooManyFiles for a create but kDiskFull for a
  // write.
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
