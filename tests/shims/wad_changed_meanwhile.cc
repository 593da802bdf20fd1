// Preloaded into an apply run to change its game data file between the check
// and the writes, every time: when the run opens its table (the last file it
// opens before it writes), the game data file named by
// TINTOR2_CHANGED_WAD is replaced by the file TINTOR2_REPLACE_WITH names,
// or cut to TINTOR2_TRUNCATE_TO bytes, as another program would do it
// meanwhile.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "open_interposer.h"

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

using FopenFunction = FILE* (*)(const char*, const char*);

FILE* FopenVia(const char* symbol, const char* path, const char* mode) {
  auto real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, symbol));
  ChangeWadOnce(path);
  return real(path, mode);
}

}  // namespace

void BeforeOpen(const char* path, int /*flags*/) {
  ChangeWadOnce(path);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" FILE* fopen(const char* path, const char* mode) {
  return FopenVia("fopen", path, mode);
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" FILE* fopen64(const char* path, const char* mode) {
  return FopenVia("fopen64", path, mode);
}
