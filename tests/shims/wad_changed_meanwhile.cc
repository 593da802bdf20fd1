// Preloaded into an apply run to change its game data file between the check
// and the writes, every time: when the run opens its table (the last file it
// opens before it writes), the game data file named by
// TINTOR2_CHANGED_WAD is replaced by the file TINTOR2_REPLACE_WITH names,
// or cut to TINTOR2_TRUNCATE_TO bytes, as another program would do it
// meanwhile.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsTable(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash == nullptr ? path : slash + 1;
  return std::strcmp(name, "play.dat") == 0;
}

void ChangeWadOnce(const char* path) {
  static bool changed = false;
  const char* wad = std::getenv("TINTOR2_CHANGED_WAD");
  if (changed || wad == nullptr || !IsTable(path)) return;
  changed = true;
  if (const char* replacement = std::getenv("TINTOR2_REPLACE_WITH")) rename(replacement, wad);
  if (const char* length = std::getenv("TINTOR2_TRUNCATE_TO")) {
    if (truncate(wad, static_cast<off_t>(std::strtoll(length, nullptr, 10))) != 0) std::abort();
  }
}

using OpenFunction = int (*)(const char*, int, ...);
using FopenFunction = FILE* (*)(const char*, const char*);

int OpenVia(const char* symbol, const char* path, int flags, va_list arguments) {
  auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, symbol));
  mode_t mode = (flags & O_CREAT) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
  ChangeWadOnce(path);
  return real(path, flags, mode);
}

FILE* FopenVia(const char* symbol, const char* path, const char* mode) {
  auto real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, symbol));
  ChangeWadOnce(path);
  return real(path, mode);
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

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" FILE* fopen(const char* path, const char* mode) {
  return FopenVia("fopen", path, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" FILE* fopen64(const char* path, const char* mode) {
  return FopenVia("fopen64", path, mode);
}
