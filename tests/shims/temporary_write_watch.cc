// Preloaded into a companion run to see its temporary file (a name ending in
// ".tmp") at its first write: TINTOR2_LOG_TEMPORARY_MODE names a file that
// gets the temporary file's permission bits in octal, and
// TINTOR2_SIGNAL_AT_TEMPORARY_WRITE a signal number raised right then, as if
// sent from outside while the file is being written.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

bool IsTemporaryFile(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length < 4) return false;
  target[length] = '\0';
  return std::strcmp(target + length - 4, ".tmp") == 0;
}

void LogMode(int fd, const char* logPath) {
  struct stat info;
  if (fstat(fd, &info) != 0) return;
  if (FILE* log = std::fopen(logPath, "a")) {
    std::fprintf(log, "%o\n", static_cast<unsigned>(info.st_mode & 07777));
    std::fclose(log);
  }
}

bool seen = false;

}  // namespace

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  if (!seen && IsTemporaryFile(fd)) {
    seen = true;
    if (const char* logPath = std::getenv("TINTOR2_LOG_TEMPORARY_MODE")) LogMode(fd, logPath);
    if (const char* signal = std::getenv("TINTOR2_SIGNAL_AT_TEMPORARY_WRITE")) {
      raise(std::atoi(signal));
    }
  }
  return real(fd, buf, n);
}
