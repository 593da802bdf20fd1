// Preloaded into a companion run to see its temporary file: a file written
// while it has no name yet (an unnamed file), or one whose name ends in
// ".tmp". At its first write TINTOR2_LOG_TEMPORARY_MODE names a file that gets
// the temporary file's permission bits in octal, and
// TINTOR2_SIGNAL_AT_TEMPORARY_WRITE a signal number raised right then, as if
// sent from outside while the file is being written.
//
// TINTOR2_SIGNAL_AT names a point of the write where that signal (SIGKILL
// unless TINTOR2_SIGNAL_AT_SIGNAL gives another) is raised instead: "write:N"
// at the Nth write to the temporary file, "sync" at its flush to the disk
// after the last write, "link" where the complete file gets its
// name, "rename" where it is renamed over its target. TINTOR2_REFUSE_UNNAMED
// makes the system refuse unnamed files, as some file systems do, so that the
// named temporary file is written from the start.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool HasTemporaryName(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length < 4) return false;
  target[length] = '\0';
  return std::strcmp(target + length - 4, ".tmp") == 0;
}

bool IsTemporaryFile(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return info.st_nlink == 0 || HasTemporaryName(fd);
}

void LogMode(int fd, const char* logPath) {
  struct stat info;
  if (fstat(fd, &info) != 0) return;
  if (FILE* log = std::fopen(logPath, "a")) {
    std::fprintf(log, "%o\n", static_cast<unsigned>(info.st_mode & 07777));
    std::fclose(log);
  }
}

bool IsPoint(const char* point) {
  const char* chosen = std::getenv("TINTOR2_SIGNAL_AT");
  return chosen != nullptr && std::strcmp(chosen, point) == 0;
}

void SignalAt(const char* point) {
  if (!IsPoint(point)) return;
  const char* number = std::getenv("TINTOR2_SIGNAL_AT_SIGNAL");
  raise(number != nullptr ? std::atoi(number) : SIGKILL);
}

bool seen = false;
int temporaryWrites = 0;
int lastTemporary = -1;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool RefusedAsUnnamed(int flags) {
  return (flags & O_TMPFILE) == O_TMPFILE && std::getenv("TINTOR2_REFUSE_UNNAMED") != nullptr;
}

int OpenVia(const char* symbol, const char* path, int flags, va_list arguments) {
  using OpenFunction = int (*)(const char*, int, ...);
  bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  mode_t mode = takesMode ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
  if (RefusedAsUnnamed(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return Real<OpenFunction>(symbol)(path, flags, mode);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  using WriteFunction = ssize_t (*)(int, const void*, size_t);
  if (IsTemporaryFile(fd)) {
    lastTemporary = fd;
    if (!seen) {
      seen = true;
      if (const char* logPath = std::getenv("TINTOR2_LOG_TEMPORARY_MODE")) LogMode(fd, logPath);
      if (const char* signal = std::getenv("TINTOR2_SIGNAL_AT_TEMPORARY_WRITE")) {
        raise(std::atoi(signal));
      }
    }
    char point[32];
    std::snprintf(point, sizeof point, "write:%d", ++temporaryWrites);
    SignalAt(point);
  }
  return Real<WriteFunction>("write")(fd, buf, n);
}

extern "C" int fsync(int fd) {
  using SyncFunction = int (*)(int);
  if (fd == lastTemporary) SignalAt("sync");
  return Real<SyncFunction>("fsync")(fd);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
                      int flags) {
  using LinkFunction = int (*)(int, const char*, int, const char*, int);
  SignalAt("link");
  return Real<LinkFunction>("linkat")(fromDirectory, from, toDirectory, to, flags);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int rename(const char* from, const char* to) {
  using RenameFunction = int (*)(const char*, const char*);
  const size_t length = std::strlen(from);
  if (length >= 4 && std::strcmp(from + length - 4, ".tmp") == 0) SignalAt("rename");
  return Real<RenameFunction>("rename")(from, to);
}

// The C library declares these with reserved names (__file, __oflag), which
// a definition outside it must not take.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  int fd = OpenVia("open", path, flags, arguments);
  va_end(arguments);
  return fd;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  int fd = OpenVia("open64", path, flags, arguments);
  va_end(arguments);
  return fd;
}
