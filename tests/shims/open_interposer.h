// Included by one shim: defines open and open64, which call the shim's own
// BeforeOpen with the path and flags and then the C library's own function.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>

// The shim's own; an open it makes itself comes through here too.
void BeforeOpen(const char* path, int flags);

namespace open_interposer {

using OpenFunction = int (*)(const char*, int, ...);

inline int OpenVia(const char* symbol, const char* path, int flags, va_list arguments) {
  auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, symbol));
  mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
  BeforeOpen(path, flags);
  return real(path, flags, mode);
}

}  // namespace open_interposer

// Defined here, in a header: each shim is a module of its own that includes
// it once. The C library declares these with reserved names (__file,
// __oflag), which a definition outside it must not take.
// NOLINTNEXTLINE(misc-definitions-in-headers,readability-inconsistent-declaration-parameter-name)
extern "C" int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  int fd = open_interposer::OpenVia("open", path, flags, arguments);
  va_end(arguments);
  return fd;
}

// NOLINTNEXTLINE(misc-definitions-in-headers,readability-inconsistent-declaration-parameter-name)
extern "C" int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  int fd = open_interposer::OpenVia("open64", path, flags, arguments);
  va_end(arguments);
  return fd;
}
