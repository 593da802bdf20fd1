// Preloaded into a run to lose the race for a missing "play.dat" every time:
// right before the run's exclusive create of that name, the file is created
// as another process would have done it meanwhile.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

namespace {

using OpenFunction = int (*)(const char*, int, ...);

bool IsExclusiveCreateOfTable(const char* path, int flags) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash == nullptr ? path : slash + 1;
  return (flags & O_CREAT) != 0 && (flags & O_EXCL) != 0 && std::strcmp(name, "play.dat") == 0;
}

int OpenVia(const char* symbol, const char* path, int flags, va_list arguments) {
  auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, symbol));
  mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
  if (IsExclusiveCreateOfTable(path, flags)) {
    int other = real(path, O_WRONLY | O_CREAT, 0666);
    if (other >= 0) close(other);
  }
  return real(path, flags, mode);
}

}  // namespace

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
